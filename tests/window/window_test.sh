#!/bin/bash
# The game in a real X window (Xvfb): the picture fills the window at 4:3 in the table colour,
# with black bars when the window has another shape, and the title names the deal and whether it
# can be won; after drags and drops the window holds exactly what a full present shows; full
# screen works under a window manager and is undone without one; the hand follows the mouse during
# a beep; a window closed by another client and a click on EXIT both end the game with code 0;
# nothing is written to the console.
# Usage: window_test.sh PATH-OF-PARVENNA [sanitized]. Exit 77 (skipped) where the X tools are
# missing.
set -u

game=${1:?usage: window_test.sh PATH-OF-PARVENNA [sanitized]}
sanitized=${2:-}
# Palette value 16, dark green: no other colour of the board has it, so it marks the frame.
tableColour=16
tableRGB='#005500'

. "$(dirname "$0")/../support/x_session.sh"

needCommands Xvfb xdotool import convert compare openbox timeout
needGame

# startGame BEEP-OFF-FLAG [ENV=VALUE...]: deal 5 in a fresh folder, the beep off when the flag is 1.
# Deal 5 shows 9 of hearts, 3 of spades, 9 of clubs, 10 of hearts, jack of spades, 6 and 8 of
# hearts on the columns.
startGame() {
  local beepOff=$1
  shift
  rm -rf "$work/run"
  mkdir "$work/run"
  printf '%s 2 %s\r\n' "$tableColour" "$beepOff" >"$work/run/PARVENNA.SAV"
  (cd "$work/run" && exec env "$@" "$game" --deal 5 >"$work/out" 2>"$work/err") &
  gamePid=$!
  within 200 findWindow || fail "no window of the game appeared"
}

# The game has ended with code 0 and left nothing on the console but SDL's own notice of its
# disk audio driver, which only tests use.
endedQuietly() {
  local what=$1 code
  within 100 gameEnded || fail "the game did not end after $what"
  wait "$gamePid"
  code=$?
  gamePid=
  [ "$code" -eq 0 ] || fail "exit code $code after $what, expected 0"
  ! grep -v -e 'SDL disk i/o audio driver' -e 'Writing to file' "$work/err" ||
    fail "the game wrote to stderr before ending by $what"
  echo "ok: $what ended the game with exit code 0, nothing on the console"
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

# The window point ($wx, $wy) at the centre of picture position ($1, $2), through the last
# measured frame.
toWindow() {
  local px=$(($1 < 0 ? 0 : $1 > 639 ? 639 : $1)) py=$(($2 < 0 ? 0 : $2 > 349 ? 349 : $2))
  wx=$((fx + (2 * px + 1) * fw / 1280))
  wy=$((fy + (2 * py + 1) * fh / 700))
}

# The pointer to picture position ($1, $2).
moveTo() {
  toWindow "$1" "$2"
  timeout 10 xdotool mousemove --window "$window" "$wx" "$wy"
}

# A left click at picture position ($1, $2).
clickPicture() {
  moveTo "$1" "$2"
  timeout 10 xdotool click 1
}

# drag X1 Y1 X2 Y2: press at one picture position, carry in steps through a circle around the
# middle, release at the other.
drag() {
  moveTo "$1" "$2"
  timeout 10 xdotool mousedown 1
  local step cx=$((($1 + $3) / 2)) cy=$((($2 + $4) / 2))
  local dx=(0 40 57 40 0 -40 -57 -40 0) dy=(-57 -40 0 40 57 40 0 -40 -57)
  for step in 0 1 2 3 4 5 6 7 8; do
    moveTo $((cx + dx[step])) $((cy + dy[step]))
    sleep 0.02
  done
  moveTo "$3" "$4"
  sleep 0.05
  timeout 10 xdotool mouseup 1
  sleep 0.1
}

# After drags and drops, with the pointer left at rest on the board, the window holds the same
# pixels as after an expose, which sends the whole picture afresh.
changedPlacesOnly() {
  drag 300 85 300 85      # the 6 of hearts around and back onto its column
  drag 355 97 135 40      # the 8 of hearts onto the 9 of clubs
  drag 25 25 80 40        # the 9 of hearts refused by the 3 of spades: it stays in hand
  moveTo 450 300          # carried off the columns, then home
  moveTo 25 25
  sleep 0.1
  moveTo 200 250
  sleep 0.3
  timeout 10 import -window "$window" "$work/changed.png" || fail "no picture of the window"
  timeout 10 xdotool windowunmap --sync "$window"
  timeout 10 xdotool windowmap --sync "$window"
  sleep 0.3
  timeout 10 import -window "$window" "$work/whole.png" || fail "no picture of the window"
  local differing
  differing=$(compare -metric AE "$work/changed.png" "$work/whole.png" null: 2>&1)
  [ "$differing" = 0 ] || fail "after drags $differing pixels differ from a full present"
  # Below the 9 of clubs, where the table showed before.
  toWindow 133 82
  [ "$(convert "$work/changed.png" -format "%[hex:p{$wx,$wy}]" info:)" != "${tableRGB#\#}" ] ||
    fail "the 8 of hearts is not on the 9 of clubs"
  echo "ok: after drags and drops the window equals a full present"
}

# The count of white pixels (the hand over the table) around picture position ($1, $2).
handPixels() {
  toWindow "$1" "$2"
  timeout 10 import -window "$window" -crop "64x64+$((wx - 16))+$((wy - 16))" "$work/hand.png" \
    2>/dev/null || return 1
  convert "$work/hand.png" -fill black +opaque white -fill white -opaque white -colorspace Gray \
    -format '%[fx:int(mean*w*h)]' info:
}

# A refused drop beeps for 200 ms; a move of the mouse meanwhile shows the hand at its new place
# at once, not after the beep. Looked at several times, since a busy machine can be slow to look.
handDuringBeep() {
  local attempt start now seen
  for attempt in 1 2 3; do
    drag 25 25 80 40
    timeout 10 xdotool mousemove --window "$window" "$((450 * fw / 640))" "$((140 * fh / 350))"
    start=$(date +%s%N)
    seen=0
    while :; do
      now=$(date +%s%N)
      [ $(((now - start) / 1000000)) -lt 150 ] || break
      [ "$(handPixels 450 140)" -gt 100 ] && seen=1 && break
    done
    [ "$seen" = 1 ] && break
    moveTo 25 25  # the cards go home before the next try
    sleep 0.5
  done
  [ "$seen" = 1 ] || fail "the hand did not follow the mouse during the beep"
  echo "ok: the hand follows the mouse during a beep"
}

# F11 under a window manager: the window fills the screen and the picture fills it at 4:3; again:
# the window is back. Without one: the window keeps its size and the picture fits it.
fullScreen() {
  local before_w=$WIDTH before_h=$HEIGHT
  timeout 10 xdotool key --window "$window" F11
  if [ "$1" = managed ]; then
    within 50 sizeIs 1600 1200 || fail "F11 under a window manager did not fill the screen"
    checkShape "full-screen"
    timeout 10 xdotool key --window "$window" F11
    within 50 sizeIs "$before_w" "$before_h" || fail "a second F11 did not bring the window back"
  else
    sleep 1.5  # a window manager would have answered by now
    sizeIs "$before_w" "$before_h" || fail "F11 without a window manager changed the window"
  fi
  checkShape "after F11 ($1)"
}

# The title once the solver has answered for the fresh deal.
titled() {
  name=$(timeout 10 xdotool getwindowname "$window")
  [[ $name =~ ^Parvenna\ —\ deal\ [0-9]+\ —\ (can\ still\ be\ won|cannot\ be\ won|can\'t\ tell)$ ]]
}

# Without a display the game says so in one line and ends with code 1. HOME is an empty folder,
# so that no settings file of the machine's user is read.
noDisplay() {
  mkdir "$work/bare"
  local code line
  (cd "$work/bare" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR \
    -u SDL_VIDEODRIVER HOME="$work/bare" SDL_AUDIODRIVER=dummy \
    timeout 20 "$game" >"$work/out" 2>"$work/err")
  code=$?
  line=$(head -n1 "$work/out")
  [ "$code" -eq 1 ] || fail "without a display the exit code is $code, expected 1"
  [[ $line == "Graphics error: "?* ]] || fail "without a display the line is '$line'"
  [ ! -s "$work/err" ] || fail "without a display the game wrote to stderr"
  echo "ok: without a display: $line"
}

noDisplay
startX
startGame 1 SDL_AUDIODRIVER=dummy PARVENNA_VERBOSE=1
within 100 titled || fail "the title is '${name:-}', not the deal and its standing"
echo "ok: the title reads '$name'"
windowSize
[ "${WIDTH}x${HEIGHT}" = 1280x960 ] ||
  fail "default window ${WIDTH}x${HEIGHT} on a 1600x1200 screen, expected 1280x960"
[ "$(cat "$work/err")" = "parvenna: drawing into the window's framebuffer" ] ||
  fail "PARVENNA_VERBOSE=1 did not name the window's framebuffer once"
: >"$work/err"
checkShape default
changedPlacesOnly
fullScreen bare
resize 1000 500
checkShape wide
resize 600 700
checkShape tall
openbox >"$work/openbox.log" 2>&1 &
managerPid=$!
sleep 1
fullScreen managed
clickPicture 620 344
endedQuietly "a click on EXIT"
if timeout 10 xdotool search --class "$gameClass" >/dev/null; then
  fail "the window is still there after EXIT"
fi
kill "$managerPid"
wait "$managerPid" 2>/dev/null

startGame 0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/beep.raw"
measure
# The check looks within the beep's 200 ms, which the sanitizers' slower game and its many
# neighbours in the suite can overrun; the plain build keeps it.
if [ -z "$sanitized" ]; then
  handDuringBeep
else
  echo "not checked in the sanitized build: the hand during the beep"
fi
timeout 10 xdotool windowclose "$window"
endedQuietly "closing the window from another client"

# Sound as the machine has it, or no ALSA lines where it has none.
startGame 0 -u SDL_AUDIODRIVER
measure
drag 25 25 80 40
sleep 0.3
timeout 10 xdotool windowclose "$window"
endedQuietly "closing the window after a beep"
