#!/usr/bin/env bash
# The window while its title thinks on and at rest after: in an X server of its own (Xvfb), the
# game dealt DEAL under every third card; the resident memory at the deal's start, the peak
# while the worker searches, the time until the title gives its answer and the worker's
# scheduling class, then the memory and the processor time over 10 s at rest. Prints the figures.
# Usage: bench/title_rest.sh [DEAL] [PATH-OF-PARVENNA]   (deal 161, build/release/parvenna)
set -euo pipefail
cd "$(dirname "$0")/.."
deal=${1:-161}
game=${2:-build/release/parvenna}
. tests/support/x_session.sh
needCommands Xvfb xdotool
needGame
startX
cd "$work"
printf '0 2 0\r\n' > PARVENNA.SAV
SDL_AUDIODRIVER=dummy "$game" --deal "$deal" >out 2>err &
gamePid=$!
kilobytes() { awk -v key="$1:" '$1 == key {print $2}' /proc/"$gamePid"/status; }
cpuNs() { cat /proc/"$gamePid"/task/*/schedstat | awk '{ns += $1} END {printf "%.0f", ns}'; }
title() { xdotool search --pid "$gamePid" --name "deal" getwindowname 2>/dev/null | head -1; }
titled() { case "$(title)" in *" — deal $deal — "*) return 0 ;; esac; return 1; }
within 50 eval 'test -n "$(title)"' || fail "no window"
start=$(kilobytes VmRSS)
begin=$(date +%s%N)
within 6000 titled || fail "no verdict within 10 minutes"
seconds=$(( ($(date +%s%N) - begin) / 1000000 ))
echo "title: $(title), $((seconds / 1000)).$((seconds % 1000 / 100)) s after the window"
echo "RSS at the deal's start $((start / 1024)) MB, peak $(( $(kilobytes VmHWM) / 1024 )) MB"
ps -L -o cls=,ni= -p "$gamePid" | tail -1 | awk '{print "the worker thread: class " $1 ", nice " $2}'
sleep 2
c0=$(cpuNs) t0=$(date +%s%N)
sleep 10
c1=$(cpuNs) t1=$(date +%s%N)
rest=$(kilobytes VmRSS)
echo "at rest: RSS $((rest / 1024)) MB ($(( (rest - start) / 1024 )) MB over the deal's start)," \
  "$(awk -v d=$((c1 - c0)) -v s=$((t1 - t0)) 'BEGIN {printf "%.3f", d / s * 100}') % of a core over 10 s"
