/*
 * Plays the game with random input and records what goes wrong. In each frame OnInput runs one
 * queued gesture step or, with the queue empty, makes the due check, sits out any pause, and then
 * loads the next level or lets NextAction choose. Check reads the errors gathered by the log sink
 * and a fresh state dump, and passes failures to Find, which ends the run at MaxFindings. The
 * random choices share one seeded generator, so adding, dropping or reordering a draw changes the
 * rest of the run for a given seed.
 */
#include "engine/app/soak_runner.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/ads/test_ad_network.h"
#include "engine/core/log.h"
#include "engine/app/script_runner.h"
#include "engine/app/state_dump.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/pointer_input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

// Typed text: digits and letters as answers are written, now and then a word
// outside the keyboard's alphabet.
constexpr const char* Typings[] = {"0", "7", "12", "60", "30", "abc", "Ja", "é", "日本", "-3", " ", "99999"};

std::string Point(Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// A label that is a whole number below 0, as "-1".
bool Negative(const std::string& text) {
    // The number must fill the whole label: "-1" counts, while "-1/5", an empty label and a value
    // too large for int do not.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value < 0;
}

// An inactive or destroyed object hides its whole subtree, but one that is merely off the screen
// still has its children visited, as they may lie on it.
void Collect(const SceneObject& object, std::vector<SoakRunner::Target>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    Vector2 at = TouchPoint(object);
    // Only what a finger on the screen can reach.
    const Vector2 screen = Canvas::ReferenceResolution;
    if (at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y) {
        SoakRunner::Target target{object.Path(), at, false, false, false};
        target.tappable = object.GetComponent<IPointerClickHandler>() || object.GetComponent<IPointerDownHandler>();
        target.draggable = object.GetComponent<IBeginDragHandler>() || object.GetComponent<IDragHandler>();
        target.droppable = object.GetComponent<IDropHandler>() != nullptr;
        out.push_back(std::move(target));
    }
    for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

// The seed is read from _settings because the parameter has been moved from by then; _settings
// must stay declared before _random.
SoakRunner::SoakRunner(Runtime& runtime, PointerInput& pointer, Settings settings)
    : _runtime(runtime), _pointer(pointer), _settings(std::move(settings)), _random(_settings.seed) {
    // Find reports through Log::Error too; without the prefix test each finding would come back as
    // a logged error and be found again at the next check. The sink captures this, so the
    // destructor has to remove it.
    _logSink = Log::AddSink([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && !line.starts_with("Soak:")) _errors.emplace_back(line);
    });
}

SoakRunner::~SoakRunner() { Log::RemoveSink(_logSink); }

void SoakRunner::OnInput() {
    if (_finished) return;
    if (!_steps.empty()) {
        auto step = std::move(_steps.front());
        _steps.pop_front();
        step();
        // The last step's event is dispatched in this frame; its effects are checked in the next.
        if (_steps.empty()) _checkDue = true;
        return;
    }
    // Comes before the pause test, so an action is checked in the frame after its last input and
    // not after the rest that follows.
    if (_checkDue) {
        _checkDue = false;
        Check();
        if (_finished) return;
    }
    const double now = _runtime.Clock().unscaledTime;
    // A negative _waitUntil means no pause. The tolerance lets a frame that falls short of the end
    // by a rounding error count as having reached it.
    if (_waitUntil >= 0 && now + 1e-6 < _waitUntil) return;
    _waitUntil = -1;
    // A full-screen ad covers the game: the player cannot leave the level under it,
    // so the next level waits until it is closed.
    if (!_started || (now >= _levelEnd && !AdOnScreen())) {
        // Adds the time really played, which exceeds secondsPerLevel when an ad or a last gesture
        // held the level open.
        if (_started) {
            _playedSeconds += now - _levelStart;
            ++_levelIndex;
        }
        // An empty level list ends the run here on the first pass.
        if (_levelIndex >= _settings.levels.size()) {
            _finished = true;
            _runtime.Quit();
            return;
        }
        StartLevel();
        return;
    }
    NextAction();
}

// Drops the rest of the current gesture and its pause but leaves _levelIndex and _levelEnd alone,
// so the level keeps only the time it had left.
void SoakRunner::GameQuit() {
    Log::Debug("Soak: the game quit after '" + _action + "'; playing on as after a relaunch");
    _steps.clear();
    _waitUntil = -1;
    _checkDue = true;
}

void SoakRunner::StartLevel() {
    _started = true;
    ++_levelsStarted;
    _levelStart = _runtime.Clock().unscaledTime;
    _levelEnd = _levelStart + _settings.secondsPerLevel;
    const int level = _settings.levels[_levelIndex];
    _action = "load level " + std::to_string(level);
    Log::Debug("Soak: level " + std::to_string(level) + " for " + std::to_string(_settings.secondsPerLevel) + " s");
    _runtime.Scenes().LoadScene(level);
    // The scene is replaced at the end of this frame; let it start before the first action.
    _waitUntil = _levelStart + 0.5;
    // The check falls in the next frame, ahead of the half-second wait, while _action still names
    // the load.
    _checkDue = true;
}

// The roll is split into bands: 50% tap, 10% tap-at, 15% drag, 5% drag-at, 4% text, 4% key, 3%
// scroll and 9% wait. With no targets a band falls through to the next one that needs none: a roll
// of 30 becomes a tap-at, 70 a drag-at and 90 a wait.
void SoakRunner::NextAction() {
    ++_actions;
    const double roll = Uniform(0, 100);
    std::vector<Target> targets = Targets();
    // Mostly what reacts to a finger, sometimes anything at all.
    auto pick = [&](bool Target::*wanted) -> const Target& {
        std::vector<const Target*> fitting;
        for (const Target& t : targets) {
            if (t.*wanted) fitting.push_back(&t);
        }
        // Needs at least one target, which the callers' empty() tests ensure. With nothing
        // fitting, the second draw is skipped.
        if (fitting.empty() || Uniform(0, 1) < 0.2) return targets[Pick(targets.size())];
        return *fitting[Pick(fitting.size())];
    };
    if (roll < 50 && !targets.empty()) {
        const Target& target = pick(&Target::tappable);
        _action = "tap " + target.path;
        AddTap(_steps, _pointer, target.at);
    } else if (roll < 60) {
        Vector2 at = RandomPoint();
        _action = "tap-at " + Point(at);
        AddTap(_steps, _pointer, at);
    } else if (roll < 75 && !targets.empty()) {
        const Target& from = pick(&Target::draggable);
        const Target& to = pick(&Target::droppable);
        _action = "drag " + from.path + " " + to.path;
        AddDrag(_steps, _pointer, from.at, to.at);
    } else if (roll < 80) {
        // Drawn into named values because the order in which function arguments are evaluated is
        // unspecified, and a seed must give the same two points everywhere.
        Vector2 from = RandomPoint();
        Vector2 to = RandomPoint();
        _action = "drag-at " + Point(from) + " " + Point(to);
        AddDrag(_steps, _pointer, from, to);
    } else if (roll < 84) {
        std::string text = Typings[Pick(std::size(Typings))];
        _action = "type " + text;
        _pointer.QueueText(text);
        // Text and keys are queued at once and add no step, so nothing else would make the check
        // due.
        _checkDue = true;
    } else if (roll < 88) {
        const Key keys[] = {Key::Backspace, Key::Enter, Key::Escape};
        const char* names[] = {"backspace", "enter", "escape"};
        std::size_t k = Pick(3);
        _action = std::string("key ") + names[k];
        _pointer.QueueKey(keys[k]);
        _checkDue = true;
    } else if (roll < 91 && !targets.empty()) {
        const Target& target = pick(&Target::tappable);
        // Gives -3 to 3 notches, 0 included. The cast to int comes before the subtraction, as an
        // unsigned 0 - 3 would wrap round.
        const float notches = static_cast<float>(static_cast<int>(Pick(7)) - 3);
        _action = "scroll " + target.path + " " + std::to_string(static_cast<int>(notches));
        // The step runs in a later frame, when targets is gone, so it holds copies and no
        // reference to the target.
        PointerInput* pointer = &_pointer;
        const Vector2 at = target.at;
        _steps.push_back([pointer, at, notches] { pointer->QueueScroll(at, {0, notches}); });
    } else {
        const double seconds = Uniform(0.1, 3);
        _action = "wait " + std::to_string(seconds);
        Log::Debug("Soak: " + _action);
        _waitUntil = _runtime.Clock().unscaledTime + seconds;
        _checkDue = true;
        // Leaves before the short rest below, which would overwrite the wait just set.
        return;
    }
    Log::Debug("Soak: " + _action);
    // A player's hand rests a moment between gestures.
    _waitUntil = _runtime.Clock().unscaledTime + Uniform(0, 0.4);
}

void SoakRunner::Check() {
    // Emptied before reporting, because Find logs and so calls the sink while this loop runs.
    std::vector<std::string> errors = std::move(_errors);
    _errors.clear();
    for (const std::string& line : errors) Find("error logged: " + line);

    // Replacing bytes that are not UTF-8 keeps dump() from throwing on typed text, and parse()
    // without exceptions returns a discarded value that the next test catches.
    const std::string text = StateDump(_runtime).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const nlohmann::json dump = nlohmann::json::parse(text, nullptr, false);
    if (dump.is_discarded() || !dump.is_object() || !dump.contains("scene") || !dump["objects"].is_array() ||
        !dump["preferences"].is_object()) {
        Find("the state dump is not well-formed: " + text.substr(0, 200));
        return;
    }
    for (const auto& [key, value] : dump["preferences"].items()) {
        if (value.is_number_integer() && value.get<std::int64_t>() < 0) {
            Find("the preference \"" + key + "\" is " + value.dump());
        }
    }
    for (const nlohmann::json& object : dump["objects"]) {
        const std::string path = object.value("path", std::string());
        // An object without a Text has no "text" entry; its empty label is not Negative.
        const std::string label = object.value("text", std::string());
        // The path includes the ancestors' names, so a label below a "Counter" object is tested
        // too.
        if (path.find("Counter") != std::string::npos && Negative(label)) {
            Find("the counter " + path + " shows " + label);
        }
    }
}

void SoakRunner::Find(const std::string& what) {
    // One check may call this many times, even after the limit has ended the run.
    if (_findings.size() >= MaxFindings) return;
    // Clamped because _levelIndex stands one past the last level once all have been played.
    const int level = _settings.levels[std::min(_levelIndex, _settings.levels.size() - 1)];
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", _runtime.Clock().unscaledTime - _levelStart);
    std::string finding = "Soak: level " + std::to_string(level) + " (scene " +
                          std::to_string(_runtime.Scenes().ActiveSceneBuildIndex()) + "), " + time + " s in, action " +
                          std::to_string(_actions) + " '" + _action + "', seed " + std::to_string(_settings.seed) +
                          ": " + what;
    Log::Error(finding);
    _findings.push_back(std::move(finding));
    if (_findings.size() >= MaxFindings) {
        _finished = true;
        _runtime.Quit();
    }
}

bool SoakRunner::AdOnScreen() const {
    // With no ad service, or one of another type, the cast gives null and levels end on time.
    auto* network = dynamic_cast<TestAdNetwork*>(_runtime.Service<AdNetwork>());
    return network != nullptr && network->ShowingOverlay() != nullptr;
}

std::vector<SoakRunner::Target> SoakRunner::Targets() const {
    std::vector<Target> targets;
    for (const auto& root : _runtime.Scenes().Roots()) Collect(*root, targets);
    return targets;
}

Vector2 SoakRunner::RandomPoint() {
    const Vector2 screen = Canvas::ReferenceResolution;
    // Braces evaluate left to right, so x always takes the first draw and y the second.
    return {static_cast<float>(Uniform(0, screen.x)), static_cast<float>(Uniform(0, screen.y))};
}

// The top 53 bits times 2^-53 give a fraction from 0 up to but not including 1: bits of 2^52 make
// 0.5, so Uniform(0, 100) returns 50.
double SoakRunner::Uniform(double min, double max) {
    // From the generator's bits directly, so that a seed plays the same everywhere.
    return min + (max - min) * static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

// Returns 0 to count - 1; count must not be 0, as the remainder would be undefined.
std::size_t SoakRunner::Pick(std::size_t count) { return static_cast<std::size_t>(_random() % count); }

std::string SoakRunner::Summary() const {
    double played = _playedSeconds;
    // The level being played is not yet in _playedSeconds, so its time so far is added.
    if (_started && !_finished) played += _runtime.Clock().unscaledTime - _levelStart;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", played);
    return "soak: " + std::to_string(_levelsStarted) +
           " level(s), " + seconds + " s of game time, " + std::to_string(_actions) + " actions, seed " +
           std::to_string(_settings.seed) + ", " + std::to_string(_findings.size()) + " finding(s)";
}

}  // namespace Engine
