#!/usr/bin/env bash
# Builds the release preset and plays the game in a window, from the consent scene as a phone
# starts it (or one scene with --scene NAME).
#   ./scripts/play.sh [--frames N [--screenshot FILE]] [--scene NAME] [--set key=value ...]
#   ./scripts/play.sh --online ...   the real network check and remote configuration addresses
# Without --online, a local stand-in (web_standin) answers the network check and serves the
# bundled remote defaults (config/remote_config.json) on 127.0.0.1 for the run, and both settings
# point at it; it stops when the game ends, also when the game crashes.
# With no display it says so and draws offscreen (SDL's offscreen driver). See docs/frontend.md.
set -euo pipefail
cd "$(dirname "$0")/.."
online=0
args=()
for a in "$@"; do
  if [ "$a" = "--online" ]; then online=1; else args+=("$a"); fi
done
./scripts/setup.sh
# For a sanitizer build of play: leaks inside system libraries only (scripts/lsan-suppressions.txt).
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
JOBS="${JOBS:-$(nproc)}"
cmake --preset release >/dev/null
cmake --build --preset release -j "$JOBS" --target play web_standin
if [ "$online" = 1 ]; then
  exec ./build/release/src/app/play ${args[@]+"${args[@]}"}
fi

ready=$(mktemp)
./build/release/src/app/web_standin --config config/remote_config.json --watch $$ >"$ready" &
standin=$!
trap 'kill "$standin" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 1 50); do
  grep -q "^listening on " "$ready" && break
  kill -0 "$standin" 2>/dev/null || { echo "play: the network stand-in did not start" >&2; exit 1; }
  sleep 0.1
done
address=$(sed -n 's/^listening on //p' "$ready")
[ -n "$address" ] || { echo "play: the network stand-in did not start" >&2; exit 1; }
status=0
./build/release/src/app/play --set "net.probeUrl=$address/" --set "remoteConfig.url=$address/config" \
  ${args[@]+"${args[@]}"} || status=$?
exit "$status"
