/*
 * Starts an external program with the link as its argument and keeps count of the children not yet
 * reaped. Open picks between the test spawner, doing nothing when headless, and Spawn, which
 * starts the process and leaves a thread to wait for it. One mutex guards the settings and the
 * count, and the condition variable signals each exit.
 */
#include "engine/core/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace Engine {
namespace {

struct OpenerState {
    std::mutex mutex;
    std::condition_variable reaped;
    bool headless = false;
    std::string program = "xdg-open";
    LinkOpener::Spawner spawner;
    int running = 0;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

void Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        // These pointers borrow the strings in argv, which must stay alive and unchanged until the
        // spawn call returns. The cast only fits the call's signature.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    pid_t pid = 0;
    // Searches PATH for a bare program name and returns the error number itself instead of setting
    // errno.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Log::Error("Could not open link: " + argv[0] + " did not start (" + std::strerror(error) +
                   "); install it or set another opener program");
        return;
    }

    OpenerState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Counted before the waiter exists, so a child that exits at once cannot lower the count
        // first.
        ++s.running;
    }
    // A waiter per child rather than a SIGCHLD handler: the game installs no
    // signal handlers, and waitpid on one pid cannot steal anyone else's child.
    auto reap = [pid, &s] {
        int status = 0;
        // A signal can interrupt the wait before the child has exited, so it is tried again.
        while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
        }
        std::lock_guard lock(s.mutex);
        --s.running;
        s.reaped.notify_all();
    };
    try {
        std::thread(reap).detach();
    } catch (const std::system_error& e) {
        // Out of threads: wait here rather than leave a zombie; openers exit quickly.
        Log::Error(std::string("Link opener: no waiter thread (") + e.what() + "), waiting for the opener");
        reap();
    }
}

}  // namespace

void LinkOpener::Open(const std::string& url) {
    Log::Debug("Opening link: " + url);
    OpenerState& s = State();
    Spawner spawner;
    std::vector<std::string> argv;
    {
        std::lock_guard lock(s.mutex);
        // The test spawner comes first: headless mode returns here only when none is set.
        if (!s.spawner && s.headless) {
            return;
        }
        // Copied under the lock and used after it is released. Spawn takes the same mutex, which
        // is not recursive, so calling it from here would deadlock.
        spawner = s.spawner;
        argv = {s.program, url};
    }
    if (spawner) {
        spawner(argv);
    } else {
        Spawn(argv);
    }
}

void LinkOpener::SetHeadless(bool headless) {
    std::lock_guard lock(State().mutex);
    State().headless = headless;
}

void LinkOpener::SetOpenerProgram(const std::string& program) {
    std::lock_guard lock(State().mutex);
    State().program = program;
}

void LinkOpener::SetOpenerForTests(Spawner spawner) {
    std::lock_guard lock(State().mutex);
    State().spawner = std::move(spawner);
}

void LinkOpener::WaitForOpenersForTests() {
    OpenerState& s = State();
    std::unique_lock lock(s.mutex);
    // Returns at once when the count is already 0, and otherwise checks it again after each reaped
    // child.
    s.reaped.wait(lock, [&s] { return s.running == 0; });
}

}  // namespace Engine
