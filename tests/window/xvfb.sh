# Shared by the real-window checks of the hostile cases: sourced with the game's path in $game.
# Adds to the X session helpers the game run with its exit told apart from a death by signal,
# its window, clicks and drags at picture positions, and shots of the window.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"

# Palette value 16, dark green: no other colour of the board has it.
tableRGB='#005500'

# The tools every window check needs, those named, and the game.
needTools() {
  needCommands Xvfb xdotool import convert timeout python3 "$@"
  needGame
}

# Runs the game in $work/run, whose PARVENNA.SAV holds $1, with the further arguments; its exit
# is written to $work/status as "exit N" or "signal N", told apart as a shell cannot. Its pid is
# in $work/pid once the game runs.
launchGame() {
  local settings=$1
  shift
  rm -rf "$work/run" "$work/status" "$work/pid"
  mkdir "$work/run"
  printf '%s\r\n' "$settings" >"$work/run/PARVENNA.SAV"
  (cd "$work/run" && exec python3 -c '
import subprocess, sys
p = subprocess.Popen(sys.argv[2:], stdout=open(sys.argv[1] + "/out", "w"),
                     stderr=open(sys.argv[1] + "/err", "w"))
open(sys.argv[1] + "/pid", "w").write(str(p.pid))
code = p.wait()
open(sys.argv[1] + "/status", "w").write("signal %d" % -code if code < 0 else "exit %d" % code)
' "$work" "$game" "$@") &
  gamePid=$!
  within 100 test -s "$work/pid" || fail "the game did not start"
}

# launchGame, then waits for the window to show the table.
startGame() {
  launchGame "$@"
  within 200 findWindow || fail "no window of the game appeared"
  windowSize
  # Input sent before the first picture is shown may meet a window still being set up.
  within 200 boardShown || fail "the window never showed the table"
}

boardShown() { shot ready && tableAt 320 300 ready; }

gameEnded() { [ -s "$work/status" ]; }
gameStatus() {
  within 100 gameEnded || fail "the game did not end"
  wait "$gamePid"
  gamePid=
  cat "$work/status"
}

windowSize() {
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
}

# The window position of picture point ($1, $2): the default window shows the picture whole.
at() { echo "$(((2 * $1 + 1) * WIDTH / 1280)) $(((2 * $2 + 1) * HEIGHT / 700))"; }

# xdotool steps with picture positions: "move X Y", "down", "up", "click", "clicks N"; no delay
# between them.
pointer() {
  local steps=()
  while [ $# -gt 0 ]; do
    case $1 in
      move) steps+=(mousemove --window "$window" $(at "$2" "$3")); shift 3 ;;
      down) steps+=(mousedown 1); shift ;;
      up) steps+=(mouseup 1); shift ;;
      click) steps+=(click 1); shift ;;
      clicks) steps+=(click --repeat "$2" --delay 0 1); shift 2 ;;
    esac
  done
  timeout 10 xdotool "${steps[@]}"
}

# The window's picture as $work/$1.png.
shot() { timeout 10 import -window "$window" "$work/$1.png" 2>/dev/null; }

# Waits until two shots half a second apart agree, then keeps the last as $work/$1.png.
settledShot() {
  shot "$1" || return 1
  for ((n = 0; n < 20; ++n)); do
    sleep 0.5
    shot "$1.next" || return 1
    if sameShots "$1" "$1.next"; then
      mv "$work/$1.next.png" "$work/$1.png"
      return 0
    fi
    mv "$work/$1.next.png" "$work/$1.png"
  done
  return 1
}

sameShots() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }

# Whether the picture point ($1, $2) shows the table colour in shot $3.
tableAt() {
  local xy colour
  xy=$(at "$1" "$2")
  colour=$(convert "$work/$3.png" -format "%[hex:p{${xy% *},${xy#* }}]" info:)
  [ "#$colour" = "$tableRGB" ]
}
