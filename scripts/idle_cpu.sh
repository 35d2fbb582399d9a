#!/usr/bin/env bash
# The battery saver's figures: CPU time per second of wall time of the release play program,
# offscreen at the default 960 x 540 picture, in the main menu and in the paused driving yard, with
# the saver off (every frame drawn, as always) and on (still screens at 10 frames a second), one
# run after the other on one core. The main menu is reached as a returning player reaches it (the
# intro, the name and the hints done, written to the run's data folder by a scenario first).
# Each figure is of the still part alone: a run of the script up to the still screen, less its
# start, is taken off a run that then stays SECONDS on it.
#
#   ./scripts/idle_cpu.sh [CORE] [SECONDS]      # CORE: the core to pin to (2); SECONDS: 10
set -euo pipefail
cd "$(dirname "$0")/.."
core=${1:-2}
seconds=${2:-10}
frames=$((seconds * 60))
play=build/release/src/app/play
drive=build/release/src/app/drive
[[ -x $play && -x $drive ]] || { echo "build the release preset first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seed() {  # seed FOLDER SAVER
  cat > "$work/seed.scn" <<SCN
pref-set int maincutscenplay 1
pref-set int MainMenuFTUCompleted 1
pref-set int FirstRun 1
pref-set int nameSet 1
pref-set int BatterySaver $2
SCN
  "$drive" --set dataFolder="$1" "$work/seed.scn" > /dev/null
}

run() {  # run NAME SCENE SCRIPT SAVER: prints "wall cpu"
  local data="$work/data-$1-$4"
  rm -rf "$data"
  mkdir -p "$data"
  seed "$data" "$4"
  local TIMEFORMAT='%R %U %S'
  local t
  t=$( { time taskset -c "$core" "$play" --mute --scene "$2" --script "$3" \
           --set window.width=960 --set window.height=540 --set dataFolder="$data" \
           --out "$work" > "$work/$1.log" 2>&1; } 2>&1 ) || { cat "$work/$1.log" >&2; exit 1; }
  if grep -q "did not come up" "$work/$1.log"; then cat "$work/$1.log" >&2; exit 1; fi
  read -r real user sys <<< "$t"
  awk -v r="$real" -v u="$user" -v y="$sys" 'BEGIN { printf "%.3f %.3f\n", r, u + y }'
}

measure() {  # measure NAME SCENE SCRIPT SAVER
  local whole start
  whole=$(run "$1" "$2" "$3" "$4")
  head -n -1 "$3" > "$3.start"
  start=$(run "$1" "$2" "$3.start" "$4")
  awk -v n="$1" -v s="$4" -v w="$whole" -v b="$start" 'BEGIN {
    split(w, W, " "); split(b, B, " "); wall = W[1] - B[1]; cpu = W[2] - B[2]
    printf "%-7s saver %-3s  %5.2f s of wall time, %5.2f s of CPU: %.3f CPU s per wall s\n",
           n, (s == 1 ? "on" : "off"), wall, cpu, cpu / wall }'
}

cat > "$work/menu.play" <<PLAY
until 600 /Canvas/Intro Video/Skip
click /Canvas/Intro Video/Skip
until 600 /Canvas/Main Menu/Play
frames $frames
PLAY
cat > "$work/paused.play" <<PLAY
frames 60
key Escape down
frames 1
key Escape up
frames $frames
PLAY

for saver in 0 1; do
  measure menu MainMenu "$work/menu.play" "$saver"
  measure paused DrivingYard "$work/paused.play" "$saver"
done
