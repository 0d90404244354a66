#!/bin/bash
# parvenna-solve as a user runs it: clear one-line errors with exit code 2, a line per deal and a
# summary, and --script lines that parvenna-script plays to the win from the deal.
# Usage: solve_cli.sh PATH-OF-PARVENNA-SOLVE PATH-OF-PARVENNA-SCRIPT
set -u
solve=${1:?usage: solve_cli.sh SOLVE SCRIPT}
runner=${2:?usage: solve_cli.sh SOLVE SCRIPT}
solve=$(realpath "$solve")
runner=$(realpath "$runner")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for args in "--rule 3 1" "--rule" "--budget 0 1" "--budget x 1" "5..3" "1..x" "--frob 1" "" "1 2" \
  "--script 1..2" "99999999999"; do
  # shellcheck disable=SC2086
  "$solve" $args >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 2 ] || fail "'$args' exits $code, not 2"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "'$args' does not say one line: $(cat "$work/err")"
  grep -q '^parvenna-solve: ' "$work/err" || fail "'$args' message: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "'$args' writes to standard output"
done

"$solve" --help | grep -q '^usage: parvenna-solve' || fail "--help shows no usage"

"$solve" --rule 1 --budget 100000 28..31 >"$work/out" || fail "a range of deals fails"
[ "$(grep -c '^deal [0-9]* \(winnable\|lost\|unknown\) [0-9]* nodes [0-9.]* ms$' "$work/out")" = 4 ] ||
  fail "not a line per deal: $(cat "$work/out")"
for part in 'deals 4 under rule 1' 'winnable .* % (95 % interval' 'undecided' 'median' \
  '90th percentile' '99th percentile' 'peak memory'; do
  grep -q "$part" "$work/out" || fail "the summary lacks '$part'"
done

# A winnable deal under each rule, played by the game from its script.
for case in "0 1" "1 30" "2 1"; do
  set -- $case
  "$solve" --rule "$1" --script "$2" >"$work/win.script" || { fail "no script for deal $2 rule $1"; continue; }
  lines=$(wc -l <"$work/win.script")
  { head -n $((lines - 2)) "$work/win.script"; echo "state $work/end.json"; tail -n 2 "$work/win.script"; } \
    >"$work/run.script"
  (cd "$work" && "$runner" run.script) || fail "deal $2 rule $1: the script exits $?"
  grep -q '"gameWon":true' "$work/end.json" || fail "deal $2 rule $1: the game is not won"
  grep -q "\"dealRule\":$1," "$work/end.json" || fail "deal $2 rule $1: played under another rule"
done

# A lost deal has no script.
"$solve" --rule 1 --script 10 >"$work/out" 2>"$work/err"
[ $? = 1 ] || fail "a lost deal's script does not exit 1"
grep -q 'cannot be won' "$work/err" || fail "a lost deal's message: $(cat "$work/err")"
[ -s "$work/out" ] && fail "a lost deal writes a script"

[ "$failures" = 0 ] && echo "parvenna-solve: all checks passed"
[ "$failures" = 0 ]
