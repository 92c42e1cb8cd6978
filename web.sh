#!/usr/bin/env bash
# The game in a browser.
#   ./web.sh          install what the web build needs, build the libraries from
#                     Debian's sources (cached), build the game into build-web/,
#                     and serve it on http://localhost:${RB_WEB_PORT:-8080}/
#   ./web.sh --test   the same build, then the web tests: play scripts on the node
#                     build, the page in headless Chromium, and the size and speed
#                     budgets
#   ./web.sh --build  the build alone
# The library cache is ${XDG_CACHE_HOME:-~/.cache}/riddlebox-web; a library is
# rebuilt only when Debian's version of it or its recipe changes.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-serve}
root=$(pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/riddlebox-web
jobs=${RB_WEB_JOBS:-6}
export RB_WEB_JOBS=$jobs
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS=/usr/bin/node
# The libraries' install folder. Its number moves when a library's build
# changes in a way older checkouts sharing the cache must not pick up
# (2: SDL_ttf shapes with HarfBuzz).
sysroot=$cache/sysroot-2
export RB_WEB_SYSROOT=$sysroot

scripts/web/install.sh "$cache"
scripts/web/build-libs.sh "$cache" "$sysroot"

# The packed content: the game's folder, the fonts it draws with, ICU's data.
pack=$root/build-web/pack
mkdir -p "$pack/content/fonts" "$pack/content/icu"
# Notes for designers stay out; JSON goes in without its indentation.
changed=$(rsync -a --delete --exclude /fonts --exclude /icu --exclude /levels --exclude '*.md' --exclude '*.json' \
  -i content/ "$pack/content/")
changed+=$(python3 scripts/web/pack_json.py content "$pack/content")
# The fonts, cut to the characters the content shows (pack_fonts.py).
fonts=(truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf
       truetype/noto/NotoSansArabicUI-Regular.ttf truetype/noto/NotoSansArabicUI-Bold.ttf
       opentype/ipafont-gothic/ipagp.ttf)
changed+=$(/usr/bin/python3 scripts/web/pack_fonts.py content "$pack/content/fonts" "$root/build-web/font-cuts" \
  "${fonts[@]/#//usr/share/fonts/}")
changed+=$(rsync -a --delete -i "$sysroot/share/icu/" "$pack/content/icu/")
if [ -n "$changed" ] || [ ! -f "$pack/.stamp" ]; then touch "$pack/.stamp"; fi

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
  -DRB_WEB_SYSROOT="$sysroot" -DRB_WEB_PACK="$pack" -DRIDDLEBOX_BENCH=OFF >/dev/null
cmake --build build-web -j"$jobs" --target riddlebox riddlebox-node
cp build-web/riddlebox.html build-web/index.html
# Every text of the pack drawn by the pack's own fonts: the game's content check
# on the pack, run by the node build.
ICU_DATA=$sysroot/share/icu node --no-experimental-fetch build-web/node/riddlebox.js --check-content \
  --content "$pack/content" > build-web/pack-check.log 2>&1 || { cat build-web/pack-check.log; exit 1; }

case "$mode" in
  --build) ;;
  --test)
    export RB_WEB_CACHE=$cache RB_WEB_BUILD=$root/build-web
    export NODE_PATH=$cache/npm/node_modules:/usr/share/nodejs
    node --test --test-concurrency=1 tests/web/
    node tests/web/budgets.mjs
    ;;
  serve|--serve)
    port=${RB_WEB_PORT:-8080}
    echo "riddlebox: serving build-web/ on http://localhost:$port/ (Ctrl-C stops)"
    exec python3 web/serve.py build-web "$port"
    ;;
  *) echo "usage: ./web.sh [--build|--test]" >&2; exit 2 ;;
esac
