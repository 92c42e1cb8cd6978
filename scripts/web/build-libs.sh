#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages,
# into SYSROOT (headers, static libraries, CMake and pkg-config files), with
# the sources and build folders under CACHE_DIR. A library is rebuilt only
# when its source version or its recipe below changes: its stamp, kept in the
# sysroot it describes, names both.
#   build-libs.sh CACHE_DIR SYSROOT
set -euo pipefail
cache=$1
sysroot=$2
here=$(cd "$(dirname "$0")" && pwd)
jobs=${RB_WEB_JOBS:-6}
stamps=$sysroot/.stamps
builds=$cache/build/$(basename "$sysroot")
mkdir -p "$sysroot" "$builds" "$stamps"
export NODE_PATH=/usr/share/nodejs
export EM_NODE_JS=/usr/bin/node

declare -A dirs versions
while read -r pkg version dir; do
  dirs[$pkg]=$dir; versions[$pkg]=$version
done < <("$here/sources.sh" "$cache" libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libogg libvorbis box2d sqlite3 icu)

common_flags="-O2 -fexceptions"
cmake_lib() {  # cmake_lib PKG [cmake args...]
  local pkg=$1; shift
  # The stamp names the source version and the recipe (the arguments).
  local stamp=$stamps/$pkg-${versions[$pkg]}-$(echo "$common_flags $*" | sha1sum | cut -c1-8)
  [ -f "$stamp" ] && return 0
  echo "web libraries: building $pkg ${versions[$pkg]}"
  local build=$builds/$pkg
  rm -rf "$build"
  emcmake cmake -S "${dirs[$pkg]}" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DCMAKE_C_FLAGS="$common_flags" -DCMAKE_CXX_FLAGS="$common_flags" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --build "$build" -j"$jobs" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  cmake --install "$build" >> "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  touch "$stamp"
}

cmake_lib libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_lib libvorbis
# Text is drawn once into a cached texture, so the font libraries are
# compiled for size rather than speed.
for_size=(-DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG")
# Its modules: TrueType only (freetype/rb_ftmodule.h, which the stamp names).
ft_modules="-DFT_CONFIG_MODULES_H='\"rb_ftmodule.h\"' -I$here/freetype -DRB_FT_MODULES=$(sha1sum "$here/freetype/rb_ftmodule.h" | cut -c1-8)"
cmake_lib freetype "${for_size[@]}" -DCMAKE_C_FLAGS="$common_flags $ft_modules" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
# Shaping, for the text layer on its own font data and for SDL_ttf through
# FreeType (no GLib or ICU). Cut to what the game's TrueType fonts need and
# compiled for size: whole, it is a seventh of the download. Left out: Apple's
# tables, CFF outlines, variable fonts, colour and bitmap glyphs, maths,
# vertical text, threads and the debugging aids.
hb_config="-DHB_NO_AAT -DHB_NO_CFF -DHB_NO_VAR -DHB_NO_BORING_EXPANSION -DHB_NO_COLOR -DHB_NO_BITMAP
  -DHB_NO_DRAW -DHB_NO_MATH -DHB_NO_META -DHB_NO_STYLE -DHB_NO_VERTICAL -DHB_NO_MT -DHB_NO_MMAP -DHB_NO_ATEXIT
  -DHB_NO_ERRNO -DHB_NO_GETENV -DHB_NO_SETLOCALE -DHB_NDEBUG -DHB_NO_BUFFER_MESSAGE -DHB_NO_BUFFER_SERIALIZE
  -DHB_NO_BUFFER_VERIFY -DHB_NO_LAYOUT_FEATURE_PARAMS -DHB_NO_LAYOUT_RARELY_USED -DHB_NO_LAYOUT_UNUSED
  -DHB_NO_OT_SHAPE_FRACTIONS -DHB_NO_LANGUAGE_LONG"
hb_config=$(echo $hb_config)
cmake_lib harfbuzz -DCMAKE_C_FLAGS="$common_flags $hb_config" -DCMAKE_CXX_FLAGS="$common_flags $hb_config" "${for_size[@]}" \
  -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_INTROSPECTION=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
# No threads: a page without cross-origin isolation has none.
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite: the amalgamation is made by the source tree's own tools on the
# host, then compiled alone, single-threaded and without WAL: the browser's
# storage is synced file by file, and one file with a rollback journal is the
# simplest thing to keep whole.
stamp=$stamps/sqlite3-${versions[sqlite3]}-2
if [ ! -f "$stamp" ]; then
  echo "web libraries: building sqlite3 ${versions[sqlite3]}"
  build=$builds/sqlite3
  rm -rf "$build" && mkdir -p "$build"
  (cd "$build" && "${dirs[sqlite3]}/configure" --disable-tcl > "$build.log" 2>&1 && make -j"$jobs" sqlite3.c >> "$build.log" 2>&1) \
    || { tail -30 "$build.log"; exit 1; }
  emcc $common_flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  mkdir -p "$sysroot/lib" "$sysroot/include"
  rm -f "$sysroot/lib/libsqlite3.a"
  emar rcs "$sysroot/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$sysroot/include/"
  touch "$stamp"
fi

# ICU: the common library only (casing, normalization, character
# properties), compiled from its sources without ICU's own configure, which
# knows no WebAssembly host. Its data comes as a file the game loads (see
# icu-data below), so the stub data library is linked.
stamp=$stamps/icu-${versions[icu]}-1
if [ ! -f "$stamp" ]; then
  echo "web libraries: building icu ${versions[icu]}"
  build=$builds/icu
  src=${dirs[icu]}/source
  rm -rf "$build" && mkdir -p "$build/common" "$build/stubdata"
  defs="-DU_STATIC_IMPLEMENTATION -DU_HAVE_STRTOD_L=0 -DU_ENABLE_DYLOAD=0 -DU_CHARSET_IS_UTF8=1 -DU_HAVE_MMAP=0"
  pids=()
  printf '%s\n' "$src"/common/*.cpp | xargs -P "$jobs" -I{} sh -c \
    'em++ '"$common_flags"' -std=c++17 '"$defs"' -DU_COMMON_IMPLEMENTATION -I'"$src"'/common -c "$1" -o '"$build"'/common/$(basename "$1" .cpp).o' _ {} \
    > "$build.log" 2>&1 || { tail -30 "$build.log"; exit 1; }
  em++ $common_flags $defs -I"$src/common" -c "$src/stubdata/stubdata.cpp" -o "$build/stubdata/stubdata.o"
  rm -f "$sysroot/lib/libicuuc.a" "$sysroot/lib/libicudata.a"
  mkdir -p "$sysroot/lib" "$sysroot/include"
  emar rcs "$sysroot/lib/libicuuc.a" "$build"/common/*.o
  emar rcs "$sysroot/lib/libicudata.a" "$build/stubdata/stubdata.o"
  rm -rf "$sysroot/include/unicode" && cp -r "$src/common/unicode" "$sysroot/include/"
  touch "$stamp"
fi

# ICU data: only the items the game uses, from the source tree's own data
# archive (the full archive is 30 MB).
stamp=$stamps/icu-data-${versions[icu]}-$(sha1sum "$here/icu-data-items.txt" | cut -c1-8)
if [ ! -f "$stamp" ]; then
  dat=$(ls "${dirs[icu]}"/source/data/in/icudt*l.dat | head -1)
  name=$(basename "$dat")
  keep="$here/icu-data-items.txt"
  build=$builds/icu-data
  rm -rf "$build" && mkdir -p "$build"
  icupkg -l "$dat" | sed 's/\r$//' > "$build/all.txt"
  grep -vxF -f <(sed '/^#/d;/^$/d' "$keep") "$build/all.txt" > "$build/remove.txt" || true
  # The break rules name more data (dictionaries, other rule sets) than are kept.
  icupkg --ignore-deps -r "$build/remove.txt" "$dat" "$build/$name"
  mkdir -p "$sysroot/share/icu"
  rm -f "$sysroot"/share/icu/icudt*.dat
  cp "$build/$name" "$sysroot/share/icu/$name"
  touch "$stamp"
fi
# nlohmann-json is headers only: the machine's own copy serves.
# Copied with its times, so the game's build does not see new headers each run.
rsync -a --delete /usr/include/nlohmann/ "$sysroot/include/nlohmann/"
echo "web libraries: ready in $sysroot"
