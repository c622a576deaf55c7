#!/usr/bin/env bash
# The figures of the "Drawing at phone resolution" section of bench/RESULTS.md,
# from one build: the frame benchmarks on SDL's software renderer at
# 1080 x 1920 (a still game screen, a new countdown text, and a real quiz round
# panned and pinched) and the peak memory of a session of quiz, puzzle and
# leaderboard at 1080 x 1920 and 540 x 960. Prints the machine and its load
# first: on a shared machine the frame times move with the load.
#
#   bench/render_results.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
echo "machine: $(lscpu | sed -n 's/^Model name: *//p') x $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg)"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/render_bench" --benchmark_counters_tabular=true
python3 "$here/session_memory.py" "$build/trivora"
