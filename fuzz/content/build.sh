#!/usr/bin/env bash
# Builds the libFuzzer targets of the question-file and players.json readers
# with clang (Debian packages clang and libclang-rt-14-dev) and, given a
# number of seconds, runs each for that long on its seed corpus:
#   fuzz/content/build.sh [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${FUZZ_OUT:-/tmp/trivora-fuzz-content}"
mkdir -p "$out"
sources=(
  "$root/src/content/ContentJson.cpp" "$root/src/content/QuestionFile.cpp" "$root/src/content/Player.cpp"
  "$root/src/engine/Config.cpp" "$root/src/engine/Log.cpp" "$root/src/engine/AtomicFile.cpp"
)
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root/src")
for target in QuestionFileFuzz PlayersFileFuzz; do
  clang++ "${flags[@]}" "$here/$target.cpp" "${sources[@]}" -o "$out/$target"
done
if [[ $# -ge 1 ]]; then
  for pair in "QuestionFileFuzz:questions" "PlayersFileFuzz:players"; do
    target="${pair%%:*}"; corpus="${pair##*:}"
    mkdir -p "$out/corpus-$corpus"
    "$out/$target" -max_total_time="$1" "$out/corpus-$corpus" "$here/corpus/$corpus"
  done
fi
