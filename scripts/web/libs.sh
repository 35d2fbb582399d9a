#!/usr/bin/env bash
# Builds the libraries the browser build links, each from its Debian source package with the
# browser compiler, into a prefix outside the tree. The prefix is named after the compiler's and
# the packages' versions, so a second run finds it and costs nothing; a new package version makes
# a new prefix. Prints the prefix on its last line.
#   scripts/web/libs.sh BUILD_DIR
set -euo pipefail
BUILD="$1"
JOBS="${JOBS:-4}"
CACHE_ROOT="${DT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/drivetown-web}"

# source package = the binary package whose candidate version names it
SOURCES=(libsdl2:libsdl2-dev freetype:libfreetype-dev libsdl2-ttf:libsdl2-ttf-dev
         bullet:libbullet-dev recastnavigation:librecast-dev sqlite3:libsqlite3-dev libstb:libstb-dev glm:libglm-dev nlohmann-json3:nlohmann-json3-dev)

# A binary rebuild (+bN) keeps the source version it was built from.
candidate() { apt-cache policy "$1" | awk '/Candidate:/ {print $2}' | sed -E 's/\+b[0-9]+$//'; }

key="emcc-$(emcc -dumpversion)"
declare -A VERSION
for s in "${SOURCES[@]}"; do
  src="${s%%:*}" bin="${s#*:}"
  v="$(candidate "$bin")"
  if [ -z "$v" ] || [ "$v" = "(none)" ]; then
    echo "web libs: no version of $bin is known to apt (run apt-get update)" >&2
    exit 1
  fi
  VERSION[$src]="$v"
  key+="_${src}-${v}"
done
# The key grows with every package; its hash keeps the folder name short and stable.
PREFIX="$CACHE_ROOT/$(printf '%s' "$key" | sha256sum | cut -c1-16)"
if [ -f "$PREFIX/.complete" ]; then
  echo "$PREFIX"
  exit 0
fi

# deb-src entries come from the machine's own apt sources, in a private apt configuration, so
# the system's apt setup is left as it was.
APTDIR="$BUILD/apt"
rm -rf "$APTDIR"
mkdir -p "$APTDIR/sources.list.d" "$APTDIR/lists/partial" "$APTDIR/cache/archives/partial"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$APTDIR/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$APTDIR/sources.list.d/$(basename "$f")"
done
shopt -u nullglob
cat >"$APTDIR/apt.conf" <<CONF
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$APTDIR/sources.list.d";
Dir::State::Lists "$APTDIR/lists";
Dir::Cache "$APTDIR/cache";
CONF
export APT_CONFIG="$APTDIR/apt.conf"
echo "web libs: reading the source package lists" >&2
apt-get update -qq >&2

SRC="$BUILD/libsrc"
# Installed in place (pkg-config files name their prefix); only a finished prefix is marked.
rm -rf "$SRC" "$PREFIX"
mkdir -p "$SRC" "$PREFIX"
STAGE="$PREFIX"
for s in "${SOURCES[@]}"; do
  src="${s%%:*}"
  echo "web libs: fetching $src ${VERSION[$src]}" >&2
  (cd "$SRC" && apt-get source -qq "$src=${VERSION[$src]}" >/dev/null 2>"$SRC/$src.log") || {
    cat "$SRC/$src.log" >&2
    exit 1
  }
done
unset APT_CONFIG
dir_of() { find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

cm() { # name source-dir cmake-options...
  local name="$1" dir="$2"
  shift 2
  echo "web libs: building $name" >&2
  emcmake cmake -S "$dir" -B "$SRC/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$STAGE" -DCMAKE_PREFIX_PATH="$STAGE" -DCMAKE_FIND_ROOT_PATH="$STAGE" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$SRC/$name.log" 2>&1 &&
    cmake --build "$SRC/build-$name" -j "$JOBS" >>"$SRC/$name.log" 2>&1 &&
    cmake --install "$SRC/build-$name" >>"$SRC/$name.log" 2>&1 || {
    tail -40 "$SRC/$name.log" >&2
    echo "web libs: $name failed; the whole log is $SRC/$name.log" >&2
    exit 1
  }
}

cm sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cm freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm sdl2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON
# This SDL2_ttf installs no pkg-config file for a static build; the front end finds it by one.
if [ ! -f "$PREFIX/lib/pkgconfig/SDL2_ttf.pc" ]; then
  cat >"$PREFIX/lib/pkgconfig/SDL2_ttf.pc" <<PC
Name: SDL2_ttf
Description: TrueType fonts for SDL2
Version: ${VERSION[libsdl2-ttf]}
Requires: sdl2 freetype2
Cflags: -I$PREFIX/include/SDL2
Libs: -L$PREFIX/lib -lSDL2_ttf
PC
fi
cm bullet "$(dir_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
cm recast "$(dir_of recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite's source tree makes its one-file form with host tools (tclsh, lemon); that file is then
# compiled for the browser by a two-line CMake project.
echo "web libs: building sqlite" >&2
sq="$(dir_of sqlite3)"
mkdir -p "$SRC/sqlite-host"
(cd "$SRC/sqlite-host" && "$sq/configure" --disable-tcl >/dev/null 2>&1 && make -j "$JOBS" sqlite3.c >/dev/null 2>&1) || {
  echo "web libs: sqlite's one-file source could not be made (tclsh and a host compiler are needed)" >&2
  exit 1
}
mkdir -p "$SRC/sqlite-web"
cp "$SRC/sqlite-host/sqlite3.c" "$SRC/sqlite-host/sqlite3.h" "$SRC/sqlite-web/"
cat >"$SRC/sqlite-web/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.16)
project(sqlite3 C)
add_library(sqlite3 STATIC sqlite3.c)
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
install(TARGETS sqlite3 ARCHIVE DESTINATION lib)
install(FILES sqlite3.h DESTINATION include)
CM
cm sqlite "$SRC/sqlite-web"

# Header-only libraries: their headers as the -dev packages lay them out. stb's implementations
# are compiled by the front end's browser build.
st="$(dir_of libstb)"
mkdir -p "$STAGE/include/stb" "$STAGE/lib/pkgconfig"
cp "$st"/stb_*.h "$STAGE/include/stb/"
cat >"$STAGE/lib/pkgconfig/stb.pc" <<PC
Name: stb
Description: single-file image libraries (headers)
Version: ${VERSION[libstb]}
Cflags: -I$PREFIX/include/stb
PC
cp -r "$(dir_of glm)/glm" "$STAGE/include/"
cp -r "$(dir_of nlohmann-json3)/include/nlohmann" "$STAGE/include/"

touch "$PREFIX/.complete"
# The unpacked sources and their build trees are some hundreds of megabytes; the prefix is all
# that is used from here on.
rm -rf "$SRC" "$APTDIR"
echo "$PREFIX"
