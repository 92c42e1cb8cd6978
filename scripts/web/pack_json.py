#!/usr/bin/env python3
"""Copies every JSON file of the content folder into the web pack without its
indentation (the pack is downloaded; a reader needs no layout), removes JSON
files the content no longer has, and prints the name of each file it changed.

    pack_json.py CONTENT_DIR PACK_CONTENT_DIR
"""
import json
import os
import sys


def main():
    src, dst = sys.argv[1], sys.argv[2]
    wanted = set()
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith(".json"):
                continue
            rel = os.path.relpath(os.path.join(folder, name), src)
            wanted.add(rel)
            with open(os.path.join(src, rel), encoding="utf-8") as f:
                packed = json.dumps(json.load(f), ensure_ascii=False, separators=(",", ":"))
            target = os.path.join(dst, rel)
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() == packed:
                        continue
            except OSError:
                pass
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as f:
                f.write(packed)
            print(rel)
    for folder, _, files in os.walk(dst):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), dst)
            if name.endswith(".json") and rel not in wanted:
                os.remove(os.path.join(dst, rel))
                print(rel)


if __name__ == "__main__":
    main()
