// Hands outside links (web, store, "mailto:") to the desktop's opener program,
// which picks the browser or mail app. The URL goes to the program as one
// argument, never through a shell; the game neither waits for nor learns the
// outcome. Each opener process is reaped by a detached waiter thread.
// Open is called from the main thread; the setters at start-up or in tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class LinkOpener {
public:
    using Spawner = std::function<void(const std::vector<std::string>& argv)>;

    // Logs "Opening link: <url>", then runs "<opener program> <url>". A program
    // that cannot be started is logged as an error.
    static void Open(const std::string& url);

    // Headless runs only log the link.
    static void SetHeadless(bool headless);
    // The program that opens links; "xdg-open" unless changed.
    static void SetOpenerProgram(const std::string& program);
    // While set, Open hands the argv it would spawn to this function instead of
    // spawning anything (even when headless). Pass nullptr to spawn for real again.
    static void SetOpenerForTests(Spawner spawner);
    // Blocks until every opener process started so far has exited and been reaped.
    static void WaitForOpenersForTests();
};

}  // namespace Engine
