#!/bin/bash
# PARVENNA_JOBS caps the jobs of every build and test run that play.sh, test.sh and
# scripts/web.sh start. The scripts run in a copy of their folders with cmake, ctest, the set-up
# and the programs they start replaced by stand-ins that note how they were called.
# Usage: build_jobs_test.sh SOURCE-DIR
set -u
source=${1:?usage: build_jobs_test.sh SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

mkdir -p "$work/tree/scripts" "$work/bin" "$work/tree/build/release" "$work/tree/build/fuzz/tests/fuzz"
cp "$source/play.sh" "$source/test.sh" "$work/tree/"
cp "$source/scripts/web.sh" "$source/scripts/fuzz.sh" "$work/tree/scripts/"
standIn() {  # path: a program that notes its name and arguments
  printf '#!/bin/sh\necho "$(basename "$0") $*" >>"%s/calls"\n' "$work" >"$1"
  chmod +x "$1"
}
for name in cmake ctest; do standIn "$work/bin/$name"; done
standIn "$work/tree/scripts/setup.sh"
standIn "$work/tree/build/release/parvenna"
standIn "$work/tree/build/fuzz/tests/fuzz/settings_fuzz"

# script and its arguments
while read -r script args; do
  rm -f "$work/calls"
  (cd "$work/tree" && PATH="$work/bin:$PATH" PARVENNA_JOBS=7 bash "$script" $args >/dev/null 2>&1)
  runs=$(grep -E '^(cmake .*--build|ctest)' "$work/calls")
  if [ -z "$runs" ] || grep -v -- '-j7' <<<"$runs" >/dev/null; then
    echo "FAIL: $script with PARVENNA_JOBS=7 ran:"
    sed 's/^/  /' <<<"${runs:-(no build)}"
    failed=1
  else
    echo "ok: $script: $(wc -l <<<"$runs") runs, each with -j7"
  fi
done <<'CASES'
play.sh
test.sh
scripts/web.sh --build-only
CASES
exit $failed
