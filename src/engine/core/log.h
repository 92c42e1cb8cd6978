// The debug and error logs. Every line goes to stderr and, when a log file is
// set, to that file; tests add a capture sink to read what was written.
// Main thread and worker threads may log; each line is written whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Error(std::string_view line);

    // Also write every line to this file (appends). Returns false when it cannot be opened.
    static bool SetFile(const std::string& path);
    // Lines reach stderr unless silenced (tests silence it to keep their output readable).
    static void SetStderr(bool enabled);
    // Adds a sink that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every line while it lives; the harness uses one per test.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& DebugLines() const { return _debug; }
    const std::vector<std::string>& ErrorLines() const { return _error; }
    bool HasDebug(std::string_view line) const;
    bool HasError(std::string_view line) const;
    bool AnyErrorContains(std::string_view part) const;
    void Clear();

private:
    int _sinkId;
    std::vector<std::string> _debug;
    std::vector<std::string> _error;
};

}  // namespace Engine
