#!/usr/bin/env bash
# The pictures in docs/ show the game as it draws now: each is drawn again and compared with the
# committed one pixel by pixel. Usage: docs_current.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v compare >/dev/null || { echo "skipped: ImageMagick's compare is not installed"; exit 77; }
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$root/tools/make_docs.sh" "$1" "$fresh"
stale=0
for picture in "$fresh"/*.png; do
  name=$(basename "$picture")
  committed=$root/docs/$name
  if [ ! -f "$committed" ]; then
    echo "docs/$name is missing"
    stale=1
  elif ! differing=$(compare -metric AE "$picture" "$committed" null: 2>&1) || [ "$differing" != 0 ]; then
    echo "docs/$name is out of date ($differing pixels differ)"
    stale=1
  fi
done
[ "$stale" -eq 0 ] || echo "run tools/make_docs.sh BUILD_DIR to draw them again"
exit "$stale"
