#!/usr/bin/env bash
# A contact sheet of every level: each level started headless, shown for a
# moment and screenshot, then all of them side by side in one picture, to see
# at a glance that the levels look like one game.
#
#   tools/content/contact_sheet.sh [--language CODE] [--game BINARY] [OUT.png]
#
# Defaults: English, build/riddlebox, build/contact_sheet.png. The single
# screenshots stay in the folder beside OUT (contact_sheet/level_NN.png).
# Needs ImageMagick's montage.
set -euo pipefail
cd "$(dirname "$0")/../.."

language=en
game=build/riddlebox
out=build/contact_sheet.png
while [ $# -gt 0 ]; do
  case "$1" in
    --language) language=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    -*) echo "contact_sheet.sh: unknown option $1" >&2; exit 2 ;;
    *) out=$1; shift ;;
  esac
done
[ -x "$game" ] || { echo "contact_sheet.sh: no game at $game; build it first" >&2; exit 2; }
command -v montage >/dev/null || { echo "contact_sheet.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 2; }

shots="${out%.png}"
mkdir -p "$shots"
levels=$(python3 -c 'import json; print(sum(1 for s in json.load(open("content/scenes/scene_list.json"))["scenes"] if s.get("questionType")))')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shoot() {
  local n=$1 name
  name=$(printf 'level_%02d' "$n")
  printf 'wait 1.5\nscreenshot %s/%s.png\nquit\n' "$shots" "$name" >"$work/$name.txt"
  mkdir -p "$work/$name"
  "$game" --headless --level "$n" --language "$language" --ads off --data-dir "$work/$name" \
    --script "$work/$name.txt" >/dev/null 2>"$work/$name.log" ||
    { echo "level $n failed to play:" >&2; tail -5 "$work/$name.log" >&2; return 1; }
}
export -f shoot
export game language shots work
seq 1 "$levels" | xargs -P "$(nproc)" -I{} bash -c 'shoot {}'

montage "$shots"/level_*.png -tile 10x -geometry 216x384+6+6 -background '#EDE6DA' "$out"
echo "contact sheet of $levels levels: $out"
