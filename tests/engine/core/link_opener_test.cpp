/*
 * Checks what LinkOpener::Open hands to the opener program, first through a hook that receives the
 * argument list, then with real programs run as child processes. The hook, the headless flag and
 * the program name are static settings, so the fixture resets them after each test. Tests that run
 * real programs wait for them to finish before looking at files, children or the log.
 */
#include "engine/core/link_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/case_name.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class LinkOpenerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        _dir = fs::temp_directory_path() / ("rb_link_opener_" + std::to_string(getpid()));
        fs::create_directories(_dir);
    }
    // Waits first, since an opener may still be writing into _dir. The hook must go as well: the
    // lambdas the tests install refer to local variables that no longer exist by now.
    void TearDown() override {
        LinkOpener::WaitForOpenersForTests();
        LinkOpener::SetOpenerForTests(nullptr);
        LinkOpener::SetHeadless(false);
        LinkOpener::SetOpenerProgram("xdg-open");
        fs::remove_all(_dir);
    }

    // After the waiter threads are done, this process must have no child at
    // all, running or zombie.
    static void ExpectNoChildren() {
        LinkOpener::WaitForOpenersForTests();
        errno = 0;
        // With WNOHANG, waitpid returns 0 for a child still running, the pid for a zombie, and -1
        // with ECHILD when there is none. errno is cleared beforehand so that an older value can't
        // pass for ECHILD.
        const pid_t pid = waitpid(-1, nullptr, WNOHANG);
        EXPECT_EQ(pid, -1) << "expected no child, got pid " << pid;
        EXPECT_EQ(errno, ECHILD);
    }

    fs::path _dir;
    LogCapture _log;
};

struct Url {
    const char* name;
    std::string url;
};

class LinkOpenerArgvTest : public LinkOpenerTest, public testing::WithParamInterface<Url> {};

TEST_P(LinkOpenerArgvTest, HandsTheUrlOverAsOneArgument) {
    const std::string& url = GetParam().url;
    std::vector<std::vector<std::string>> spawned;
    LinkOpener::SetOpenerForTests([&](const std::vector<std::string>& argv) { spawned.push_back(argv); });
    LinkOpener::Open(url);
    // The hook has to run before Open returns, and exactly once; the assertion also guards the
    // index below.
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_TRUE(_log.HasDebug("Opening link: " + url));
}

// Each URL must arrive unchanged as the second of two elements. Even the empty one keeps its
// place, and "--help" gets no extra argument in front of it.
INSTANTIATE_TEST_SUITE_P(
    Urls, LinkOpenerArgvTest,
    testing::Values(Url{"Https", "https://example.com/rate?id=1&ref=menu"},
                    // The problem-report link is not encoded: it carries spaces and a colon.
                    Url{"ProblemReport",
                        "mailto:help@example.com?subject=Problem Report&body=Please describe us your problem:"},
                    // empty parts are handed on unchanged
                    Url{"MailWithoutAddress", "mailto:?subject=Problem Report"}, Url{"Empty", ""},
                    Url{"SpacesAndQuotes", "https://example.com/a b \"c\" 'd'"},
                    Url{"Semicolon", "x; rm -rf ~"}, Url{"CommandSubstitution", "$(reboot)"},
                    Url{"BackticksAndPipe", "`id` | cat"}, Url{"LooksLikeAnOption", "--help"}),
    CaseName());

TEST_F(LinkOpenerTest, TheHookSeesTheConfiguredProgramEvenWhenHeadless) {
    std::vector<std::string> seen;
    LinkOpener::SetOpenerForTests([&](const std::vector<std::string>& argv) { seen = argv; });
    LinkOpener::SetHeadless(true);
    LinkOpener::SetOpenerProgram("my-opener");
    LinkOpener::Open("https://example.com");
    // If the hook were skipped in headless mode, the list would still be empty and this would
    // fail.
    EXPECT_EQ(seen, (std::vector<std::string>{"my-opener", "https://example.com"}));
}

TEST_F(LinkOpenerTest, RealOpenerGetsTheUrlUntouchedByAnyShell) {
    // "touch" creates a file named exactly as its argument: a shell would have
    // split, expanded or run parts of this name.
    const fs::path target = _dir / "a b;echo x $(echo y) `echo z` 'q' \"w\" *";
    LinkOpener::SetOpenerProgram("touch");
    LinkOpener::Open(target.string());
    // Also waits for touch to finish, without which the file might not exist yet.
    ExpectNoChildren();
    EXPECT_TRUE(fs::exists(target));
    // Exactly one entry: a name split at its spaces would have left several files.
    EXPECT_EQ(std::distance(fs::directory_iterator(_dir), fs::directory_iterator()), 1);
    EXPECT_TRUE(_log.ErrorLines().empty());
}

TEST_F(LinkOpenerTest, OpenersAreReapedAndLeaveNoZombies) {
    LinkOpener::SetOpenerProgram("true");
    for (int i = 0; i < 20; ++i) LinkOpener::Open("https://example.com/" + std::to_string(i));
    // All twenty are started before the first check, so a single one left unreaped shows up here.
    ExpectNoChildren();
    EXPECT_TRUE(_log.HasDebug("Opening link: https://example.com/19"));
}

TEST_F(LinkOpenerTest, HeadlessOnlyLogs) {
    const fs::path target = _dir / "opened";
    LinkOpener::SetHeadless(true);
    LinkOpener::SetOpenerProgram("touch");
    LinkOpener::Open(target.string());
    // Waiting matters for a negative check too: a file created late would otherwise go unnoticed.
    ExpectNoChildren();
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(_log.HasDebug("Opening link: " + target.string()));
}

TEST_F(LinkOpenerTest, MissingOpenerIsLoggedAndTheGameGoesOn) {
    LinkOpener::SetOpenerProgram("rb-no-such-opener");
    LinkOpener::Open("https://example.com");
    // A program that can't be started must leave no child behind either.
    ExpectNoChildren();
    EXPECT_TRUE(_log.AnyErrorContains("rb-no-such-opener")) << "expected an error naming the program";
}

}  // namespace
}  // namespace Engine
