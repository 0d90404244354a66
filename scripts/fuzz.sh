#!/usr/bin/env bash
# Fuzzes the settings-file reader with libFuzzer for a bounded time, from the seed corpus in
# tests/fuzz/corpus (left unchanged). Usage: scripts/fuzz.sh [SECONDS]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build/fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DPARVENNA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target settings_fuzz -j"${PARVENNA_JOBS:-$(nproc)}"
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# New inputs go to the first directory; crashes are kept in the build directory.
"$build/tests/fuzz/settings_fuzz" -max_total_time="$seconds" -artifact_prefix="$build/" \
  "$found" "$root/tests/fuzz/corpus"
