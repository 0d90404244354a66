#!/bin/bash
# Without a display the game keeps its one line and exit code 1, and the line says which
# displays were tried and what to do. HOME is an empty folder, so that no settings file of the
# machine's user is read.
# Usage: no_display_test.sh PATH-OF-PARVENNA
set -u
game=${1:?usage: no_display_test.sh PATH-OF-PARVENNA}
. "$(dirname "$0")/../support/x_session.sh"
needGame
advice=': start the game in a desktop session, or set DISPLAY to a running X server)'

# Expected end of the line | the environment
while IFS='|' read -r said environment; do
  mkdir -p "$work/bare"
  (cd "$work/bare" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR \
    -u SDL_VIDEODRIVER HOME="$work/bare" SDL_AUDIODRIVER=dummy $environment \
    timeout 20 "$game" >"$work/out" 2>"$work/err")
  code=$?
  line=$(head -n1 "$work/out")
  [ "$code" -eq 1 ] || fail "with '$environment' the exit code is $code, expected 1"
  [[ $line == "Graphics error: Graphics hardware not detected ("*"; $said$advice" ]] ||
    fail "with '$environment' the line is '$line'"
  [ ! -s "$work/err" ] || fail "with '$environment' the game wrote to stderr"
  echo "ok: ${environment:-no display set}: $line"
done <<'CASES'
DISPLAY and WAYLAND_DISPLAY are not set|
tried DISPLAY=:none|DISPLAY=:none
tried DISPLAY=:none and WAYLAND_DISPLAY=nowhere-0|DISPLAY=:none WAYLAND_DISPLAY=nowhere-0 XDG_RUNTIME_DIR=/nonexistent
CASES
