// The floor the game is measured against: a bare SDL2 program that opens the
// game's window with the game's renderer and frame limiter and shows a static
// screen (the bars and the empty canvas), drawn only when the window needs it,
// or with --animate drawn and presented every frame. It writes the game's
// frame log format (engine/core/frame_trace.h) with its own few lines of code,
// so nothing of the engine is linked in.
//
//   riddlebox_floor [--window WxH] [--max-seconds S] [--frame-log FILE] [--animate]
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Runs a plain SDL window loop and logs what each pass costs. main reads the options, logs the
// start-up steps, then loops: drain events, draw if damaged or animating, log, sleep out the rest
// of the frame. Work time and present time are kept apart, so waiting in the present doesn't count
// as work. Log times come from NowMs, while pacing and the time limit use SDL's performance
// counter.
constexpr double FrameSeconds = 1.0 / 60.0;

// The steady clock never runs backwards, so differences between two readings can't be negative.
// The zero point is the clock's own, not the program's start.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; }

// Logs user and system CPU time, then peak and current resident memory. The second field of statm
// counts pages, so it is scaled to KiB: with 4096-byte pages, 1000 pages give 4000. If statm can't
// be opened or parsed, the current figure is 0.
void CpuLine(std::FILE* log) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    std::fprintf(log, "cpu %.3f %.0f %.0f %ld %ld\n", NowMs(), Ms(usage.ru_utime), Ms(usage.ru_stime), usage.ru_maxrss,
                 resident * (sysconf(_SC_PAGESIZE) / 1024));
}

// The game's letterbox: the largest 9:16 rectangle in the middle of the output.
SDL_Rect Canvas(int w, int h) {
    // Tries the full width first and falls back to the full height if that is too tall. For 1000 x
    // 960, ch would be 1777, so the result is 540 x 960 at x = 230. Multiplying before dividing
    // keeps the integer rounding small.
    int cw = w, ch = w * 16 / 9;
    if (ch > h) {
        ch = h;
        cw = h * 9 / 16;
    }
    return {(w - cw) / 2, (h - ch) / 2, cw, ch};
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960;
    double maxSeconds = 0;
    bool animate = false;
    std::FILE* log = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches none of its branches and ends in the
        // usage message.
        const bool more = i + 1 < argc;
        if (a == "--window" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        } else if (a == "--max-seconds" && more) {
            // Zero means no time limit, and atof also gives zero for text that isn't a number.
            maxSeconds = std::atof(argv[++i]);
        } else if (a == "--frame-log" && more) {
            log = std::fopen(argv[++i], "w");
            if (!log) return 1;
            std::fputs("# frame start_ms work_ms present_ms [overdraw]\n", log);
        } else if (a == "--animate") {
            animate = true;
        } else {
            std::fprintf(stderr, "usage: riddlebox_floor [--window WxH] [--max-seconds S] [--frame-log FILE] [--animate]\n");
            return 2;
        }
    }
    // The game's start-up steps, for comparing where the time before the first frame goes.
    auto startup = [&](const char* step) {
        if (!log) return;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(log, "startup %.3f %.0f %s\n", NowMs(), Ms(usage.ru_utime) + Ms(usage.ru_stime), step);
    };
    startup("launch");
    // Stops SDL from making touch events out of mouse input; set before SDL_Init so that it
    // already holds when the subsystems start.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    startup("sdl");
    SDL_Window* window = SDL_CreateWindow("riddlebox floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    startup("window open");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the program still runs, but the software one is created
    // without asking for vsync.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    startup("window");

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 begin = SDL_GetPerformanceCounter();
    // Starting out damaged makes the first pass draw even if no expose event has arrived.
    bool damaged = true, quit = false, presented = false;
    for (unsigned long long frame = 1; !quit; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const double startMs = NowMs();
        SDL_Event e;
        // The whole queue is drained before drawing, so a burst of resize events costs one redraw.
        // A quit event still lets this pass finish and be logged.
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                damaged = true;
            }
        }
        // A negative overdraw marks a pass that drew nothing; its log line then leaves out the
        // last column.
        double presentMs = 0, overdraw = -1;
        if (damaged || animate) {
            int w = 0, h = 0;
            // On a high-DPI display the output can have more pixels than the window size asked
            // for, so the letterbox is computed from the output.
            SDL_GetRendererOutputSize(renderer, &w, &h);
            SDL_SetRenderDrawColor(renderer, 12, 12, 14, 255);
            SDL_RenderClear(renderer);
            SDL_Rect canvas = Canvas(w, h);
            SDL_SetRenderDrawColor(renderer, 34, 34, 38, 255);
            SDL_RenderFillRect(renderer, &canvas);
            // The clear covers each pixel once and the canvas adds its share: 540 x 960 gives
            // 2.00, and 1000 x 960 gives 1.54.
            overdraw = 1.0 + static_cast<double>(canvas.w) * canvas.h / (static_cast<double>(w) * h);
            const double before = NowMs();
            SDL_RenderPresent(renderer);
            const double after = NowMs();
            presentMs = after - before;
            if (log && !presented) std::fprintf(log, "first-present %.3f\n", after);
            presented = true;
            damaged = false;
        }
        if (log) {
            const double workMs = NowMs() - startMs - presentMs;
            if (overdraw >= 0) {
                std::fprintf(log, "frame %llu %.3f %.3f %.3f %.2f\n", frame, startMs, workMs, presentMs, overdraw);
            } else {
                std::fprintf(log, "frame %llu %.3f %.3f %.3f\n", frame, startMs, workMs, presentMs);
            }
            // Frame numbers count loop passes, drawn or not, so this comes about once a second at
            // full speed.
            if (frame % 60 == 0) CpuLine(log);
        }
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - begin) / static_cast<double>(frequency);
        // Checked at the end of a pass, so at least one frame runs however small the limit. The
        // clock began after the window was set up.
        if (maxSeconds > 0 && elapsed >= maxSeconds) quit = true;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
        // After 4 ms of work, 12.67 ms remain and the cast makes it a 12 ms delay. A pass that
        // used up its time, for instance in a vsync wait, doesn't sleep at all.
        if (spent < FrameSeconds) SDL_Delay(static_cast<Uint32>((FrameSeconds - spent) * 1000.0));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (log) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(log, "end frames 0 maxrss_kb %ld user_ms %.0f system_ms %.0f\n", usage.ru_maxrss,
                     Ms(usage.ru_utime), Ms(usage.ru_stime));
        std::fclose(log);
    }
    return 0;
}
