#!/bin/bash
# scripts/setup.sh takes Debian 12 (bookworm)'s own versions of the packages whose version
# matters, CMake and Node.js (which the browser test's driver needs), since the README promises
# both commands on a fresh bookworm, and stops at older ones, naming the package and the least
# version. It runs in a copy of the set-up, with dpkg-query answering the versions of a case and
# a user who is not root, so that nothing is installed.
# Usage: bookworm_versions_test.sh SOURCE-DIR
set -u
source=${1:?usage: bookworm_versions_test.sh SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/tree/scripts" "$work/tree/tests/web" "$work/bin"
cp "$source/scripts/setup.sh" "$work/tree/scripts/"
cp "$source/CMakeLists.txt" "$work/tree/"
cp "$source/tests/web/package-lock.json" "$work/tree/tests/web/"
cat >"$work/bin/dpkg-query" <<END
#!/bin/sh
for package; do :; done
version=\$(sed -n "s/^\$package //p" "$work/versions")
echo "install ok installed \${version:-1.0}"
END
printf '#!/bin/sh\n[ "$1" = --print-architecture ] && exec echo amd64\nexec /usr/bin/dpkg "$@"\n' >"$work/bin/dpkg"
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin"/*

bookworm='cmake 3.25.1-1;nodejs 18.20.4+dfsg-1~deb12u3'
# versions (package version, ...), the outcome: passes, or the package it stops at
while IFS='|' read -r versions outcome; do
  tr ';' '\n' <<<"$versions" >"$work/versions"
  output=$(cd "$work/tree" && PATH="$work/bin:$PATH" bash scripts/setup.sh web 2>&1)
  code=$?
  if [ "$outcome" = passes ] && [ "$code" -ne 0 ]; then
    echo "FAIL: the set-up refuses $versions: $output"
    failed=1
  elif [ "$outcome" != passes ] && { [ "$code" -eq 0 ] || ! grep -q "^$outcome .* is installed; Parvenna needs [0-9.]* or newer$" <<<"$output"; }; then
    echo "FAIL: the set-up does not stop at $outcome for $versions (exit $code): $output"
    failed=1
  else
    echo "ok: $versions: $outcome"
  fi
done <<END
$bookworm|passes
cmake 3.18.4-2+deb11u1;nodejs 18.20.4+dfsg-1~deb12u3|cmake
cmake 3.25.1-1;nodejs 12.22.12~dfsg-1~deb11u4|nodejs
END
exit "$failed"
