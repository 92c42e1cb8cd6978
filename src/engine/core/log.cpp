/*
 * Sends each line to up to three places: stderr, an optional file and the registered sinks. Debug
 * and Error both go through Write, which holds one mutex for the whole delivery, so lines from
 * different threads do not mix. The settings and the sink list change under the same mutex.
 * LogCapture is a sink that lives as long as its object.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == LogLevel::Error ? "[error] " : "[debug] ";
    if (s.toStderr) {
        std::cerr << prefix << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << prefix << line << '\n';
        // Flushed line by line, because an abort, as after a failed assertion, would lose what is
        // still buffered.
        s.file.flush();
    }
    for (auto& [id, sink] : s.sinks) {
        // Runs with the mutex held, so a sink must not log or call the Log setters: that would
        // lock the same mutex twice.
        sink(level, line);
    }
}

}  // namespace

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An open stream cannot be opened again, so the old file is closed first. If the new path
    // fails, no file is written.
    s.file.close();
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids only go up and are not reused, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    // Sinks run under the log's lock, so the vectors are only touched one line at a time.
    _sinkId = Log::AddSink([this](LogLevel level, std::string_view line) {
        (level == LogLevel::Error ? _error : _debug).emplace_back(line);
    });
}

// Removal waits for a line being delivered, so no sink call can reach the vectors once they are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

bool LogCapture::HasDebug(std::string_view line) const {
    // Matches the whole line as it was logged, without the "[debug] " prefix, which sinks do not
    // receive.
    return std::find(_debug.begin(), _debug.end(), line) != _debug.end();
}

bool LogCapture::HasError(std::string_view line) const {
    return std::find(_error.begin(), _error.end(), line) != _error.end();
}

bool LogCapture::AnyErrorContains(std::string_view part) const {
    return std::any_of(_error.begin(), _error.end(),
                       [part](const std::string& l) { return l.find(part) != std::string::npos; });
}

void LogCapture::Clear() {
    _debug.clear();
    _error.clear();
}

}  // namespace Engine
