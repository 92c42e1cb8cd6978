// SoakRunner: plays every level with random input, the way a restless player
// might, and checks the game after every action. A FrameSystem whose input
// phase runs before the pointer input's (add it first, as a ScriptRunner).
//
// Each level in turn is loaded and played for secondsPerLevel of game time with
// taps and drags on active objects (mostly those that take them) and on random
// points, wheel scrolls, typed text, keys and waits, chosen by a generator seeded from `seed` (the same seed, the same run).
// Whatever scene the input leads to is played on; the next level waits while a
// full-screen ad is on screen, as a player cannot leave a level under one.
// Every action reaches the debug log as a play-script line. After every action:
//   - no integer preference and no on-screen counter is below 0 (the stock:
//     lives, hints, the level reached);
//   - no line reached the error log: an error is bad data or a fault, never
//     something input alone may cause;
//   - the state dump is well-formed JSON with its scene, objects and preferences.
// Each finding names the level, the game time, the action and the seed; after
// MaxFindings the run stops. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/runtime.h"

namespace Engine {

class PointerInput;

class SoakRunner : public FrameSystem {
public:
    static constexpr std::size_t MaxFindings = 20;

    struct Settings {
        std::vector<int> levels;  // build indices, played in this order
        double secondsPerLevel = 600;
        std::uint64_t seed = 1;
    };

    // An active object a finger can reach, and what it takes.
    struct Target {
        std::string path;
        Vector2 at;
        bool tappable;
        bool draggable;
        bool droppable;
    };

    SoakRunner(Runtime& runtime, PointerInput& pointer, Settings settings);
    ~SoakRunner() override;
    SoakRunner(const SoakRunner&) = delete;
    SoakRunner& operator=(const SoakRunner&) = delete;

    void OnInput() override;

    // The game asked to quit (a player closed it): the soak goes on as if the
    // player had started it again, at the same level.
    void GameQuit();

    bool Finished() const { return _finished; }
    const std::vector<std::string>& Findings() const { return _findings; }
    // One line: levels, game time, actions, findings.
    std::string Summary() const;

private:
    void StartLevel();
    void NextAction();
    void Check();
    void Find(const std::string& what);
    bool AdOnScreen() const;
    std::vector<Target> Targets() const;
    Vector2 RandomPoint();
    double Uniform(double min, double max);
    std::size_t Pick(std::size_t count);

    Runtime& _runtime;
    PointerInput& _pointer;
    Settings _settings;
    std::mt19937_64 _random;
    int _logSink = 0;
    std::vector<std::string> _errors;  // logged since the last check

    std::size_t _levelIndex = 0;
    bool _started = false;
    std::size_t _levelsStarted = 0;
    double _levelEnd = 0;
    double _waitUntil = -1;
    std::deque<std::function<void()>> _steps;
    bool _checkDue = false;
    std::string _action;
    std::uint64_t _actions = 0;
    double _playedSeconds = 0;
    double _levelStart = 0;
    bool _finished = false;
    std::vector<std::string> _findings;
};

}  // namespace Engine
