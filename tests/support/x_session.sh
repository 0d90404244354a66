# What the tests that run the game in an X server of their own share: a work folder removed at
# the end with the game and the server, skip and fail, the tools and the game looked for, waiting,
# and starting Xvfb. Sourced by the window tests, tests/package/package_test.sh and
# the bench/ scripts that run the window (window_bench.sh, title_rest.sh, title_busy.sh).

skip() {
  echo "skipped: $*"
  exit 77
}
fail() {
  echo "FAIL: $*"
  [ -s "$work/err" ] && sed 's/^/  game stderr: /' "$work/err"
  [ -s "$work/out" ] && sed 's/^/  game stdout: /' "$work/out"
  exit 1
}

# Skips the test when a command it names is missing.
needCommands() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh test installs it)"
  done
}

# The game binary named in $game, made absolute; the test fails without it.
needGame() {
  [ -x "$game" ] || fail "no game binary at $game"
  game=$(realpath "$game")
}

# SDL's display and bus libraries keep memory to the end; a sanitizer build's leak report would
# be theirs. The game's own code is leak-checked through parvenna-script and by the soak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
xvfbPid=
gamePid=
cleanup() {
  [ -n "$gamePid" ] && kill "$gamePid" 2>/dev/null
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 tenths of a second for the command that follows to succeed.
within() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# -noreset: without it the server resets whenever its last client leaves (a shot, an xdotool
# call, a game that ended), and a game that connects just then finds no display.
startX() {
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfbPid=$!
  within 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n1 "$work/display")"
}

gameEnded() { ! kill -0 "$gamePid" 2>/dev/null; }

# The game's window, by class: xdotool's search by name does not read a UTF-8 title.
gameClass='^parvenna$'
findWindow() {
  gameEnded && fail "the game ended before its window appeared"
  window=$(timeout 10 xdotool search --class "$gameClass" | head -n1)
  [ -n "$window" ]
}
