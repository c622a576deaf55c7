# Shared by ./run and ./test: makes sure the Debian packages the game builds
# against are installed, then configures and builds incrementally in build/
# (and, for ./test, the clang builds in build-asan/ and build-tsan/).
# Sourced, not executed: it defines functions only.

TRIVORA_PACKAGES=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  nodejs librsvg2-bin python3
  sox libsox-fmt-all python3-fonttools libharfbuzz-bin fonts-noto-core
  emscripten chromium dpkg-dev tcl   # the web build (tools/web) and its browser tests
  ccache clang-14 libclang-rt-14-dev llvm-14
)

trivora_missing_packages() {
  local pkg
  for pkg in "${TRIVORA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || printf '%s\n' "$pkg"
  done
}

trivora_install_packages() {
  local missing
  mapfile -t missing < <(trivora_missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Trivora needs these Debian packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q "${missing[@]}"
}

# trivora_build BUILD_TYPE [extra cmake args...]: the game in build/.
trivora_build() {
  trivora_build_in "$TRIVORA_ROOT/build" "$@"
}

# trivora_build_in DIR BUILD_TYPE [extra cmake args...] [--targets TARGET...]
# Configures DIR once (later runs only apply the arguments) and builds it, or
# only the given targets, on every core. Compiles through ccache when it is
# installed (CCACHE_DISABLE=1 turns it off).
trivora_build_in() {
  local dir="$1" type="$2"; shift 2
  local args=() targets=()
  while [ $# -gt 0 ]; do
    if [ "$1" = "--targets" ]; then shift; targets=("$@"); break; fi
    args+=("$1"); shift
  done
  command -v ccache >/dev/null && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$TRIVORA_ROOT}"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$TRIVORA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${args[@]}" || return 1
  else
    cmake "$dir" -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >/dev/null || return 1
  fi
  if [ "${#targets[@]}" -gt 0 ]; then
    cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
  else
    cmake --build "$dir" --parallel "$(nproc)"
  fi
}
