#!/usr/bin/python3
"""Draws the proof of the Hindi display font: each test word shaped from Unicode with the
source font, its Krutidev codes, and those codes drawn in the generated font, side by
side. The two drawings must read the same.

Needs hb-view (libharfbuzz-bin), rsvg-convert (librsvg2-bin) and DejaVu Sans
(fonts-dejavu-core) for the labels.
Usage: make_proof.py [font.ttf] [proof.png]
"""
import struct
import subprocess
import sys
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

from krutidev import unicode_to_krutidev

ROOT = Path(__file__).resolve().parents[2]
SOURCE_FONT = Path("/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf")
FONT = ROOT / "assets/Fonts/TrivoraDevaDisplay-Regular.ttf"
PROOF = ROOT / "assets/Fonts/TrivoraDevaDisplay-proof.png"

WORDS = [
    "भारत", "हिन्दी", "राष्ट्रीय", "गंगा", "कर्नाटक", "महाराष्ट्र", "प्रश्न", "उत्तर", "ज्ञान",
    "सही", "गलत", "श्रीनगर", "कृष्णा", "क्षेत्र", "ब्रह्मपुत्र", "त्रिपुरा", "दिल्ली",
    "पश्चिम बंगाल", "उत्तराखण्ड", "छत्तीसगढ़", "आंध्र प्रदेश", "ओडिशा", "सिक्किम", "मिज़ोरम",
    "राजस्थान", "ऐतिहासिक", "ईश्वर", "ऊँचा", "पहाड़ों", "धर्म", "पर्वतों", "स्थिति",
    "राष्ट्रीय उद्यान", "कौन सा?", "अंक 100!", "हृदय, दृश्य।", "ग्रामीण", "डॉक्टर", "ऋषिकेश",
    "मैसूर", "द्वारका", "विद्यालय", "सह्याद्रि", "लद्दाख", "गड्ढा", "नाट्य", "ड्रम", "१९४७",
]
SIZE = 56          # font size in px for both drawings
ROW = 96           # row height in px
COLUMNS = (24, 470, 860)   # x of: Unicode drawing, code string, converted drawing
WIDTH = 1320


def png_size(path: Path):
    w, h = struct.unpack(">II", path.read_bytes()[16:24])
    return w, h


def draw(font: Path, text: str, out: Path):
    subprocess.run(["hb-view", f"--font-file={font}", f"--font-size={SIZE}", "--margin=4",
                    "--background=#00000000", "--foreground=#1b1b1b", "-O", "png", "-o", str(out),
                    f"--text={text}"], check=True)


def main() -> int:
    font = Path(sys.argv[1]) if len(sys.argv) > 1 else FONT
    proof = Path(sys.argv[2]) if len(sys.argv) > 2 else PROOF
    height = 110 + ROW * len(WORDS) + 20
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{WIDTH}" height="{height}">',
             '<rect width="100%" height="100%" fill="#fffdf6"/>',
             '<g font-family="DejaVu Sans" font-size="22" fill="#5a4a3a" font-weight="bold">',
             f'<text x="{COLUMNS[0]}" y="40">Unicode, Noto Sans Devanagari</text>',
             f'<text x="{COLUMNS[1]}" y="40">Krutidev codes</text>',
             f'<text x="{COLUMNS[2]}" y="40">codes in Trivora Deva Display</text></g>',
             f'<line x1="0" y1="62" x2="{WIDTH}" y2="62" stroke="#d8c8a8" stroke-width="2"/>']
    with tempfile.TemporaryDirectory() as tmp:
        for i, word in enumerate(WORDS):
            y = 80 + ROW * i
            codes = unicode_to_krutidev(word)
            left, right = Path(tmp, f"u{i}.png"), Path(tmp, f"k{i}.png")
            draw(SOURCE_FONT, word, left)
            draw(font, codes, right)
            if i % 2:
                parts.append(f'<rect x="0" y="{y - 6}" width="{WIDTH}" height="{ROW}" fill="#f4ead6"/>')
            for x, png in ((COLUMNS[0], left), (COLUMNS[2], right)):
                w, h = png_size(png)
                parts.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" xlink:href="file://{png}"/>')
            parts.append(f'<text x="{COLUMNS[1]}" y="{y + 52}" font-family="DejaVu Sans Mono" font-size="24" '
                         f'fill="#7a5a2a">{escape(codes)}</text>')
        parts.append('</svg>')
        svg = Path(tmp, "proof.svg")
        svg.write_text("\n".join(parts), encoding="utf-8")
        proof.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "--format=png", str(svg), "-o", str(proof)], check=True)
    print(f"wrote {proof}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
