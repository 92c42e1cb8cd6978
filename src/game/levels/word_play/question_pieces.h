// QuestionPieces: the question's own words as the puzzle. It takes over the
// question label once the level has filled it: the label goes blank and every
// piece of its text (each word, and each piece marked {id:text}, see
// question_marks.h) becomes a label of its own, drawn where the whole text
// would have put it, that the player can tap or drag.
//
// - A tap on a piece judges it when judgeTaps: a piece whose id is one of
//   answers is right (onRight, once), any other piece wrong (onWrong).
// - With dragPieces a piece follows the pointer. Released over one of
//   dropAreas (or, with none, anywhere off the question) it is judged: the
//   right piece stays where it was dropped, a wrong one goes back. Released
//   elsewhere it goes back and nothing is judged.
//
// Pieces are made under this object, which should come after the puzzle in
// the level panel so a dragged word is drawn over the pictures. A piece is
// found by its id ("<this>/fish") or, unmarked, as "Word<N>", N counting the
// pieces of the text from 0. pickSound (none by default) sounds when a piece
// is tapped or lifted for a drag. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_event.h"

namespace Engine {
class Text;
}

namespace Resources::Scripts::Levels::WordPlay {

class QuestionPiece;

class QuestionPieces : public Engine::SceneComponent {
public:
    Engine::ObjectRef question;       // the object with the question's Text
    std::vector<std::string> answers;  // ids of the right pieces
    bool judgeTaps = true;
    bool dragPieces = false;
    std::vector<Engine::ObjectRef> dropAreas;
    Engine::SceneEvent onRight;
    Engine::SceneEvent onWrong;
    Engine::AudioClipRef pickSound;
    // The colours a judged piece takes: right, and wrong until the next move.
    Engine::Color rightColor{0.102f, 0.580f, 0.533f, 1};
    Engine::Color wrongColor{0.851f, 0.282f, 0.353f, 1};

    static void Bind(Engine::ClassBinder<QuestionPieces>& b);

    void OnStart() override;
    void OnFrame() override;

    bool Built() const { return _built; }
    bool Solved() const { return _solved; }

    // ---- from the pieces
    void PieceTapped(QuestionPiece& piece);
    void PiecePicked();
    void PieceDropped(QuestionPiece& piece, Engine::Vector2 point);

private:
    void Build();
    bool IsAnswer(const std::string& id) const;
    bool OverDropArea(Engine::Vector2 point) const;
    void Judge(QuestionPiece& piece);
    void ClearWrong();

    bool _built = false;
    bool _solved = false;
    Engine::Color _textColor{};
    Engine::Vector2 _questionMin{}, _questionMax{};
    std::vector<Engine::ObjectRef> _pieces;
};

// One piece of the question: its boxes are labels under it. Made by QuestionPieces.
class QuestionPiece : public Engine::SceneComponent,
                      public Engine::IPointerClickHandler,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler {
public:
    std::string id;   // empty for a word nobody marked
    std::string text; // as shown

    static void Bind(Engine::ClassBinder<QuestionPiece>& b);

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    void SetOwner(QuestionPieces* owner) { _owner = owner; }
    void SetColor(Engine::Color color);
    void GoHome();
    void Settle() { _settled = true; }

private:
    QuestionPieces* _owner = nullptr;
    Engine::Vector3 _home{};
    Engine::Vector2 _grab{};
    bool _dragging = false;
    bool _settled = false;
};

}  // namespace Resources::Scripts::Levels::WordPlay
