#!/bin/bash
# parvenna-solve as a user runs it: clear one-line errors with exit code 2, a line per deal and a
# summary, a range cut in pieces summed up as one run, lost output, signals and a closed pipe, and
# --script lines that parvenna-script plays to the win from the deal.
# Usage: solve_cli.sh PATH-OF-PARVENNA-SOLVE PATH-OF-PARVENNA-SCRIPT [sanitized]
set -u
solve=${1:?usage: solve_cli.sh SOLVE SCRIPT}
runner=${2:?usage: solve_cli.sh SOLVE SCRIPT}
sanitized=${3:-}
solve=$(realpath "$solve")
runner=$(realpath "$runner")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The floors of two budgets, as the program says them, for the refusals just below them.
floorOf() { "$solve" --budget "$1" --memory 1 1 2>&1 | grep -o '[0-9]* MB' | cut -d' ' -f1; }
smallFloor=$(floorOf 100000)
defaultFloor=$(floorOf 2000000)
for args in "--rule 3 1" "--rule" "--budget 0 1" "--budget x 1" "5..3" "1..x" "--frob 1" "" "1 2" \
  "--script 1..2" "99999999999" "--jobs 0 1" "--jobs 1025 1" "--memory 0 1" "--memory x 1" "--summary" \
  "--summary $work/none.txt" "--summary --script 1" "--budget 100000 --memory $((smallFloor - 1)) 1" "--memory $((defaultFloor - 1)) --script 1" \
  "--budget 432345564227567617 1" "--deep --budget 432345564227567617 1" "--budget 18446744073709551615 --script 1" \
  "--deep --budget 100000000 --memory 1791 1" "--budget 100000000 --memory 1792 1"; do
  # shellcheck disable=SC2086
  "$solve" $args >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 2 ] || fail "'$args' exits $code, not 2"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "'$args' does not say one line: $(cat "$work/err")"
  grep -q '^parvenna-solve: ' "$work/err" || fail "'$args' message: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "'$args' writes to standard output"
done

"$solve" --help | grep -q '^usage: parvenna-solve' || fail "--help shows no usage"
[ "$("$solve" --version)" = "$("$runner" --version | sed 's/parvenna-script/parvenna-solve/')" ] ||
  fail "--version: $("$solve" --version)"

"$solve" --rule 1 --budget 100000 28..31 >"$work/out" || fail "a range of deals fails"
[ "$(grep -c '^deal [0-9]* \(winnable\|lost\|unknown\) [0-9]* nodes [0-9.]* ms$' "$work/out")" = 4 ] ||
  fail "not a line per deal: $(cat "$work/out")"
for part in 'deals 4 under rule 1' 'winnable .* % (95 % interval' 'undecided' 'median' \
  '90th percentile' '99th percentile' 'peak memory'; do
  grep -q "$part" "$work/out" || fail "the summary lacks '$part'"
done

# A range cut in two and summed up from the saved lines gives the summary of one run, but for
# the processor times and the peak memory of each process; from one run's lines, its own summary.
"$solve" --rule 0 --budget 50000 --jobs 2 1..40 >"$work/one.txt" || fail "the whole range fails"
"$solve" --rule 0 --budget 50000 --jobs 1 1..17 >"$work/a.txt" || fail "the first piece fails"
"$solve" --rule 0 --budget 50000 --jobs 3 18..40 >"$work/b.txt" || fail "the second piece fails"
[ "$(grep '^deal ' "$work/one.txt" | cut -d' ' -f1-5)" = "$(cat "$work/a.txt" "$work/b.txt" | grep '^deal ' | cut -d' ' -f1-5)" ] ||
  fail "the jobs change the lines, or their order"
"$solve" --summary "$work/one.txt" >"$work/sum-one.txt" || fail "--summary of one run fails"
"$solve" --summary "$work/b.txt" "$work/a.txt" >"$work/sum-two.txt" || fail "--summary of two pieces fails"
diff <(grep -v '^peak\|^processor' "$work/sum-two.txt") <(grep -v '^peak\|^processor' "$work/sum-one.txt") ||
  fail "the pieces sum up otherwise"
diff <(grep -v '^deal \|^run of ' "$work/one.txt") "$work/sum-one.txt" || fail "--summary differs from the run's own"
grep -qx 'run of parvenna-solve [0-9.]*: deals 1..40 under rule 0, budget 50000 positions, every [^0-9]*' "$work/one.txt" ||
  fail "the run's record: $(head -1 "$work/one.txt")"
cat "$work/a.txt" "$work/b.txt" >"$work/ab.txt"
"$solve" --summary "$work/ab.txt" >"$work/out" || fail "--summary of two runs in one file fails"
diff "$work/out" "$work/sum-two.txt" || fail "two runs in one file sum up otherwise"
grep -q '^deals 40 under rule 0, budget 50000 positions$' "$work/sum-two.txt" || fail "the summary of two pieces: $(cat "$work/sum-two.txt")"
"$solve" --rule 1 --budget 50000 41..43 >"$work/c.txt"
"$solve" --summary "$work/a.txt" "$work/c.txt" >"$work/out" 2>"$work/err"
[ $? = 2 ] && grep -q 'another rule' "$work/err" || fail "pieces under two rules: $(cat "$work/err")"
"$solve" --summary "$work/a.txt" "$work/a.txt" >"$work/out" 2>"$work/err"
[ $? = 2 ] && grep -q 'counted before' "$work/err" || fail "a piece given twice: $(cat "$work/err")"

# --summary takes only what runs write, and says where it found anything else. a.txt: the
# record on line 1, deals 1..17 on lines 2..18, the summary on lines 19..22.
summary_refuses() { # WHAT LINE SED-SCRIPT [RUN-FILE]
  sed "$3" "${4:-$work/a.txt}" >"$work/bad.txt"
  "$solve" --summary "$work/bad.txt" >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 2 ] || fail "--summary of $1 exits $code, not 2"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "--summary of $1 says: $(cat "$work/err")"
  grep -q "^parvenna-solve: $work/bad.txt: line $2: " "$work/err" || fail "--summary of $1 says: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "--summary of $1 writes a summary"
}
summary_refuses "rule 7" 1 '1s/under rule 0/under rule 7/'
summary_refuses "budget 0" 1 '1s/budget 50000/budget 0/'
summary_refuses "no record (an older run)" 1 '1d'
summary_refuses "a blank line" 2 '2s/.*//'
summary_refuses "deal -1" 2 '2s/^deal 1 /deal -1 /'
summary_refuses "a deal past 2^32" 2 '2s/^deal 1 /deal 4294967296 /'
summary_refuses "a deal out of order" 3 '3s/^deal 2 /deal 3 /'
summary_refuses "a deal past the run's range" 18 '1s/1\.\.17/1..16/'
summary_refuses "a nan time" 4 '4s/[0-9.]* ms$/nan ms/'
summary_refuses "an infinite time" 4 '4s/[0-9.]* ms$/inf ms/'
summary_refuses "a negative time" 4 '4s/[0-9.]* ms$/-1.000 ms/'
summary_refuses "a time in another form" 4 '4s/[0-9.]* ms$/1e3 ms/'
summary_refuses "more positions than the budget" 5 '5s/ [0-9]* nodes/ 50001 nodes/'
summary_refuses "a summary 10 deal lines short" 9 '9,18d'
summary_refuses "another winnable share" 20 '20s/^winnable [0-9.]*/winnable 1.00/'
summary_refuses "a line after the summary" 23 '$a\
deal 18 lost 5 nodes 0.100 ms'
summary_refuses "a NUL byte" 3 '3s/ nodes/\x00nodes/'
summary_refuses "a peak of 400 digits" 22 "22s/^peak memory .*/peak memory $(printf '9%.0s' {1..400}).0 MB/"
summary_refuses "a peak past a terabyte of megabytes" 22 '22s/^peak memory .*/peak memory 1000000000000.0 MB/'
"$solve" --summary "$work/a.txt" "$work/a.txt" >"$work/out" 2>"$work/err"
grep -q "a.txt: line 1: deal 1 counted before" "$work/err" || fail "a piece given twice: $(cat "$work/err")"

: >"$work/empty.txt"
"$solve" --summary "$work/empty.txt" "$work/a.txt" >"$work/out" 2>"$work/err" && grep -q 'empty.txt: empty, no run' "$work/err" ||
  fail "a run stopped before its record: $(cat "$work/err")"
"$solve" --summary "$work/empty.txt" >"$work/out" 2>"$work/err"
[ $? = 2 ] && grep -q 'empty.txt: no run' "$work/err" || fail "no run at all: $(cat "$work/err")"

# A deep run decides what its first budget leaves unknown, records its limit and table, and its
# pieces sum up as one run; a deal may count every round's positions, no more. Rule 0, budget 1000:
# deal 14 is lost after four rounds, 13 and 15 are won in the second and third.
"$solve" --rule 0 --budget 1000 13..16 | grep -q '^deal 14 unknown ' || fail "deal 14 is decided without --deep"
"$solve" --rule 0 --budget 1000 --deep --memory 64 13..16 >"$work/deep.txt" || fail "a deep run fails"
grep -qx 'run of parvenna-solve [0-9.]*: deals 13..16 under rule 0, budget 1000 positions, deep to 200000000 positions in a table of 64 MB a job, every [^0-9]*' "$work/deep.txt" ||
  fail "a deep run's record: $(head -1 "$work/deep.txt")"
grep -q '^deal 14 lost [0-9]* nodes' "$work/deep.txt" || fail "deep rounds: $(cat "$work/deep.txt")"
grep -q '^deals 4 under rule 0, budget 1000 positions, deep to 200000000 positions$' "$work/deep.txt" &&
  grep -q 'undecided 0.00 %' "$work/deep.txt" || fail "a deep run's summary: $(cat "$work/deep.txt")"
"$solve" --summary "$work/deep.txt" >"$work/out" || fail "--summary of a deep run fails"
diff <(grep -v '^deal \|^run of ' "$work/deep.txt") "$work/out" || fail "--summary differs from the deep run's own"
"$solve" --rule 0 --budget 1000 --deep --memory 64 15..16 >"$work/deep-b.txt"
"$solve" --rule 0 --budget 1000 --deep --memory 64 13..14 >"$work/deep-a.txt"
"$solve" --summary "$work/deep-b.txt" "$work/deep-a.txt" >"$work/out" || fail "--summary of deep pieces fails"
diff <(grep -v '^peak\|^processor' "$work/out") <(grep -v '^peak\|^processor\|^deal \|^run of ' "$work/deep.txt") ||
  fail "deep pieces sum up otherwise"
"$solve" --rule 0 --budget 1000 --deep --memory 65 15..16 >"$work/deep-65.txt"
"$solve" --rule 0 --budget 1000 15..16 >"$work/plain-b.txt"
sed '1s/deep to 200000000/deep to 20000000/' "$work/deep-b.txt" >"$work/deep-limit.txt"
for case in "plain-b a plain search, where the run at" "deep-65 searched under another table than the run at" \
  "deep-limit searched under another deep limit than the run at"; do
  set -- $case
  "$solve" --summary "$work/deep-a.txt" "$work/$1.txt" >"$work/out" 2>"$work/err"
  [ $? = 2 ] && grep -q "$1.txt: line 1: ${*:2} $work/deep-a.txt: line 1" "$work/err" ||
    fail "a deep piece and $1: $(cat "$work/err")"
done
"$solve" --summary "$work/a.txt" "$work/deep-b.txt" 2>&1 >/dev/null | grep -q 'a deep search, where the run at' ||
  fail "a plain piece and a deep one are merged"
sed '3s/ [0-9]* nodes/ 311111000 nodes/' "$work/deep-a.txt" >"$work/deep-most.txt"
"$solve" --summary "$work/deep-most.txt" >/dev/null || fail "a deal with every deep round's positions is refused"
summary_refuses "more positions than every deep round's" 3 '3s/ [0-9]* nodes/ 311111001 nodes/' "$work/deep-a.txt"
summary_refuses "a deep limit of 0" 1 '1s/deep to 200000000/deep to 0/' "$work/deep-a.txt"
summary_refuses "a deep table of 0 MB" 1 '1s/table of 64 MB/table of 0 MB/' "$work/deep-a.txt"
"$solve" --rule 0 --budget 1000 --deep --memory 100 --jobs 2 13 2>&1 >/dev/null |
  grep -qx 'parvenna-solve: 1 job, not 2: each holds 100 MB for a deep search' || fail "a deep run's jobs unsaid"
# A deep job's table is at most 1792 MB, and that is all its memory need hold.
"$solve" --rule 0 --budget 100000000 --deep --memory 1792 13 | grep -q '^deal 13 winnable ' ||
  fail "a deep search at the memory its table holds is refused"
"$solve" --help | grep -q -- '--deep --memory [0-9]* --jobs 4' || fail "--help does not say how a deep run gets more jobs"

# A line longer than any run writes is refused before it is read whole.
endless() { head -n 1 "$work/a.txt"; tr '\0' 7 </dev/zero; }
for case in "/dev/zero 1" "<(endless) 2"; do
  set -- $case
  eval "timeout 10 \"\$solve\" --summary $1" >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 2 ] && grep -q "^parvenna-solve: [^ ]*: line $2: longer than any line a run writes" "$work/err" ||
    fail "--summary $1 exits $code: $(cat "$work/err")"
done

# What runs leave is taken: CR LF line ends, and the lines of a run that was stopped, with a note of
# how far it came; the stopped run and one of the rest sum up as the whole.
sed 's/$/\r/' "$work/a.txt" >"$work/crlf.txt"
"$solve" --summary "$work/crlf.txt" >"$work/out" 2>"$work/err" || fail "--summary of CR LF lines: $(cat "$work/err")"
diff <(grep -v '^peak' "$work/out") <(grep -v '^peak\|^deal \|^run of ' "$work/a.txt") || fail "CR LF lines sum up otherwise"
head -n 11 "$work/a.txt" >"$work/stopped.txt"
printf 'deal 11 win' >>"$work/stopped.txt"
"$solve" --summary "$work/stopped.txt" >"$work/out" 2>"$work/err" || fail "--summary of a stopped run: $(cat "$work/err")"
grep -q '^deals 10 under rule 0, budget 50000 positions$' "$work/out" || fail "a stopped run's summary: $(cat "$work/out")"
grep -q "stopped.txt: line 1: the run of deals 1..17 stopped with deals 1..10 (10 deals); the rest is 11..17" "$work/err" ||
  fail "a stopped run's note: $(cat "$work/err")"
grep -q "stopped.txt: line 12: cut short, left out" "$work/err" || fail "a cut line's note: $(cat "$work/err")"
"$solve" --rule 0 --budget 50000 11..17 >"$work/rest.txt"
"$solve" --summary "$work/stopped.txt" "$work/rest.txt" >"$work/out" 2>/dev/null
diff <(grep -v '^peak\|^processor' "$work/out") <(grep -v '^peak\|^processor\|^deal \|^run of ' "$work/a.txt") ||
  fail "a stopped run and the rest sum up otherwise"
(timeout -s KILL 1 "$solve" --rule 2 --budget 50000 --jobs 2 1..100000 >"$work/killed.txt"; exit 0) 2>/dev/null
"$solve" --summary "$work/killed.txt" >"$work/out" 2>"$work/err" || fail "--summary of a killed run: $(cat "$work/err")"
grep -q "^deals $(grep -c '^deal .* ms$' "$work/killed.txt") under rule 2" "$work/out" || fail "a killed run's summary: $(cat "$work/out")"
[ "$(tail -n 1 "$work/out")" = "peak memory unknown: no run read got to its summary" ] ||
  fail "killed runs' peak: $(tail -n 1 "$work/out")"

# The same answers on any machine: the jobs, the memory at its floor and an address-space limit
# change how fast, never what a search finds.
floor=$("$solve" --budget 100000 --memory 1 1 2>&1 | grep -o '[0-9]* MB' | cut -d' ' -f1)
"$solve" --budget 100000 --jobs 1 1..400 | grep '^deal ' | cut -d' ' -f1-4 >"$work/alone.txt"
"$solve" --budget 100000 --jobs 64 --memory "$floor" 1..400 2>"$work/err" | grep '^deal ' | cut -d' ' -f1-4 >"$work/many.txt"
diff -q "$work/alone.txt" "$work/many.txt" >/dev/null || fail "--jobs 64 --memory $floor changes answers"
[ "$(grep -c '^deal ' "$work/alone.txt")" = 400 ] || fail "not 400 deals alone"
grep -q "^parvenna-solve: 1 job, not 64: each holds $floor MB" "$work/err" || fail "fewer jobs unsaid: $(cat "$work/err")"

# Output that cannot be written is an error that says why.
for args in "1..3" "--script 1" "--summary $work/one.txt"; do
  # shellcheck disable=SC2086
  "$solve" $args >/dev/full 2>"$work/err"
  code=$?
  [ "$code" = 4 ] || fail "'$args' to a full disk exits $code, not 4"
  [ "$(cat "$work/err")" = "parvenna-solve: cannot write the output: No space left on device" ] ||
    fail "'$args' to a full disk says: $(cat "$work/err")"
done

# A stop signal writes the summary of the deals written so far; a closed pipe ends the run at once
# and quietly.
for case in "INT 130" "TERM 143"; do
  set -- $case
  timeout --preserve-status -s "$1" 2 "$solve" --jobs 2 1..100000 >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = "$2" ] || fail "SIG$1 exits $code, not $2"
  deals=$(grep -c '^deal ' "$work/out")
  [ "$deals" -gt 0 ] || fail "SIG$1: no deal written within 2 s"
  grep -q "^deals $deals under rule 2" "$work/out" || fail "SIG$1: no summary of the $deals deals written"
  [ -s "$work/err" ] && fail "SIG$1 writes to stderr: $(cat "$work/err")"
done
start=$(date +%s)
lines=$("$solve" 0..4294967295 2>"$work/err" | head -3 | wc -l)
[ "$lines" = 3 ] || fail "a closed pipe after three lines: $lines lines"
[ $(($(date +%s) - start)) -le 10 ] || fail "a closed pipe is noticed after $(($(date +%s) - start)) s"
[ -s "$work/err" ] && fail "a closed pipe is not quiet: $(cat "$work/err")"

# Memory the system refuses stops the table's growth, not the search. AddressSanitizer reserves
# more address space than any such limit allows, so the sanitized build cannot be asked.
if [ -n "$sanitized" ]; then
  echo "skipped under the sanitizers: the run under a memory limit"
else
  (ulimit -v 400000 && "$solve" --jobs 1 --memory 100000 --budget 300000 --rule 2 44) >"$work/out" 2>"$work/err" ||
    fail "under a memory limit: exit $?, $(cat "$work/err")"
  grep -q '^deal 44 ' "$work/out" || fail "under a memory limit no line: $(cat "$work/out")"
  (ulimit -v 120000 && "$solve" --budget 100000 --jobs 8 1..400) 2>"$work/err" | grep '^deal ' | cut -d' ' -f1-4 >"$work/limited.txt"
  diff -q "$work/alone.txt" "$work/limited.txt" >/dev/null || fail "an address-space limit changes answers: $(cat "$work/err")"
  # A long cheap range holds nothing for the deals it is done with.
  (ulimit -v 60000 && "$solve" --budget 1 --jobs 6 0..999999) >"$work/out" 2>"$work/err" ||
    fail "a million deals under 60 MB: exit $?, $(cat "$work/err")"
  grep -q '^deals 1000000 under rule 2, budget 1 positions$' "$work/out" || fail "a million deals: $(tail -4 "$work/out")"
  (ulimit -v 60000 && "$solve" 44) >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" = 3 ] && grep -q '^parvenna-solve: the address-space limit leaves [0-9]* MB, and one job needs' "$work/err" ||
    fail "a limit below the floor: exit $code, $(cat "$work/err")"
fi

# A winnable deal under each rule, played by the game from its script; one a deep search wins.
for case in "0 1" "1 30" "2 1" "0 15 --budget 1000 --deep"; do
  set -- $case
  "$solve" --rule "$1" "${@:3}" --script "$2" >"$work/win.script" || { fail "no script for deal $2 rule $1"; continue; }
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
