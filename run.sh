#!/usr/bin/env bash
# Installs what is missing, builds riddlebox and starts the game.
# Extra arguments go to the game (see ./run.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target riddlebox
exec build/riddlebox "$@"
