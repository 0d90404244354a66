#!/usr/bin/env bash
# Makes the release's source tarball, parvenna_VERSION.orig.tar.xz, that the Debian source package
# is built on: the tree without debian/, as tests/package/copy_tree.sh takes it (what git tracks,
# or outside git everything but the build folders, quilt's .pc and the browser test's driver), under
# parvenna-VERSION/. The same tree gives the same bytes: names sorted, one owner, modes from the
# execute bit alone, every time debian/changelog's date.
# Usage: scripts/orig_tarball.sh [OUT]   (OUT: the folder above the tree unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-$root/..}" && pwd)
version=$(sed -n 's/^project(Parvenna VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
date=$(dpkg-parsechangelog -l "$root/debian/changelog" -STimestamp)
. "$root/tests/package/copy_tree.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/parvenna-$version"
copyTree "$root" "$work/parvenna-$version"
rm -rf "$work/parvenna-$version/debian"
tarball=$out/parvenna_$version.orig.tar.xz
(cd "$work" && find "parvenna-$version" -type f -print0 | LC_ALL=C sort -z |
  tar --format=posix --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' --mtime="@$date" \
    --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
    --no-recursion --null -T - -cf -) |
  xz -6 -T1 >"$tarball"
echo "$tarball"
