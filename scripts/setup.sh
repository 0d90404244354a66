#!/usr/bin/env bash
# Installs what Parvenna needs on Debian, and nothing when it is all there.
# Usage: scripts/setup.sh play|web|test|bench|peer   (web: what scripts/web.sh needs to build and
# serve; bench: what bench/window_bench.sh needs; peer: the window it measures beside, Aisleriot)
set -euo pipefail
cd "$(dirname "$0")/.."
play=(g++ cmake make pkg-config libsdl2-dev libx11-dev libsdl2-gfx-dev hershey-fonts-data zlib1g-dev)
# The web build reads the two fonts as data, like the window's; node serves the page.
web=(cmake make emscripten binaryen libsdl2-gfx-dev hershey-fonts-data)
test=("${play[@]}" libgtest-dev libbenchmark-dev nlohmann-json3-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick sox python3 clang libclang-rt-14-dev faketime
  desktop-file-utils appstream man-db dpkg-dev debhelper lintian blhc autopkgtest emscripten chromium openbox)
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
missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# Node.js may come from elsewhere than Debian (with npm inside); only its commands count.
if { [ "$1" = web ] || [ "$1" = test ]; } && ! { command -v node && command -v npm; } >/dev/null; then
  missing+=(nodejs npm)
fi
# The browser test's driver, from the npm registry, as package-lock.json pins it.
install_driver() {
  [ "$1" = test ] || return 0
  [ -f tests/web/node_modules/playwright-core/package.json ] && return 0
  npm ci --prefix tests/web --no-audit --no-fund
}
if [ ${#missing[@]} -eq 0 ]; then
  install_driver "$1"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "Parvenna needs these Debian packages; install them and run this again:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
install_driver "$1"
