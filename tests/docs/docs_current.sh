#!/usr/bin/env bash
# The pictures in docs/ and the icons in packaging/icons/ show the game as it draws now: each is
# drawn again and compared with the committed one pixel by pixel. Usage: docs_current.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v compare >/dev/null || { echo "skipped: ImageMagick's compare is not installed"; exit 77; }
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
mkdir "$fresh/docs" "$fresh/icons"
"$root/tools/make_docs.sh" "$1" "$fresh/docs" "$fresh/icons"
stale=0
# Compares every picture in $1 with its namesake in the committed folder $2.
compareFolder() {
  for picture in "$1"/*.png; do
    name=$2/$(basename "$picture")
    committed=$root/$name
    if [ ! -f "$committed" ]; then
      echo "$name is missing"
      stale=1
    elif ! differing=$(compare -metric AE "$picture" "$committed" null: 2>&1) || [ "$differing" != 0 ]; then
      echo "$name is out of date ($differing pixels differ)"
      stale=1
    fi
  done
}
compareFolder "$fresh/docs" docs
compareFolder "$fresh/icons" packaging/icons
[ "$stale" -eq 0 ] || echo "run tools/make_docs.sh BUILD_DIR to draw them again"
exit "$stale"
