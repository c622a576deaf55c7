#!/usr/bin/env python3
"""Checks the English and Hindi translation tables (assets/localization/*.json).

A table is a flat JSON object of text key -> display text. The checks:
- both tables parse, hold only texts, hold the same keys, and no text is empty or padded;
- every map object name and every catalogue place name is a key;
- place names stay unambiguous: within a language no two place keys share a display name
  (the catalogues look a place up by its whole name first, so "Gaya" finds Gaya even beside
  "Bodh Gaya");
- every Hindi text can be drawn by the Krutidev display font after the game's conversion:
  only Devanagari, digits, spaces and the punctuation the conversion handles (no Latin
  letters, no ASCII colon, which the font draws as the syllable "ru"), every Devanagari
  sign converted, no short-i sign stranded behind the half consonants of a conjunct, and
  every nukta letter written as its one character (क़ … य़, U+0958 to U+095F), so that the
  font draws its dot;
- each file is written canonically: UTF-8, two-space indent, keys sorted, not escaped;
- with --doc FILE, every text key that FILE quotes as a translation is present;
- with --sources DIR, every key passed as a literal to a translation lookup is present.

Usage: check_tables.py [--root REPO] [--doc FILE] [--sources DIR] [--fix-format]
Exits 1 and prints one line per problem when a check fails.
"""
import argparse
import json
import re
import sys
from pathlib import Path

LANGUAGES = ("English", "Hindi")

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "content"))
from place_kinds import KINDS  # noqa: E402  (the game's table of place kinds)

# Map layers (file, member holding the objects) and catalogues (resource file) whose
# object names are translation keys: the places of every kind.
MAP_LAYERS = tuple((kind.map_file, kind.map_member) for kind in KINDS if kind.map_file)
CATALOGUES = tuple(f"{kind.catalogue}.json" for kind in KINDS if kind.catalogue)

# Characters besides Devanagari that a Hindi text may hold: each either passes through the
# conversion and draws as itself (digits, space, ! @ $) or is turned into the font's own
# punctuation code by the conversion table.
HINDI_SAFE_ASCII = set("0123456789 !@$()?,.-'\"{}=")
DEVANAGARI = range(0x0900, 0x0980)
SHORT_I = "\u093f"
HALANT = "\u094d"


def load_json(path: Path):
    with open(path, encoding="utf-8") as handle:
        return json.load(handle)


def canonical_text(table: dict) -> str:
    return json.dumps(table, ensure_ascii=False, indent=2, sort_keys=True) + "\n"


def place_names(root: Path) -> dict:
    """Place kind -> list of keys, for every place the map and the catalogues name."""
    kinds = {}
    for file_name, member in MAP_LAYERS:
        objects = load_json(root / "assets/map" / file_name)[member]
        kinds[file_name] = [entry["name"] for entry in objects]
    for file_name in CATALOGUES:
        kinds[file_name] = [entry["Name"] for entry in load_json(root / "assets/Resources" / file_name)]
    return kinds


def display_name(table: dict, key: str) -> str:
    """What the game shows for a key: its text, or the key itself when it has none."""
    text = table.get(key)
    return text if isinstance(text, str) else key


def move_short_i(text: str) -> str:
    """The game's short-i step: every consonant + ि becomes "f" + consonant, and the "f"
    is carried in front of the conjunct it ends. Returns the reordered text."""
    p = text.find(SHORT_I)
    while p != -1:
        if p == 0:
            p = text.find(SHORT_I, 1)
            continue
        c = text[p - 1]
        text = text.replace(c + SHORT_I, "f" + c)
        q = p - 1
        while q > 1 and text[q - 1] == HALANT:
            d = text[q - 2]
            text = text.replace(d + HALANT + "f", "f" + d + HALANT)
            q -= 2
        p = text.find(SHORT_I, q + 1)
    return text


def hindi_text_problems(text: str, convert, drawable) -> list:
    problems = []
    foreign = sorted({ch for ch in text if ord(ch) not in DEVANAGARI and ch not in HINDI_SAFE_ASCII})
    if foreign:
        problems.append("characters the Hindi font cannot show: " + " ".join(repr(ch) for ch in foreign))
    if re.search("[कखगजडढफय]\u093c", text):
        problems.append("a nukta letter written as letter + nukta sign: write the one-character letter "
                        "(U+0958 to U+095F), which the font draws with its dot")
    if HALANT + "f" in move_short_i(text):
        problems.append("a short-i sign stays behind a half consonant after conversion (the same consonant + ि "
                        "also stands alone earlier in the text)")
    if convert is not None:
        converted = convert(text)
        leftover = sorted({ch for ch in converted if ord(ch) in DEVANAGARI})
        if leftover:
            problems.append("Devanagari signs the conversion does not cover: " + " ".join(leftover))
        undrawable = sorted({ch for ch in converted if ch != " " and ch not in drawable and ord(ch) not in DEVANAGARI})
        if undrawable and not foreign:
            problems.append("font codes the display font lacks: " + " ".join(repr(ch) for ch in undrawable))
    return problems


def font_converter(font_dir: Path):
    """The conversion and the set of codes the display font draws, from tools/font."""
    if str(font_dir) not in sys.path:
        sys.path.insert(0, str(font_dir))
    try:
        from krutidev import unicode_to_krutidev
        from krutidev_forms import FORMS, PASS_THROUGH
    except ImportError:
        return None, set()
    return unicode_to_krutidev, set(FORMS) | set(PASS_THROUGH)


# A translation quoted in prose: translation "key", translations "a" and "b",
# translation of the key "key", translations of "a" and "b", title translation "key" ...
DOC_QUOTES = (
    re.compile(r'translations?(?: of)?(?: the key)? ("[^"]+"(?: and "[^"]+")?)'),
    # Translation keys used here: "a", "b".   ... the current player's level key ("a", "b" or "c")
    re.compile(r'[Tt]ranslation keys used[^:]*: ((?:"[^"]+"(?:, | and )?)+)'),
    re.compile(r'level key \(((?:"[^"]+"(?:, | or )?)+)'),
)
SOURCE_LOOKUP = re.compile(r'(?:getLocaleSpecificTranslation|Translate)\(\s*"([^"]+)"\s*\)')


def doc_keys(doc: Path) -> set:
    keys = set()
    text = doc.read_text(encoding="utf-8")
    for pattern in DOC_QUOTES:
        for quoted in pattern.findall(text):
            keys.update(re.findall(r'"([^"]+)"', quoted))
    return keys


def source_keys(folder: Path) -> set:
    keys = set()
    for path in folder.rglob("*"):
        if path.suffix in (".cpp", ".h", ".hpp", ".cc"):
            keys.update(SOURCE_LOOKUP.findall(path.read_text(encoding="utf-8", errors="replace")))
    return keys


def check(root: Path, doc: Path = None, sources: Path = None, fix_format: bool = False,
          font_dir: Path = None) -> list:
    """Every problem found, one line each; an empty list when the tables are sound."""
    problems = []
    folder = root / "assets/localization"
    tables = {}
    for language in LANGUAGES:
        path = folder / f"{language}.json"
        try:
            table = load_json(path)
        except (OSError, ValueError) as error:
            problems.append(f"{path.name}: cannot be read as JSON ({error})")
            continue
        if not isinstance(table, dict):
            problems.append(f"{path.name}: is not a JSON object of texts")
            continue
        for key, value in table.items():
            if not isinstance(value, str):
                problems.append(f"{path.name}: \"{key}\" is not a text")
            elif not value.strip():
                problems.append(f"{path.name}: \"{key}\" is empty")
            elif value != value.strip():
                problems.append(f"{path.name}: \"{key}\" has leading or trailing spaces")
        if fix_format:
            path.write_text(canonical_text(table), encoding="utf-8")
        elif path.read_text(encoding="utf-8") != canonical_text(table):
            problems.append(f"{path.name}: not written canonically (UTF-8, indent 2, sorted keys, unescaped); "
                            "run with --fix-format")
        tables[language] = table
    if len(tables) < len(LANGUAGES):
        return problems

    english, hindi = tables["English"], tables["Hindi"]
    for key in sorted(english.keys() - hindi.keys()):
        problems.append(f"Hindi.json: lacks \"{key}\" (English has it)")
    for key in sorted(hindi.keys() - english.keys()):
        problems.append(f"English.json: lacks \"{key}\" (Hindi has it)")

    kinds = place_names(root)
    all_places = sorted({name for names in kinds.values() for name in names})
    for language, table in tables.items():
        for name in all_places:
            if name not in table:
                problems.append(f"{language}.json: lacks the place name \"{name}\"")
        shown = {}
        for name in all_places:
            text = display_name(table, name)
            if text in shown:
                problems.append(f"{language}.json: \"{shown[text]}\" and \"{name}\" are both shown as \"{text}\"")
            shown.setdefault(text, name)

    convert, drawable = font_converter(font_dir or root / "tools/font")
    if convert is None:
        problems.append("tools/font/krutidev.py not found: Hindi texts were not run through the conversion")
    for key, value in sorted(hindi.items()):
        if isinstance(value, str):
            for problem in hindi_text_problems(value, convert, drawable):
                problems.append(f"Hindi.json: \"{key}\": {problem}")

    wanted = []
    if doc is not None:
        wanted.append((f"quoted in {doc.name}", doc_keys(doc)))
    if sources is not None:
        wanted.append((f"looked up in {sources}", source_keys(sources)))
    for origin, keys in wanted:
        for key in sorted(keys):
            for language, table in tables.items():
                if key not in table:
                    problems.append(f"{language}.json: lacks \"{key}\" ({origin})")
    return problems


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2], help="repository root")
    parser.add_argument("--doc", type=Path, help="design notes whose quoted translation keys must exist")
    parser.add_argument("--sources", type=Path, help="source folder whose literal lookup keys must exist")
    parser.add_argument("--fix-format", action="store_true", help="rewrite both tables canonically")
    args = parser.parse_args()
    problems = check(args.root, args.doc, args.sources, args.fix_format)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    tables = {language: load_json(args.root / f"assets/localization/{language}.json") for language in LANGUAGES}
    print(f"translation tables OK: {len(tables['English'])} keys in each of {', '.join(LANGUAGES)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
