#!/usr/bin/env bash
# Installs the Debian 12 packages riddlebox needs to build, run and test.
# Skips apt entirely when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libharfbuzz-dev
  libbox2d-dev libsqlite3-dev libicu-dev nlohmann-json3-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xdg-utils
  vorbis-tools librsvg2-bin desktop-file-utils appstream lintian
  # Fonts, one fallback chain per script: DejaVu Sans for Latin and Cyrillic,
  # Noto Sans Arabic UI for Arabic, IPA P Gothic for Japanese.
  fonts-dejavu-core fonts-noto-ui-core fonts-ipafont-gothic
  # clang with its sanitizer and libFuzzer runtimes, for the fuzz targets (fuzz/)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
