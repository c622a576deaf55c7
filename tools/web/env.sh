# Shared by the web build scripts: where the web build lives and how Debian's
# emscripten is called. Sourced, not executed.

TRIVORA_ROOT="${TRIVORA_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
TRIVORA_WEB_DIR="${TRIVORA_WEB_DIR:-$TRIVORA_ROOT/build/web}"
TRIVORA_WEB_PREFIX="$TRIVORA_WEB_DIR/prefix"   # the libraries, built for the browser
TRIVORA_WEB_SOURCES="$TRIVORA_WEB_DIR/sources" # Debian's source packages, unpacked
TRIVORA_WEB_GAME="$TRIVORA_WEB_DIR/game"       # the game's own build
TRIVORA_WEB_SITE="$TRIVORA_WEB_DIR/site"       # the page as a host serves it

# Debian's emscripten finds its JavaScript tools through Node's module path.
export NODE_PATH=/usr/share/nodejs
# Debian's emscripten comes with its C and C++ runtime prebuilt in a frozen
# cache (/usr/share/emscripten/cache); nothing is built into it.
unset EM_CACHE
# Parallel jobs for the library and game builds.
TRIVORA_WEB_JOBS="${TRIVORA_WEB_JOBS:-$(nproc)}"
