#!/usr/bin/env bash
# Redraws the pictures in docs/: every docs/scripts/*.script through parvenna-script, each in a
# fresh directory, then the card sheet; and the icons in packaging/icons/.
# Usage: tools/make_docs.sh BUILD_DIR [OUT_DIR [ICON_DIR]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
out=${2:-$root/docs}
icons=${3:-$root/packaging/icons}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$root"/docs/scripts/*.script; do
  name=$(basename "$script" .script)
  mkdir -p "$work/$name"
  code=0
  (cd "$work/$name" && "$build/parvenna-script" "$script" >/dev/null 2>"$work/$name.err") || code=$?
  # A picture script ends when its lines run out (3) or by EXIT (0).
  if [ "$code" -ne 3 ] && [ "$code" -ne 0 ]; then
    echo "$script: exit $code: $(cat "$work/$name.err")" >&2
    exit 1
  fi
  cp "$work/$name"/*.png "$out/"
done
"$build/tools/card_sheet" "$out/cards.png"
"$build/tools/make_icons" "$icons"
