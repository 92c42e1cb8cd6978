/*
 * Builds the level-select grid on start and answers presses on its tiles. MakeTiles clones the
 * template for the scene list's levels; DressGrid then goes through the container's children, sets
 * their labels, icons, locks and marks from the player's progress, and records them in _levels.
 * The two press operations recognise a tile only through _levels, so they find none before
 * DressGrid has run. Position p in the container stands for level p + 1 throughout, so the order
 * of the children must follow the scene list.
 */
#include "game/managers/level_select/level_select_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/managers/audio_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_select/level_container_manager.h"

namespace Resources::Scripts::Managers::LevelSelect {
namespace {

// Child positions inside a tile. The template must keep this order, or the wrong group is switched
// on.
constexpr std::size_t IconsChild = 1;
constexpr std::size_t NumbersChild = 2;
constexpr std::size_t DoneChild = 3;
constexpr std::size_t SkippedChild = 4;
constexpr std::size_t LockChild = 5;

// Passes null through, so nested lookups need no test between the steps.
Engine::SceneObject* Child(Engine::SceneObject* o, std::size_t index) { return o ? o->GetChild(index) : nullptr; }

void Activate(Engine::SceneObject* o, bool active = true) {
    if (o) o->SetActive(active);
}

// Skipped marks and locks have their variants at 1 and 2; labels and done marks at 0 and 1.
std::size_t OneTwoVariant(std::size_t p) { return p % 2 == 0 ? 1 : 2; }

}  // namespace

void LevelSelectManager::Bind(Engine::ClassBinder<LevelSelectManager>& b) {
    b.Field("levelsContainer", &LevelSelectManager::levelsContainer)
        .Field("tileTemplate", &LevelSelectManager::tileTemplate)
        .Field("progressLabel", &LevelSelectManager::progressLabel)
        .Operation("LoadSelectedLevel", &LevelSelectManager::LoadSelectedLevel)
        .Operation("ShakeSelectedLevel", &LevelSelectManager::ShakeSelectedLevel);
}

void LevelSelectManager::OnStart() {
    MakeTiles();
    DressGrid();
}

void LevelSelectManager::MakeTiles() {
    Engine::SceneObject* container = levelsContainer.Get();
    Engine::SceneObject* original = tileTemplate.Get();
    // Without a template no tiles are made, but DressGrid still dresses those the container
    // already holds.
    if (!container || !original) return;
    Engine::SceneManager& scenes = *Object()->Scene();
    const std::vector<Engine::SceneInfo>& list = scenes.SceneList();
    // Entry 0 is not a level: a list of 31 scenes gives 30 tiles, and level equals the build
    // index.
    for (std::size_t level = 1; level < list.size(); ++level) {
        Engine::SceneObject* tile = scenes.Instantiate(*original, container);
        tile->SetName((level < 10 ? "Level0" : "Level") + std::to_string(level));
        tile->SetActive(true);
        auto* kind = tile->GetComponent<LevelContainerManager>();
        if (!kind) continue;
        std::string type = list[level].Property(LevelContainerManager::QuestionTypeProperty);
        if (auto value = LevelContainerManager::ParseQuestionType(type)) {
            kind->questionType = *value;
        } else {
            // Out of range on purpose: the tile shows no icon rather than a wrong one.
            kind->questionType = static_cast<LevelContainerManager::QuestionTypes>(-1);
            Engine::Log::Error("scenes/scene_list.json: " + list[level].name + ": question type \"" + type +
                               "\" has no icon; use one of " + LevelContainerManager::QuestionTypeNames());
        }
    }
}

void LevelSelectManager::DressGrid() {
    Engine::SceneObject* container = levelsContainer.Get();
    GameManager* game = GameManager::Instance;
    // Without a GameManager _levels stays empty too, so no press matches a tile.
    if (!container || !game) return;
    const std::size_t tiles = container->ChildCount();
    // The number of open tiles. The lower bound keeps a negative level from wrapping to a huge
    // unsigned count.
    const std::size_t front = static_cast<std::size_t>(std::max(game->LastLevelUnlocked(), 0));

    for (std::size_t p = 0; p < tiles; ++p) {
        Engine::SceneObject* tile = container->GetChild(p);
        // Appended in child order, so an index into _levels is the p that LoadSelectedLevel turns
        // into a build index.
        _levels.emplace_back(tile->shared_from_this());
        Engine::SceneObject* label = Child(Child(tile, NumbersChild), p % 2);
        Activate(label);
        if (auto* text = label ? label->GetComponent<Engine::Text>() : nullptr) {
            text->SetText(Engine::Culture::FormatInt(static_cast<int>(p) + 1));
        }
        if (auto* kind = tile->GetComponent<LevelContainerManager>()) {
            int k = static_cast<int>(kind->questionType);
            // The -1 that MakeTiles sets for an unknown type stops here, before the cast would
            // make it a huge index.
            if (k >= 0 && k <= 5) Activate(Child(Child(tile, IconsChild), static_cast<std::size_t>(k)));
        }
    }
    // With front 3 and 10 tiles, p runs from 3 to 9, which locks levels 4 to 10. Only the variant
    // is switched on, so the lock group itself must already be active to show.
    for (std::size_t p = front; p < tiles; ++p) {
        Activate(Child(Child(container->GetChild(p), LockChild), OneTwoVariant(p)));
    }
    for (std::size_t p = 0; p < std::min(front, tiles); ++p) {
        Activate(Child(container->GetChild(p), LockChild), false);
    }
    if (auto* label = progressLabel.Get() ? progressLabel.Get()->GetComponent<Engine::Text>() : nullptr) {
        label->SetText(Engine::Culture::FormatInt(static_cast<int>(std::min(front, tiles))) + " / " +
                       Engine::Culture::FormatInt(static_cast<int>(tiles)));
    }
    // The front level is open but gets no mark: with front 4, levels 1 to 3 are shown as done or
    // skipped.
    for (std::size_t level = 1; level < front && level - 1 < tiles; ++level) {
        std::size_t p = level - 1;
        Engine::SceneObject* tile = container->GetChild(p);
        const auto& skipped = game->skippedLevels;
        if (std::find(skipped.begin(), skipped.end(), static_cast<int>(level)) != skipped.end()) {
            Engine::SceneObject* group = Child(tile, SkippedChild);
            Activate(group);
            Activate(Child(group, OneTwoVariant(p)));
        } else {
            Engine::SceneObject* group = Child(tile, DoneChild);
            Activate(group);
            Activate(Child(group, p % 2));
        }
    }
}

void LevelSelectManager::LoadSelectedLevel() {
    if (AudioManager::Instance) AudioManager::Instance->PlayClickSound();
    Engine::SceneObject* selected = Engine::EventSystem::CurrentSelected();
    // Takes a single step up, so the selected object must be a direct child of the tile;
    // ShakeSelectedLevel climbs from any depth.
    Engine::SceneObject* tile = selected ? selected->Parent() : nullptr;
    if (!tile) return;
    for (std::size_t p = 0; p < _levels.size(); ++p) {
        if (_levels[p].Get() == tile) {
            Object()->Scene()->LoadScene(static_cast<int>(p) + 1);
            return;
        }
    }
}

void LevelSelectManager::ShakeSelectedLevel() {
    Engine::SceneObject* tile = Engine::EventSystem::CurrentSelected();
    auto isTile = [this](const Engine::SceneObject* o) {
        return std::any_of(_levels.begin(), _levels.end(), [o](const Engine::ObjectRef& r) { return r.Get() == o; });
    };
    while (tile && !isTile(tile)) tile = tile->Parent();
    if (!tile) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayLoseSound();
    // One wiggle at a time: a new one starts the tile afresh.
    StopRoutine(_shake);
    // A stopped routine never reaches its own final reset, so the tile it was turning is set
    // upright here.
    if (Engine::SceneObject* previous = _shaking.Get()) previous->SetLocalEulerAngles({0, 0, 0});
    _shaking = Engine::ObjectRef(tile->shared_from_this());
    _shake = StartRoutine(Shake(_shaking));
}

Engine::Routine LevelSelectManager::Shake(Engine::ObjectRef tile) {
    // About z: the grid places the tiles every frame, so a sideways shake would not show.
    float t = 0;
    while (t < ShakeSeconds) {
        // Looked up again each frame, since the tile may be gone after a wait.
        if (Engine::SceneObject* o = tile.Get()) {
            // The swing shrinks in a straight line to 0: halfway through ShakeSeconds it reaches
            // at most half of ShakeDegrees, at five full swings a second.
            const float fade = 1 - t / ShakeSeconds;
            o->SetLocalEulerAngles({0, 0, ShakeDegrees * fade * std::sin(t * 2 * 3.14159265f * 5)});
        }
        co_await Engine::WaitForFrame();
        t += Engine::Time::DeltaTime();
    }
    // The last frame in the loop can leave a small tilt, so the angle is set to exactly 0.
    if (Engine::SceneObject* o = tile.Get()) o->SetLocalEulerAngles({0, 0, 0});
    // Forgets the finished routine, so the next shake does not pass its old handle to StopRoutine.
    _shake = 0;
}

}  // namespace Resources::Scripts::Managers::LevelSelect
