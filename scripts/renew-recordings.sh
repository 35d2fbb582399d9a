#!/usr/bin/env bash
# Records every tests/recordings/NAME.scn again as NAME.rec and writes the world hash each one
# ends on into tests/recordings/final_hashes.cmake, which the replay tests check. Run it when a
# change to the game changes what a recorded session does (docs/replay.md), and commit the
# recordings and the hashes with that change.
#   scripts/renew-recordings.sh            the debug build (build/debug), built first
#   BUILD=build/release scripts/renew-recordings.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD:-build/debug}"
if [[ "$BUILD" == build/debug ]]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "${JOBS:-4}" --target drive
fi
out=tests/recordings/final_hashes.cmake
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT
{
  echo "# The world hash each recording in this folder ends on, checked by its replay test."
  echo "# Written by scripts/renew-recordings.sh: renew them with it, never by hand."
} >"$tmp"
for scn in tests/recordings/*.scn; do
  name="$(basename "$scn" .scn)"
  if ! said="$("$BUILD/src/app/drive" --scenes scenes --record "tests/recordings/$name.rec" "$scn")"; then
    echo "$said"
    echo "renew-recordings: $scn no longer plays as written: mend it, then renew again" >&2
    exit 1
  fi
  line="$(echo "$said" | tail -n 1)"
  echo "$line"
  hash="${line##*final hash }"
  [[ "$hash" =~ ^[0-9a-f]{16}$ ]] || { echo "renew-recordings: $scn: no final hash in: $line" >&2; exit 1; }
  echo "set(DT_RECORDING_HASH_$name $hash)" >>"$tmp"
done
chmod 644 "$tmp"
mv "$tmp" "$out"
trap - EXIT
echo "wrote $out"
