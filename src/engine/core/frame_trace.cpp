/*
 * Measures frames and writes the figures to a text log. Open starts the log; then each frame runs
 * BeginFrame, the work with its notes, BeginPresent and EndPresent around the showing, and
 * EndFrame, which writes the lines; Close adds the totals. All calls share one State, whose file
 * and timings have no lock and belong to the main thread. Only the notes are shared with other
 * threads, under their own mutex. With no log open the recording calls return at once.
 */
#include "engine/core/frame_trace.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine::FrameTrace {
namespace {

// A frame with more notes than this names the first ones and counts the rest.
constexpr std::size_t MaxNamedNotes = 8;

// notesMutex guards notes and notesDropped, and noted is changed only while it is held; the other
// fields have no guard.
struct State {
    std::FILE* file = nullptr;
    std::uint64_t frame = 0;
    double frameStart = 0;
    double presentStart = 0;
    double presentMs = 0;
    bool inFrame = false;
    bool presented = false;
    double overdraw = -1;  // below 0: not drawn
    std::string sceneLoad;
    std::mutex notesMutex;
    std::vector<std::string> notes;
    std::size_t notesDropped = 0;
    // Set with the first note, cleared with the notes: most frames note
    // nothing, and these spare them the lock.
    std::atomic<bool> noted{false};
};

// Atomic because Note reads it from other threads. It is true only while State holds an open file,
// so code past an Enabled test can write without checking the pointer.
std::atomic<bool> enabled{false};

State& TheState() {
    static State state;
    return state;
}

// Resident memory now, from /proc (0 where there is none).
long ResidentKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    // The second figure in statm is resident pages: with 4096-byte pages, 1000 of them make 1000 *
    // 4 = 4000 kB.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

double RusageMs(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

}  // namespace

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool Open(const std::string& file, std::string& error) {
    // Ends a log that is still open with its own totals before the state is reused.
    Close();
    State& s = TheState();
    s.file = std::fopen(file.c_str(), "w");
    if (!s.file) {
        error = "cannot write the frame log " + file;
        return false;
    }
    s.frame = 0;
    s.presented = false;
    s.inFrame = false;
    std::fputs("# frame start_ms work_ms present_ms [overdraw]\n", s.file);
    // Set last, once the file is open and the counters are reset.
    enabled = true;
    return true;
}

void Close() {
    State& s = TheState();
    if (!s.file) return;
    enabled = false;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(s.file, "end frames %llu maxrss_kb %ld user_ms %.0f system_ms %.0f\n",
                 static_cast<unsigned long long>(s.frame), usage.ru_maxrss, RusageMs(usage.ru_utime),
                 RusageMs(usage.ru_stime));
    std::fclose(s.file);
    s.file = nullptr;
}

// Relaxed order is enough: the flag hands over no data, as the file stays on one thread and the
// notes have their mutex.
bool Enabled() { return enabled.load(std::memory_order_relaxed); }

void BeginFrame() {
    if (!Enabled()) return;
    State& s = TheState();
    // Counted from 0 at Open, so the first frame is number 1.
    ++s.frame;
    s.frameStart = NowMs();
    s.presentMs = 0;
    s.overdraw = -1;
    s.inFrame = true;
    // What was noted between frames (the first scene, opened before the loop) is no frame's work.
    s.sceneLoad.clear();
    if (!s.noted.load(std::memory_order_acquire)) return;
    std::lock_guard lock(s.notesMutex);
    s.notes.clear();
    s.notesDropped = 0;
    // Cleared under the lock, so a note cannot arrive between emptying the list and lowering the
    // flag and then be overlooked.
    s.noted.store(false, std::memory_order_relaxed);
}

void EndFrame() {
    if (!Enabled()) return;
    State& s = TheState();
    // Writes nothing for a frame without its BeginFrame, such as one during which the log was
    // opened.
    if (!s.inFrame) return;
    s.inFrame = false;
    // Time spent presenting is not work: 13.1 ms since the start with 0.8 ms of present leaves
    // 12.3 ms.
    const double workMs = NowMs() - s.frameStart - s.presentMs;
    const auto frame = static_cast<unsigned long long>(s.frame);
    if (s.overdraw >= 0) {
        std::fprintf(s.file, "frame %llu %.3f %.3f %.3f %.2f\n", frame, s.frameStart, workMs, s.presentMs, s.overdraw);
    } else {
        std::fprintf(s.file, "frame %llu %.3f %.3f %.3f\n", frame, s.frameStart, workMs, s.presentMs);
    }
    if (!s.sceneLoad.empty()) {
        std::fprintf(s.file, "scene-load frame %llu %s\n", frame, s.sceneLoad.c_str());
        s.sceneLoad.clear();
    }
    if (s.frame % 60 == 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(s.file, "cpu %.3f %.0f %.0f %ld %ld\n", NowMs(), RusageMs(usage.ru_utime),
                     RusageMs(usage.ru_stime), usage.ru_maxrss, ResidentKb());
    }
    // A quick frame with no notes skips the lock. A quick frame with notes goes on, so that they
    // are cleared and not blamed on a later frame.
    if (workMs <= SlowFrameMs && !s.noted.load(std::memory_order_acquire)) return;
    std::lock_guard lock(s.notesMutex);
    if (workMs > SlowFrameMs) {
        std::string what;
        for (const std::string& note : s.notes) what += (what.empty() ? "" : ", ") + note;
        // Ten notes and no scene load give eight names and "and 2 more".
        if (s.notesDropped > 0) what += " and " + std::to_string(s.notesDropped) + " more";
        if (what.empty()) what = "no load or decode noted (frame calls, layout or drawing)";
        std::fprintf(s.file, "warning frame %llu: work %.1f ms: %s\n", frame, workMs, what.c_str());
    }
    s.notes.clear();
    s.notesDropped = 0;
    s.noted.store(false, std::memory_order_relaxed);
}

void BeginPresent() {
    if (!Enabled()) return;
    TheState().presentStart = NowMs();
}

void EndPresent() {
    if (!Enabled()) return;
    State& s = TheState();
    const double now = NowMs();
    // Added up, so a frame that presents more than once has all that time taken off its work.
    s.presentMs += now - s.presentStart;
    if (!s.presented) {
        s.presented = true;
        std::fprintf(s.file, "first-present %.3f\n", now);
        // Flushed at once, so a reader can see the first present while the log is still open.
        std::fflush(s.file);
    }
}

void SceneLoad(std::string_view file) {
    if (!Enabled()) return;
    State& s = TheState();
    {
        // Named first: a load is what most often makes a frame slow.
        std::lock_guard lock(s.notesMutex);
        // Inserted without the MaxNamedNotes test, so a scene load is named even when the list is
        // already full.
        s.notes.insert(s.notes.begin(), "scene load " + std::string(file));
        s.noted.store(true, std::memory_order_release);
    }
    if (!s.sceneLoad.empty()) s.sceneLoad += ' ';
    s.sceneLoad += file;
}

void Drawn(double filled, double output) {
    if (!Enabled() || output <= 0) return;
    State& s = TheState();
    // The -1 that means "not drawn" is lifted to 0 before the first sum; calls of 1.5 and 0.3 in
    // one frame give 1.8.
    s.overdraw = std::max(s.overdraw, 0.0) + filled / output;
}

void Startup(std::string_view step) {
    if (!Enabled()) return;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The explicit length is needed because a string_view need not end in a zero byte.
    std::fprintf(TheState().file, "startup %.3f %.0f %.*s\n", NowMs(), RusageMs(usage.ru_utime) + RusageMs(usage.ru_stime),
                 static_cast<int>(step.size()), step.data());
}

void Note(std::string_view what) {
    if (!Enabled()) return;
    State& s = TheState();
    std::lock_guard lock(s.notesMutex);
    if (s.notes.size() < MaxNamedNotes) {
        s.notes.emplace_back(what);
    } else {
        ++s.notesDropped;
    }
    s.noted.store(true, std::memory_order_release);
}

}  // namespace Engine::FrameTrace
