// Every level scene built and started as the game does, once per language:
// its parts, its texts against their boxes, and its controls against the bar
// raised by the tallest banner.
#include <cmath>
#include <set>

#include "engine/ads/ad_types.h"
#include "engine/ads/test_ad_network.h"
#include "engine/core/culture.h"
#include "engine/core/device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/ui/pointer_input.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "game/checks/check_context.h"
#include "game/localization/localization_manager.h"
#include "game/localization/localized_text.h"
#include "game/managers/ads/banner_canvas_scaler.h"
#include "game/managers/level_manager.h"
#include "game/managers/level_select/level_container_manager.h"
#include "game/managers/menu_manager.h"

namespace Game::Checks {
namespace {

using Engine::SceneObject;
using Resources::Scripts::Managers::LevelManager;
using Resources::Scripts::Managers::MenuManager;
using Resources::Scripts::Managers::Ads::BannerCanvasScaler;
using Resources::Scripts::Managers::LevelSelect::LevelContainerManager;
using LocalizedText = Resources::Scripts::Localization::LocalizedText;

// The tallest banner a phone shows: the adaptive banner of a 3200-pixel,
// 560-dpi screen, 315 units (a 2400-pixel, 420-dpi phone shows 236).
constexpr int TallestBannerScreenHeight = 2400;
constexpr float TallestBannerScreenDpi = 420;
constexpr const char* LevelPanelPath = "/Canvas/LevelElementsPanel";
constexpr const char* BarPath = "/Canvas/Menu/Hud/Bar";

// Keeps a fault to one short line: a text over 60 bytes is cut to at most 57 and gets "...", and
// newlines become spaces. The loop steps back over UTF-8 continuation bytes: if byte 57 is the
// second byte of a two-byte character, the cut moves to 56 and the whole character is dropped.
std::string Quote(const std::string& text) {
    std::size_t cut = 57;
    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    std::string shown = text.size() > 60 ? text.substr(0, cut) + "..." : text;
    for (char& ch : shown) {
        if (ch == '\n') ch = ' ';
    }
    return "\"" + shown + "\"";
}

// Rounds to the nearest whole unit, halves away from zero: 314.5 prints as 315.
std::string Units(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// Walks up the parents comparing addresses. An object counts as under itself, so the level panel
// is among the objects CheckBanner looks at.
bool Under(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// True when the object is active, has a rect and carries an enabled graphic that is a raycast
// target, and no canvas group from the object up to its root has blocksRaycasts off. One such
// group on a far ancestor is enough to rule out a whole subtree.
bool TakesTaps(const SceneObject& object) {
    if (!object.ActiveInHierarchy() || !object.HasRect()) return false;
    bool target = false;
    for (const auto& c : object.Components()) {
        if (auto* g = dynamic_cast<const Engine::Graphic*>(c.get()); g && g->raycastTarget && g->Enabled()) target = true;
    }
    if (!target) return false;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (auto* group = o->GetComponent<Engine::CanvasGroup>(); group && !group->blocksRaycasts) return false;
    }
    return true;
}

// Takes one language through the level scenes. The parts and the banner are checked only when
// first is set, because their faults would otherwise be repeated for each language, and CheckParts
// would add each level to the context again and report it as a duplicate of itself.
class LevelPass {
public:
    LevelPass(CheckContext& context, std::string language, bool first)
        : _c(context), _language(std::move(language)), _first(first) {}

    void Run() {
        const Engine::ContentCheckInput& in = _c.input;
        // Scene 0 is the intro, which MakeRuntime loads; the levels start at index 1, so a shorter
        // list has nothing to check.
        if (in.sceneList.size() < 2) return;
        // The culture is shared by the whole process, so the old one is kept and put back at the
        // end of the pass.
        std::string previousCulture = Engine::Culture::Current();
        Engine::Culture::SetCurrent(_language);
        // Each language gets its own preferences under the scratch folder. The language is stored
        // before MakeRuntime loads and steps the intro, so it is in place when the managers there
        // start. A runtime rebuilt after a broken scene receives the same preferences and so the
        // same language.
        _prefs = Engine::Preferences::Open(in.scratch / ("language_" + _language) / Engine::Preferences::FileName);
        _prefs->SetString(LocalizationManager::LanguageKey, _language);
        auto runtime = MakeRuntime();
        for (std::size_t i = 1; i < in.sceneList.size(); ++i) {
            const Engine::SceneInfo& info = in.sceneList[i];
            Engine::SceneManager& scenes = runtime->Scenes();
            try {
                scenes.LoadScene(static_cast<int>(i));
            } catch (const nlohmann::json::exception&) {
                // Reported by the scene pass; a half-built scene is no base for the next.
                // The old runtime goes first, or its singletons would turn the new ones away.
                runtime.reset();
                runtime = MakeRuntime();
                continue;
            }
            if (scenes.ActiveSceneBuildIndex() != static_cast<int>(i)) continue;  // unreadable: reported already
            runtime->Step(FrameTime);  // starts: the caption, question and menu texts
            if (_first) CheckParts(scenes, info, static_cast<int>(i));
            CheckTexts(scenes, info);
            // Last of the three: it rescales canvases for a banner and steps the runtime again,
            // and the texts have to be measured against their boxes before that.
            if (_first) CheckBanner(*runtime, info);
        }
        // The runtime is torn down while the pass's culture is still set, and before the next pass
        // builds its own, since singletons left alive would turn the new ones away.
        runtime.reset();
        Engine::Culture::SetCurrent(previousCulture);
    }

private:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // A runtime with the headless services and the intro's managers, which every level reads.
    std::unique_ptr<Engine::Runtime> MakeRuntime() {
        const Engine::ContentCheckInput& in = _c.input;
        auto runtime = std::make_unique<Engine::Runtime>();
        // Assets, preferences, services and the scene list are all set before LoadScene(0), so
        // that the intro's objects find them and index 0 has a list to refer to.
        runtime->SetAssets(in.assets);
        runtime->SetPreferences(_prefs);
        Engine::AudioSystem::Install(*runtime, std::make_unique<Engine::SilentAudioBackend>(), Engine::AudioMixer::Load(*in.assets));
        Engine::PointerInput::Install(*runtime);
        Engine::TestAdSettings ads;
        ads.mode = Engine::TestAdSettings::Mode::Off;
        Engine::TestAdNetwork::Install(*runtime, ads);
        runtime->Scenes().SetSceneList(in.sceneList);
        try {
            runtime->Scenes().LoadScene(0);
        } catch (const nlohmann::json::exception&) {
        }
        runtime->Step(FrameTime);
        return runtime;
    }

    // Reports missing parts and records the level in the context. The record is added even when
    // parts are missing; its levelNumber then stays empty, and CheckLocalization skips it.
    void CheckParts(Engine::SceneManager& scenes, const Engine::SceneInfo& info, int index) {
        LevelFacts facts{index, info.name, info.file, {}};
        std::string type = info.Property(LevelContainerManager::QuestionTypeProperty);
        if (type.empty()) {
            _c.Fault("scenes/scene_list.json: " + info.name + ": no \"questionType\" (the icon of its level-select tile; one of " +
                     LevelContainerManager::QuestionTypeNames() + ")");
        } else if (!LevelContainerManager::ParseQuestionType(type)) {
            _c.Fault("scenes/scene_list.json: " + info.name + ": question type \"" + type + "\" has no icon (use one of " +
                     LevelContainerManager::QuestionTypeNames() + ")");
        }
        SceneObject* panel = scenes.FindByPath(LevelPanelPath);
        LevelManager* level = panel ? panel->GetComponent<LevelManager>() : nullptr;
        if (!level) {
            _c.Fault(info.file + ": " + LevelPanelPath + ": no LevelManager there (place the LevelFrame prefab)");
        } else if (level->levelNumber.empty()) {
            _c.Fault(info.file + ": " + LevelPanelPath +
                     ": LevelManager.levelNumber is empty (the id of the level's entries in the question files)");
        } else {
            facts.levelNumber = level->levelNumber;
            // This level's own facts are added only at the end of the method, so it cannot match
            // itself. The loop does not stop at the first match: if three levels share a number,
            // the second gets one fault and the third gets two.
            for (const LevelFacts& other : _c.levels) {
                if (other.levelNumber == facts.levelNumber) {
                    _c.Fault(info.file + ": " + LevelPanelPath + ": levelNumber \"" + facts.levelNumber + "\" is " +
                             other.file + "'s too, so both show the same texts");
                }
            }
            SceneObject* header = level->levelDescription.Get();
            // Child 0 is the caption and child 1 the question. With no header object both lookups
            // give null, so both faults appear.
            for (std::size_t k = 0; k < 2; ++k) {
                SceneObject* label = header ? header->GetChild(k) : nullptr;
                if (!label || !label->GetComponent<Engine::Text>()) {
                    _c.Fault(info.file + ": " + LevelPanelPath + ": LevelManager.levelDescription needs a text at child " +
                             std::to_string(k) + (k == 0 ? " (the caption)" : " (the question)"));
                }
            }
        }
        SceneObject* explanation = scenes.FindByName("Explanation", true);
        if (!explanation || !explanation->FindChild("NextLevelButton")) {
            _c.Fault(info.file + ": no \"Explanation\" object with a \"NextLevelButton\" child (the explanation video's reward shows it)");
        }
        if (scenes.FindObjectsOfType<MenuManager>().empty()) _c.Fault(info.file + ": no MenuManager (place the LevelFrame prefab)");
        scenes.ForEachObject([&](SceneObject& o) {
            // emplace keeps the first place a key was seen, so a label that many levels share is
            // reported with the first level that has it.
            if (auto* label = o.GetComponent<LocalizedText>()) _c.labelKeys.emplace(label->key, info.file + ": " + o.Path());
        });
        _c.levels.push_back(std::move(facts));
    }

    // Reports texts that overflow even at the smallest size allowed for them. Without a measure it
    // does nothing here; CheckLevels has already reported the missing font once.
    void CheckTexts(Engine::SceneManager& scenes, const Engine::SceneInfo& info) {
        Engine::TextMeasure* measure = _c.input.measure;
        if (!measure) return;
        scenes.ForEachObject([&](SceneObject& o) {
            auto* text = o.GetComponent<Engine::Text>();
            if (!text || !o.HasRect()) return;
            std::string shown = text->text;
            // For a localized label the value is looked up by its key in the current language, and
            // the component's own text is used only when there is no label or no localization
            // manager.
            if (auto* label = o.GetComponent<LocalizedText>(); label && LocalizationManager::Instance) {
                shown = LocalizationManager::Instance->GetLocalizedValue(label->key);
                if (shown == LocalizationManager::MissingTextString) return;  // a missing key, reported on its own
            }
            Engine::Vector2 box = o.RectSize();
            // An empty text cannot overflow, and a box without width or height gives nothing to
            // measure against.
            if (shown.empty() || box.x <= 0 || box.y <= 0) return;
            int smallest = text->SmallestFontSize();
            if (Engine::FitsBox(*measure, shown, smallest, text->bold, text->wrap, box)) return;
            // A text the frame or the menu shows in every level is reported once.
            if (!_reported.insert(o.Path() + "\n" + shown).second) return;
            std::string how = text->bestFit ? "even at its minFontSize " + std::to_string(smallest)
                                            : "at its size " + std::to_string(smallest) + " (give it bestFit and a minFontSize)";
            _c.Fault(info.file + ": " + o.Path() + ": the " + _language + " text " + Quote(shown) + " does not fit its " +
                     Units(box.x) + " x " + Units(box.y) + " box " + how);
        });
    }

    // Raises the canvases as for a banner, lets the layout settle and compares each control in the
    // level panel with the raised bar.
    void CheckBanner(Engine::Runtime& runtime, const Engine::SceneInfo& info) {
        Engine::SceneManager& scenes = runtime.Scenes();
        // The screen values are global to the device, so they are saved here. The replacement is
        // in force only while the canvases are scaled, and the old values are back before the
        // runtime steps.
        int height = Engine::Device::ScreenHeight();
        float dpi = Engine::Device::Dpi();
        Engine::Device::SetScreen(TallestBannerScreenHeight, TallestBannerScreenDpi);
        float banner = Engine::AdaptiveBannerHeight(TallestBannerScreenHeight, TallestBannerScreenDpi);
        scenes.ForEachObject([](SceneObject& o) {
            if (auto* scaler = o.GetComponent<BannerCanvasScaler>()) scaler->ScaleCanvasForBanner();
        });
        Engine::Device::SetScreen(height, dpi);
        runtime.Step(FrameTime);  // layouts follow the lifted panels
        SceneObject* bar = scenes.FindByPath(BarPath);
        SceneObject* panel = scenes.FindByPath(LevelPanelPath);
        // Without both objects there is nothing to compare; CheckParts has its own fault for a
        // panel that is not there.
        if (!bar || !panel) return;
        Engine::Vector2 barMin, barMax;
        bar->WorldRect(barMin, barMax);
        scenes.ForEachObject([&](SceneObject& o) {
            if (!Under(o, *panel) || !TakesTaps(o)) return;
            Engine::Vector2 min, max;
            o.WorldRect(min, max);
            // Controls less than one unit wide or high are left out.
            if (max.x - min.x < 1 || max.y - min.y < 1) return;
            bool overlapsX = min.x < barMax.x && max.x > barMin.x;
            // A control is at fault when its horizontal span crosses the bar's and its bottom lies
            // more than half a unit below the bar's top. With the top at 300, a bottom at 299.5
            // passes and one at 299 is reported. Controls that merely touch the bar's side do not
            // overlap it.
            if (!overlapsX || min.y >= barMax.y - 0.5f) return;
            _c.Fault(info.file + ": " + o.Path() + ": with the tallest banner (" + Units(banner) +
                     " units) up, the raised bar covers it: its bottom is at " + Units(min.y) + ", the bar's top at " +
                     Units(barMax.y) + " (lift it with the banner, or let it take no taps)");
        });
    }

    CheckContext& _c;
    std::string _language;
    bool _first;
    // Object path and shown text, joined by a newline, of the misfits already reported in this
    // pass.
    std::set<std::string> _reported;
    // Kept for the whole pass, so that every runtime MakeRuntime builds shares it.
    std::shared_ptr<Engine::Preferences> _prefs;
};

}  // namespace

// English goes first and is the only pass with first set, so it alone fills the level list and the
// label keys that CheckLocalization reads. The loop skips English to avoid a second run.
void CheckLevels(CheckContext& context) {
    if (!context.input.measure) {
        context.Fault("no font to measure the texts with (content/fonts or the system's DejaVu fonts)");
    }
    LevelPass(context, English, true).Run();
    for (const auto& [code, files] : context.languages) {
        if (code != English) LevelPass(context, code, false).Run();
    }
}

}  // namespace Game::Checks
