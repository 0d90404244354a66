#!/usr/bin/env bash
# Installs what Parvenna needs on Debian, and nothing when it is all there.
# Usage: scripts/setup.sh play|web|test|bench|peer   (web: what scripts/web.sh needs to build and
# serve; bench: what bench/window_bench.sh needs; peer: the window it measures beside, Aisleriot)
set -euo pipefail
cd "$(dirname "$0")/.."
play=(g++ cmake make pkg-config libsdl2-dev libx11-dev libsdl2-gfx-dev hershey-fonts-data zlib1g-dev)
# The web build reads the two fonts as data, like the window's; node serves the page.
web=(cmake make emscripten binaryen libsdl2-gfx-dev hershey-fonts-data nodejs npm)
test=("${play[@]}" libgtest-dev libbenchmark-dev nlohmann-json3-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick sox python3 clang libclang-rt-14-dev faketime
  desktop-file-utils appstream man-db dpkg-dev debhelper lintian blhc autopkgtest emscripten chromium openbox nodejs npm)
# test.sh builds the headless programs and their tests for 32-bit x86 as well, where the machine
# is 64-bit x86.
[ "$(dpkg --print-architecture)" != amd64 ] || test+=(g++-multilib lib32z1-dev)
# The browser test's driver, as tests/web/package-lock.json pins it.
lock=tests/web/package-lock.json
driver=tests/web/node_modules/playwright-core/package.json
# The least version of a package that matters, where one does: CMake's from CMakeLists.txt,
# Node.js's from what the driver asks of it ("node": ">=N" in the lock).
leastVersion() { # package
  case "$1" in
    cmake) sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt ;;
    nodejs) sed -n 's/^ *"node": ">=\([0-9.]*\)"$/\1/p' "$lock" | head -n1 ;;
  esac
}
# The window's benchmark builds a probe of its own against X and SDL (bench/xprobe.c, sdl_floor.c).
bench=(xvfb xdotool x11-utils pkg-config gcc libsdl2-dev libx11-dev libxdamage-dev libxtst-dev)
peer=(aisleriot)
case "${1:-}" in
  play) wanted=("${play[@]}") ;;
  web) wanted=("${web[@]}") ;;
  test) wanted=("${test[@]}") ;;
  bench) wanted=("${bench[@]}") ;;
  peer) wanted=("${peer[@]}") ;;
  *) echo "usage: scripts/setup.sh play|web|test|bench|peer" >&2; exit 2 ;;
esac
installedVersion() { # package; nothing when it is not installed
  { dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null || true; } | sed -n 's/^install ok installed //p'
}
# Missing, or older than the least version: listed in $missing, and why in $short.
check() {
  missing=()
  short=()
  local package version least
  for package in "${wanted[@]}"; do
    # Some builds of Node.js carry npm inside instead of Debian's package of it.
    [ "$package" != npm ] || [ ! -x /usr/bin/npm ] || continue
    version=$(installedVersion "$package")
    least=$(leastVersion "$package")
    if [ -z "$version" ]; then
      missing+=("$package")
    elif [ -n "$least" ] && dpkg --compare-versions "$version" lt "$least"; then
      missing+=("$package")
      short+=("$package $version is installed; Parvenna needs $least or newer")
    fi
  done
}
# The driver as the lock pins it, installed with Debian's npm and node, which the tests use: a
# driver that asks for a newer node fails here rather than in the middle of the tests.
installDriver() {
  [ "$1" = test ] || return 0
  local pinned installed=
  pinned=$(/usr/bin/node -p "require('./$lock').packages['node_modules/playwright-core'].version")
  [ ! -f "$driver" ] || installed=$(/usr/bin/node -p "require('./$driver').version")
  [ "$installed" != "$pinned" ] || return 0
  PATH=/usr/bin:$PATH npm ci --prefix tests/web --engine-strict --no-audit --no-fund
}
check
if [ ${#missing[@]} -eq 0 ]; then
  installDriver "$1"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  [ ${#short[@]} -eq 0 ] || printf '%s\n' "${short[@]}"
  echo "Parvenna needs these Debian packages, or newer ones; install them and run this again:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
check
if [ ${#short[@]} -ne 0 ]; then
  printf '%s\n' "${short[@]}"
  echo "apt-get has no newer one: Debian 12 (bookworm) or later has each of them."
  exit 1
fi
installDriver "$1"
