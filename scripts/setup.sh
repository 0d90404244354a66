#!/usr/bin/env bash
# Installs what Parvenna needs on Debian, and nothing when it is all there.
# Usage: scripts/setup.sh play|test
set -euo pipefail
play=(g++ cmake make pkg-config libsdl2-dev libsdl2-gfx-dev hershey-fonts-data zlib1g-dev)
test=("${play[@]}" libgtest-dev libbenchmark-dev nlohmann-json3-dev xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev
  desktop-file-utils appstream man-db dpkg-dev file)
case "${1:-}" in
  play) wanted=("${play[@]}") ;;
  test) wanted=("${test[@]}") ;;
  *) echo "usage: scripts/setup.sh play|test" >&2; exit 2 ;;
esac
missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Parvenna needs these Debian packages; install them and run this again:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"
