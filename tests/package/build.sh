#!/bin/bash
# Builds the Debian package as a maintainer would: from a clean copy of this tree in OUT/TREE and
# the release's tarball made from it by scripts/orig_tarball.sh, with SOURCE_DATE_EPOCH left for
# dpkg-buildpackage to take from debian/changelog. The packages land in OUT, the build's log in
# OUT/build.log; the copy is removed afterwards. ARGS go to dpkg-buildpackage.
# Usage: build.sh OUT TREE [ARGS...]. Exit 77 (skipped) where a tool is missing.
set -u
out=${1:?usage: build.sh OUT TREE [ARGS...]}
tree=${2:?usage: build.sh OUT TREE [ARGS...]}
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)

for tool in dpkg-buildpackage dh dh_auto_configure; do
  command -v "$tool" >/dev/null ||
    { echo "skipped: $tool is not installed (scripts/setup.sh test installs it)"; exit 77; }
done

. "$root/tests/package/copy_tree.sh"
rm -rf "$out"
mkdir -p "$out/$tree"
copyTree "$root" "$out/$tree" || { echo "FAIL: could not copy the tree into $out/$tree"; exit 1; }
# The release's tarball beside the copy, where dpkg-source looks for it.
"$out/$tree/scripts/orig_tarball.sh" "$out" >/dev/null ||
  { echo "FAIL: scripts/orig_tarball.sh could not make the tarball"; exit 1; }

(cd "$out/$tree" && exec env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc -Jauto "$@") \
  >"$out/build.log" 2>&1 || { echo "FAIL: dpkg-buildpackage:"; tail -n 20 "$out/build.log"; exit 1; }
rm -rf "${out:?}/$tree"
echo "ok: built $(cd "$out" && echo *.deb)"
