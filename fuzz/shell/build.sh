#!/usr/bin/env bash
# Builds the libFuzzer target of the Hindi display conversion with clang
# (Debian packages clang and libclang-rt-14-dev) and, given a number of
# seconds, runs it for that long on its seed corpus (game texts, quotes,
# malformed reorderings, invalid UTF-8):
#   fuzz/shell/build.sh [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${FUZZ_OUT:-/tmp/trivora-fuzz-shell}"
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root/src")
clang++ "${flags[@]}" "$here/UnicodeToKrutidevFuzz.cpp" "$root/src/shell/UnicodeToKrutidev.cpp" \
  -o "$out/UnicodeToKrutidevFuzz"
if [[ $# -ge 1 ]]; then
  mkdir -p "$out/corpus"
  "$out/UnicodeToKrutidevFuzz" -max_total_time="$1" "$out/corpus" "$here/corpus"
fi
