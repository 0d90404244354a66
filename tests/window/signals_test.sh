#!/bin/bash
# How the window game ends: SIGINT, SIGTERM and SIGHUP close it as EXIT does and end it with
# 128 + the signal's number; with standard output a closed pipe the exit codes stay the same.
# Usage: signals_test.sh PATH-OF-PARVENNA. Exit 77 (skipped) where the X tools are missing.
set -u
game=${1:?usage: signals_test.sh PATH-OF-PARVENNA}
. "$(dirname "$0")/xvfb.sh"
needTools

# Runs the game with no display and standard output a pipe nobody reads; prints its end.
closedOutput() {
  mkdir -p "$work/bare"
  printf '%s\r\n' "$1" >"$work/bare/PARVENNA.SAV"
  (cd "$work/bare" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    timeout 20 python3 -c '
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
code = subprocess.call([sys.argv[1]], stdout=w, stderr=subprocess.DEVNULL)
print("signal %d" % -code if code < 0 else "exit %d" % code)
' "$game")
}

# Expected end | settings file: no display is a start-up failure, a word a bad number.
while IFS='|' read -r expected settings; do
  got=$(closedOutput "$settings")
  [ "$got" = "$expected" ] || fail "closed output, settings '$settings': $got, expected $expected"
  echo "ok: closed output, settings '$settings': $got"
done <<'CASES'
exit 1|16 2 1
exit 106|x 2 1
CASES

startX
while read -r name number; do
  startGame "16 2 1"
  kill -s "$name" "$(cat "$work/pid")"
  got=$(gameStatus)
  [ "$got" = "exit $((128 + number))" ] || fail "after SIG$name: $got, expected exit $((128 + number))"
  timeout 10 xdotool search --class "$gameClass" >/dev/null && fail "the window is still there after SIG$name"
  echo "ok: SIG$name closed the window, $got"
done <<'CASES'
INT 2
TERM 15
HUP 1
CASES
