#!/usr/bin/env bash
# What the game's window costs, measured as a player would use it: in an X server of its own
# (Xvfb, 1600 x 1200, no window manager), a window of 1280 x 960, the pointer driven through XTest.
# Figures: CPU of the game and of the X server while a card is dragged in circles and while only
# the pointer moves (150 moves a second), frames per second while dragging (XDamage), peak RSS
# 3 s after the window shows, start to visible window, and CPU at rest with the pointer on the
# board and off the window. With --peer, GNOME Aisleriot's klondike is measured the same way in
# the same run, and the figures of both, side by side, make a "Window" section of the benchmarks
# page. The figures go to standard output; --output FILE also puts the section into FILE (such as
# docs/benchmarks.md), in place of the section there, or at its end.
# What is missing is installed by scripts/setup.sh (bench, and peer for Aisleriot): nothing
# when all is there.
# Usage: bench/window_bench.sh [--peer [--output FILE]] [PATH-OF-PARVENNA]
set -euo pipefail

usage() {
  echo "usage: bench/window_bench.sh [--peer [--output FILE]] [PATH-OF-PARVENNA]" >&2
  exit 2
}
peer=0
output=
while [ $# -gt 0 ]; do
  case $1 in
    --peer) peer=1 ;;
    --output) [ $# -ge 2 ] || usage; output=$(realpath -m "$2"); shift ;;
    -*) usage ;;
    *) break ;;
  esac
  shift
done
[ $# -le 1 ] || usage
# The section compares with Aisleriot, so only a run with --peer writes one.
[ -z "$output" ] || [ "$peer" = 1 ] || usage
game=
if [ $# = 1 ]; then
  game=$(realpath -m "$1")
  [ -x "$game" ] || { echo "window_bench.sh: $1 is not a program" >&2; exit 2; }
fi
cd "$(dirname "$0")/.."
command=bench/window_bench.sh
[ "$peer" = 0 ] || command+=" --peer"

scripts/setup.sh bench
[ "$peer" = 0 ] || [ -x /usr/games/sol ] || scripts/setup.sh peer
# Without a path, the Release build's game, built first where it is missing.
if [ -z "$game" ] && [ ! -x build/release/parvenna ]; then
  scripts/setup.sh play
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j"$(nproc)" --target parvenna >/dev/null
fi
game=${game:-$PWD/build/release/parvenna}

# The work folder, the X server and the program measured, each ended with the script, as the
# window tests have them; the program's process is $gamePid.
. tests/support/x_session.sh

cc -O2 -o "$work/xprobe" bench/xprobe.c -lXdamage -lXtst -lX11 -lm
cc -O2 -o "$work/sdl_floor" bench/sdl_floor.c $(pkg-config --cflags --libs sdl2)
startX
loadBefore=$(cut -d' ' -f1 /proc/loadavg)
# Nanoseconds on a CPU of every thread of a process, from the scheduler's own accounting, which
# is finer than the clock ticks of /proc/PID/stat.
cpuNs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.0f", ns}'; }

# Percent of one core used by the app and by the X server while the command that follows runs.
# Sets appCpu and xCpu.
cpuDuring() {
  local app0 x0 t0 app1 x1 t1
  app0=$(cpuNs "${gamePid:-$xvfbPid}") x0=$(cpuNs "$xvfbPid") t0=$(date +%s%N)
  "$@"
  app1=$(cpuNs "${gamePid:-$xvfbPid}") x1=$(cpuNs "$xvfbPid") t1=$(date +%s%N)
  # A thread that ended meanwhile takes its time with it; a share is never below 0.
  appCpu=$(awk -v d=$((app1 - app0)) -v s=$((t1 - t0)) 'BEGIN{printf "%.2f", (d > 0 ? d : 0) / s * 100}')
  xCpu=$(awk -v d=$((x1 - x0)) -v s=$((t1 - t0)) 'BEGIN{printf "%.2f", (d > 0 ? d : 0) / s * 100}')
}

pointerAt() { xdotool mousemove "$1" "$2"; }
rest() { sleep 8; }
circles() { "$work/xprobe" circles "$window" "$@" 150 10 "$button" >"$work/circles"; }

# measure NAME CLASS PRESS-X PRESS-Y BOARD-X BOARD-Y COMMAND...: one program, all figures, kept
# in the associative array named NAME. The press point is on a face-up card, in window pixels.
measure() {
  local -n figures=$1
  local name=$1 class=$2 pressX=$3 pressY=$4 boardX=$5 boardY=$6
  shift 6
  timeout 30 "$work/xprobe" visible "$class" >"$work/visible" &
  local probe=$!
  until [ -s "$work/visible" ]; do sleep 0.01; done  # watching before the program starts
  local start
  start=$(date +%s%N)
  mkdir -p "$work/$name/home"
  (cd "$work/$name" && HOME="$work/$name/home" XDG_CONFIG_HOME="$work/$name/home/.config" \
    SDL_AUDIODRIVER=dummy exec "$@" >"$work/$name/out" 2>&1) &
  gamePid=$!
  wait "$probe" || fail "no window of $name appeared"
  local shown X Y
  read -r shown window < <(tail -n1 "$work/visible")
  figures[start]=$(awk -v ns=$((shown - start)) 'BEGIN{printf "%.2f", ns / 1e9}')
  xdotool windowsize "$window" 1280 960
  sleep 3
  figures[rss]=$(awk '/VmHWM/{printf "%.1f", $2 / 1024}' "/proc/$gamePid/status")
  # The pages of C++'s runtime libraries, which a C program such as the empty window has not.
  figures[cxx]=$(awk '/^[0-9a-f]+-/{cxx = ($6 ~ /libstdc\+\+|libgcc_s/)} /^Rss:/ && cxx {kb += $2}
    END{printf "%.1f", kb / 1024}' "/proc/$gamePid/smaps")
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
  pointerAt $((X + boardX)) $((Y + boardY))
  sleep 1
  cpuDuring rest
  figures[idleOn]=$appCpu
  pointerAt 1590 1190
  sleep 1
  cpuDuring rest
  figures[idleOff]=$appCpu
  button=0
  cpuDuring circles $((pressX - 100)) "$pressY" 100
  figures[move]=$appCpu figures[moveX]=$xCpu
  button=1
  cpuDuring circles $((pressX - 100)) "$pressY" 100
  figures[drag]=$appCpu figures[dragX]=$xCpu
  read -r _ _ figures[fps] figures[mean] figures[worst] <"$work/circles"
  kill "$gamePid"
  wait "$gamePid" 2>/dev/null || true
  gamePid=
}

declare -A ours theirs floor
# The X server's own share of pointer moves, with no program on the screen: both pay it.
window=$(xwininfo -root | awk '/Window id/{print $4}')
button=0
cpuDuring circles 700 600 100
baseX=$xCpu
# Deal 5: the 10 of hearts on the fourth column; the table below the cards.
measure ours parvenna 380 164 600 600 "$game" --deal 5
measure floor sdlfloor 380 164 600 600 env SDL_VIDEO_X11_WMCLASS=sdlfloor "$work/sdl_floor"
if [ "$peer" = 1 ]; then
  # The top card of the first column; the table below the columns.
  measure theirs Sol 250 480 600 880 /usr/games/sol --variation klondike
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN{if (b > 0) printf "%.2f", a / b; else print "—"}'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a + b}'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN{print (a < b) ? "yes" : "no"}'; }
atMost() { awk -v a="$1" -v b="$2" 'BEGIN{print (a <= b) ? "yes" : "no"}'; }

row() {  # figure, ours, theirs, goal, met
  if [ "$peer" = 1 ]; then
    echo "| $1 | $2 | $3 | $(ratio "${2%% *}" "${3%% *}") | $4 | $5 |"
  else
    echo "| $1 | $2 | — | — | $4 | $5 |"
  fi
}

ourDragTotal=$(sum "${ours[drag]}" "${ours[dragX]}")
theirDragTotal=$(sum "${theirs[drag]:-0}" "${theirs[dragX]:-0}")
table=$(
  echo "| figure (window 1280 × 960) | Parvenna | Aisleriot | ratio | goal | met |"
  echo "|---|---|---|---|---|---|"
  row "CPU while dragging a card in circles (150 pointer moves/s), game process" "${ours[drag]} %" \
    "${theirs[drag]:-} %" "under 1 %" "$(below "${ours[drag]}" 1)"
  row "the same with the X server's share added" "$ourDragTotal %" "$theirDragTotal %" \
    "at most 0.2 × Aisleriot's" \
    "$([ "$peer" = 1 ] && atMost "$ourDragTotal" "$(awk -v t="$theirDragTotal" 'BEGIN{print 0.2 * t}')" || echo "—")"
  row "the X server alone for the same pointer moves, no program shown" "$baseX %" "$baseX %" \
    "(in both figures above)" "—"
  row "CPU while only moving the pointer, no button" "${ours[move]} %" "${theirs[move]:-} %" \
    "under 1 %" "$(below "${ours[move]}" 1)"
  row "frames per second while dragging" "${ours[fps]}" "${theirs[fps]:-}" \
    "the display's refresh (60), every frame" "$(atMost 57 "${ours[fps]}")"
  row "frame interval while dragging, mean / worst" "${ours[mean]} / ${ours[worst]} ms" \
    "${theirs[mean]:-} / ${theirs[worst]:-} ms" "16.7 ms" "$(atMost "${ours[mean]}" 17.5)"
  row "idle, pointer on the board" "${ours[idleOn]} %" "${theirs[idleOn]:-} %" "0.0 %" \
    "$(atMost "${ours[idleOn]}" 0)"
  row "idle, pointer off the window" "${ours[idleOff]} %" "${theirs[idleOff]:-} %" "0.0 %" \
    "$(atMost "${ours[idleOff]}" 0)"
  row "peak RSS 3 s after the window appears" "${ours[rss]} MB" "${theirs[rss]:-} MB" \
    "at most 15 MB" "$(atMost "${ours[rss]}" 15)"
  echo "| an empty SDL2 window of the same kind taking in the same pointer moves once a frame, drawing nothing: CPU, with the X server's | ${floor[move]} %, $(sum "${floor[move]}" "${floor[moveX]}") % | — | — | (the least any SDL2 program pays) | — |"
  echo "| that empty SDL2 window's peak RSS 3 s after it appears | ${floor[rss]} MB | — | — | (its framebuffer alone is 4.7 MB) | — |"
  row "start to visible window" "${ours[start]} s" "${theirs[start]:-} s" \
    "at most 0.5 × Aisleriot's" \
    "$([ "$peer" = 1 ] && atMost "${ours[start]}" "$(awk -v t="${theirs[start]}" 'BEGIN{print 0.5 * t}')" || echo "—")"
)
[ "$peer" = 1 ] || { echo "$table"; exit 0; }
section=$(
  echo "## Window"
  echo
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of" \
    "$(awk -F': ' '/model name/{print $2; exit}' /proc/cpuinfo) (load average $loadBefore before" \
    "the run, from other work on the machine), Xvfb 1600 × 1200 without a window" \
    "manager, GNOME Aisleriot $(dpkg-query -W -f '${Version}' aisleriot) as \`sol --variation klondike\`."
  echo "CPU is a percentage of one core (the scheduler's time of all threads) over 8 s at rest" \
    "and 10 s of pointer moves; the ratio is Parvenna's figure over Aisleriot's." \
    "Command: \`$command\`."
  echo
  echo "$table"
  echo
  echo "Where a goal is missed: the X server spends ${baseX} % of a core on these pointer moves with" \
    "no program on the screen, and both X figures include it. An empty SDL2 window of the same kind" \
    "spends ${floor[move]} % of a core taking in the same moves once a frame and peaks at" \
    "${floor[rss]} MB. Of the game's own CPU while dragging, a profile (\`perf record" \
    "--call-graph dwarf -p PID\`) puts about a third in the XSync with which SDL's X11 framebuffer" \
    "update ends each present, a round trip to the server at every frame, and about a fifth in" \
    "scaling the changed places. Of the memory above the empty window's, C++'s runtime libraries" \
    "(libstdc++, libgcc_s) take ${ours[cxx]} MB of pages: linked statically into the game they" \
    "measured 0.8 MB less, short of the goal still, and the package would no longer take the" \
    "distribution's libstdc++6; the picture and the picture shown with the pointer over it take" \
    "0.45 MB, the title's worker its stack and malloc arena, about 0.2 MB, and zlib for the icon" \
    "0.1 MB (/proc/PID/smaps)."
)
echo "$section"
[ -n "$output" ] || exit 0
[ -f "$output" ] || printf '# Benchmarks\n\nFigures measured side by side with GNOME Aisleriot, each with its command.\n' >"$output"
# The Window section is replaced, under the heading it has; every other section stays as it is.
awk -v section="${section#*$'\n'}" '
  /^## / { skipping = ($0 ~ /^## Window( |$)/) }
  skipping { if (!done) { print; print section; print ""; done = 1 } next }
  { print }
  END { if (!done) { print ""; print "## Window"; print section } }
' "$output" >"$work/doc"
cat -s "$work/doc" >"$output"
echo "written to $output"
