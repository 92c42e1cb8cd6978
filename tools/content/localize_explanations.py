#!/usr/bin/env python3
"""Makes every level scene's explanation text come from the question file.

Adds a LevelExplanationText component next to the Text of the "Text" child of
each scene's "Explanation" object (once), so the explanation shows the level's
punch line in the player's language. Run it after adding a level scene:

    python3 tools/content/localize_explanations.py content/scenes/level_*.json
"""
import json
import sys

from scene_json import compact


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def main(files):
    for path in files:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        scene = json.loads(text)
        explanation = None
        for root in scene.get("objects", []):
            explanation = explanation or find(root, "Explanation")
        if not explanation:
            continue
        label = next((c for c in explanation.get("children", []) if c.get("name") == "Text"), None)
        if not label:
            print(f"{path}: Explanation has no child named Text; left alone")
            continue
        components = label.setdefault("components", [])
        if any(c.get("type") == "LevelExplanationText" for c in components):
            continue
        components.append({"type": "LevelExplanationText"})
        with open(path, "w", encoding="utf-8") as f:
            f.write(compact(scene) + "\n")
        print(f"{path}: explanation localized")


if __name__ == "__main__":
    main(sys.argv[1:])
