#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "engine/ads/test_ad_network.h"
#include "engine/app/app.h"
#include "engine/app/app_session.h"
#include "engine/app/main_loop.h"
#include "engine/core/device.h"
#include "engine/core/frame_trace.h"
#include "engine/core/link_opener.h"
#include "engine/core/log.h"
#include "engine/app/script_runner.h"
#include "engine/app/sdl_window.h"
#include "engine/app/window_scale.h"
#include "engine/app/soak_runner.h"
#include "engine/audio/audio_opening.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/pointer_input.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sdl_text_measure.h"
#include "engine/ui/camera.h"

namespace Engine {
namespace {

constexpr float LongestFrame = 0.1f;  // a stall (a dragged window) is not replayed as one huge step

// SDL and its image and font libraries, for the life of one run.
class SdlLibraries {
public:
    explicit SdlLibraries(bool video) {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse, not also a finger
        if (video) SetWindowClassHints();
        _ok = SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) == 0;
        if (!_ok) _error = std::string("SDL: ") + SDL_GetError();
        IMG_Init(IMG_INIT_PNG);
        if (_ok && TTF_Init() != 0) {
            _ok = false;
            _error = std::string("SDL_ttf: ") + TTF_GetError();
        }
    }
    ~SdlLibraries() {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }

private:
    bool _ok = false;
    std::string _error;
};

// The window's events as pointer input in canvas coordinates.
class WindowEvents {
public:
    WindowEvents(SDL_Window* window, const Options& options, Runtime& runtime, PointerInput& pointer,
                 SdlRenderBackend& backend)
        : _window(window), _options(options), _runtime(runtime), _pointer(pointer), _backend(backend) {
        OnResize();
    }

    void Poll() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }

private:
    // Window coordinates (points) to canvas; the output may have more pixels than points.
    Vector2 ToCanvas(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(_window, &ww, &wh);
        return WindowToCanvas(_backend.View(), {x, y}, ww, wh);
    }
    Vector2 FingerToCanvas(float nx, float ny) const {
        CanvasView view = _backend.View();
        return view.OutputToCanvas(
            {nx * static_cast<float>(view.OutputWidth()), ny * static_cast<float>(view.OutputHeight())});
    }

    void OnResize() {
        CanvasView view = _backend.View();
        Camera::Of(_runtime).SetWindowSize(view.OutputWidth(), view.OutputHeight());
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(_window);
        if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
        // A forced scale stands for the density it would come with.
        if (_options.scale > 0) ddpi = 96.0f * static_cast<float>(_options.scale);
        Device::SetScreen(view.OutputHeight(), ddpi);
        _backend.MarkDamaged();
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: _runtime.Quit(); break;
            case SDL_WINDOWEVENT:
                // A window moved to a display of another scale gets a drawable of another size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    OnResize();
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) _backend.MarkDamaged();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    _pointer.QueueDown(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    _pointer.QueueUp(ToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    _pointer.QueueMove(ToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                }
                break;
            // Only the first finger is followed, as the pointer input follows one pointer.
            case SDL_FINGERDOWN:
                if (!_fingerDown) {
                    _fingerDown = true;
                    _finger = e.tfinger.fingerId;
                    _pointer.QueueDown(FingerToCanvas(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (_fingerDown && _finger == e.tfinger.fingerId) _pointer.QueueMove(FingerToCanvas(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (_fingerDown && _finger == e.tfinger.fingerId) {
                    _pointer.QueueUp(FingerToCanvas(e.tfinger.x, e.tfinger.y));
                    _fingerDown = false;
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                    _pointer.QueueScroll(ToCanvas(static_cast<float>(x), static_cast<float>(y)),
                                         Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip);
                }
                break;
            case SDL_TEXTINPUT: _pointer.QueueText(e.text.text); break;
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE: _pointer.QueueKey(Key::Backspace); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: _pointer.QueueKey(Key::Enter); break;
                    case SDLK_ESCAPE: _pointer.QueueKey(Key::Escape); break;
                    case SDLK_AC_BACK: _pointer.QueueKey(Key::Back); break;
                    case SDLK_F11: ToggleFullscreen(_window); break;
                    case SDLK_LEFT: _pointer.QueueKey(Key::Left); break;
                    case SDLK_RIGHT: _pointer.QueueKey(Key::Right); break;
                    case SDLK_UP: _pointer.QueueKey(Key::Up); break;
                    case SDLK_DOWN: _pointer.QueueKey(Key::Down); break;
                    default: break;
                }
                break;
            default: break;
        }
    }

    SDL_Window* _window;
    const Options& _options;
    Runtime& _runtime;
    PointerInput& _pointer;
    SdlRenderBackend& _backend;
    bool _fingerDown = false;
    SDL_FingerID _finger = 0;
};

// --soak plays --level N alone, or every level of the scene list.
SoakRunner::Settings SoakSettings(const Options& options, const SceneManager& scenes) {
    SoakRunner::Settings settings;
    settings.secondsPerLevel = options.soakSeconds;
    settings.seed = options.seed.value_or(1);
    if (options.level) {
        settings.levels.push_back(*options.level);
    } else {
        for (int level = 1; level < scenes.SceneCount(); ++level) settings.levels.push_back(level);
    }
    return settings;
}

bool OutOfTime(const Runtime& runtime, double maxSeconds) {
    return maxSeconds > 0 && runtime.Clock().unscaledTime + 1e-9 >= maxSeconds;
}

// SDL keeps each thread's error text in storage that only its own threads
// free when they end; the opening runs on a thread of the C++ library.
std::unique_ptr<AudioBackend> OpenAudioBackendOnItsThread() {
    struct ThreadEnd {
        ~ThreadEnd() {
#if !defined(__EMSCRIPTEN__)
            SDL_TLSCleanup();
#endif
        }
    } end;
    return OpenAudioBackend();
}

// One frame of the window's loop: the events, then a step of the runtime by
// the time since the last frame. False when the game is over.
bool WindowFrame(AppSession& session, WindowEvents& events, Uint64& last, SDL_Window*& iconless, WindowIcon* icon,
                 std::unique_ptr<AudioOpening>& audioOpening) {
    Runtime& runtime = *session.runtime;
    events.Poll();
    if (runtime.QuitRequested()) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;
    runtime.Step(std::clamp(dt, 0.0f, LongestFrame));
    if (iconless) {
        if (icon) icon->SetOn(iconless);
        iconless = nullptr;
        audioOpening = std::make_unique<AudioOpening>(OpenAudioBackendOnItsThread);
    }
    if (audioOpening) {
        AudioSystem* audio = runtime.Service<AudioSystem>();
        if (!audio || audioOpening->HandOver(*audio)) audioOpening.reset();
    }
    double maxSeconds = session.options.maxSeconds;
    return !runtime.QuitRequested() && !(maxSeconds > 0 && runtime.Clock().unscaledTime >= maxSeconds);
}

// What a run holds, in the order it is made (and, reversed, unmade). It is on
// the heap and the frame loop owns it too: in a browser the loop goes on after
// Run has left its stack behind.
struct RunState {
    AppSession session;
    PlayScript script;
    std::unique_ptr<SdlLibraries> sdl;
    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<SoakRunner> soak;
    std::unique_ptr<WindowEvents> events;
    Uint64 last = 0;
    SDL_Window* iconless = nullptr;  // gets its icon and the sound device after the first frame
    std::unique_ptr<WindowIcon> icon;
    std::unique_ptr<AudioOpening> audioOpening;  // the sound device, while its thread opens it
};

void RunWindowLoop(const std::shared_ptr<RunState>& state) {
    state->last = SDL_GetPerformanceCounter();
    RunMainLoop(*state->session.runtime, [state] {
        return WindowFrame(state->session, *state->events, state->last, state->iconless, state->icon.get(),
                           state->audioOpening);
    });
}

int Run(const Options& options, const std::string& sceneFile) {
    if (options.checkContent) {
        Log::SetStderr(false);  // the faults are printed once, on stdout
        // The fonts the game draws with measure the texts; no window is opened.
        TtfTextMeasure measure(FontSet::Standard(options.contentDir));
        int faults = CheckContent(options, std::cout, measure.Usable() ? &measure : nullptr);
        Log::SetStderr(true);
        return faults > 0 ? 1 : 0;
    }
    auto state = std::make_shared<RunState>();
    AppSession& session = state->session;
    std::string error;
    if (!StartSession(options, session, error)) {
        std::cerr << "riddlebox: " << error << '\n';
        return 1;
    }
    Runtime& runtime = *session.runtime;
    LinkOpener::SetHeadless(options.headless);

    PlayScript& script = state->script;
    if (!options.script.empty() && !LoadPlayScript(options.script, script, error)) {
        std::cerr << "riddlebox: " << error << '\n';
        return 2;
    }

    state->sdl = std::make_unique<SdlLibraries>(!options.headless);
    SdlLibraries& sdl = *state->sdl;
    if (!sdl.Ok()) {
        std::cerr << "riddlebox: " << sdl.Error() << '\n';
        return 1;
    }
    FrameTrace::Startup("sdl");
    if (!options.headless) state->icon = std::make_unique<WindowIcon>(session.assets->Root() / "sprites/ui/app_icon.svg");
    FontSet fonts = FontSet::Standard(session.assets->Root());
    FrameTrace::Startup("fonts");
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderBackend>& backend = state->backend;
    if (options.headless) {
        backend = SdlRenderBackend::Offscreen(options.windowWidth, options.windowHeight, fonts, error);
        Camera::Of(runtime).SetWindowSize(options.windowWidth, options.windowHeight);
    } else {
        window = OpenGameWindow(options, AwaitPreferences(session), error);
        FrameTrace::Startup("window open");
        if (window) backend = SdlRenderBackend::ForWindow(window, fonts, error);
        if (backend) SetWindowLimits(window);
    }
    FrameTrace::Startup("window");
    if (!backend) {
        std::cerr << "riddlebox: " << error << '\n';
        if (window) SDL_DestroyWindow(window);
        return 1;
    }
    Log::Debug(std::string("Drawing with ") + (backend->Accelerated() ? "an accelerated" : "the software") +
               " renderer");

    state->renderer = std::make_unique<Renderer>(runtime.Scenes(), *backend);
    Renderer& renderer = *state->renderer;
    renderer.SetOnDemand(options.headless);
    std::unique_ptr<ScriptRunner>& runner = state->runner;
    std::unique_ptr<SoakRunner>& soak = state->soak;
    PointerInput* pointer = &PointerInput::Install(runtime);
    if (!options.script.empty()) {
        runner = std::make_unique<ScriptRunner>(runtime, *pointer, &renderer, std::move(script));
        runner->SetQuitAtEnd(options.headless);
        runtime.AddSystem(runner.get(), SystemOrder::Script);
    } else if (options.soakSeconds > 0) {
        soak = std::make_unique<SoakRunner>(runtime, *pointer, SoakSettings(options, runtime.Scenes()));
        runtime.AddSystem(soak.get(), SystemOrder::Script);
    }
    // The device opens once the first frame shows: what plays before is handed over then.
    AudioSystem::Install(runtime, std::make_unique<SilentAudioBackend>());
    FrameTrace::Startup("audio");
    TestAdNetwork::Install(runtime, TestAdSettingsFrom(options));
    runtime.AddSystem(&renderer, SystemOrder::Drawing);

    int code = 0;
    const bool opened = OpenFirstScene(session, sceneFile, error);
    FrameTrace::Startup("first scene");
    if (!opened) {
        std::cerr << "riddlebox: " << error << '\n';
        code = session.options.level ? 2 : 1;
    } else if (options.headless) {
        runtime.RunFixed(options.dt, options.maxSeconds);
        while (soak && !soak->Finished() && !OutOfTime(runtime, options.maxSeconds)) {
            runtime.CancelQuit();
            soak->GameQuit();
            runtime.RunFixed(options.dt, options.maxSeconds);
        }
    } else {
        state->events = std::make_unique<WindowEvents>(window, session.options, runtime, *pointer, *backend);
        state->iconless = window;
        RunWindowLoop(state);
    }
    if (runner && runner->Failed()) {
        std::cerr << "riddlebox: " << runner->Error() << '\n';
        code = 1;
    }
    if (soak) {
        std::cout << soak->Summary() << '\n';
        if (!soak->Findings().empty()) code = 1;
    }

    // The scene goes while the systems it may call still exist; then the screen.
    state->audioOpening.reset();  // a device still opening is waited for, and closed with SDL still up
    state->icon.reset();
    runtime.RemoveSystem(&renderer);
    if (runner) runtime.RemoveSystem(runner.get());
    if (soak) runtime.RemoveSystem(soak.get());
    session.runtime.reset();
    runner.reset();
    soak.reset();
    backend.reset();
    if (window) {
        RememberWindowPlace(window, session.prefs.get());
        SDL_DestroyWindow(window);
    }
    FrameTrace::Close();  // after the teardown, so its peak memory and CPU time are counted
    return code;
}

}  // namespace

int RunApp(const Options& options) { return Run(options, ""); }

int RunAppWithScene(const Options& options, const std::string& sceneFile) { return Run(options, sceneFile); }

}  // namespace Engine
