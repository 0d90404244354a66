#!/usr/bin/env bash
# Sets up, builds and runs every test: a bounded fuzzing run of the settings-file reader, then the
# suite in a Release build, again with ASan and UBSan, and its headless part without optimisation
# and, on 64-bit x86, for 32-bit x86.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
# PARVENNA_JOBS caps the build and the test jobs; every core by default.
jobs=${PARVENNA_JOBS:-$(nproc)}
# The suite in build folder $1, configured with the CMake arguments after it; ctest leaves out the
# tests whose names match $skip where it is set.
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DPARVENNA_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure ${skip:+-E "$skip"}
}
scripts/fuzz.sh "${PARVENNA_FUZZ_SECONDS:-60}"
run_suite build/release -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARVENNA_SANITIZE=ON
# No -O flag at all, as Debian's noopt builds make it, where calls the optimiser would inline stay
# calls. The soak is left to the passes above: unoptimised, it alone takes minutes.
skip='package|browser|window|soak' run_suite build/noopt -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=
# The headless programs and their tests as a 32-bit system builds them, where the machine can:
# 128-bit integers, 32-bit sizes and large files. GoogleTest from Debian's source of it, as the
# installed one is 64-bit. The icons are drawn in doubles, which the x87 unit rounds otherwise, so
# the committed ones are left to the passes above.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  skip='soak|house|web|docs_current' run_suite build/m32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-m32 \
    -DCMAKE_LIBRARY_PATH=/usr/lib32 -DPARVENNA_HEADLESS=ON -DPARVENNA_GTEST_SOURCE=/usr/src/googletest
fi
