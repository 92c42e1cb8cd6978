#!/usr/bin/env python3
"""Writes the in-level menu prefab placed by every level scene, and beside it
the quit dialog prefab that the menu and the intro scene place.

Usage: python3 tools/content/in_level_menu.py content/prefabs/InLevelMenu.json
The prefabs are generated: change this file and run it again rather than editing the JSON.
"""
import os
import sys

from scene_json import compact

NAVY = "#2B3A55FF"
MUTED = "#6B7A99FF"
CREAM = "#FFF4E0FF"
WHITE = "#FFFFFFFF"
CORAL = "#FF6B6BFF"
TEAL = "#1A9488FF"
SUN = "#E8A200FF"

OPEN_SCALE = [0.2, 0.2, 1]  # panels rest small and grow five-fold when opened


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "anchoredPosition": list(pos), "size": list(size)}


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def fill(left, bottom, right, top):
    """Stretched over the parent, kept that far inside each edge."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [left, bottom], "offsetMax": [-right, -top]}


def centered(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def image(sprite=None, color=WHITE, slice_border=0, raycast=True, preserve=False):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if slice_border:
        c["sliceBorder"] = slice_border
    if not raycast:
        c["raycastTarget"] = False
    if preserve:
        c["preserveAspect"] = True
    return c


def text(value="", size=48, color=NAVY, align="MiddleCenter", bold=False, wrap=True):
    """Every label may shrink to fit its box, so that a longer translation never
    runs out of it; what must fit at the smallest size is the checker's job."""
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "bold": bold, "wrap": wrap, "bestFit": True, "minFontSize": max(24, round(size * 0.6))}


def localized(key):
    return {"type": "LocalizedText", "key": key}


def call(target, component, op, arg=None):
    listener = {"target": target, "component": component, "op": op}
    if arg is not None:
        listener["arg"] = arg
    return listener


def set_active(target, on):
    return {"target": target, "op": "SetActive", "arg": on}


def menu(op):
    return call(".", "MenuManager", op)


def sound(op):
    """The menu's SoundEffects, which hands on to the audio manager of the intro scene."""
    return call(".", "SoundEffects", op)


def button(listeners, press_scale=0.93, click=True):
    """Every control of the menu, its dialogs and its pages clicks, unless its
    operation makes a sound of its own."""
    return {"type": "Button", "onClick": ([sound("PlayClickSound")] if click else []) + listeners,
            "pressScale": press_scale, "pressedColor": "#D9D2C5FF"}


def node(name, r, components=None, children=None, active=None, scale=None, rotation=None):
    n = {"name": name, "rect": r}
    if active is not None:
        n["active"] = active
    if scale is not None:
        n["scale"] = scale
    if rotation is not None:
        n["rotation"] = [0, 0, rotation]
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def scaler(path, time=0.25):
    """A panel that grows from its resting fifth to full size, and on the next
    call shrinks away and deactivates itself."""
    return {"type": "Scaler", "scalePercent": 400, "transitionTime": time, "bouncingScale": True,
            "scaleEndedReverse": [set_active(path, False)]}


def close_panel(path):
    return call(path, "Scaler", "StartScalingObject")


BACKDROP = "./BlackBackground"
# The backdrop goes with a dialog that closes: it fades out over the dialog's
# closing run and then deactivates itself.
HIDE_BACKDROP = call(BACKDROP, "Fader", "FadeOut")


def label_button(name, r, sprite, key, listeners, text_color=WHITE, font=54, icon=None, extra_children=None):
    """A pill button whose child 0 is its label."""
    label_rect = stretch() if icon is None else rect((0, 0), (1, 1), (50, 0), (-120, 0))
    children = [node("Label", label_rect, [text("", font, text_color, bold=True, wrap=False), localized(key)])]
    if icon is not None:
        children.append(node("Icon", rect((0, 0.5), (0, 0.5), (70, 4), (84, 84)),
                             [image(icon, raycast=False, preserve=True)]))
    children += extra_children or []
    return node(name, r, [image(sprite, slice_border=52), button(listeners)], children)


def icon_button(name, r, sprite, listeners):
    return node(name, r, [image(sprite, preserve=True), button(listeners, 0.9)])


def dialog(name, size, children, extra_components=None, pos=(0, 40)):
    comps = [image("ui/dialog_panel", slice_border=44), scaler("./" + name)] + (extra_components or [])
    return node(name, centered(pos, size), comps, children, active=False, scale=OPEN_SCALE)


def badge(sprite, y=0):
    """A round picture that sits on the top edge of a dialog."""
    return node("Badge", rect((0.5, 1), (0.5, 1), (0, y), (190, 190)), [image(sprite, raycast=False, preserve=True)])


def body_text(name, key, r, size=52, color=NAVY, bold=False):
    comps = [text("", size, color, bold=bold)]
    if key:
        comps.append(localized(key))
    return node(name, r, comps)


# ---------------------------------------------------------------- the bar

def hud():
    def counter(name, sprite, y):
        return node(name, rect((0, 1), (1, 1), (0, y), (0, 92), (0.5, 1)), [image(sprite, raycast=False, preserve=True)], [
            node("Value", rect((0.3, 0), (0.98, 1), (0, 4)), [text("0", 54, NAVY, bold=True, wrap=False)])])

    xs = [379, 563, 747, 931]
    def bar_button(name, sprite, x, listeners):
        return icon_button(name, rect((0, 0), (0, 0), (x, 126), (150, 150)), sprite, listeners)

    return node("Hud", stretch(), [{"type": "BannerCanvasScaler"}], [
        node("Bar", rect((0, 0), (1, 0), (0, 14), (-40, 224), (0.5, 0)), [image("ui/panel", slice_border=30)]),
        node("Counters", rect((0, 0), (0, 0), (36, 28), (232, 196), (0, 0)), None, [
            counter("LivesCounter", "ui/counter_badge_life", 0),
            counter("HintsCounter", "ui/counter_badge_hint", -104)]),
        # The explanation disables the buttons at positions 2 and 3: hint and skip.
        bar_button("HintButton", "ui/icon_button_hint", xs[0], [set_active(BACKDROP, True), menu("ShowHintPanel")]),
        bar_button("SkipButton", "ui/icon_button_skip", xs[1], [set_active(BACKDROP, True), menu("ShowSkipLevelPanel")]),
        bar_button("LevelSelectButton", "ui/icon_button_level_select", xs[2], [menu("ShowLevelSelectPanel")]),
        bar_button("OptionsButton", "ui/icon_button_options", xs[3], [menu("ShowOptionsPanel")]),
    ])


def wrong_answer_panel():
    path = "./WrongAnswerPanel"
    # The panel covers the screen so that the banner scaler can lift its bottom
    # edge; the toast sits on that edge, so a banner pushes it up with the bar.
    return node("WrongAnswerPanel", rect((0, 0), (1, 1), pivot=(0.5, 360 / 1920)), [
        {"type": "BannerCanvasScaler"},
        {"type": "Scaler", "scalePercent": 400, "transitionTime": 0.18, "bouncingScale": True},
        {"type": "Enabler", "gameObjectEnabled": [call(path, "Scaler", "StartScalingObject")]},
        {"type": "Delayer", "delayTime": 1.6, "delayedAction": [set_active(path, False)]},
    ], [
        node("Toast", rect((0.5, 0), (0.5, 0), (0, 360), (860, 150)), [
            image("ui/button_danger", slice_border=52, raycast=False),
        ], [
            node("Icon", rect((0, 0.5), (0, 0.5), (80, 4), (110, 110)), [image("ui/icon_button_close", raycast=False, preserve=True)]),
            node("Text", rect((0, 0), (1, 1), (60, 4), (-180, 0)), [text("", 50, WHITE, bold=True), localized("key_wrong_answer_text")]),
        ]),
    ], active=False, scale=OPEN_SCALE)


# ---------------------------------------------------------------- settings

LINKS = [
    ("RateButton", "ui/icon_button_rate", "key_rate_app_button", "RateApp"),
    ("ShareButton", "ui/icon_button_share", "key_share_app_button", "ShareApp"),
    ("MoreAppsButton", "ui/icon_button_more_apps", "key_more_apps_button", "GoToMoreApps"),
    ("ReportButton", "ui/icon_button_mail", "key_report_problem_button", "ReportAProblem"),
    ("PrivacyButton", "ui/icon_button_privacy", "key_privacy_policy_button", "GoToPrivacyPolicyPage"),
    ("FollowButton", "ui/icon_button_follow", "key_follow_us_button", "GoToFollowUsPage"),
]


# The languages the picker offers, each by its own name.
LANGUAGES = [("en", "English"), ("de", "Deutsch"), ("ru", "Русский"), ("tr", "Türkçe"), ("ja", "日本語"),
             ("ar", "العربية")]


def localized_paths(n, path=""):
    """Paths ("/Root/A/B") of every object under n, n included, that has a LocalizedText."""
    here = path + "/" + n["name"]
    found = [here] if any(c.get("type") == "LocalizedText" for c in n.get("components", [])) else []
    for child in n.get("children", []):
        found += localized_paths(child, here)
    return found


def language_picker(path):
    picker = path + "/Languages"
    options = []
    for i, (code, name) in enumerate(LANGUAGES):
        col, row = i % 3, i // 3
        options.append(node(code.capitalize(), rect((0, 1), (0, 1), (300 + 264 * col, -78 - 108 * row), (244, 92)), [
            image("ui/button_neutral", slice_border=52),
            button([call(picker, "LanguagePicker", "ChooseLanguage", code)]),
        ], [
            node("Mark", stretch(), [image("ui/button_secondary", slice_border=52, raycast=False)], [
                node("Check", rect((0, 0.5), (0, 0.5), (30, 2), (44, 44)),
                     [image("ui/icon_button_check", raycast=False, preserve=True)])], active=False),
            node("Focus", stretch(-10), [image("ui/focus_ring", slice_border=52, raycast=False)], active=False),
            node("Label", rect((0, 0), (1, 1), (16, 2), (-48, 0)), [text(name, 36, NAVY, bold=True, wrap=False)]),
        ]))
    return node("Languages", rect((0.5, 1), (0.5, 1), (0, -650), (980, 260), (0.5, 1)), [
        image("ui/dialog_panel", slice_border=44),
        # localizedTexts is filled in by in_level_menu() once the whole menu exists.
        {"type": "LanguagePicker", "languages": [code for code, _ in LANGUAGES],
         "options": [f"{picker}/{code.capitalize()}" for code, _ in LANGUAGES], "localizedTexts": []},
    ], [node("Icon", rect((0, 0.5), (0, 0.5), (86, 0), (120, 120)), [image("ui/icon_language", raycast=False, preserve=True)])]
       + options)


def options_panel():
    path = "./OptionsPanel"

    def slider_row(name, icon, key, y, op):
        slider_path = f"{path}/Card/{name}/Slider"
        return node(name, rect((0, 1), (1, 1), (0, y), (-80, 170), (0.5, 1)), None, [
            node("Icon", rect((0, 0.5), (0, 0.5), (70, 0), (120, 120)), [image(icon, raycast=False, preserve=True)]),
            # The knob rises above the track: the label stays clear of it, as a
            # right-to-left label sits right over the loudest setting.
            node("Label", rect((0, 1), (1, 1), (80, -4), (-200, 60), (0.5, 1)),
                 [text("", 46, NAVY, "MiddleStart", bold=True), localized(key)]),
            node("Slider", rect((0, 0), (1, 0), (80, 30), (-220, 56), (0.5, 0)), [
                image("ui/slider_track", slice_border=14),
                {"type": "Slider", "minValue": -40, "maxValue": 0, "value": -7,
                 "fillRect": slider_path + "/Fill", "handleRect": slider_path + "/Handle",
                 "targetGraphic": slider_path + "/Handle",
                 "onValueChanged": [call(path, "SettingsManager", op)]}], [
                node("Fill", rect((0, 0), (0.5, 1)), [image("ui/slider_fill", slice_border=14, raycast=False)]),
                node("Handle", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (96, 96)), [image("ui/slider_knob")]),
            ]),
        ])

    link_buttons = []
    for i, (name, icon, key, op) in enumerate(LINKS):
        link_buttons.append(label_button(name, rect((0.5, 1), (0.5, 1), (0, -86 - i * 112), (820, 100)),
                                         "ui/button_neutral", key, [call(path, "SettingsManager", op)], NAVY, 44, icon))
    return node("OptionsPanel", stretch(), [
        image(None, CREAM),
        {"type": "BannerCanvasScaler"},
        {"type": "SettingsManager",
         "musicSlider": path + "/Card/MusicRow/Slider", "soundFxSlider": path + "/Card/SoundRow/Slider",
         "rateAppLink": "https://riddlebox.example/rate", "shareAppLink": "https://riddlebox.example/share",
         "moreApsLink": "https://riddlebox.example/more-games", "emailLink": "support@riddlebox.example",
         "privacyPolicyLink": "https://riddlebox.example/privacy", "followUsLink": "https://riddlebox.example/follow"},
        scaler(path),
    ], [
        node("Header", rect((0, 1), (1, 1), (0, -70), (-300, 150), (0.5, 1)),
             [text("", 96, NAVY, bold=True, wrap=False), localized("key_options_caption")]),
        icon_button("CloseButton", rect((1, 1), (1, 1), (-110, -145), (140, 140)), "ui/icon_button_close",
                    [close_panel(path)]),
        node("Card", rect((0.5, 1), (0.5, 1), (0, -240), (980, 380), (0.5, 1)), [image("ui/dialog_panel", slice_border=44)], [
            slider_row("MusicRow", "ui/icon_button_music", "key_music_volume_label", -20, "SetMusicVolume"),
            slider_row("SoundRow", "ui/icon_button_sound_on", "key_sound_fx_volume_label", -195, "SetSoundFxVolume"),
        ]),
        language_picker(path),
        node("Links", rect((0.5, 1), (0.5, 1), (0, -940), (980, 732), (0.5, 1)), [image("ui/dialog_panel", slice_border=44)],
             link_buttons),
    ], active=False, scale=OPEN_SCALE)


# ---------------------------------------------------------------- level select

QUESTION_ICONS = ["arithmetic", "equation", "geometry", "logic", "memory", "sequences"]
TILE = 250


def tile_template():
    """The tile the grid copies once per level of the scene list; the copy gets
    the level's question type from its list entry."""
    path = "./LevelSelectPanel"
    corner = rect((1, 1), (1, 1), (-26, -26), (92, 92))
    corner_left = rect((0, 1), (0, 1), (26, -26), (92, 92))
    inset_wash = stretch(8)
    return node("TileTemplate", rect((0, 1), (0, 1), (0, 0), (TILE, TILE), (0, 1)),
                [{"type": "LevelContainerManager"}], [
        # LoadSelectedLevel plays the click itself.
        node("Button", stretch(), [image("ui/level_select/tile_open"),
                                   button([call(path, "LevelSelectManager", "LoadSelectedLevel")], 0.92, click=False)]),
        node("Icons", rect((0.5, 0), (0.5, 0), (0, 62), (92, 92)), None, [
            node(QUESTION_ICONS[k].capitalize(), stretch(), [image(f"ui/question_types/{QUESTION_ICONS[k]}", raycast=False,
                                                                    preserve=True)], active=False)
            for k in range(6)]),
        # Between the icon and the corner badges, so that two digits stay clear of a lock or a mark.
        node("Numbers", rect((0.16, 0.42), (0.84, 0.70), (0, 0), (0, 0)), None, [
            node("Even", stretch(), [text("", 78, "#D9485AFF", bold=True, wrap=False)], active=False),
            node("Odd", stretch(), [text("", 78, TEAL, bold=True, wrap=False)], active=False)]),
        node("Done", stretch(), None, [
            node("Even", corner, [image("ui/level_select/mark_done", raycast=False)], active=False, rotation=-10),
            node("Odd", corner_left, [image("ui/level_select/mark_done", raycast=False)], active=False, rotation=10)],
             active=False),
        node("Skipped", stretch(), None, [
            node("Wash", inset_wash, [image("ui/panel", "#FFC93C55", 30, raycast=False)]),
            node("Even", corner, [image("ui/level_select/mark_skipped", raycast=False)], active=False, rotation=-10),
            node("Odd", corner_left, [image("ui/level_select/mark_skipped", raycast=False)], active=False, rotation=10)],
             active=False),
        # The cover takes the press, so a locked tile's button never sees it;
        # the tile wiggles and the lose sound says no.
        node("Lock", stretch(), None, [
            node("Cover", inset_wash, [image("ui/panel", "#3A456099", 30),
                                       button([call(path, "LevelSelectManager", "ShakeSelectedLevel")], 1, click=False)]),
            node("Even", corner, [image("ui/level_select/mark_lock", raycast=False)], active=False, rotation=-10),
            node("Odd", corner_left, [image("ui/level_select/mark_lock", raycast=False)], active=False, rotation=10)]),
    ], active=False)


def level_select_panel():
    path = "./LevelSelectPanel"
    grid_path = path + "/ScrollView/Viewport/Grid"
    return node("LevelSelectPanel", stretch(), [
        image(None, CREAM),
        {"type": "BannerCanvasScaler"},
        {"type": "LevelSelectManager", "levelsContainer": grid_path, "tileTemplate": path + "/TileTemplate",
         "progressLabel": path + "/Progress/Value"},
        scaler(path),
    ], [
        node("ScrollView", rect((0, 0), (1, 1), (0, -120), (-60, -300)), [image("ui/dialog_panel", slice_border=44)], [
            node("Viewport", stretch(22), [
                image(None, "#FFFFFF00"),
                {"type": "Mask", "showMaskGraphic": False},
                {"type": "ScrollRect", "content": grid_path, "movementType": "Elastic"},
            ], [
                node("Grid", rect((0, 1), (1, 1), (0, 0), (0, 2000), (0.5, 1)), [
                    {"type": "GridLayoutGroup", "cellSize": [TILE, TILE], "spacing": [48, 44],
                     "padding": {"left": 20, "right": 20, "top": 40, "bottom": 40},
                     "constraint": "FixedColumnCount", "constraintCount": 3,
                     "childAlignment": "UpperCenter", "fitHeight": True}]),
            ]),
        ]),
        node("Header", rect((0, 1), (1, 1), (0, -70), (-300, 150), (0.5, 1)), None, [
            node("Title", stretch(), [text("Levels", 96, NAVY, bold=True, wrap=False)])]),
        icon_button("CloseButton", rect((1, 1), (1, 1), (-110, -145), (140, 140)), "ui/icon_button_close",
                    [close_panel(path)]),
        tile_template(),
        # How far the player is: "12 / 20".
        node("Progress", rect((0.5, 1), (0.5, 1), (0, -215), (300, 76)), [image("ui/panel", slice_border=30, raycast=False)], [
            node("Value", stretch(), [text("", 50, NAVY, bold=True, wrap=False)])]),
    ], active=False, scale=OPEN_SCALE)


# ---------------------------------------------------------------- dialogs

def hint_panel():
    path = "./HintPanel"
    return dialog("HintPanel", (920, 900), [
        node("Body", fill(60, 320, 60, 240), None, [
            node("Text", stretch(), [text("", 54, NAVY)])]),
        node("Caption", fill(40, 670, 40, 110), None, [
            node("Text", stretch(), [text("Hint", 80, "#E8A200FF", bold=True, wrap=False)])]),
        label_button("OkButton", rect((0.5, 0), (0.5, 0), (0, 240), (420, 124)), "ui/button_primary", "key_ok_button",
                     [close_panel(path), HIDE_BACKDROP]),
        label_button("ExplainButton", rect((0.5, 0), (0.5, 0), (0, 100), (440, 110)), "ui/button_secondary",
                     "key_explain_button",
                     [close_panel(path), HIDE_BACKDROP, menu("WatchAdForExplainReward")],
                     NAVY, 44, "ui/icon_button_video"),
        badge("ui/icon_button_hint", 40),
    ])


def skip_panel():
    path = "./SkipLevelPanel"
    return dialog("SkipLevelPanel", (920, 640), [
        badge("ui/icon_button_skip", 40),
        node("Caption", fill(60, 200, 60, 130), None, [
            node("Text", stretch(), [text("", 58, NAVY, bold=True)])]),
        label_button("OkButton", rect((0.5, 0), (0.5, 0), (210, 110), (380, 124)), "ui/button_primary", "key_ok_button",
                     [menu("SkipLevel")]),
        label_button("CancelButton", rect((0.5, 0), (0.5, 0), (-210, 110), (380, 124)), "ui/button_neutral",
                     "key_cancel_button", [close_panel(path), HIDE_BACKDROP], NAVY),
    ])


WIN = {"type": "Enabler", "gameObjectEnabled": [sound("PlayWinSound")]}


def level_finish_panel():
    return dialog("LevelFinishPanel", (920, 820), [
        node("Buttons", rect((0, 0), (1, 0), (0, 205), (-80, 130), (0.5, 0)), None, [
            label_button("RestartButton", rect((0.5, 0.5), (0.5, 0.5), (-210, 0), (380, 124)), "ui/button_neutral",
                         "key_restart_button", [menu("RestartLevel")], NAVY, 48),
            label_button("NextButton", rect((0.5, 0.5), (0.5, 0.5), (210, 0), (380, 124)), "ui/button_primary",
                         "key_next_button", [menu("GoToNextLevel")]),
        ]),
        body_text("Title", "key_level_finished_text", fill(40, 360, 40, 170), 100, TEAL, True),
        node("Stars", rect((0.5, 1), (0.5, 1), (0, 40), (420, 190)), None, [
            node("Left", rect((0.5, 0.5), (0.5, 0.5), (-150, -30), (130, 130)), [image("ui/icon_button_star", raycast=False)],
                 rotation=14),
            node("Right", rect((0.5, 0.5), (0.5, 0.5), (150, -30), (130, 130)), [image("ui/icon_button_star", raycast=False)],
                 rotation=-14),
            node("Middle", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (190, 190)), [image("ui/icon_button_star", raycast=False)]),
        ]),
        label_button("ExplainButton", rect((0.5, 0), (0.5, 0), (0, 100), (440, 110)), "ui/button_secondary",
                     "key_explain_button", [menu("WatchAdForExplainReward")], NAVY, 44, "ui/icon_button_video"),
    ], [WIN])


def coming_soon_panel():
    path = "./NewLevelsComingSoonPanel"
    return dialog("NewLevelsComingSoonPanel", (920, 760), [
        node("Buttons", rect((0, 0), (1, 0), (0, 70), (-80, 130), (0.5, 0)), None, [
            label_button("RestartButton", rect((0.5, 0.5), (0.5, 0.5), (-210, 0), (380, 124)), "ui/button_neutral",
                         "key_restart_button", [menu("RestartLevel")], NAVY, 48),
            node("LevelSelectButton", rect((0.5, 0.5), (0.5, 0.5), (210, 0), (380, 124)),
                 [image("ui/button_primary", slice_border=52),
                  button([close_panel(path), HIDE_BACKDROP, menu("ShowLevelSelectPanel")])],
                 [node("Label", stretch(), [text("Levels", 54, WHITE, bold=True, wrap=False)])]),
        ]),
        body_text("Text", "key_new_levels_coming_soon_text", fill(70, 230, 70, 150), 58, NAVY, True),
        badge("ui/icon_button_star", 40),
    ], [WIN])


def stock_dialog(name, icon, key, watch_op, close_op, reward_badge):
    return dialog(name, (920, 760), [
        node("Content", fill(60, 215, 60, 150), None, [
            # What one video brings: one more of the stock.
            node("Reward", rect((0.5, 0), (0.5, 0), (0, 0), (220, 88), (0.5, 0)),
                 [image(reward_badge, raycast=False, preserve=True)], [
                node("Value", rect((0.3, 0), (0.98, 1), (0, 4)), [text("+1", 54, NAVY, bold=True, wrap=False)])]),
            node("Text", fill(0, 110, 0, 0), [text("", 52, NAVY), localized(key)]),
        ]),
        label_button("WatchVideoButton", rect((0.5, 0), (0.5, 0), (0, 120), (520, 130)), "ui/button_secondary",
                     "key_watch_video_button", [menu(watch_op)], NAVY, 50, "ui/icon_button_video"),
        icon_button("CloseButton", rect((1, 1), (1, 1), (-30, -30), (120, 120)), "ui/icon_button_close", [menu(close_op)]),
        badge(icon, 40),
    ])


def rate_us_panel():
    return dialog("RateUsPanel", (920, 760), [
        node("Content", fill(60, 215, 60, 150), None, [
            node("Stars", rect((0.5, 0), (0.5, 0), (0, 0), (480, 90), (0.5, 0)), None, [
                node(f"Star{i + 1}", rect((0.5, 0.5), (0.5, 0.5), (-192 + 96 * i, 0), (86, 86)),
                     [image("ui/icon_button_star", raycast=False)]) for i in range(5)]),
            node("Text", fill(0, 110, 0, 0), [text("", 54, NAVY, bold=True)]),
        ]),
        label_button("ConfirmButton", rect((0.5, 0), (0.5, 0), (210, 110), (380, 124)), "ui/button_secondary",
                     "key_rate_us_confirm_button", [menu("ShowRateUsPage")], NAVY),
        # Declining goes on to the next level; the dialog's flag is already stored.
        label_button("DeclineButton", rect((0.5, 0), (0.5, 0), (-210, 110), (380, 124)), "ui/button_neutral",
                     "key_rate_us_decline_button", [menu("GoToNextLevel")], NAVY),
        badge("ui/icon_button_rate", 40),
    ])


def no_video_panel():
    card = "./NoVideoAvailablePanel/Card"
    return node("NoVideoAvailablePanel", stretch(), [image(None, "#1B243880")], [
        node("Card", centered((0, 40), (880, 600)), [
            image("ui/dialog_panel", slice_border=44),
            {"type": "Scaler", "scalePercent": 400, "transitionTime": 0.22, "bouncingScale": True},
            {"type": "Enabler", "gameObjectEnabled": [call(card, "Scaler", "StartScalingObject")]},
        ], [
            body_text("Text", "key_no_video_available_text", fill(60, 200, 60, 140), 52),
            label_button("OkButton", rect((0.5, 0), (0.5, 0), (0, 110), (400, 124)), "ui/button_primary", "key_ok_button",
                         [menu("CloseNoVideoAvailablePanel")]),
            badge("ui/icon_button_video", 40),
        ], scale=OPEN_SCALE),
    ], active=False)


def quit_dialog():
    """What the back key asks when nothing else is open. The root stays active
    to hear the key; its Panel opens and closes. It clicks through a
    SoundEffects of its own, as it is placed outside the menu too."""
    card = "./Panel/Card"
    return node("QuitDialog", stretch(), [
        {"type": "QuitDialog", "panel": "./Panel"},
        {"type": "SoundEffects"},
    ], [
        node("Panel", stretch(), [image(None, "#1B2438B8")], [
            node("Card", centered((0, 40), (880, 600)), [
                image("ui/dialog_panel", slice_border=44),
                {"type": "Scaler", "scalePercent": 400, "transitionTime": 0.22, "bouncingScale": True},
                {"type": "Enabler", "gameObjectEnabled": [call(card, "Scaler", "StartScalingObject")]},
            ], [
                body_text("Text", "key_quit_dialog_text", fill(60, 230, 60, 140), 56, NAVY, True),
                label_button("QuitButton", rect((0.5, 0), (0.5, 0), (-210, 110), (380, 124)), "ui/button_neutral",
                             "key_quit_confirm_button", [call(".", "QuitDialog", "Quit")], NAVY),
                label_button("StayButton", rect((0.5, 0), (0.5, 0), (210, 110), (380, 124)), "ui/button_primary",
                             "key_quit_stay_button", [call(".", "QuitDialog", "Stay")]),
                badge("ui/icon_button_back", 40),
            ], scale=OPEN_SCALE),
        ], active=False),
    ])


def in_level_menu():
    panels = {
        "blackBackgroundPanel": "BlackBackground", "optionsPanel": "OptionsPanel",
        "levelSelectPanel": "LevelSelectPanel", "wrongAnswerPanel": "WrongAnswerPanel",
        "levelFinishPanel": "LevelFinishPanel", "newLevelsComingSoonPanel": "NewLevelsComingSoonPanel",
        "skipLevelPanel": "SkipLevelPanel", "hintPanel": "HintPanel", "noMoreHintsPanel": "NoMoreHintsPanel",
        "hintsLeftText": "Hud/Counters/HintsCounter/Value", "livesText": "Hud/Counters/LivesCounter/Value",
        "noMoreLivesPanel": "NoMoreLivesPanel", "noVideoAvailablePanel": "NoVideoAvailablePanel",
        "rateUsPanel": "RateUsPanel",
    }
    manager = {"type": "MenuManager"}
    manager.update({field: "./" + path for field, path in panels.items()})
    effects = {"type": "SoundEffects"}
    # Children in drawing order: the bar, the toast, the backdrop, then the
    # panels; the no-video dialog goes over the dialog that asked for a video.
    root = node("InLevelMenu", stretch(), [manager, effects], [
        hud(),
        wrong_answer_panel(),
        node("BlackBackground", stretch(), [image(None, "#1B2438B8"), {"type": "Fader", "fadeTime": 0.25}], active=False),
        options_panel(),
        level_select_panel(),
        hint_panel(),
        skip_panel(),
        level_finish_panel(),
        coming_soon_panel(),
        stock_dialog("NoMoreHintsPanel", "ui/icon_button_hint", "key_no_more_hints_text", "WatchAdForHintReward",
                     "CloseNoMoreHintsPanel", "ui/counter_badge_hint"),
        stock_dialog("NoMoreLivesPanel", "ui/icon_button_life", "key_no_more_lives_text", "WatchAdForLifeReward",
                     "CloseNoMoreLivesPanel", "ui/counter_badge_life"),
        rate_us_panel(),
        no_video_panel(),
        # Over everything: the back key's question.
        {"prefab": "QuitDialog", "name": "QuitDialog"},
    ])
    # A language picked in the settings redraws every localized label of the
    # menu at once, the placed quit dialog's too.
    paths = localized_paths(root) + localized_paths(quit_dialog(), "/" + root["name"])
    for picker in find(root, "Languages")["components"]:
        if picker["type"] == "LanguagePicker":
            picker["localizedTexts"] = ["./" + "/".join(p.split("/")[2:]) for p in paths]
    return {"root": root}


def find(n, name):
    if n.get("name") == name:
        return n
    for child in n.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


if __name__ == "__main__":
    out = sys.argv[1]
    with open(out, "w", encoding="utf-8") as f:
        f.write(compact(in_level_menu()) + "\n")
    with open(os.path.join(os.path.dirname(out), "QuitDialog.json"), "w", encoding="utf-8") as f:
        f.write(compact({"root": quit_dialog()}) + "\n")
