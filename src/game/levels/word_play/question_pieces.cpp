/*
 * Cuts a question label into separate labels, one for each word or mark, and judges the taps and
 * drops made on them. OnStart tries Build first and OnFrame repeats it until the label has text.
 * Build lays out the whole text as one block, then puts a piece over the boxes its bytes occupy.
 * Pieces report pointer events to the owner set in Build; the owner judges them and answers by
 * recolouring a piece, sending it home or settling it. _solved is shared by both sides: once it is
 * set, nothing more is judged and no new drag begins.
 */
#include "game/levels/word_play/question_pieces.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/label_layout.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/managers/audio_manager.h"
#include "game/levels/word_play/question_marks.h"

namespace Resources::Scripts::Levels::WordPlay {
namespace {

// Room around a piece's letters that still takes its tap: a short word is a
// small target for a finger.
constexpr float TouchMargin = 8;
// A box's label is drawn centred in a slightly larger rectangle: the drawn,
// hinted glyphs may be a pixel or two wider than the shaped advances.
constexpr float DrawSlack = 24;

}  // namespace

void QuestionPieces::Bind(Engine::ClassBinder<QuestionPieces>& b) {
    b.Field("question", &QuestionPieces::question)
        .Field("answers", &QuestionPieces::answers)
        .Field("judgeTaps", &QuestionPieces::judgeTaps)
        .Field("dragPieces", &QuestionPieces::dragPieces)
        .Field("dropAreas", &QuestionPieces::dropAreas)
        .Field("onRight", &QuestionPieces::onRight)
        .Field("onWrong", &QuestionPieces::onWrong)
        .Field("rightColor", &QuestionPieces::rightColor)
        .Field("wrongColor", &QuestionPieces::wrongColor)
        .Field("pickSound", &QuestionPieces::pickSound);
}

void QuestionPieces::OnStart() { Build(); }

// The level fills the question in its own start, which may come after this one.
void QuestionPieces::OnFrame() {
    if (!_built) Build();
}

void QuestionPieces::Build() {
    Engine::SceneObject* source = question.Get();
    Engine::Text* label = source ? source->GetComponent<Engine::Text>() : nullptr;
    if (!label) {
        if (!_built) {
            Engine::Log::Error("QuestionPieces on " + Object()->Path() +
                               ": question must name the object with the question's Text; no pieces made");
        }
        // Counts as built although nothing was made, so OnFrame does not log the same error on
        // every frame.
        _built = true;
        return;
    }
    // _built stays false here, which is what makes OnFrame try again until the level has filled
    // the label.
    if (label->text.empty()) return;
    _built = true;

    MarkedText marked = ParseMarks(label->text);
    if (!marked.error.empty()) {
        Engine::Log::Error("QuestionPieces on " + Object()->Path() + ": the question \"" + label->text + "\": " +
                           marked.error + "; write a mark as {id:text}");
    }
    // An unmarked answer is only logged. The pieces are still made, but no tap or drop can match
    // that id.
    for (const std::string& id : answers) {
        bool found = std::any_of(marked.marks.begin(), marked.marks.end(), [&](const MarkedPiece& m) { return m.id == id; });
        if (!found) {
            Engine::Log::Error("QuestionPieces on " + Object()->Path() + ": the question \"" + label->text +
                               "\" marks no piece {" + id + ":...}; mark the answer in this language's text");
        }
    }

    // Kept as members because OverDropArea later needs the same rectangle to tell whether a drop
    // landed off the question.
    source->WorldRect(_questionMin, _questionMax);
    const Engine::Vector2 box = _questionMax - _questionMin;
    Engine::LabelLayout& layout = Engine::LabelLayout::Of(Object()->Scene()->GetRuntime());
    // The size is fitted to the plain text, since braces and ids would count as letters and shrink
    // it. Every piece then uses this one size.
    const int size = label->bestFit ? layout.FitSize(marked.plain, label->fontSize, label->SmallestFontSize(),
                                                     label->bold, label->wrap, box)
                                    : label->fontSize;
    Engine::TextBlock block = layout.Layout(marked.plain, size, label->bold, label->wrap ? static_cast<int>(box.x) : 0);
    _textColor = label->color;
    // Blanked only after the layout is done and the colour is kept; otherwise the text would show
    // twice, under its own pieces.
    label->SetText("");

    const Engine::Vector2 fraction = Engine::AnchorFraction(label->alignment);
    // Right-to-left text with a start anchor begins at the right edge, so all the free width goes
    // to its left. With a box 400 wide and a line of 300, such a line starts 100 in, while a
    // fraction.x of 0.5 starts it 50 in.
    const bool fromRight = Engine::IsStartAnchor(label->alignment) && block.rtl;
    const float blockTop = _questionMax.y - (box.y - static_cast<float>(block.height)) * fraction.y;
    auto lineLeft = [&](std::size_t line) {
        const float free = box.x - static_cast<float>(block.lines[line].width);
        return _questionMin.x + (fromRight ? free : free * fraction.x);
    };

    Engine::SceneManager& scenes = *Object()->Scene();
    std::vector<MarkedPiece> pieces = SplitPieces(marked);
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const MarkedPiece& p = pieces[n];
        std::vector<Engine::TextBox> boxes = layout.Boxes(block, p.begin, p.end);
        // Skipped pieces still use up their n, as marked ones do, so the numbers in the "Word"
        // names may have gaps.
        if (boxes.empty()) continue;
        Engine::SceneObject* piece =
            scenes.CreateObject(p.id.empty() ? "Word" + std::to_string(n) : p.id, Object());
        piece->EnableRect(true);
        // The piece's own rectangle spans its boxes; each box is a label under it.
        Engine::Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        std::vector<std::pair<Engine::Vector2, Engine::Vector2>> placed;
        // lo and hi start turned inside out, so the first box sets both and later boxes, such as
        // those on a second line, widen them.
        for (const Engine::TextBox& b : boxes) {
            // World y grows upward while b.top counts down from the top of the block. With
            // blockTop 80, top 10 and height 20, the box runs from y 50 to y 70.
            Engine::Vector2 min{lineLeft(b.line) + static_cast<float>(b.x),
                                blockTop - static_cast<float>(b.top + b.height)};
            Engine::Vector2 max{min.x + static_cast<float>(b.width), min.y + static_cast<float>(b.height)};
            placed.emplace_back(min, max);
            lo = {std::min(lo.x, min.x), std::min(lo.y, min.y)};
            hi = {std::max(hi.x, max.x), std::max(hi.y, max.y)};
        }
        // The margin counts on both sides: letters spanning 100 by 30 take taps over 116 by 46.
        piece->Rect().sizeDelta = hi - lo + Engine::Vector2{2 * TouchMargin, 2 * TouchMargin};
        piece->SetPosition({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0});
        // An empty label gives the whole piece, margin and all, to the pointer.
        auto* hit = piece->AddComponent<Engine::Text>();
        hit->raycastTarget = true;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Engine::SceneObject* part = scenes.CreateObject("Text" + std::to_string(i), piece);
            part->EnableRect(true);
            auto [min, max] = placed[i];
            part->Rect().sizeDelta = max - min + Engine::Vector2{DrawSlack, DrawSlack};
            part->SetPosition({(min.x + max.x) / 2, (min.y + max.y) / 2, 0});
            auto* text = part->AddComponent<Engine::Text>();
            text->text = boxes[i].text;
            text->fontSize = size;
            text->bold = label->bold;
            text->wrap = false;
            text->alignment = Engine::TextAnchor::MiddleCenter;
            text->color = _textColor;
            // The letters let the pointer through to the empty label above, whose object carries
            // the QuestionPiece handlers.
            text->raycastTarget = false;
        }
        auto* component = piece->AddComponent<QuestionPiece>();
        component->id = p.id;
        component->text = marked.plain.substr(p.begin, p.end - p.begin);
        // Without an owner the piece ignores clicks and refuses to start a drag.
        component->SetOwner(this);
        _pieces.push_back(piece->shared_from_this());
    }
}

// An empty id is refused first, so an unmarked word stays wrong even if answers holds an empty
// string.
bool QuestionPieces::IsAnswer(const std::string& id) const {
    return !id.empty() && std::find(answers.begin(), answers.end(), id) != answers.end();
}

// Without areas, the edge still belongs to the question: if it spans x 0 to 400, a drop at 400 is
// on it and one at 401 is off. With areas, missing or inactive ones do not count, and the
// question's rectangle plays no part.
bool QuestionPieces::OverDropArea(Engine::Vector2 point) const {
    if (dropAreas.empty()) {
        return point.x < _questionMin.x || point.x > _questionMax.x || point.y < _questionMin.y ||
               point.y > _questionMax.y;
    }
    return std::any_of(dropAreas.begin(), dropAreas.end(), [&](const Engine::ObjectRef& area) {
        const Engine::SceneObject* o = area.Get();
        return o && o->ActiveInHierarchy() && o->ContainsWorldPoint(point);
    });
}

void QuestionPieces::ClearWrong() {
    for (const Engine::ObjectRef& ref : _pieces) {
        Engine::SceneObject* o = ref.Get();
        if (auto* piece = o ? o->GetComponent<QuestionPiece>() : nullptr) {
            if (!IsAnswer(piece->id) || !_solved) piece->SetColor(_textColor);
        }
    }
}

// ClearWrong must run first, or it would wipe the colour given here. _solved is set before onRight
// so that its listeners already see Solved() as true. One right piece is enough: with answers
// "cat" and "fish", either solves the question.
void QuestionPieces::Judge(QuestionPiece& piece) {
    ClearWrong();
    if (IsAnswer(piece.id)) {
        _solved = true;
        piece.SetColor(rightColor);
        onRight.Invoke();
    } else {
        piece.SetColor(wrongColor);
        onWrong.Invoke();
    }
}

void QuestionPieces::PieceTapped(QuestionPiece& piece) {
    if (_solved || !judgeTaps) return;
    PiecePicked();
    Judge(piece);
}

void QuestionPieces::PiecePicked() {
    if (Managers::AudioManager::Instance && pickSound) Managers::AudioManager::Instance->PlayAudioClip(pickSound);
}

// The pointer's position decides, not the piece's centre. _solved was false when Judge was called,
// so finding it true afterwards means this very piece was right.
void QuestionPieces::PieceDropped(QuestionPiece& piece, Engine::Vector2 point) {
    if (_solved || !OverDropArea(point)) {
        piece.GoHome();
        return;
    }
    Judge(piece);
    if (_solved) {
        piece.Settle();
    } else {
        piece.GoHome();
    }
}

void QuestionPiece::Bind(Engine::ClassBinder<QuestionPiece>& b) {
    b.Field("id", &QuestionPiece::id).Field("text", &QuestionPiece::text);
}

// The letters are in the child labels; the piece's own label is empty and needs no colour.
void QuestionPiece::SetColor(Engine::Color color) {
    for (const auto& child : Object()->Children()) {
        if (auto* label = child->GetComponent<Engine::Text>()) label->color = color;
    }
}

// Valid only after OnBeginDrag has recorded _home; before that it would send the piece to the
// origin.
void QuestionPiece::GoHome() {
    Object()->SetPosition(_home);
    _dragging = false;
}

// A click that arrives during a drag is not a tap. This relies on it coming before OnEndDrag,
// which clears _dragging.
void QuestionPiece::OnPointerClick(Engine::PointerEventData&) {
    if (_owner && !_dragging) _owner->PieceTapped(*this);
}

void QuestionPiece::OnBeginDrag(Engine::PointerEventData& data) {
    if (!_owner || !_owner->dragPieces || _owner->Solved() || _settled) return;
    _home = Object()->Position();
    // Keeps the grabbed spot under the pointer. With the piece at (100, 50) and the press at (110,
    // 45), _grab is (-10, 5), so a pointer at (200, 80) puts the piece at (190, 85).
    _grab = _home.XY() - data.pressPosition;
    _dragging = true;
    _owner->PiecePicked();
    Object()->SetAsLastSibling();
    // Catches up at once with the distance the pointer has moved since the press.
    OnDrag(data);
}

void QuestionPiece::OnDrag(Engine::PointerEventData& data) {
    if (!_dragging) return;
    Engine::Vector2 target = data.position + _grab;
    Object()->SetPosition({target.x, target.y, _home.z});
}

void QuestionPiece::OnEndDrag(Engine::PointerEventData& data) {
    // A drag refused in OnBeginDrag ends here, so its release is never judged as a drop.
    if (!_dragging) return;
    _dragging = false;
    if (_owner) _owner->PieceDropped(*this, data.position);
}

}  // namespace Resources::Scripts::Levels::WordPlay
