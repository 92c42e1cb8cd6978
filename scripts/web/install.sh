#!/usr/bin/env bash
# Installs what the web build and its tests need: Debian's emscripten and
# chromium (with the tools the library builds use), and puppeteer-core from npm
# into CACHE_DIR/npm (it drives the machine's chromium; it downloads no browser).
#   install.sh CACHE_DIR
set -euo pipefail
cache=$1
packages=(emscripten chromium nodejs npm dpkg-dev icu-devtools tcl ninja-build rsync python3 fonts-dejavu-core fonts-noto-ui-core fonts-ipafont-gothic python3-fonttools cmake)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from another packaging of node; then they are there already.
if command -v node >/dev/null && command -v npm >/dev/null; then
  kept=()
  for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || kept+=("$p"); done
  missing=("${kept[@]}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

puppeteer=24.43.1
if [ "$(node -p "try{require('$cache/npm/node_modules/puppeteer-core/package.json').version}catch(e){''}")" != "$puppeteer" ]; then
  mkdir -p "$cache/npm"
  (cd "$cache/npm" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error "puppeteer-core@$puppeteer")
fi
