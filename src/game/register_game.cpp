/*
 * Fills the engine's global component registry with the game's component types, each under the
 * string by which scene files name it. The groups are for the reader; the one order the code
 * depends on is that a base type comes before a type registered on top of it. Adding a component
 * takes two edits here: the include of its header and a Register line with a name no other line
 * uses.
 */
#include "game/register_game.h"

#include "engine/scene/component_registry.h"
#include "game/animation/delayer.h"
#include "game/animation/enabler.h"
#include "game/animation/fader.h"
#include "game/animation/frame_sequencer.h"
#include "game/animation/mover.h"
#include "game/animation/scaler.h"
#include "game/localization/localization_manager.h"
#include "game/localization/language_picker.h"
#include "game/localization/level_explanation_text.h"
#include "game/localization/localized_text.h"
#include "game/managers/ads/ads_manager.h"
#include "game/managers/ads/banner_canvas_scaler.h"
#include "game/managers/audio_manager.h"
#include "game/managers/game_manager.h"
#include "game/managers/initializer.h"
#include "game/managers/level_end_initializer.h"
#include "game/managers/level_manager.h"
#include "game/managers/level_select/level_container_manager.h"
#include "game/managers/level_select/level_select_manager.h"
#include "game/managers/menu_manager.h"
#include "game/managers/quit_dialog.h"
#include "game/managers/settings_manager.h"
#include "game/managers/sound_effects.h"
#include "game/user_actions/actions_counter.h"
#include "game/user_actions/advanced_event_trigger_detection.h"
#include "game/user_actions/base_actions.h"
#include "game/user_actions/drag_and_drop.h"
#include "game/user_actions/image_comparator.h"
#include "game/user_actions/text_input_comparator.h"
#include "game/user_actions/text_input_detection.h"
#include "game/levels/chess_and_wheels/figure_manager.h"
#include "game/levels/chess_and_wheels/wheel_arrow_manager.h"
#include "game/levels/chess_and_wheels/wheel_fortune_manager.h"
#include "game/levels/chess_and_wheels/wheel_manager.h"
#include "game/levels/chess_and_wheels/wooden_chess_manager.h"
#include "game/levels/coins/coins_manager.h"
#include "game/levels/drawing/stroke_pad.h"
#include "game/levels/drawing/stroke_rule.h"
#include "game/levels/hidden/hidden_thing.h"
#include "game/levels/hidden/scratch_surface.h"
#include "game/levels/memory_cards/add_buttons.h"
#include "game/levels/memory_cards/game_manager_for_find_mode.h"
#include "game/levels/memory_cards/game_manager_for_normal_mode.h"
#include "game/levels/piano/music_manager.h"
#include "game/levels/small_drop/drop_text_changer.h"
#include "game/levels/small_drop/image_changer.h"
#include "game/levels/small_drop/level7.h"
#include "game/levels/small_drop/money_manager.h"
#include "game/levels/small_drop/red_ball_manager.h"
#include "game/levels/table_and_domino/domino_manager.h"
#include "game/levels/table_and_domino/domino_number_generator.h"
#include "game/levels/table_and_domino/table_cell_manager.h"
#include "game/levels/table_and_domino/table_manager.h"
#include "game/levels/turning/turn_dial.h"
#include "game/levels/word_play/question_pieces.h"

namespace Game {

// The complete list of the game's component types, a base type before the
// types built on it.
void RegisterGameComponents() {
    // Held by reference, so the calls below add to the shared registry itself. The attribute only
    // silences a compiler warning if no registration uses r, and has no effect while some do.
    [[maybe_unused]] Engine::ComponentRegistry& r = Engine::ComponentRegistry::Global();

    // Launch state: the singletons of the intro scene.
    r.Register<Resources::Scripts::Managers::GameManager>("GameManager");
    // Written without the Resources::Scripts qualifier, so the name is looked up in Game first and
    // then in the global namespace. A type of the same name added to Game would be picked instead.
    r.Register<LocalizationManager>("LocalizationManager");
    r.Register<Resources::Scripts::Localization::LocalizedText>("LocalizedText");
    r.Register<Resources::Scripts::Localization::LevelExplanationText>("LevelExplanationText");
    r.Register<Resources::Scripts::Localization::LanguagePicker>("LanguagePicker");
    r.Register<Resources::Scripts::Managers::AudioManager>("AudioManager");
    // Not a singleton like its neighbours: a level scene carries its own SoundEffects, which
    // reaches the AudioManager of the intro scene through its Instance pointer.
    r.Register<Resources::Scripts::Managers::SoundEffects>("SoundEffects");
    r.Register<Resources::Scripts::Managers::Ads::AdsManager>("AdsManager");
    r.Register<Resources::Scripts::Managers::Ads::BannerCanvasScaler>("BannerCanvasScaler");

    // Animation helpers and timers that panels and level scenes wire up.
    r.Register<Resources::Scripts::Animation::Scaler>("Scaler");
    r.Register<Resources::Scripts::Animation::Fader>("Fader");
    // Animation here is looked up from Game outward, while Scaler and Fader above are reached
    // through Resources::Scripts::Animation. Moving a type between the two namespaces means
    // changing its line here, but the scene name can stay.
    r.Register<Animation::Mover>("Mover");
    r.Register<Animation::FrameSequencer>("FrameSequencer");
    r.Register<Animation::Delayer>("Delayer");
    // Like LocalizationManager, this type is named without any namespace, so it is also found from
    // Game outward.
    r.Register<Enabler>("Enabler");

    // Level flow and the in-level menu.
    r.Register<Resources::Scripts::Initializer>("Initializer");
    r.Register<Resources::Scripts::Managers::LevelManager>("LevelManager");
    r.Register<Resources::Scripts::Managers::LevelEndInitializer>("LevelEndInitializer");
    r.Register<Resources::Scripts::Managers::MenuManager>("MenuManager");
    // The intro scene and the in-level menu both place this dialog, and the one registration
    // serves both.
    r.Register<Resources::Scripts::Managers::QuitDialog>("QuitDialog");
    r.Register<Resources::Scripts::Managers::SettingsManager>("SettingsManager");
    r.Register<Resources::Scripts::Managers::LevelSelect::LevelSelectManager>("LevelSelectManager");
    r.Register<Resources::Scripts::Managers::LevelSelect::LevelContainerManager>("LevelContainerManager");

    // Pointer picking, drag-and-drop and the answer checkers that level scenes wire up.
    r.Register<Resources::Scripts::UserActions::BaseActions>("BaseActions");
    // The second template argument names the component type this one is built on, which is why
    // BaseActions stands on the line before. Swapping the two lines would break the base-first
    // order. The pointer handler interfaces that DragAndDrop also implements are not listed, as
    // they are not components.
    r.Register<Resources::Scripts::UserActions::DragAndDrop, Resources::Scripts::UserActions::BaseActions>(
        "DragAndDrop");
    // Implements four pointer handler interfaces, yet is registered without a base argument,
    // because its only component parent is the engine's SceneComponent.
    r.Register<AnswerDetection::UserGestureDetection::AdvancedEventTriggerDetection>("AdvancedEventTriggerDetection");
    r.Register<Resources::Scripts::UserActions::ActionsCounter>("ActionsCounter");
    // Lives directly in Resources::Scripts, unlike the other checkers of this group, which are in
    // UserActions.
    r.Register<Resources::Scripts::TextInputComparator>("TextInputComparator");
    r.Register<Resources::Scripts::UserActions::TextInputDetection>("TextInputDetection");
    r.Register<Resources::Scripts::UserActions::ImageComparator>("ImageComparator");

    // The card games: memory match and find the picture.
    r.Register<Resources::Scripts::Levels::Level1::AddButtons>("AddButtons");
    // The level number is part of the C++ namespace only. The scene name leaves it out, so a type
    // can move to another level's namespace without touching scene files, as long as the string
    // stays.
    r.Register<Resources::Scripts::Levels::Level1::GameManagerForNormalMode>("GameManagerForNormalMode");
    r.Register<Resources::Scripts::Levels::Level9::GameManagerForFindMode>("GameManagerForFindMode");

    // Coins in cups, table and domino, and the small drop puzzles.
    r.Register<Resources::Scripts::Levels::Level56::CoinsManager>("CoinsManager");
    r.Register<Resources::Scripts::Levels::Level87::TableCellManager>("TableCellManager");
    r.Register<Resources::Scripts::Levels::Level87::TableManager>("TableManager");
    // The table and domino headers share one folder, but their types are split between Level87 for
    // the table and Level89 for the dominoes.
    r.Register<Resources::Scripts::Levels::Level89::DominoNumberGenerator>("DominoNumberGenerator");
    r.Register<Resources::Scripts::Levels::Level89::DominoManager>("DominoManager");
    // The namespace and the class in it are both called Level7, hence the doubled name; the scene
    // name is just the class.
    r.Register<Resources::Scripts::Levels::Level7::Level7>("Level7");
    r.Register<Resources::Scripts::Levels::Level86::RedBallManager>("RedBallManager");
    r.Register<Resources::Scripts::Levels::Level93::MoneyManager>("MoneyManager");
    r.Register<Resources::Scripts::Levels::Level2::DropTextChanger>("DropTextChanger");
    // The small drop types come from different level namespaces and name no base, so their order
    // among themselves carries no dependency.
    r.Register<Resources::Scripts::Levels::Level74::ImageChanger>("ImageChanger");

    // The piano melody puzzle.
    r.Register<Resources::Scripts::Levels::Level10::MusicManager>("MusicManager");

    // Chess figures and the spinning wheels.
    r.Register<Resources::Scripts::Levels::Level85::FigureManager>("FigureManager");
    r.Register<Resources::Scripts::Levels::Level85::WoodenChessManager>("WoodenChessManager");
    r.Register<Resources::Scripts::Levels::Level85::WheelFortuneManager>("WheelFortuneManager");
    r.Register<Resources::Scripts::Levels::Level85::WheelManager>("WheelManager");
    r.Register<Resources::Scripts::Levels::Level85::WheelArrowManager>("WheelArrowManager");

    // Turning: pictures and dials turned about their centre.
    r.Register<Resources::Scripts::Levels::Turning::TurnDial>("TurnDial");

    // Drawing: a stroke drawn with the pointer, judged by geometry.
    r.Register<Resources::Scripts::Levels::Drawing::StrokePad>("StrokePad");
    r.Register<Resources::Scripts::Levels::Drawing::StrokeRule>("StrokeRule");

    // The question's own words as the puzzle.
    r.Register<Resources::Scripts::Levels::WordPlay::QuestionPieces>("QuestionPieces");
    // This name differs from the one above only by the final "s", and the two stand for different
    // component types, so a scene file has to spell them with care.
    r.Register<Resources::Scripts::Levels::WordPlay::QuestionPiece>("QuestionPiece");

    // Hidden things: covers moved aside or scratched away.
    r.Register<Resources::Scripts::Levels::Hidden::HiddenThing>("HiddenThing");
    r.Register<Resources::Scripts::Levels::Hidden::ScratchSurface>("ScratchSurface");
}

}  // namespace Game
