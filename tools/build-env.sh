# Shared by ./run and ./test: makes sure the Debian packages the game builds
# against are installed, then configures and builds incrementally in build/.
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

# trivora_build BUILD_TYPE [extra cmake args...]
trivora_build() {
  local type="$1"; shift
  local dir="$TRIVORA_ROOT/build"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$TRIVORA_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" || return 1
  else
    cmake "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
