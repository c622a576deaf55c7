#!/usr/bin/env bash
# Builds the libraries the web version links, for the browser, from Debian's
# own source packages at the versions Debian ships: SDL2, FreeType, HarfBuzz,
# SDL2_ttf (shaping with HarfBuzz, so Hindi reads as on the desktop),
# SDL2_image (PNG), SDL2_mixer (Ogg Vorbis, the game's sounds) and SQLite.
# Each is built once into build/web/prefix and reused: a library whose stamp
# file exists is not built again. Emscripten's own "ports" are never used
# (they download their sources at build time).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

# The Debian source packages, in build order.
TRIVORA_WEB_SOURCE_PACKAGES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)

log() { printf 'web libs: %s\n' "$*"; }

# apt-get source needs deb-src entries for the suites this machine already
# installs from; they are added beside the deb entries, once.
add_deb_src_entries() {
  local list=/etc/apt/sources.list.d/trivora-deb-src.sources
  [ -f "$list" ] && return 0
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then
    return 0
  fi
  [ "$(id -u)" -eq 0 ] || { echo "web libs: add deb-src entries to the apt sources (as root) first" >&2; return 1; }
  local tmp
  tmp="$(mktemp)"
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Only Debian's own archives: the source packages come from there.
    grep -q 'debian' "$file" || continue
    sed -n '/^Types:/,/^$/p' "$file" | sed 's/^Types: .*/Types: deb-src/' >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    local lines
    lines="$(sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list)"
    if [ -n "$lines" ]; then
      echo "$lines" >/etc/apt/sources.list.d/trivora-deb-src.list
    fi
  fi
  if [ -s "$tmp" ]; then
    install -m 0644 "$tmp" "$list"
  fi
  rm -f "$tmp"
  apt-get update -q >/dev/null
}

# Unpacks the Debian source package NAME under $TRIVORA_WEB_SOURCES and
# prints its folder.
fetch_source() {
  local name="$1"
  local dir="$TRIVORA_WEB_SOURCES/$name"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$name" >/dev/null) || return 1
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# cmake_library NAME SOURCE-DIR [cmake options...]: configures with
# emscripten's toolchain, builds and installs into the prefix.
cmake_library() {
  local name="$1" source="$2"; shift 2
  local build="$TRIVORA_WEB_DIR/libbuild/$name"
  rm -rf "$build"
  emcmake cmake -S "$source" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$TRIVORA_WEB_PREFIX" \
    -DCMAKE_PREFIX_PATH="$TRIVORA_WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$TRIVORA_WEB_PREFIX" \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@" >"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
  cmake --build "$build" --parallel "$TRIVORA_WEB_JOBS" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 40 "$build.log" >&2; return 1; }
}

build_libsdl2() {
  # The answers of SDL's configure checks, recorded for this SDL and this
  # emscripten (tools/web/checks); without a record they are asked again.
  local sdl_version emscripten_version seed=()
  sdl_version="$(basename "$1" | sed -E 's/^libsdl2-([0-9.]+).*/\1/')"
  emscripten_version="$(emcc --version | head -n 1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')"
  local record="$TRIVORA_ROOT/tools/web/checks/SDL2-$sdl_version-emscripten-$emscripten_version.cmake"
  [ -f "$record" ] && seed=(-C "$record")
  # No threads: the web build runs everything on the browser's main loop.
  cmake_library SDL2 "$1" "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}

build_freetype() {
  cmake_library freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  cmake_library harfbuzz "$1" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_TESTS=OFF
}

build_libsdl2-ttf() {
  cmake_library SDL2_ttf "$1" -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
}

build_libsdl2-image() {
  # stb_image reads the PNG pictures (and JPEG, which costs nothing more).
  cmake_library SDL2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_libsdl2-mixer() {
  # The game's sounds are Ogg Vorbis, decoded by the stb_vorbis that ships
  # inside SDL_mixer's own source.
  cmake_library SDL2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF
}

build_sqlite3() {
  local source="$1"
  local build="$TRIVORA_WEB_DIR/libbuild/sqlite3"
  rm -rf "$build"
  mkdir -p "$build"
  # The single-file sqlite3.c is generated from the source tree by the
  # host's tools (a C compiler and tclsh), then compiled for the browser.
  (cd "$build" && "$source/configure" --disable-tcl >"$build.log" 2>&1 && make sqlite3.c >>"$build.log" 2>&1) ||
    { tail -n 40 "$build.log" >&2; return 1; }
  # One thread: nothing locks. Extensions are never loaded.
  emcc -O2 -c "$build/sqlite3.c" -o "$build/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 >>"$build.log" 2>&1 ||
    { tail -n 40 "$build.log" >&2; return 1; }
  mkdir -p "$TRIVORA_WEB_PREFIX/lib" "$TRIVORA_WEB_PREFIX/include"
  rm -f "$TRIVORA_WEB_PREFIX/lib/libsqlite3.a"
  emar rcs "$TRIVORA_WEB_PREFIX/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$TRIVORA_WEB_PREFIX/include/"
}

# Debian's nlohmann-json is header-only: its headers are copied beside the
# libraries, so that the web build never looks into the host's /usr/include.
install_json_headers() {
  local headers=/usr/include/nlohmann
  [ -f "$headers/json.hpp" ] || { echo "web libs: nlohmann-json3-dev is not installed" >&2; return 1; }
  mkdir -p "$TRIVORA_WEB_PREFIX/include"
  rm -rf "$TRIVORA_WEB_PREFIX/include/nlohmann"
  cp -r "$headers" "$TRIVORA_WEB_PREFIX/include/nlohmann"
}

main() {
  install_json_headers
  mkdir -p "$TRIVORA_WEB_SOURCES" "$TRIVORA_WEB_PREFIX" "$TRIVORA_WEB_DIR/libbuild"
  add_deb_src_entries
  local name source stamp
  for name in "${TRIVORA_WEB_SOURCE_PACKAGES[@]}"; do
    stamp="$TRIVORA_WEB_PREFIX/.built-$name"
    [ -f "$stamp" ] && continue
    source="$(fetch_source "$name")"
    log "building $(basename "$source")"
    local started=$SECONDS
    "build_$name" "$source"
    echo "$(basename "$source")" >"$stamp"
    log "built $name in $((SECONDS - started)) s"
  done
}

main "$@"
