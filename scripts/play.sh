#!/usr/bin/env bash
# Builds the release preset and plays the bundled scenes with the default settings.
# Until the desktop front end exists this runs the headless driver on the demo scenario and
# prints what happens.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target drive
exec ./build/release/src/app/drive --trace --scenes scenes "$@" scenes/demo.scn
