#!/bin/bash
# A failed Save in the window: the one-line report goes to standard output and into a message
# box, and the game ends with the error number once the box is dismissed with a key; with no
# display the same kind of report ends the game at once. A box ends with the game, however the
# game ends.
# Usage: fatal_box_test.sh PATH-OF-PARVENNA. Exit 77 (skipped) where the X tools are missing.
set -u
game=${1:?usage: fatal_box_test.sh PATH-OF-PARVENNA}
. "$(dirname "$0")/xvfb.sh"
needTools xwininfo

report='Runtime error 5: cannot write PARVENNA.SAV (access denied)'

# The box is called Parvenna; the game's window names its deal. SDL names the box in UTF-8,
# which xdotool's search does not read; xwininfo does.
findBox() {
  box=$(xwininfo -root -children | awk '$2 == "\"Parvenna\":" { print $1; exit }')
  [ -n "$box" ]
}

mkdir "$work/bare"
printf 'x 2 0\r\n' >"$work/bare/PARVENNA.SAV"
start=$SECONDS
(cd "$work/bare" && env -u WAYLAND_DISPLAY DISPLAY=:none SDL_AUDIODRIVER=dummy \
  timeout 20 "$game" >"$work/out" 2>"$work/err")
code=$?
[ "$code" -eq 106 ] || fail "a bad settings file with no display: exit $code, expected 106"
[ $((SECONDS - start)) -le 5 ] || fail "with no display the report waited $((SECONDS - start)) s"
echo "ok: no display: $(head -n1 "$work/out"), exit $code at once"

startX
startGame "16 2 1"
chmod 444 "$work/run/PARVENNA.SAV"
pointer move 490 344 click
sleep 0.5
pointer move 480 344 click
within 100 findBox || fail "no message box after the failed Save"
gameEnded && fail "the game ended before the box was dismissed: $(cat "$work/status")"
[ "$(head -n1 "$work/out")" = "$report" ] || fail "the console line is '$(head -n1 "$work/out")'"
echo "ok: the box is up and the console line is there"
timeout 10 xdotool windowfocus --sync $((box)) key Return 2>/dev/null ||
  timeout 10 xdotool key --window $((box)) Return
got=$(gameStatus)
[ "$got" = "exit 5" ] || fail "after the box: $got, expected exit 5"
[ "$(cat "$work/run/PARVENNA.SAV")" = $'16 2 1\r' ] || fail "the read-only file changed"
echo "ok: Return dismissed the box and the game ended with $got, the file unchanged"

# A settings file that cannot be read: the box is up before any window of the game.
while read -r name number; do
  launchGame "x 2 0"
  within 100 findBox || fail "no message box for the unreadable settings file"
  kill -s "$name" "$(cat "$work/pid")"
  got=$(gameStatus)
  [ "$got" = "signal $number" ] || fail "after SIG$name: $got, expected signal $number"
  within 50 eval '! findBox' || fail "the box outlived the game after SIG$name"
  echo "ok: SIG$name ended the game and its box"
done <<'CASES'
INT 2
TERM 15
HUP 1
KILL 9
CASES
