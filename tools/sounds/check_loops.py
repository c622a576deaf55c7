#!/usr/bin/env python3
"""Checks that the music loops join without a click.

Decodes each loop with sox and measures the bend across the loop point: how far the
first sample lies from the straight continuation of the last two samples (second
difference). A click is a bend far larger than the bends inside the clip; the check
fails when the join's bend exceeds the 99th percentile of the inside bends.
Usage: check_loops.py [assets/Sounds]
"""
import array
import subprocess
import sys
from pathlib import Path

LOOPS = ("Vareve_MainMenu", "Vareve")


def decode(path: Path) -> array.array:
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         check=True, capture_output=True).stdout
    samples = array.array("h")
    samples.frombytes(raw)
    return samples


def main() -> int:
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets/Sounds"
    failed = False
    for name in LOOPS:
        s = decode(folder / f"{name}.ogg")
        bends = sorted(abs(s[i + 1] - 2 * s[i] + s[i - 1]) for i in range(1, len(s) - 1))
        typical = bends[int(len(bends) * 0.99)]   # 99th percentile of the inside bends
        join = max(abs(s[0] - 2 * s[-1] + s[-2]), abs(s[1] - 2 * s[0] + s[-1]))
        ok = join <= typical
        failed |= not ok
        print(f"{name}: {len(s)} samples ({len(s) / 44100:.2f} s), last {s[-2]} {s[-1]} | first {s[0]} {s[1]}, "
              f"bend at the join {join}, inside: 99th percentile {typical}, largest {bends[-1]}: "
              f"{'ok' if ok else 'CLICK'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
