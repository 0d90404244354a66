#!/bin/bash
# The Debian package builds reproducibly: a second build, later, in another folder under
# another name, with another time zone, locale and umask, and without the tests
# (DEB_BUILD_OPTIONS=nocheck, which it honours by building and running none), gives .deb files
# byte for byte the same as the first build's in FIRST. diffoscope, where installed, shows what
# differs.
# Usage: reproducible_test.sh FIRST SECOND. Exit 77 (skipped) where a tool is missing.
set -u
first=${1:?usage: reproducible_test.sh FIRST SECOND}
second=${2:?usage: reproducible_test.sh FIRST SECOND}

(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck \
  bash "$(dirname "$0")/build.sh" "$second" another-copy-of-parvenna -b) || exit
if grep -q -e 'ctest' -e 'parvenna-tests' "$second/build.log"; then
  echo "FAIL: the build under DEB_BUILD_OPTIONS=nocheck built or ran tests:"
  grep -m3 -e 'ctest' -e 'parvenna-tests' "$second/build.log"
  exit 1
fi
debs=$(cd "$first" && echo parvenna*.deb)
[ -f "$first/parvenna_"*.deb ] || { echo "FAIL: no parvenna_*.deb in $first (package_build made them)"; exit 1; }

different=0
for deb in $debs; do
  if cmp -s "$first/$deb" "$second/$deb"; then
    echo "ok: $deb is the same, byte for byte"
  else
    echo "FAIL: $deb differs between the two builds"
    command -v diffoscope >/dev/null &&
      diffoscope --no-progress --text - "$first/$deb" "$second/$deb" | head -n 60
    different=1
  fi
done
exit "$different"
