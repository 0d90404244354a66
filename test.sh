#!/usr/bin/env bash
# Sets up, builds and runs every test: a Release build, then one with ASan and UBSan, then a
# bounded fuzzing run of the settings-file reader.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
jobs=$(nproc)
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DPARVENNA_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure
}
run_suite build/release -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVENNA_SANITIZE=ON
scripts/fuzz.sh "${PARVENNA_FUZZ_SECONDS:-60}"
