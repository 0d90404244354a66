#!/usr/bin/env bash
# Sets up, builds in Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPARVENNA_TESTS=OFF >/dev/null
cmake --build build/release -j"${PARVENNA_JOBS:-$(nproc)}" --target parvenna
exec build/release/parvenna
