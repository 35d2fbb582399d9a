#!/usr/bin/env bash
# Builds the release preset and plays the game in a window, on the best scene available.
#   ./scripts/play.sh [--frames N [--screenshot FILE]] [--scene NAME] [--set key=value ...]
# With no display it says so and draws offscreen (SDL's offscreen driver); --frames N then runs
# N frames and --screenshot writes the last one as a PNG. See docs/frontend.md.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# For a sanitizer build of play: leaks inside system libraries only (scripts/lsan-suppressions.txt).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target play
exec ./build/release/src/app/play "$@"
