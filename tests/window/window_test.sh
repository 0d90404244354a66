#!/bin/bash
# The game in a real X window (Xvfb): the picture fills the window at 4:3 in the table colour,
# with black bars when the window has another shape, the title names the deal, and a click on
# EXIT ends it with code 0.
# Usage: window_test.sh PATH-OF-PARVENNA. Exit 77 (skipped) where the X tools are missing.
set -u

game=${1:?usage: window_test.sh PATH-OF-PARVENNA}
# Palette value 16, dark green: no other colour of the board has it, so it marks the frame.
tableColour=16
tableRGB='#005500'

. "$(dirname "$0")/../support/x_session.sh"

for tool in Xvfb xdotool import convert timeout; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (apt-get install xvfb xdotool imagemagick)"
done
[ -x "$game" ] || fail "no game binary at $game"
game=$(realpath "$game")

# SDL's display and bus libraries keep memory to the end; a sanitizer build's leak report would
# be theirs. The game's own code is leak-checked through parvenna-script by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

startGame() {
  mkdir "$work/run"
  printf '%s 2 1\r\n' "$tableColour" >"$work/run/PARVENNA.SAV"
  (cd "$work/run" && SDL_AUDIODRIVER=dummy exec "$game" >"$work/out" 2>"$work/err") &
  gamePid=$!
  within 200 findWindow || fail "no window of the game appeared"
}

# WIDTH and HEIGHT of the window.
windowSize() {
  eval "$(timeout 10 xdotool getwindowgeometry --shell "$window")"
}

# The window's picture as shot.png; frame = the box of table-coloured pixels as x y w h.
measure() {
  windowSize
  timeout 10 import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -fuzz 3% -fill black +opaque "$tableRGB" -fill white -opaque "$tableRGB" \
    -colorspace Gray "$work/mask.png" || return 1
  read -r fw fh fx fy < <(convert "$work/mask.png" -bordercolor black -border 1 \
    -format "%@" info: 2>/dev/null | tr 'x+' '  ')
  fx=$((fx - 1))
  fy=$((fy - 1))
}

# The frame is 4:3, centred, touches two opposite sides, and the table colour fills most of it.
frameRight() {
  measure || return 1
  [ "${fw:-0}" -gt 10 ] && [ "${fh:-0}" -gt 10 ] || return 1
  local aspect=$((3 * fw - 4 * fh)) left=$((WIDTH - fw - 2 * fx)) top=$((HEIGHT - fh - 2 * fy))
  [ "${aspect#-}" -le 8 ] && [ "${left#-}" -le 2 ] && [ "${top#-}" -le 2 ] || return 1
  [ "$fw" -ge $((WIDTH - 2)) ] || [ "$fh" -ge $((HEIGHT - 2)) ] || return 1
  local table
  table=$(convert "$work/mask.png" -crop "${fw}x${fh}+${fx}+${fy}" -format '%[fx:mean>0.5]' info:)
  [ "$table" = 1 ]
}

# Everything outside the frame is black.
barsBlack() {
  local bright
  bright=$(convert "$work/shot.png" -fill black \
    -draw "rectangle $fx,$fy $((fx + fw - 1)),$((fy + fh - 1))" \
    -colorspace Gray -format '%[fx:maxima>0.02]' info:)
  [ "$bright" = 0 ]
}

checkShape() {
  local shape=$1
  within 30 frameRight ||
    fail "$shape window ${WIDTH:-?}x${HEIGHT:-?}: table-coloured frame ${fw:-?}x${fh:-?}+${fx:-?}+${fy:-?} is not a filled, centred 4:3 picture"
  barsBlack || fail "$shape window ${WIDTH}x${HEIGHT}: something other than black outside the frame"
  echo "ok: $shape window ${WIDTH}x${HEIGHT} shows the picture as ${fw}x${fh}+${fx}+${fy}"
}

sizeIs() { windowSize && [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; }

resize() {
  timeout 10 xdotool windowsize "$window" "$1" "$2"
  within 50 sizeIs "$1" "$2" || fail "the window did not take the size $1x$2"
}

# A left click at picture position ($1, $2), through the last measured frame.
clickPicture() {
  local x=$((fx + (2 * $1 + 1) * fw / 1280)) y=$((fy + (2 * $2 + 1) * fh / 700))
  timeout 10 xdotool mousemove --window "$window" "$x" "$y" click 1
}

titled() {
  name=$(timeout 10 xdotool getwindowname "$window")
  [[ $name =~ ^Parvenna\ —\ deal\ [0-9]+$ ]]
}

# Without a display the game says so in one line and ends with code 1. HOME is an empty folder,
# so that no settings file of the machine's user is read.
noDisplay() {
  mkdir "$work/bare"
  local code line
  (cd "$work/bare" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME HOME="$work/bare" \
    SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    timeout 20 "$game" >"$work/out" 2>"$work/err")
  code=$?
  line=$(head -n1 "$work/out")
  [ "$code" -eq 1 ] || fail "without a display the exit code is $code, expected 1"
  [[ $line == "Graphics error: "?* ]] || fail "without a display the line is '$line'"
  echo "ok: without a display: $line"
}

noDisplay
startX
startGame
within 100 titled || fail "the title is '${name:-}', not the deal"
echo "ok: the title reads '$name'"
windowSize
[ $((3 * WIDTH)) -eq $((4 * HEIGHT)) ] || fail "default window ${WIDTH}x${HEIGHT} is not 4:3"
checkShape default
resize 1000 500
checkShape wide
resize 600 700
checkShape tall

clickPicture 620 344
within 100 gameEnded || fail "the game did not end after a click on EXIT"
wait "$gamePid"
code=$?
gamePid=
[ "$code" -eq 0 ] || fail "exit code $code after EXIT, expected 0"
if timeout 10 xdotool search --class "$gameClass" >/dev/null; then
  fail "the window is still there after EXIT"
fi
echo "ok: EXIT closed the window with exit code 0"
