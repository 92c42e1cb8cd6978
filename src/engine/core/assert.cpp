/*
 * Turns a failed check into one line of text, logs it, then either aborts or returns false so the
 * caller can back out. One process-wide atomic flag decides which; its first value comes from the
 * build settings.
 */
#include "engine/core/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace Engine {

namespace {
#if defined(__SANITIZE_ADDRESS__)
#define RB_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RB_SANITIZED 1
#endif
#endif

#if !defined(NDEBUG) || defined(RB_SANITIZED)
constexpr bool AbortsByDefault = true;
#else
constexpr bool AbortsByDefault = false;
#endif

std::atomic<bool> aborts{AbortsByDefault};

// "src/engine/scene/routine.cpp" rather than the whole path of the checkout.
std::string_view SourcePath(std::string_view file) {
    // The last "src/" wins: "/src/game/src/engine/a.cpp" gives "src/engine/a.cpp", and a path
    // without one stays whole.
    const std::size_t src = file.rfind("src/");
    return src == std::string_view::npos ? file : file.substr(src);
}
}  // namespace

bool Assert::Aborts() { return aborts.load(); }

void Assert::SetAborts(bool enabled) { aborts.store(enabled); }

bool Assert::Failed(std::string_view condition, std::string_view message, const char* file, int line) {
    const std::string text = "Assertion failed: " + std::string(message) + " (" + std::string(condition) + " at " +
                             std::string(SourcePath(file)) + ":" + std::to_string(line) + ")";
    // Logged before the abort, so the log file and the sinks get the message too.
    Log::Error(text);
    if (aborts.load()) {
        // Tests silence the log's stderr; the reason for a stop is always shown.
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }
    return false;
}

}  // namespace Engine
