#!/bin/bash
# A build daemon's rebuild and a packager's revision configure as the package build does: with
# debian/changelog topped by an entry of each version, debian/rules' configure step accepts any
# epoch, Debian revision or binNMU of the project's version and stops at another upstream one.
# Usage: version_test.sh PROJECT_VERSION. Exit 77 (skipped) where a tool is missing.
set -u
version=${1:?usage: version_test.sh PROJECT_VERSION}
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/package/copy_tree.sh"
command -v dh_auto_configure >/dev/null ||
  { echo "skipped: dh_auto_configure is not installed (scripts/setup.sh test installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
copyTree "$root" "$work/tree" || { echo "FAIL: could not copy the tree into $work/tree"; exit 1; }
cp "$work/tree/debian/changelog" "$work/changelog"
failed=0

# version, what configuring does: builds or stops
while read -r package outcome; do
  { printf 'parvenna (%s) unstable; urgency=medium\n\n  * Rebuild.\n\n' "$package"
    printf ' -- A builder <builder@parvenna.invalid>  Sun, 20 Dec 2026 13:00:00 +0000\n\n'
    cat "$work/changelog"; } >"$work/tree/debian/changelog"
  rm -rf "$work/tree"/obj-*
  (cd "$work/tree" && DEB_BUILD_OPTIONS=nocheck ./debian/rules override_dh_auto_configure) \
    >"$work/log" 2>&1
  code=$?
  if [ "$outcome" = builds ] && [ "$code" -ne 0 ]; then
    echo "FAIL: $package does not configure:"
    grep -A2 'Error' "$work/log" | head -n 5
    failed=1
  elif [ "$outcome" = stops ] && ! grep -q "the package is version $package, the project $version" "$work/log"; then
    echo "FAIL: $package is not refused for its upstream version (exit $code)"
    failed=1
  else
    echo "ok: $package $outcome"
  fi
done <<END
$version-1 builds
$version+b1 builds
2:$version-3+b2 builds
$version.1 stops
$version.1-1+b1 stops
END
exit "$failed"
