#!/bin/bash
# Keys alone in the real window: the arrows carry the hand, Space drags a run from one column to
# another and Enter sends a card home. The picture is the one the same mouse moves make in the
# window, and the one parvenna-script draws for the same keys; then the mouse moves the hand on
# from where the keys left it, without a jump, and a held arrow repeats.
# Usage: keys_test.sh PATH-OF-PARVENNA PATH-OF-PARVENNA-SCRIPT. Exit 77 where X tools are missing.
set -u
game=${1:?usage: keys_test.sh PATH-OF-PARVENNA PATH-OF-PARVENNA-SCRIPT}
runner=$(realpath "${2:?usage: keys_test.sh PATH-OF-PARVENNA PATH-OF-PARVENNA-SCRIPT}")
. "$(dirname "$0")/xvfb.sh"
needTools compare xset

# Deal 6: the 8 of diamonds alone on column 1 goes on the 9 of spades on column 3, and the ace
# of hearts lies on column 6, where the hand starts.
deal=6
start=(300 200)
keys=(Left Left Left Left Left keydown:space Right Right keyup:space Right Right Right Return)

# The xdotool steps of the key names above: "keydown:K" and "keyup:K" hold and let go.
pressKeys() {
  local step
  for step in "$@"; do
    case $step in
      keydown:*) timeout 10 xdotool keydown "${step#*:}" ;;
      keyup:*) timeout 10 xdotool keyup "${step#*:}" ;;
      *) timeout 10 xdotool key "$step" ;;
    esac
    sleep 0.05
  done
}

# The same keys as parvenna-script lines.
keyLines() {
  local step name change
  for step in "$@"; do
    case $step in
      keydown:*) name=${step#*:} change=(down) ;;
      keyup:*) name=${step#*:} change=(up) ;;
      *) name=$step change=(down up) ;;
    esac
    name=$(echo "$name" | tr 'A-Z' 'a-z')
    for c in "${change[@]}"; do echo "key $name $c"; done
  done
}

# The runner's picture for the keys, and where its pointer ended, as $work/runner.ppm and px py.
runnerPicture() {
  mkdir -p "$work/script"
  { echo "seed $deal"; echo "mouse ${start[*]} 0"; keyLines "${keys[@]}"
    echo "png runner.png"; echo "state runner.json"; } >"$work/script/keys.script"
  printf '16 0 1\r\n' >"$work/script/PARVENNA.SAV"
  (cd "$work/script" && "$runner" keys.script >/dev/null 2>&1)
  [ -s "$work/script/runner.png" ] || fail "the runner drew no picture for the keys"
  convert "$work/script/runner.png" "$work/runner.ppm"
  read -r px py < <(python3 -c 'import json, sys; p = json.load(open(sys.argv[1]))["pointer"]
print(p["x"], p["y"])' "$work/script/runner.json")
}

# Every picture pixel whose neighbours share its colour, so that scaling cannot blend it, is the
# runner's colour in shot $1, but for the hand's square.
sameAsRunner() {
  convert "$work/$1.png" "$work/$1.ppm"
  python3 - "$work/runner.ppm" "$work/$1.ppm" "$px" "$py" <<'PY'
import sys

def ppm(path):
    data = open(path, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]

rw, rh, runner = ppm(sys.argv[1])
ww, wh, window = ppm(sys.argv[2])
hx, hy = int(sys.argv[3]), int(sys.argv[4])
def colour(pixels, width, x, y):
    i = 3 * (y * width + x)
    return pixels[i:i + 3]
wrong = 0
for y in range(1, 349):
    for x in range(1, 639):
        if hx - 6 <= x <= hx + 13 and hy - 4 <= y <= hy + 15:
            continue
        want = colour(runner, rw, x, y)
        if any(colour(runner, rw, x + dx, y + dy) != want for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            continue
        if colour(window, ww, (2 * x + 1) * ww // 1280, (2 * y + 1) * wh // 700) != want:
            wrong += 1
print(wrong)
sys.exit(1 if wrong else 0)
PY
}

startX
runnerPicture
startGame "16 0 1" --deal "$deal"
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
pointer move "${start[@]}"
settledShot dealt || fail "the picture did not settle after the deal"
pressKeys "${keys[@]}"
settledShot keys || fail "the picture did not settle after the keys"
sameShots dealt keys && fail "the keys changed nothing"
tableAt 23 30 keys || fail "the keys did not carry the 8 of diamonds off column 1"
wrong=$(sameAsRunner keys) || fail "after the keys $wrong picture pixels differ from the runner's"
echo "ok: keys alone carried a run between columns and sent a card home, as the runner draws it"

pointer move 195 343 click move 23 20 down move 78 40 move 133 56 up move 298 80
timeout 10 xdotool click 3
settledShot mouse || fail "the picture did not settle after the mouse moves"
sameShots keys mouse || fail "the mouse moves after REPLAY left another picture than the keys"
echo "ok: the same moves with the mouse leave the same picture"

# The hand on column 4 by the keys; a small move of the mouse moves it on from there.
pressKeys Left Left
settledShot atColumn4 || fail "the picture did not settle after the arrows"
timeout 10 xdotool mousemove_relative -- 6 0
settledShot nudged || fail "the picture did not settle after the nudge"
windowSize
read -r x y < <(python3 -c 'import sys; w, h, left, top = map(int, sys.argv[1:])
print(left + (2 * 188 + 1) * w // 1280 + 6, top + (2 * 56 + 1) * h // 700)' "$WIDTH" "$HEIGHT" "$X" "$Y")
eval "$(timeout 10 xdotool getmouselocation --shell)"
[ "$X" -eq "$x" ] && [ "$Y" -eq "$y" ] ||
  fail "the system pointer is at $X,$Y after the nudge, not beside column 4's stop at $x,$y"
sameShots atColumn4 nudged && fail "the hand did not follow the nudge"
echo "ok: the mouse moves the hand on from where the keys left it"

# A held arrow goes on at the desktop's repeat rate: the system pointer, which follows the hand,
# is seen at several stops while the key is down.
timeout 10 xset r rate 200 25
timeout 10 xdotool keydown Right
seen=$(for ((n = 0; n < 12; ++n)); do
  sleep 0.1
  timeout 10 xdotool getmouselocation | cut -d' ' -f1,2
done | sort -u | wc -l)
timeout 10 xdotool keyup Right
[ "$seen" -ge 3 ] || fail "a held Right arrow took the hand to $seen places, not on and on"
echo "ok: a held arrow repeats ($seen places seen)"

pointer move 610 344 click
got=$(gameStatus)
[ "$got" = "exit 0" ] || fail "the game ended with $got"
