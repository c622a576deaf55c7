"""Which Devanagari form each Krutidev font code stands for, and how to take it from
the source font.

Kinds (see build_font.py):
- ("run", text): the whole shaped text as one glyph (consonants, conjuncts, independent
  vowels, digits, danda). A half form is the consonant + virama + ZWJ.
- ("tail", (base, text)): the glyphs that text shapes after base, kept at their place
  relative to the end of base (vowel signs, anusvara, reph, virama). The base is प, whose
  stem stands at its right edge like most consonants'.
- ("prefix", text): the first glyph of text (the short-i sign shaped before प).
- ("component", (composite, part, base)): a part of a composite glyph, relative to the
  end of its base (the caret-shaped ra under round consonants, the nukta).
- ("parts", [form, ...]): several forms one after the other.
- ("rakar", None): the diagonal ra stroke (RAKAR_STROKE).
- ("latin", char): a Latin character (punctuation codes, text that passes through).
"""

P = "\u092a"          # प, the base for the signs
ZWJ = "\u200d"


def half(consonants: str):
    return ("run", consonants + "\u094d" + ZWJ)


def run(text: str):
    return ("run", text)


def tail(sign: str):
    return ("tail", (P, P + sign))


FORMS = {
    # punctuation and digits
    "^": ("latin", "\u2018"), "*": ("latin", "\u2019"), "\u00de": ("latin", "\u201c"), "\u00df": ("latin", "\u201d"),
    "\u00bc": ("latin", "("), "\u00bd": ("latin", ")"), "\u00bf": ("latin", "{"), "\u00c0": ("latin", "}"),
    "\u00be": ("latin", "="), "\\": ("latin", "?"), "&": ("latin", "-"), "]": ("latin", ","), "-": ("latin", "."),
    "\u00db": ("latin", "x"),
    # the colon of times shown in Hindi text (the ASCII colon is the code of रू)
    "\u2236": ("latin", ":"),
    "A": run("\u0964"), "\u0152": run("\u0970"),
    "\u00e5": run("\u0966"), "\u0192": run("\u0967"), "\u201e": run("\u0968"), "\u2026": run("\u0969"),
    "\u2020": run("\u096a"), "\u2021": run("\u096b"), "\u02c6": run("\u096c"), "\u2030": run("\u096d"),
    "\u0160": run("\u096e"), "\u2039": run("\u096f"),
    # independent vowels (the others are built from these and signs: आ = vk, ई = bZ, ओ = vks, ...)
    "v": run("\u0905"), "b": run("\u0907"), "m": run("\u0909"), "\u00c5": run("\u090a"), ",": run("\u090f"),
    "_": run("\u090b"), "\u00b7": run("\u093d"),
    # full consonants
    "d": run("\u0915"), "x": run("\u0917"), "\u00b3": run("\u0919"), "p": run("\u091a"), "N": run("\u091b"),
    "t": run("\u091c"), ">": run("\u091d"), "\u00a5": run("\u091e"), "V": run("\u091f"), "B": run("\u0920"),
    "M": run("\u0921"), "<": run("\u0922"), "r": run("\u0924"), "n": run("\u0926"), "u": run("\u0928"),
    "i": run("\u092a"), "Q": run("\u092b"), "c": run("\u092c"), "e": run("\u092e"), ";": run("\u092f"),
    "j": run("\u0930"), "y": run("\u0932"), "G": run("\u0933"), "o": run("\u0935"), "l": run("\u0938"),
    "g": run("\u0939"),
    # half forms (the full consonant with a stem is the half form + ा: ख = [k)
    "D": half("\u0915"), "[": half("\u0916"), "X": half("\u0917"), "?": half("\u0918"), "P": half("\u091a"),
    "T": half("\u091c"), "\u00f7": half("\u091d"), ".": half("\u0923"), "R": half("\u0924"), "F": half("\u0925"),
    "/": half("\u0927"), "U": half("\u0928"), "I": half("\u092a"), "\u00b6": half("\u092b"), "C": half("\u092c"),
    "H": half("\u092d"), "E": half("\u092e"), "\u00b8": half("\u092f"), "Y": half("\u0932"), "O": half("\u0935"),
    "'": half("\u0936"), '"': half("\u0937"), "L": half("\u0938"), "\u00ba": half("\u0939"),
    "\u00d9": half("\u0924\u094d\u0924"), "\u00ab": half("\u0924\u094d\u0930"), "{": half("\u0915\u094d\u0937"),
    # conjuncts
    "\u00f4": run("\u0915\u094d\u0915"), "\u00ea": run("\u091f\u094d\u091f"), "\u00eb": run("\u091f\u094d\u0920"),
    "\u00ec": run("\u0921\u094d\u0921"), "\u00ef": run("\u0921\u094d\u0922"), "\u00ed": run("\u0926\u094d\u0926"),
    ")": run("\u0926\u094d\u0927"), "|": run("\u0926\u094d\u092f"), "}": run("\u0926\u094d\u0935"),
    "\u00e0": run("\u0939\u094d\u0928"), "\u00e1": run("\u0939\u094d\u092f"), "\u00e3": run("\u0939\u094d\u092e"),
    "\u00d8": run("\u0915\u094d\u0930"), "\u00dd": run("\u092b\u094d\u0930"), "\u00e6": run("\u0926\u094d\u0930"),
    "\u00e7": run("\u092a\u094d\u0930"), "=": run("\u0924\u094d\u0930"), "J": run("\u0936\u094d\u0930"),
    "K": run("\u091c\u094d\u091e"), "\u00e2": run("\u0939\u0943"), "\u2013": run("\u0926\u0943"),
    "\u2014": run("\u0915\u0943"), "#": run("\u0930\u0941"), ":": run("\u0930\u0942"),
    # vowel signs and other signs
    "f": ("prefix", "\u092a\u093f"),
    "k": tail("\u093e"), "h": tail("\u0940"), "q": tail("\u0941"), "w": tail("\u0942"), "`": tail("\u0943"),
    "s": tail("\u0947"), "S": tail("\u0948"), "W": tail("\u0945"), "\u201a": tail("\u0949"),
    "a": tail("\u0902"), "\u00a1": tail("\u0901"), "%": tail("\u0903"), "~": tail("\u094d"),
    "Z": ("tail", (P, "\u0930\u094d" + P)),          # reph: shaped before प, drawn over its end
    "z": ("rakar", None),                             # ् र under a stem consonant
    "\u00aa": ("component", ("ttaradeva", "vattudeva", "ttadeva")),   # ् र under ट ठ ड ढ छ
    "+": ("component", ("dddhadeva", "nuktadeva", "ddadeva")),       # nukta (ड़ = M+)
    # ् य after ट ठ ड ढ छ, which have no half form: a visible virama, then य (as the
    # source font draws these clusters when it has no ligature for them)
    "\u00ee": ("parts", [tail("\u094d"), run("\u092f")]),
}

# The ra stroke of the source font's प्र ligature (font units, relative to the end of the
# consonant, running from below-left up into the stem): the ligature draws it merged
# into प, so it is traced here from that glyph's points.
RAKAR_STROKE = [(-523, 53), (-476, -13), (-128, 221), (-128, 286)]

# Printable ASCII that the conversion lets through unchanged and that is not a font code:
# drawn as Latin (digits, and punctuation such as ! @ $).
PASS_THROUGH = [chr(c) for c in range(0x21, 0x7f) if chr(c) not in FORMS]
