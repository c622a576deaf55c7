#!/usr/bin/env python3
"""Peak resident memory of the game through a session on a phone.

Plays bench/memory_session.txt (a quiz round to its score screen, a whole
puzzle, the leaderboard) with `trivora --script FILE --render`, every frame
drawn by the desktop renderer on SDL's software renderer into an offscreen
window, once on a 1080 x 1920 screen and once on a 540 x 960 one, each on a
fresh data folder, and prints each run's peak resident set size (the
kernel's figure for the finished process).

    bench/session_memory.py [path/to/trivora]    (default: build/trivora)
"""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION = os.path.join(HERE, "memory_session.txt")
SIZES = [(1080, 1920), (540, 960)]


def peak_megabytes(binary, width, height):
    data = tempfile.mkdtemp(prefix="trivora-memory-")
    try:
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        with open(os.devnull, "w") as quiet:
            child = subprocess.Popen(
                [binary, "--script", SESSION, "--render", "--render-size", f"{width}x{height}", "--data-dir", data],
                stdout=quiet, env=env)
            _, status, usage = os.wait4(child.pid, 0)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"the session failed at {width}x{height} (run it by hand to see the log)")
        return usage.ru_maxrss / 1024.0  # kilobytes on Linux
    finally:
        shutil.rmtree(data, ignore_errors=True)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "trivora")
    for width, height in SIZES:
        print(f"session peak RSS at {width}x{height}: {peak_megabytes(binary, width, height):.1f} MB", flush=True)


if __name__ == "__main__":
    main()
