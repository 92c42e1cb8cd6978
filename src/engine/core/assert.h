// Checks for broken rules: a caller did what the engine forbids, such as a
// timed wait outside any scheduler or a second class under a taken name.
// Debug and sanitizer builds stop at the fault, with the message and where it
// was raised, so it is found on the day it is written; release builds log the
// message as an error and the check reads false, so the caller takes its safe
// way out:
//
//   if (!RB_ASSERT(scheduler != nullptr, "WaitForSeconds awaited outside any scheduler")) return;
//
// The message is only built when the check fails. Bad data is not a broken
// rule: it gets a logged error and a safe return, never an assertion.
#pragma once

#include <string_view>

namespace Engine {

class Assert {
public:
    // Whether a failed check stops the program: on in Debug and sanitizer
    // builds, off in release. Tests switch it to see both ways.
    static bool Aborts();
    static void SetAborts(bool aborts);

    // What RB_ASSERT calls when its condition is false. Returns false when it returns.
    static bool Failed(std::string_view condition, std::string_view message, const char* file, int line);
};

}  // namespace Engine

#define RB_ASSERT(condition, message) \
    (static_cast<bool>(condition) || ::Engine::Assert::Failed(#condition, (message), __FILE__, __LINE__))
