#!/usr/bin/python3
"""Builds the game's Hindi display font: a Krutidev-layout TrueType font.

Each Krutidev font code that the game's Hindi conversion produces stands for one
Devanagari form (a consonant, a half form, a conjunct, a vowel sign, the reph, ...).
For every code this script asks HarfBuzz (hb-shape) how the source font draws that form,
copies the glyphs it returns into one new glyph with their pen positions and offsets
baked in, and maps the code point to it. Zero-width signs keep their position relative to
the end of the glyph they follow, so that a code drawn after a consonant lands where the
source font would put the sign.

Source: Noto Sans Devanagari Regular (fonts-noto-core, SIL OFL 1.1); the Latin
punctuation and the characters that pass through the conversion unchanged come from Noto
Sans Regular. Output: assets/Fonts/TrivoraDevaDisplay-Regular.ttf.
With --bold the same codes come from Noto Sans Devanagari Bold and Noto Sans Bold, for the
bold headings and button captions: assets/Fonts/TrivoraDevaDisplay-Bold.ttf.
Usage: build_font.py [--bold] [output.ttf]
"""
import json
import subprocess
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

from krutidev_forms import FORMS, PASS_THROUGH, RAKAR_STROKE

NOTO_DIR = Path("/usr/share/fonts/truetype/noto")
ROOT = Path(__file__).resolve().parents[2]
FAMILY = "Trivora Deva Display"
ZWJ = "\u200d"
IGNORED = {"space", "uni200D", "uni25CC"}   # ZWJ's space and the dotted circle never draw
FIXED_TIME = 3786825600   # 2024-01-01 in seconds since 1904: no build date in the file


def shape(font_path: Path, text: str) -> list:
    """Glyph run of text as HarfBuzz shapes it: [(glyph name, pen x + x offset, y offset, advance)]."""
    out = subprocess.run(["hb-shape", "--output-format=json", str(font_path), text],
                         check=True, capture_output=True, text=True).stdout
    run, pen = [], 0
    for g in json.loads(out):
        run.append((g["g"], pen + g["dx"], g["dy"], g["ax"]))
        pen += g["ax"]
    return run


class Source:
    def __init__(self, path: Path):
        self.path = path
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.glyf = self.font["glyf"]

    def draw(self, pen, name: str, dx: float, dy: float = 0):
        rec = DecomposingRecordingPen(self.glyphs)
        self.glyphs[name].draw(rec)
        rec.replay(TransformPen(pen, (1, 0, 0, 1, dx, dy)))

    def advance(self, name: str) -> int:
        return self.font["hmtx"][name][0]

    def component(self, composite: str, part: str):
        """Offset of the component named part inside a composite glyph."""
        for c in self.glyf[composite].components:
            if c.glyphName == part:
                return c.x, c.y
        raise KeyError(f"{part} not in {composite}")


def draw_form(deva: Source, latin: Source, pen, dx: float, kind: str, arg) -> float:
    """Draws one form into pen, starting at pen position dx; returns its advance width."""
    advance = 0
    if kind == "run":            # the whole shaped run, drawn as one glyph
        for name, x, y, ax in shape(deva.path, arg):
            if name not in IGNORED:
                deva.draw(pen, name, dx + x, y)
            advance += ax
    elif kind == "tail":         # what the sign adds after a base; placed relative to the base's end
        base, text = arg
        base_run = shape(deva.path, base)
        base_width = sum(g[3] for g in base_run)
        for name, x, y, ax in shape(deva.path, text)[len(base_run):]:
            if name not in IGNORED:
                deva.draw(pen, name, dx + x - base_width, y)
                advance += ax
    elif kind == "prefix":       # the short-i sign, which stands before the consonant it serves
        name, x, y, ax = shape(deva.path, arg)[0]
        deva.draw(pen, name, dx + x, y)
        advance = ax
    elif kind == "component":    # a part of a composite glyph, relative to the end of its base
        composite, part, base = arg
        cx, cy = deva.component(composite, part)
        deva.draw(pen, part, dx + cx - deva.advance(base), cy)
    elif kind == "rakar":        # the diagonal ra stroke under a consonant's stem
        pen.moveTo((dx + RAKAR_STROKE[0][0], RAKAR_STROKE[0][1]))
        for x, y in RAKAR_STROKE[1:]:
            pen.lineTo((dx + x, y))
        pen.closePath()
    elif kind == "parts":        # several forms one after the other
        for part_kind, part_arg in arg:
            advance += draw_form(deva, latin, pen, dx + advance, part_kind, part_arg)
    elif kind == "latin":        # a Latin character from the Latin font
        name = latin.font.getBestCmap()[ord(arg)]
        latin.draw(pen, name, dx)
        advance = latin.advance(name)
    else:
        raise ValueError(kind)
    return advance


def build_glyph(deva: Source, latin: Source, kind: str, arg):
    """Returns (TrueType glyph, advance width) for one font code."""
    pen = TTGlyphPen(None)
    advance = draw_form(deva, latin, pen, 0, kind, arg)
    return pen.glyph(), round(advance)


def main() -> int:
    args = sys.argv[1:]
    style = "Bold" if "--bold" in args else "Regular"
    args = [a for a in args if a != "--bold"]
    output = Path(args[0]) if args else ROOT / f"assets/Fonts/TrivoraDevaDisplay-{style}.ttf"
    deva = Source(NOTO_DIR / f"NotoSansDevanagari-{style}.ttf")
    latin = Source(NOTO_DIR / f"NotoSans-{style}.ttf")
    upm = deva.font["head"].unitsPerEm
    assert latin.font["head"].unitsPerEm == upm

    entries = dict(FORMS)
    for ch in PASS_THROUGH:
        entries.setdefault(ch, ("latin", ch))
    order = [".notdef", "space"]
    glyphs = {".notdef": TTGlyphPen(None).glyph(), "space": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (500, 0), "space": (deva.advance("space"), 0)}
    cmap = {0x20: "space", 0xA0: "space"}
    for code in sorted(entries):
        kind, arg = entries[code]
        name = f"uni{ord(code):04X}"
        glyph, advance = build_glyph(deva, latin, kind, arg)
        order.append(name)
        glyphs[name] = glyph
        metrics[name] = (advance, 0)
        cmap[ord(code)] = name

    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    for name in order:          # left side bearing = the glyph's leftmost point
        g = glyf[name]
        g.recalcBounds(glyf)
        metrics[name] = (metrics[name][0], getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metrics)
    src_hhea, src_os2 = deva.font["hhea"], deva.font["OS/2"]
    fb.setupHorizontalHeader(ascent=src_hhea.ascent, descent=src_hhea.descent, lineGap=src_hhea.lineGap)
    version = "Version 1.000"
    fb.setupNameTable({
        "copyright": deva.font["name"].getDebugName(0) + "; Trivora Deva Display derived for the Trivora game",
        "familyName": FAMILY,
        "styleName": style,
        "uniqueFontIdentifier": f"{FAMILY} {style}; {version}",
        "fullName": f"{FAMILY} {style}",
        "psName": f"TrivoraDevaDisplay-{style}",
        "version": version,
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
        "licenseInfoURL": "https://openfontlicense.org",
        "description": "Krutidev-layout Devanagari display font for the Trivora game, "
                       "generated from Noto Sans Devanagari and Noto Sans.",
    })
    fb.setupOS2(sTypoAscender=src_os2.sTypoAscender, sTypoDescender=src_os2.sTypoDescender,
                sTypoLineGap=src_os2.sTypoLineGap, usWinAscent=src_os2.usWinAscent,
                usWinDescent=src_os2.usWinDescent, fsType=0, achVendID="TRIV",
                sxHeight=src_os2.sxHeight, sCapHeight=src_os2.sCapHeight)
    fb.setupPost()
    head = fb.font["head"]
    head.created = head.modified = FIXED_TIME
    fb.font.recalcTimestamp = False
    output.parent.mkdir(parents=True, exist_ok=True)
    fb.save(str(output))
    print(f"wrote {output} with {len(order) - 2} codes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
