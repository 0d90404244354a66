#!/bin/bash
# What a game left alone costs: the CPU time the window game uses in ten seconds without input,
# once the title has its verdict, side by side with GNOME Aisleriot (sol) in the same X server.
# Usage: bench/idle_cpu.sh PATH-OF-PARVENNA [SECONDS]
set -u
game=$(realpath "${1:?usage: idle_cpu.sh PATH-OF-PARVENNA [SECONDS]}")
seconds=${2:-10}
. "$(dirname "$0")/../tests/support/x_session.sh"
for tool in Xvfb xdotool /usr/games/sol; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# Milliseconds of CPU (user and system) the process has used so far.
cpuMs() {
  local fields
  read -r -a fields <"/proc/$1/stat"
  echo $(((fields[13] + fields[14]) * 1000 / $(getconf CLK_TCK)))
}

# idleCost NAME PID: waits for the window to settle, then measures.
idleCost() {
  sleep 2
  local before after
  before=$(cpuMs "$2")
  sleep "$seconds"
  after=$(cpuMs "$2")
  echo "$1: $((after - before)) ms of CPU in $seconds s without input"
}

titled() {
  [[ $(timeout 10 xdotool getwindowname "$window") == *" — "*" — "* ]]
}

startX
mkdir "$work/run" "$work/home"
(cd "$work/run" && HOME="$work/home" SDL_AUDIODRIVER=dummy exec "$game" --deal 21 >"$work/out" 2>"$work/err") &
gamePid=$!
within 200 findWindow || fail "no window of the game appeared"
within 100 titled || fail "the title has no verdict"
echo "parvenna's title: $(xdotool getwindowname "$window")"
idleCost parvenna "$gamePid"
kill "$gamePid"
wait "$gamePid" 2>/dev/null

HOME="$work/home" dbus-run-session -- /usr/games/sol >"$work/out" 2>"$work/err" &
peerPid=$!
gamePid=$peerPid
within 200 timeout 10 xdotool search --class sol >/dev/null || fail "no Aisleriot window appeared"
sol=$(pgrep -n -P "$peerPid" sol || echo "$peerPid")
idleCost "aisleriot (sol)" "$sol"
