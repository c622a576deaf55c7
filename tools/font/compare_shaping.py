#!/usr/bin/python3
"""Compares every Hindi word of the game as the game draws it with the same word shaped by HarfBuzz.

Each word of every Hindi text (the translation table, the question bank, the place
catalogues: the texts of tests/shell/data/make_krutidev_words.py) is drawn twice with
hb-view: its Unicode text in Noto Sans Devanagari, and its Krutidev codes (krutidev.py,
which follows the game's converter) in Trivora Deva Display. Both pictures are cut to their
ink and brought to one size; the share of ink they have in common (intersection over
union) and the ratio of their widths tell how alike they look. Words under the limits are
listed, worst first; a form the conversion gets wrong (a lost nukta, a reph on the wrong
consonant) shows up there, while a ligature the source has and the Krutidev text builds
from half forms (ष्ट्र, श्व) stays close.

Usage: compare_shaping.py [--limit 0.55] [--show 40] [WORD...]
Needs hb-view (libharfbuzz-bin), python3-pil and python3-numpy.
"""
import argparse
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy
from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "shell" / "data"))
sys.path.insert(0, str(ROOT / "tools" / "font"))
from krutidev import unicode_to_krutidev  # noqa: E402
from make_krutidev_words import hindi_texts  # noqa: E402

NOTO = Path("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf")
DISPLAY = ROOT / "assets/Fonts/TrivoraDevaDisplay-Regular.ttf"
SIZE = 24      # the compared pictures' height in pixels
FONT_SIZE = 64


def ink(font: Path, text: str, scratch: Path):
    """The ink of text drawn in font: a boolean array cut to its bounding box, or None."""
    out = scratch / "word.png"
    subprocess.run(["hb-view", f"--font-size={FONT_SIZE}", "--margin=4", "-o", str(out), str(font), text],
                   check=True, capture_output=True)
    grey = numpy.asarray(Image.open(out).convert("L"))
    mask = grey < 128
    rows, cols = numpy.any(mask, axis=1), numpy.any(mask, axis=0)
    if not rows.any():
        return None
    r0, r1 = numpy.argmax(rows), len(rows) - numpy.argmax(rows[::-1])
    c0, c1 = numpy.argmax(cols), len(cols) - numpy.argmax(cols[::-1])
    return mask[r0:r1, c0:c1]


def likeness(a, b):
    """(intersection over union of the two inks at one size, ratio of their widths)."""
    width = max(8, round(SIZE * a.shape[1] / a.shape[0]))
    pa = numpy.asarray(Image.fromarray(a).resize((width, SIZE), Image.BILINEAR))
    pb = numpy.asarray(Image.fromarray(b).resize((width, SIZE), Image.BILINEAR))
    union = numpy.logical_or(pa, pb).sum()
    iou = numpy.logical_and(pa, pb).sum() / union if union else 1.0
    ratio = (b.shape[1] / b.shape[0]) / (a.shape[1] / a.shape[0])
    return float(iou), float(ratio)


def words_of(texts):
    seen = set()
    for text in texts:
        for word in text.split():
            word = word.strip("()\"',.?!:;।-")
            if word and any("\u0900" <= c <= "\u097f" for c in word) and word not in seen:
                seen.add(word)
                yield word


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--limit", type=float, default=0.55, help="lowest intersection over union that passes")
    parser.add_argument("--show", type=int, default=40, help="how many of the worst words to list")
    parser.add_argument("words", nargs="*")
    args = parser.parse_args()
    words = args.words or list(words_of(hindi_texts()))
    results = []
    with tempfile.TemporaryDirectory() as scratch:
        for word in words:
            a, b = ink(NOTO, word, Path(scratch)), ink(DISPLAY, unicode_to_krutidev(word), Path(scratch))
            if a is None or b is None:
                results.append((0.0, 0.0, word))
                continue
            iou, ratio = likeness(a, b)
            results.append((iou, ratio, word))
    results.sort()
    failing = [r for r in results if r[0] < args.limit]
    for iou, ratio, word in results[:args.show]:
        print(f"{iou:5.2f}  width x{ratio:4.2f}  {word}  {unicode_to_krutidev(word)}")
    print(f"{len(words)} words, {len(failing)} under {args.limit}")
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())
