#!/usr/bin/env python3
"""Tests of check_tables.py: a small repository of two states, a river, a park, two cities
and a peak, whose tables are broken one way per case. Run: python3 -m unittest discover tools/l10n"""
import json
import tempfile
import unittest
from pathlib import Path

import check_tables

REPO = Path(__file__).resolve().parents[2]
FONT_DIR = REPO / "tools/font"

PLACES = {
    "Kerala": ("Kerala", "केरल"),
    "Goa_base": ("Goa", "गोवा"),
    "Ganga River": ("Ganga River", "गंगा नदी"),
    "Gir National Park": ("Gir National Park", "गिर राष्ट्रीय उद्यान"),
    "Puri": ("Puri", "पुरी"),
    "Jaipur": ("Jaipur", "जयपुर"),
    "Anamudi": ("Anamudi", "अनामुडी"),
}
TEXTS = {"OK": ("OK", "ठीक है"), "wrong": ("Wrong! Try again.", "ग़लत! फिर से कोशिश करें।")}


def write_json(path: Path, value, canonical=True):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = check_tables.canonical_text(value) if canonical else json.dumps(value)
    path.write_text(text, encoding="utf-8")


def make_repo(root: Path):
    write_json(root / "assets/map/states.json", {"states": [{"name": "Goa_base"}, {"name": "Kerala"}]})
    write_json(root / "assets/map/rivers.json", {"rivers": [{"name": "Ganga River"}]})
    write_json(root / "assets/map/national_parks.json", {"nationalParks": [{"name": "Gir National Park"}]})
    write_json(root / "assets/Resources/IndianCities.json", [{"Name": "Puri"}, {"Name": "Jaipur"}])
    write_json(root / "assets/Resources/IndiaMountains.json", [{"Name": "Anamudi"}])
    entries = {**PLACES, **TEXTS}
    return {"English": {k: v[0] for k, v in entries.items()}, "Hindi": {k: v[1] for k, v in entries.items()}}


def save(root: Path, tables: dict):
    for language, table in tables.items():
        write_json(root / f"assets/localization/{language}.json", table)


# Each case: (name, change to the tables, text expected in one of the problems)
def drop(language, key):
    return lambda t: t[language].pop(key)


def put(language, key, value):
    return lambda t: t[language].__setitem__(key, value)


def drop_everywhere(key):
    return lambda t: [table.pop(key) for table in t.values()]


CASES = [
    ("key only in English", drop("Hindi", "wrong"), 'Hindi.json: lacks "wrong" (English has it)'),
    ("key only in Hindi", drop("English", "OK"), 'English.json: lacks "OK" (Hindi has it)'),
    ("place name missing", drop_everywhere("Anamudi"), 'lacks the place name "Anamudi"'),
    ("empty text", put("English", "OK", " "), '"OK" is empty'),
    ("padded text", put("Hindi", "OK", "ठीक है "), "leading or trailing spaces"),
    ("number instead of text", put("English", "OK", 1), '"OK" is not a text'),
    ("Latin letters in Hindi", put("Hindi", "OK", "OK"), "characters the Hindi font cannot show: 'K' 'O'"),
    ("colon in Hindi", put("Hindi", "wrong", "ग़लत: फिर से"), "cannot show: ':'"),
    ("stranded short-i", put("Hindi", "wrong", "कि सिक्किम"), "short-i sign stays behind a half consonant"),
    ("sign without a font code", put("Hindi", "wrong", "ऌ"), "conversion does not cover"),
    ("nukta letter in two characters", put("Hindi", "wrong", "\u0917\u093cलत"), "write the one-character letter"),
    ("two places shown alike", put("English", "Kerala", "Goa"), '"Goa_base" and "Kerala" are both shown as "Goa"'),
]


class CheckTablesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        self.tables = make_repo(self.root)

    def tearDown(self):
        self.folder.cleanup()

    def problems(self, **options):
        return check_tables.check(self.root, font_dir=FONT_DIR, **options)

    def test_sound_tables_pass(self):
        save(self.root, self.tables)
        self.assertEqual(self.problems(), [])

    def test_each_fault_is_reported(self):
        for name, change, expected in CASES:
            with self.subTest(name):
                tables = json.loads(json.dumps(self.tables))
                change(tables)
                save(self.root, tables)
                problems = self.problems()
                self.assertTrue(any(expected in p for p in problems), f"{expected!r} not in {problems}")

    def test_a_city_named_inside_another_city_is_fine_but_the_same_name_is_not(self):
        # The catalogues find a place by its whole name first: "पुरी" is Puri beside "पुरी नगर".
        tables = json.loads(json.dumps(self.tables))
        tables["Hindi"]["Jaipur"] = "पुरी नगर"
        save(self.root, tables)
        self.assertEqual(self.problems(), [])
        tables["Hindi"]["Jaipur"] = tables["Hindi"]["Puri"]
        save(self.root, tables)
        self.assertTrue(any('are both shown as "पुरी"' in p for p in self.problems()), self.problems())

    def test_escaped_file_is_reported_and_fixed(self):
        save(self.root, self.tables)
        write_json(self.root / "assets/localization/Hindi.json", self.tables["Hindi"], canonical=False)
        self.assertIn("Hindi.json: not written canonically", " ".join(self.problems()))
        self.assertEqual(self.problems(fix_format=True), [])
        self.assertEqual(self.problems(), [])

    def test_keys_from_notes_and_sources(self):
        save(self.root, self.tables)
        notes = self.root / "notes.md"
        notes.write_text('Title translation "OK", buttons translations "yes" and "no". '
                         'Translation keys used here: "share_title", "wrong".\n'
                         'the level key ("beginner", "intermediate" or "expert")', encoding="utf-8")
        self.assertEqual(check_tables.doc_keys(notes),
                         {"OK", "yes", "no", "share_title", "wrong", "beginner", "intermediate", "expert"})
        source = self.root / "src/Menu.cpp"
        source.parent.mkdir()
        source.write_text('text = getLocaleSpecificTranslation("hint");\nLocalization::Shared().Translate("OK");\n',
                          encoding="utf-8")
        problems = self.problems(doc=notes, sources=self.root / "src")
        self.assertIn('English.json: lacks "yes" (quoted in notes.md)', problems)
        self.assertIn('Hindi.json: lacks "hint" (looked up in ' + str(self.root / "src") + ")", problems)
        self.assertNotIn('English.json: lacks "OK" (quoted in notes.md)', problems)


class ShippedTablesTest(unittest.TestCase):
    def test_shipped_tables_pass(self):
        self.assertEqual(check_tables.check(REPO, sources=REPO / "src"), [])


if __name__ == "__main__":
    unittest.main()
