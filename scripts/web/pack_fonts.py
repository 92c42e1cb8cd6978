#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its content can show, for the
web pack (a whole font is most of a download that draws a few hundred of its
thousands of glyphs). The characters are every character of every string in
the content's JSON files (texts, labels, names), in both cases as the game
upper-cases captions, plus what a player may type or a number may bring
(ASCII, common punctuation, Arabic and full-width digits). The shaping tables
stay, cut to the glyphs they reach, so Arabic still joins.

Writes a font only when its cut changed (a stamp per font in STAMP_DIR, out of
the pack), and prints the name of each file it wrote (web.sh rebuilds the pack
then).

    pack_fonts.py CONTENT_DIR OUT_DIR STAMP_DIR FONT...
"""
import hashlib
import json
import logging
import os
import sys

from fontTools import subset

# Always kept, whatever the texts hold.
EXTRA_RANGES = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x00BF),  # Latin-1 punctuation and signs (« » ° × ...)
    (0x0130, 0x0131),  # the Turkish dotted capital I and dotless i, which casing brings
    (0x2010, 0x2027),  # dashes, quotes, ellipsis, bullet
    (0x2030, 0x203A),
    (0x060C, 0x060C), (0x061B, 0x061B), (0x061F, 0x061F),  # Arabic comma, semicolon, question mark
    (0x0660, 0x0669), (0x06F0, 0x06F9),  # Arabic-Indic digits
    (0x3000, 0x3003), (0x3008, 0x3011),  # Japanese spaces, stops and brackets
    (0xFF01, 0xFF5E),  # full-width forms, as a Japanese keyboard types them
]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, child in value.items():
            yield key
            yield from strings(child)
    elif isinstance(value, list):
        for child in value:
            yield from strings(child)


def content_characters(content):
    chars = set()
    for folder, _, files in os.walk(content):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(folder, name)
            try:
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as e:
                # The content check names the file; the cut goes on without it.
                print(f"pack_fonts: skipping {path}: {e}", file=sys.stderr)
                continue
            for text in strings(data):
                for c in text:
                    chars.add(c)
                    chars.update(c.upper())
                    chars.update(c.lower())
    for first, last in EXTRA_RANGES:
        chars.update(chr(c) for c in range(first, last + 1))
    return sorted(ord(c) for c in chars)


def cut(font, codepoints, out):
    options = subset.Options()
    options.layout_features = ["*"]  # every shaping feature the font has, for the glyphs kept
    options.notdef_outline = True
    options.drop_tables += ["DSIG"]
    face = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(face)
    subset.save_font(face, out, options)


def main():
    content, out_dir, stamp_dir = sys.argv[1:4]
    codepoints = content_characters(content)
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(stamp_dir, exist_ok=True)
    # Tables the cutter cannot cut are dropped; that is the point, not news.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    names = {os.path.basename(font) for font in sys.argv[4:]}
    for name in sorted(set(os.listdir(out_dir)) - names):
        os.remove(os.path.join(out_dir, name))
        print(name)
    # A cut depends on the characters and the source font alone.
    key = hashlib.sha1(",".join(map(str, codepoints)).encode()).hexdigest()
    for font in sys.argv[4:]:
        stat = os.stat(font)
        stamp = f"{key} {stat.st_size} {int(stat.st_mtime)}\n"
        target = os.path.join(out_dir, os.path.basename(font))
        stamp_file = os.path.join(stamp_dir, os.path.basename(font) + ".cut")
        try:
            with open(stamp_file) as f:
                if f.read() == stamp and os.path.exists(target):
                    continue
        except OSError:
            pass
        cut(font, codepoints, target)
        with open(stamp_file, "w") as f:
            f.write(stamp)
        print(os.path.basename(font))


if __name__ == "__main__":
    main()
