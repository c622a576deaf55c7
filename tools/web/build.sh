#!/usr/bin/env bash
# Builds the web version of Trivora into build/web/site: the libraries once
# (build-libs.sh), then the game with Debian's emscripten, then the page with
# every built file renamed after its content's hash (a host may keep those
# for a year; only index.html is looked at again).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

"$TRIVORA_ROOT/tools/web/build-libs.sh"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
if [ ! -f "$TRIVORA_WEB_GAME/CMakeCache.txt" ]; then
  emcmake cmake -S "$TRIVORA_ROOT" -B "$TRIVORA_WEB_GAME" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DTRIVORA_WEB_PREFIX="$TRIVORA_WEB_PREFIX" "${launcher[@]}" >"$TRIVORA_WEB_DIR/game-configure.log" 2>&1 ||
    { tail -n 40 "$TRIVORA_WEB_DIR/game-configure.log" >&2; exit 1; }
fi
cmake --build "$TRIVORA_WEB_GAME" --parallel "$TRIVORA_WEB_JOBS" --target trivora

# The page: index.html names the hashed files.
site="$TRIVORA_WEB_SITE"
rm -rf "$site.new"
mkdir -p "$site.new"
declare -A hashed
for file in trivora.js trivora.wasm trivora.data; do
  hash="$(sha256sum "$TRIVORA_WEB_GAME/$file" | cut -c1-12)"
  name="${file%.*}.$hash.${file##*.}"
  cp "$TRIVORA_WEB_GAME/$file" "$site.new/$name"
  hashed[$file]="$name"
done
python3 - "$TRIVORA_ROOT/tools/web/page/index.html" "$site.new/index.html" \
  "${hashed[trivora.js]}" "${hashed[trivora.wasm]}" "${hashed[trivora.data]}" <<'PY'
import json, sys
source, target, js, wasm, data = sys.argv[1:]
page = open(source, encoding="utf-8").read()
names = '{"trivora.js": "trivora.js", "trivora.wasm": "trivora.wasm", "trivora.data": "trivora.data"}'
assert names in page, "index.html lost its table of file names"
page = page.replace(names, json.dumps({"trivora.js": js, "trivora.wasm": wasm, "trivora.data": data}))
open(target, "w", encoding="utf-8").write(page)
PY
cp -r "$TRIVORA_ROOT/assets/LICENSES" "$site.new/LICENSES"
cp "$TRIVORA_ROOT/NOTICE" "$site.new/NOTICE.txt"
rm -rf "$site"
mv "$site.new" "$site"
echo "web: the page is in $site"
