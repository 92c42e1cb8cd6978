// DominoManager: judges the domino tile. The answer is right when each half
// has received exactly its required number of dots; a seventh dot on a half
// shows like a six but counts as seven. Each half's first child carries its
// DominoNumberGenerator. A control calls CheckAnswer. Main thread only.
#pragma once

#include "engine/scene/component_registry.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Resources::Scripts::Levels::Level89 {

class DominoNumberGenerator;

class DominoManager : public Engine::SceneComponent {
public:
    Engine::ObjectRef firstDominoHalf;
    Engine::ObjectRef secondDominoHalf;
    int requiredFirstHalfNumber = 0;
    int requiredSecondHalfNumber = 0;
    Engine::SceneEvent answerIsWrong;
    Engine::SceneEvent answerIsCorrect;

    static void Bind(Engine::ClassBinder<DominoManager>& b);

    // Invokes exactly one of answerIsCorrect and answerIsWrong; changes nothing.
    void CheckAnswer();

private:
    DominoNumberGenerator* Half(const Engine::ObjectRef& half, const char* field) const;
};

}  // namespace Resources::Scripts::Levels::Level89
