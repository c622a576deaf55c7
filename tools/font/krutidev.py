#!/usr/bin/env python3
"""Unicode Devanagari → Krutidev font codes, as the game converts Hindi text for display.

A tool aid for the font generator and its proof image (the game has its own converter);
it follows the game's steps one by one: apostrophes and double quotes to curly-quote
codes, the short-i sign moved before its consonant (and before a whole conjunct), the
reph moved behind its syllable, then the table substitutions in order.
Usage: krutidev.py TEXT...   (prints the converted text of each argument)
"""
import sys

from krutidev_table import TABLE

SHORT_I = "\u093f"
HALANT = "\u094d"
REPH = "\u0930\u094d"
# Signs that stay with the syllable a reph moves behind: ा ि ी ु ू ृ े ै ो ौ ं : ँ ॅ
SYLLABLE_SIGNS = set("\u093e\u093f\u0940\u0941\u0942\u0943\u0947\u0948\u094b\u094c\u0902:\u0901\u0945")


def _replace_first(source: str, find: str, replace: str) -> str:
    return source.replace(find, replace, 1)


def _quotes(text: str, straight: str, opening: str, closing: str) -> str:
    while straight in text:
        text = _replace_first(text, straight, opening)
        text = _replace_first(text, straight, closing)
    return text


def _move_short_i(text: str) -> str:
    p = text.find(SHORT_I)
    while p != -1:
        if p == 0:          # nothing before the sign to carry it over: leave it in place
            p = text.find(SHORT_I, 1)
            continue
        c = text[p - 1]
        text = text.replace(c + SHORT_I, "f" + c)
        q = p - 1
        while q > 1 and text[q - 1] == HALANT:   # q > 1: a halant at index 0 has no consonant before it
            d = text[q - 2]
            text = text.replace(d + HALANT + "f", "f" + d + HALANT)
            q -= 2
        p = text.find(SHORT_I, q + 1)
    return text


def _move_reph(text: str) -> str:
    p = text.find(REPH)
    guard = len(text)
    while p > 0 and guard > 0:
        end = p + 3
        while end < len(text) and text[end] in SYLLABLE_SIGNS:
            end += 1
        syllable = text[p + 2:end]
        text = text.replace(REPH + syllable, syllable + "Z")
        p = text.find(REPH)
        guard -= 1
    return text


# Letter + nukta sign → the one-character nukta letter (U+0958 to U+095F): the game's
# texts are written this way (the conversion reads both forms alike).
NUKTA_COMPOSITIONS = {base + "\u093c": chr(0x0958 + i) for i, base in enumerate("कखगजडढफय")}


def compose_nukta_letters(text: str) -> str:
    for decomposed, letter in NUKTA_COMPOSITIONS.items():
        text = text.replace(decomposed, letter)
    return text


# The consonants whose nukta the table drops, composed to one code point each
# before the reordering steps (as the game does).
NUKTA_LETTERS = {"\u0915\u093c": "\u0958", "\u0916\u093c": "\u0959", "\u0917\u093c": "\u095a",
                 "\u091c\u093c": "\u095b", "\u092b\u093c": "\u095e", "\u092f\u093c": "\u095f"}
# Entries the game adds to the table: (applied before table entry, Unicode, font codes).
ADDED_ENTRIES = [
    (28, "\u0958\u094d", "D+"), (28, "\u0959\u094d", "[+"), (28, "\u095a\u094d", "X+"),
    (28, "\u095b\u094d", "T+"), (28, "\u095e\u094d", "\u00b6+"), (28, "\u095f\u094d", "\u00b8+"),
    (28, "\u0958", "d+"), (28, "\u0959", "[+k"), (28, "\u095a", "x+"), (28, "\u095b", "t+"),
    (28, "\u095c", "M+"), (28, "\u095d", "<+"), (28, "\u095e", "Q+"), (28, "\u095f", ";+"),
    (74, "\u094d\u0930\u0941", "zq"), (74, "\u094d\u0930\u0942", "zw"),
]


def unicode_to_krutidev(text: str) -> str:
    text = _quotes(text, "'", "^", "*")
    text = _quotes(text, '"', "\u00de", "\u00df")
    for decomposed, letter in NUKTA_LETTERS.items():
        text = text.replace(decomposed, letter)
    text = _move_short_i(text)
    text = text.replace("\u0924\u094d\u0930\u094d", "\u00ab")   # त्र् is a half conjunct, not a reph
    text = _move_reph(text + "  ")[:-2]
    for index, (unicode_seq, font_codes) in enumerate(TABLE):
        for before, added, added_codes in ADDED_ENTRIES:
            if before == index:
                while added in text:
                    text = text.replace(added, added_codes)
        while unicode_seq in text:
            text = text.replace(unicode_seq, font_codes)
    return text


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        print(unicode_to_krutidev(arg))
