#!/usr/bin/env bash
# Refreshes every figure behind bench/RESULTS.md from one build: each section's
# program or script writes its raw output, with the machine and its load, to
# bench/results/. Peers run in the same program as the game's path, so their
# ratios hold even on a loaded machine; absolute times move with the load.
#   bench/run.sh [BUILD_DIR]                  (default: build, RelWithDebInfo)
#   TRIVORA_BENCH_REPETITIONS=5 bench/run.sh  medians of five runs (default 3)
#   TRIVORA_BENCH_MILLION=1 bench/run.sh      also the rank on a million records
#                                             (a 2.7 GB board file for about
#                                             seven minutes, removed after)
#   TRIVORA_BENCH_WEB=1 bench/run.sh          also the browser figures (needs the
#                                             page built by tools/web/build.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath "${1:-build}")"
out="$root/bench/results"
repetitions="${TRIVORA_BENCH_REPETITIONS:-3}"
mkdir -p "$out"

cmake --build "$build" -j"$(nproc)" --target trivora trivora-game achievements_bench players_store_bench \
  leaderboard_bench cloud_rank_bench hindi_conversion_bench engine_bench render_bench >/dev/null

{
  echo "date: $(date -u +%FT%TZ)"
  echo "commit: $(git rev-parse --short HEAD)"
  echo "cpu: $(lscpu | sed -n 's/^Model name: *//p') x $(nproc)"
  echo "memory: $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
  echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out/machine.txt"

run() {  # name, program, extra arguments...
  local name="$1" program="$2"
  shift 2
  echo "== $name"
  "$build/$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true "$@" \
    >"$out/$name.txt" 2>&1
  echo "load after $name: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$out/machine.txt"
}

# The achievement check pass beside the plain peer; the Hindi conversion
# beside the plain replace-all; the player store beside the write-through one.
run achievements achievements_bench
run hindi_conversion hindi_conversion_bench
run players_store players_store_bench
# The rank from the score histogram, at 100k and 300k records.
run leaderboard_100k leaderboard_bench --benchmark_filter='Rank'
TRIVORA_BENCH_BOARD_RECORDS=300000 run leaderboard_300k leaderboard_bench --benchmark_filter='RankCount'
if [[ "${TRIVORA_BENCH_MILLION:-0}" == 1 ]]; then
  TRIVORA_BENCH_BOARD_RECORDS=1000000 run leaderboard_1m leaderboard_bench --benchmark_filter='Rank'
fi
# The cloud adapter's rank: an ordered read of every record above, on the
# tests' local REST server (1k, 10k and 100k records).
run cloud_rank cloud_rank_bench

# Start, exit, the bank's and the map's growth (whole-process wall times).
echo "== startup"
python3 bench/startup.py --build "$build" --results "$out"
# Frames on SDL's software renderer at 1080 x 1920 and a session's peak memory.
echo "== render"
bench/render_results.sh "$build" >"$out/render.txt" 2>&1

if [[ "${TRIVORA_BENCH_WEB:-0}" == 1 ]]; then
  echo "== web"
  python3 bench/web/web_targets.py >"$out/web.txt" 2>&1
fi
echo "figures in $out/"
