#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then checks
# the game's content. With --sanitize the same tests run under AddressSanitizer
# and UndefinedBehaviorSanitizer (in build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDDLEBOX_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DRIDDLEBOX_SANITIZE=ON -DRIDDLEBOX_BENCH=OFF -DRIDDLEBOX_WERROR=ON)
fi
jobs=$(nproc)
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$jobs"
"$dir"/riddlebox --check-content
(cd "$dir" && ctest --output-on-failure -j"$jobs")
