#!/usr/bin/env python3
"""Adds a level: its scene, its place in the level list, its entries in every
question file (marked untranslated until filled in) and a solve and a fail
play script to fill in.

    python3 tools/content/new_level.py KIND --type TYPE [--at POSITION] [--id ID]

KIND is one of
    choice        four answer buttons, one of them right (as level 1)
    typed         a typed number on a keypad (as level 8)
    drag          digits dragged into two boxes (as level 19)
    like:N        a copy of the puzzle of level N, any puzzle family
TYPE is the question type its level-select tile shows: Arithmetic, Equation,
Geometry, Logic, Memory or Sequences. POSITION is the place in the play order
(default: after the last level); ID the level's id in the question files
(default: one more than the highest). Run it from the repository's top folder;
it prints what it wrote and what is left to fill in.
"""
import argparse
import copy
import json
import os
import sys

from scene_json import compact

CONTENT = "content"
SCRIPTS = os.path.join("tests", "scripts", "levels")
TYPES = ["Arithmetic", "Equation", "Geometry", "Logic", "Memory", "Sequences"]
KINDS = {"choice": 1, "typed": 8, "drag": 19}
UNTRANSLATED = "untranslated"


def read(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write(path, value, text=None):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text if text is not None else compact(value) + "\n")
    print("wrote", path)


def level_number(scene):
    for o in scene["objects"][0].get("overrides", []):
        number = o.get("components", {}).get("LevelManager", {}).get("levelNumber")
        if number is not None:
            return number
    return None


def scene_of(entry):
    return read(os.path.join(CONTENT, entry["file"]))


def choice_scripts(ident, right="AnswerC", wrong="AnswerA"):
    answers = "/Canvas/LevelElementsPanel/Answers/Grid/"
    solve = (f"# Level {ident}: the right answer. Fill in which button is right.\n"
             f"wait 1\ntap {answers}{right}\nwait 1\ndump-state level_{ident}_solved.json\nquit\n")
    fail = (f"# Level {ident}: a wrong answer.\n"
            f"wait 1\ntap {answers}{wrong}\nwait 0.5\ndump-state level_{ident}_failed.json\nquit\n")
    return solve, fail


def copied_scripts(template_id, ident):
    out = []
    for which, fallback in (("solve", "solved"), ("fail", "failed")):
        path = os.path.join(SCRIPTS, f"level_{int(template_id):02d}_{which}.txt")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                text = f.read().replace(f"level_{int(template_id):02d}_", f"level_{ident}_")
            out.append(f"# Level {ident}, made from level {template_id}'s script: play the new puzzle here.\n" + text)
        else:
            out.append(f"# Level {ident}: fill in the moves that {which} it.\nwait 1\n"
                       f"dump-state level_{ident}_{fallback}.json\nquit\n")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kind")
    parser.add_argument("--type", required=True, choices=TYPES)
    parser.add_argument("--at", type=int)
    parser.add_argument("--id")
    args = parser.parse_args()

    list_path = os.path.join(CONTENT, "scenes", "scene_list.json")
    scene_list = read(list_path)
    scenes = scene_list["scenes"]
    levels = scenes[1:]
    ids = [level_number(scene_of(e)) for e in levels]
    numeric = [int(i) for i in ids if i and i.isdigit()]
    ident = args.id or str(max(numeric, default=0) + 1)
    if ident in ids:
        sys.exit(f"new_level: a level with id {ident} exists already")

    kind = args.kind
    template_position = KINDS.get(kind)
    if kind.startswith("like:"):
        template_position = int(kind[5:])
    if template_position is None or not 1 <= template_position <= len(levels):
        sys.exit(f"new_level: unknown kind {kind!r} (choice, typed, drag or like:N with N a level)")
    template_entry = levels[template_position - 1]
    scene = copy.deepcopy(scene_of(template_entry))
    for o in scene["objects"][0]["overrides"]:
        manager = o.get("components", {}).get("LevelManager")
        if manager is not None:
            manager["levelNumber"] = ident

    number = f"{int(ident):02d}" if ident.isdigit() else ident
    scene_file = f"scenes/level_{number}.json"
    if os.path.exists(os.path.join(CONTENT, scene_file)):
        sys.exit(f"new_level: {scene_file} exists already")
    write(os.path.join(CONTENT, scene_file), scene)

    entry = {"name": f"Level{ident}", "file": scene_file, "questionType": args.type}
    position = args.at if args.at else len(scenes)
    scenes.insert(max(1, min(position, len(scenes))), entry)
    text = '{"scenes": [\n' + ",\n".join("  " + json.dumps(s, ensure_ascii=False) for s in scenes) + "\n]}\n"
    write(list_path, scene_list, text)

    folder = os.path.join(CONTENT, "Localization", "Questions")
    for name in sorted(os.listdir(folder)):
        if not (name.startswith("language_") and name.endswith(".json")):
            continue
        path = os.path.join(folder, name)
        questions = read(path)
        questions["questions"].append({
            "id": ident,
            "caption": "caption of level " + ident,
            "question": "The question of level " + ident + ".",
            "hint_1": "The first hint.",
            "hint_2": "The second hint.",
            "punch_line": "The explanation that the video shows.",
            UNTRANSLATED: True,
        })
        with open(path, "w", encoding="utf-8") as f:
            json.dump(questions, f, ensure_ascii=False, indent=2)
            f.write("\n")
        print("wrote", path)

    if kind == "choice":
        solve, fail = choice_scripts(number)
    else:
        solve, fail = copied_scripts(template_entry["file"][-7:-5], number)
    write(os.path.join(SCRIPTS, f"level_{number}_solve.txt"), None, solve)
    write(os.path.join(SCRIPTS, f"level_{number}_fail.txt"), None, fail)

    print(f"""
Level {ident} is in the list at position {scenes.index(entry)}, made from {template_entry['file']}.
Left to do:
  1. {scene_file}: the puzzle (what is right, what is wrong).
  2. Localization/Questions/language_*.json, entry "{ident}": the texts in every
     language; remove "{UNTRANSLATED}": true from each entry once it is filled in.
  3. {SCRIPTS}/level_{number}_solve.txt and _fail.txt: the moves.
  4. ./build/riddlebox --check-content   (must say "content is fine")
     ./build/riddlebox --level {scenes.index(entry)}   (play it)""")


if __name__ == "__main__":
    main()
