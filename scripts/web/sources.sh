#!/usr/bin/env bash
# Fetches Debian source packages with a private apt configuration: the
# machine's own deb entries turned into deb-src entries, lists and cache under
# $1/apt. The system's apt sources are never touched.
#   sources.sh CACHE_DIR PACKAGE...   unpacks each into CACHE_DIR/src/<package>-<version>/
# Prints "<package> <version> <dir>" per package.
set -euo pipefail
cache=$1; shift
apt=$cache/apt
mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/sources.list.d" "$cache/src"

# deb822 .sources files and one-line .list files both become deb-src entries.
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done
} > "$apt/sources.list.d/src.sources"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    sed -nE 's/^deb (.*)/deb-src \1/p' "$f"
  done
} > "$apt/sources.list"

cat > "$apt/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::lists "$apt/lists";
Dir::Cache::archives "$apt/archives";
Dir::Cache::pkgcache "$apt/pkgcache.bin";
Dir::Cache::srcpkgcache "$apt/srcpkgcache.bin";
APT::Sandbox::User "root";
CONF
export APT_CONFIG=$apt/apt.conf

# One update a day is plenty: source versions move with point releases only.
if [ -z "$(find "$apt/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
  apt-get update -qq >&2
fi

for pkg in "$@"; do
  version=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$version" ] || { echo "no source package $pkg in the machine's apt sources" >&2; exit 1; }
  upstream=${version#*:}; upstream=${upstream%-*}
  dir=$cache/src/$pkg-$version
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" "$cache/src/tmp-$pkg"
    mkdir -p "$cache/src/tmp-$pkg"
    (cd "$cache/src/tmp-$pkg" && apt-get source -qq "$pkg=$version" >&2)
    found=$(find "$cache/src/tmp-$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$found" "$dir"
    rm -rf "$cache/src/tmp-$pkg"
    touch "$dir/.unpacked"
  fi
  echo "$pkg $version $dir"
done
