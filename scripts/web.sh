#!/usr/bin/env bash
# The browser build: installs what is missing, builds the libraries once into a cache outside
# the tree (scripts/web/libs.sh), then the project into build/web/.
#   scripts/web.sh            build the scenario driver and the page (build/web/)
#   scripts/web.sh --test     that, the browser build's tests under node (ctest -L web) and the
#                             game in headless Chromium at a phone viewport (tests/web/browser)
#   scripts/web.sh --serve    that, then serve the page on 127.0.0.1 and print its address
# DT_WEB_CACHE moves the libraries' cache (default ~/.cache/drivetown-web); JOBS sets the cores.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
MODE=build
for arg in "$@"; do
  case "$arg" in
    --test) MODE=test ;;
    --serve) MODE=serve ;;
    *) echo "web: unknown option $arg (use --test or --serve)" >&2; exit 2 ;;
  esac
done
JOBS="${JOBS:-4}"
export JOBS

# The packaged compiler, the tools a source package needs to unpack and SQLite's generator.
PACKAGES=(emscripten nodejs dpkg-dev tcl cmake ninja-build pkg-config build-essential)
scripts/install-missing.sh web "${PACKAGES[@]}"
# The packaged optimiser's passes need node's packages (acorn) where it does not look itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

BUILD="$ROOT/build/web"
mkdir -p "$BUILD"
PREFIX="$(scripts/web/libs.sh "$BUILD" | tail -n1)"
echo "web: libraries in $PREFIX"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/web_toolchain.cmake" \
  -DDT_WEB_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DDT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS"

browser_test() {
  # Debian's Chromium, driven by playwright-core from npm (its own browser download is not used).
  local need=()
  for p in chromium fonts-dejavu-core; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
  done
  if ((${#need[@]})); then
    echo "web: installing ${need[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
  fi
  mkdir -p "$BUILD/npm"
  if [ ! -f "$BUILD/npm/node_modules/playwright-core/package.json" ]; then
    (cd "$BUILD/npm" && npm install --no-audit --no-fund --silent playwright-core@1.66.1)
  fi
  DT_WEB_PAGE="$BUILD/page" DT_WEB_NPM="$BUILD/npm" DT_WEB_SHOTS="$BUILD/shots" \
    node --test "$ROOT/tests/web/browser/play_test.mjs"
}

case "$MODE" in
  test)
    ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure
    browser_test
    ;;
  serve) exec python3 "$ROOT/scripts/web/serve.py" "$BUILD/page" ;;
esac
