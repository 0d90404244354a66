#!/usr/bin/env bash
# How soon the title answers on a machine with every core busy: in an X server of its own
# (Xvfb), with a busy loop on every core, the game dealt each DEAL under every third card and
# REPLAY pressed three times; prints the time from each press to the title that gives the answer
# (read with xprop -spy).
# Usage: bench/title_busy.sh [PATH-OF-PARVENNA] DEAL...   (build/release/parvenna)
set -uo pipefail
cd "$(dirname "$0")/.." || exit
game=build/release/parvenna
if [ -x "${1:-}" ]; then game=$1; shift; fi
. tests/support/x_session.sh
needCommands Xvfb xdotool xprop
needGame
hogs=()
spyPid=
stopAll() {
  [ -n "$spyPid" ] && kill "$spyPid" 2>/dev/null
  for p in "${hogs[@]}"; do kill "$p" 2>/dev/null; done
  cleanup
}
trap stopAll EXIT
startX
cd "$work" || exit
printf '0 2 0\r\n' > PARVENNA.SAV
for _ in $(seq "$(nproc)"); do sh -c 'while :; do :; done' & hogs+=($!); done
# Picture position ($1, $2) in the window, which the picture fills at its default size.
windowPoint() { echo "$(((2 * $1 + 1) * WIDTH / 1280)) $(((2 * $2 + 1) * HEIGHT / 700))"; }
answeredAfter() { awk -v t="$1" '$1 > t && /deal [0-9]+ — /' spy.log | grep -q .; }
for deal in "$@"; do
  SDL_AUDIODRIVER=dummy "$game" --deal "$deal" >out 2>err &
  gamePid=$!
  within 200 findWindow || fail "no window"
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
  xprop -spy -id "$window" _NET_WM_NAME | while IFS= read -r l; do echo "$EPOCHREALTIME $l"; done >spy.log &
  spyPid=$!
  within 300 answeredAfter 0 || fail "deal $deal: no answer within 30 s"
  for _ in 1 2 3; do
    sleep 0.5
    pressed=$EPOCHREALTIME
    xdotool mousemove --window "$window" $(windowPoint 190 344) click 1
    within 600 answeredAfter "$pressed" || { echo "deal $deal: no answer within 60 s"; continue; }
    awk -v t="$pressed" -v d="$deal" '$1 > t && /deal [0-9]+ — / {
      ms = ($1 - t) * 1000; sub(/.*— /, ""); sub(/"$/, "")
      printf "deal %s: %s, %.0f ms after REPLAY\n", d, $0, ms; exit}' spy.log
  done
  kill "$spyPid" "$gamePid" 2>/dev/null
  wait "$gamePid" 2>/dev/null
  spyPid='' gamePid=''
done
