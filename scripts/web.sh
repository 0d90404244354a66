#!/usr/bin/env bash
# Builds the game as a web page into build/web/site (the page, its worker, its icons) with
# emscripten, then serves it on 127.0.0.1 for local play.
# Usage: scripts/web.sh [--build-only] [PORT]   (port 8000 unless given); PARVENNA_JOBS caps
# the build's parallel jobs (all cores unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
buildOnly=false
if [ "${1:-}" = --build-only ]; then
  buildOnly=true
  shift
fi
scripts/setup.sh web
cmake --preset web >/dev/null
cmake --build --preset web -j"${PARVENNA_JOBS:-$(nproc)}"
$buildOnly && exit 0
echo "Parvenna is served at the address below; open it in a browser, Ctrl+C ends the server."
exec node hosts/web/serve.mjs build/web/site "${1:-8000}"
