// A writer killed with SIGKILL at a random moment keeps every write whose call had
// returned: the child reports each returned write through a pipe, the parent kills it
// mid-stream, reopens the file and looks for every reported write.
#include "engine/prefs/preferences.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scratch_folder.h"

namespace Engine {
namespace {

// The parent kills the writer after at most this many acknowledged writes.
constexpr int LatestKill = 600;

std::string TextFor(int round, int i) {
    return "round " + std::to_string(round) + " value " + std::to_string(i);
}

// Runs in the forked child: never returns, never touches the test framework. It
// writes on past the parent's kill point (blocking once the pipe is full), so the
// kill always lands while it is writing, however far ahead a loaded machine lets
// it run.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int round, int ackFd) {
    auto store = Preferences::Open(file);
    std::string prefix = "r" + std::to_string(round) + ".";
    for (int i = 0;; ++i) {
        bool ok = store->SetInt(prefix + "int" + std::to_string(i), i) &&
                  store->SetString(prefix + "text" + std::to_string(i), TextFor(round, i)) &&
                  store->SetInt(prefix + "last", i);
        if (!ok || write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            _exit(2);
        }
    }
}

TEST(PreferencesKill, AcknowledgedWritesSurviveSigkill) {
    ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path() / Preferences::FileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    LogCapture log;

    // Several rounds on one file, so that each open also recovers the previous kill.
    for (int round = 0; round < 5; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);

        const int killAfter = std::uniform_int_distribution<int>(1, LatestKill - 1)(random);
        int acknowledged = 0;
        int index = 0;
        while (acknowledged < killAfter && read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
            ASSERT_EQ(index, acknowledged);
            ++acknowledged;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_EQ(acknowledged, killAfter) << "the writer stopped early, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;

        auto store = Preferences::Open(file);
        const std::string prefix = "r" + std::to_string(round) + ".";
        for (int i = 0; i < acknowledged; ++i) {
            ASSERT_EQ(store->GetInt(prefix + "int" + std::to_string(i), -1), i) << "round " << round;
            ASSERT_EQ(store->GetString(prefix + "text" + std::to_string(i)), TextFor(round, i)) << "round " << round;
        }
        EXPECT_GE(store->GetInt(prefix + "last", -1), acknowledged - 1) << "round " << round;
    }
    EXPECT_TRUE(log.ErrorLines().empty()) << "a killed store must reopen cleanly: " << log.ErrorLines().front();
}

}  // namespace
}  // namespace Engine
