#!/bin/bash
# The beep is real: with SDL's disk audio driver, a drop that a column refuses leaves one tone of
# 220 Hz lasting 200 ms in the sound file, read with sox; with the beep off, only silence.
# Usage: beep_test.sh PATH-OF-PARVENNA. Exit 77 (skipped) where the X tools or sox are missing.
set -u
game=${1:?usage: beep_test.sh PATH-OF-PARVENNA}
. "$(dirname "$0")/xvfb.sh"
needTools sox

# Deal 6: the 8 of diamonds alone on column 1, a black queen on top of column 2.
deal=6
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
# The game asks for 48 kHz mono floats, which the disk driver writes as they come.
raw=(-t f32 -r 48000 -c 1)

# Carries column 1's card to column 2 and lets go, then takes it back home without a button,
# waits out the two seconds after which the sound device closes, and leaves by EXIT.
refusedDrop() {
  rm -f "$SDL_DISKAUDIOFILE"
  startGame "$1" --deal "$deal"
  pointer move 23 30 down
  sleep 0.2
  pointer move 50 40 move 78 40
  sleep 0.2
  pointer up move 23 30
  sleep 3
  pointer move 620 344 click
  local got
  got=$(gameStatus)
  [ "$got" = "exit 0" ] || fail "the game ended with $got"
}

# A figure of sox's stat for the tone with the silence before and after it cut off, after the
# effects that follow the figure's name.
toneStat() {
  local key=$1
  shift
  sox "${raw[@]}" "$SDL_DISKAUDIOFILE" "${raw[@]}" "$work/tone.raw" \
    silence 1 1 1% reverse silence 1 1 1% reverse 2>/dev/null
  sox "${raw[@]}" "$work/tone.raw" -n "$@" stat 2>&1 | awk -F: -v key="$key" '$1 ~ key { print $2 + 0 }'
}

between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

startX
refusedDrop "16 2 0"
[ -s "$SDL_DISKAUDIOFILE" ] || fail "the beep opened no sound device"
length=$(toneStat 'Length')
# stat's frequency is a sine's: the square wave's overtones are filtered off first.
hz=$(toneStat 'Rough   frequency' sinc -400)
rms=$(toneStat 'RMS     amplitude')
between "$length" 0.18 0.23 || fail "the tone lasts $length s, expected 0.2"
between "$hz" 210 230 || fail "the tone is $hz Hz, expected 220"
# A square wave that never stops has the same RMS as its peak: a gap would lower it.
between "$rms" 0.149 0.151 || fail "the tone's RMS is $rms: not one unbroken tone"
echo "ok: one tone of $hz Hz lasting $length s"

refusedDrop "16 2 1"
if [ -e "$SDL_DISKAUDIOFILE" ]; then
  peak=$(sox "${raw[@]}" "$SDL_DISKAUDIOFILE" -n stat 2>&1 | awk -F: '/Maximum amplitude/ { print $2 + 0 }')
  between "$peak" 0 0 || fail "with the beep off the sound file peaks at $peak"
fi
echo "ok: silence with the beep off"
