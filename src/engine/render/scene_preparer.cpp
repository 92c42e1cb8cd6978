#include "engine/render/scene_preparer.h"

#include "engine/core/frame_trace.h"
#include "engine/core/log.h"
#include "engine/core/memory.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

namespace Engine {
namespace {
// A load's first frames draw the new scene's own misses and the start-up's
// work: the look-ahead waits them out (a third of a second).
constexpr int SettleFrames = 20;
}  // namespace

ScenePreparer::ScenePreparer(SceneManager& scenes, RenderBackend& backend) : _scenes(scenes), _backend(backend) {}

void ScenePreparer::Restart() {
    _loadsSeen = _scenes.LoadCount();
    _list = DrawList{};
    _next = 0;
    const int next = _scenes.ActiveSceneBuildIndex() + 1;
    _target = _scenes.ActiveSceneBuildIndex() >= 0 && next < _scenes.SceneCount() ? next : -1;
    // With no next scene the settling still ends in the trim.
    _state = State::Settling;
    _settle = SettleFrames;
}

void ScenePreparer::Finish() {
    _state = State::Ready;
    _list = DrawList{};
    // The last scene's objects, its pictures and the look-ahead's scratch
    // scene are all gone by now: their pages go back before the next change
    // builds on top of them.
    FrameTrace::Note("memory trim");
    const std::size_t released = Memory::ReleaseFreePages();
    if (released > 0) Log::Debug("Heap trimmed after the scene change: " + std::to_string(released >> 10) + " KB returned");
}

void ScenePreparer::BuildTarget() {
    std::optional<std::string> text = _scenes.SceneText(_target);
    if (text) {
        FrameTrace::Note("next scene look-ahead " + _scenes.SceneList()[static_cast<std::size_t>(_target)].file);
        SceneManager scratch(_scenes.GetRuntime());
        LoadReport report;  // its faults are the load's to report
        scratch.BuildInert(*text, _scenes.SceneList()[static_cast<std::size_t>(_target)].file, _target, &report);
        BuildDrawList(scratch, _list);
        // A card face picked at random at start is readied too.
        AddSpritesToShow(scratch, _list);
    }
    _state = State::Preparing;
}

void ScenePreparer::Step(Clock::duration slice) {
    if (_scenes.LoadCount() != _loadsSeen) Restart();
    if (_state == State::Ready || _scenes.LoadPending()) return;
    if (_state == State::Settling) {
        if (--_settle > 0) return;
        if (_target < 0) {
            Finish();
            return;
        }
        BuildTarget();  // one frame: about the cost of the scene's load, a few milliseconds
        return;
    }
    if (_backend.Prepare(_list, _next, Clock::now() + slice)) Finish();
}

}  // namespace Engine
