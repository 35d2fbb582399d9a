#!/usr/bin/env bash
# Installs the Debian packages the build needs. Idempotent: packages already
# present are skipped, so a second run only costs the dpkg query.
#   scripts/setup.sh          what the build and the tests need
#   scripts/setup.sh --fuzz   that, and clang with libFuzzer for the fuzz build (README.md)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  nlohmann-json3-dev libsqlite3-dev libbullet-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev librecast-dev
  mono-mcs mono-runtime
  libcurl4-openssl-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libegl-mesa0 libegl1
)

for arg in "$@"; do
  case "$arg" in
    --fuzz) PACKAGES+=(clang libclang-rt-dev) ;;
    *) echo "setup: unknown option $arg (use --fuzz for the fuzz build's compiler)" >&2; exit 2 ;;
  esac
done

"$(dirname "$0")/install-missing.sh" setup "${PACKAGES[@]}"
