#!/usr/bin/env python3
"""Writes the two question banks from the questions held in questions_level*.py.

    python3 tools/content/build_banks.py

Output: assets/Resources/quizData.json (English) and quizData_Hindi.json (Hindi), the same
ids in both, in id order, 2-space indented UTF-8. The same input always gives the same bytes.

Answers are not typed by hand: each entry names its map object, and the answer written is
the name that object shows in that language (the translation tables in assets/localization,
the object name itself when a table has no entry). A Hindi name the table lacks is taken
from hindi_place_names.py and listed on the console.
"""
import json
import sys

import hindi_place_names
import questions_level1
import questions_level2
import questions_level3
from bank_model import (DROPPABLE, NO_CHARACTER, POLITICAL, RIVERS, RIVER_NAMES,
                        GRADE_NAMES, LEVEL_1, LEVEL_2, LEVEL_3)
from places import REPO, map_object_names, shown_name, translation_table

sys.path.insert(0, str(REPO / "tools" / "font"))
from krutidev import compose_nukta_letters   # noqa: E402  (nukta letters as one character)

ENGLISH_BANK = REPO / "assets" / "Resources" / "quizData.json"
HINDI_BANK = REPO / "assets" / "Resources" / "quizData_Hindi.json"
GRADE_MODULES = (questions_level1, questions_level2, questions_level3)

# A downloaded English copy for the scripted run tests/scripts/flagspert_round.txt: its
# first round (the fixed ids, in id order) plants these ten flags, and each other grade
# holds the same ten so that the copy can serve every round.
FLAG_ROUND_BANK = REPO / "tests" / "scripts" / "flagspert_round.data" / "quizData.json"
FLAG_ROUND_IDS = (502, 503, 504, 505, 506, 507, 710, 712, 714, 1126)
FIRST_ROUND_IDS_IN_BANK_ORDER = (464, 466, 501, 574, 708, 763, 776, 797, 812, 996)
FLAG_ROUND_OTHER_GRADE_IDS = {LEVEL_2: 2001, LEVEL_3: 3001}


def all_entries():
    """Every authored entry with its grade filled in, in id order."""
    entries = []
    for module in GRADE_MODULES:
        for entry in module.ENTRIES:
            entries.append(entry.__class__(**{**entry.__dict__, "grade": module.GRADE}))
    return sorted(entries, key=lambda e: e.id)


def structural_problems(entries):
    """Faults the generator refuses to write: they would make a question unanswerable."""
    problems, seen = [], set()
    for e in entries:
        if e.id in seen:
            problems.append(f"{e.id}: id used twice")
        seen.add(e.id)
        if e.place not in map_object_names(e.label):
            problems.append(f"{e.id}: '{e.place}' is not a place of label {e.label}")
        if (e.type == DROPPABLE) != (e.character != NO_CHARACTER):
            problems.append(f"{e.id}: a drag question needs an animal, other questions none")
        for language, texts in (("en", e.en), ("hi", e.hi)):
            if len(texts) != 4 or not all(isinstance(t, str) and t.strip() for t in texts):
                problems.append(f"{e.id}: {language} needs a question and three clues")
    return problems


def record(entry, texts, answer):
    """One QuizData object, members in the game's declaration order."""
    question, first, second, third = texts
    return {
        "mId": entry.id,
        "mQuestion": {
            "mQuestionText": question,
            "mGrade": entry.grade,
            "mFirstClue": first,
            "mSecondClue": second,
            "mThirdClue": third,
            "mType": entry.type,
            "mCharacter": entry.character,
            "mMapType": RIVERS if entry.label == RIVER_NAMES else POLITICAL,
            "mLabel": entry.label,
        },
        "mAnswer": {"mAnswerText": answer},
        "mAppVersion": entry.app_version,
    }


def bank_text(records):
    return json.dumps(records, ensure_ascii=False, indent=2) + "\n"


def flag_round_text(entries, english):
    """The English copy whose first round is ten flag questions (see FLAG_ROUND_BANK)."""
    by_id = {e.id: e for e in entries}
    flags = [by_id[i] for i in FLAG_ROUND_IDS]
    copies = [e.__class__(**{**e.__dict__, "id": new_id, "grade": LEVEL_1})
              for e, new_id in zip(flags, FIRST_ROUND_IDS_IN_BANK_ORDER)]
    for grade, first_id in FLAG_ROUND_OTHER_GRADE_IDS.items():
        copies += [e.__class__(**{**e.__dict__, "id": first_id + n, "grade": grade})
                   for n, e in enumerate(flags)]
    return bank_text([record(e, e.en, shown_name(english, e.place)) for e in copies])


def main():
    entries = all_entries()
    problems = structural_problems(entries)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1

    english = translation_table("English")
    hindi = translation_table("Hindi")
    missing_hindi = sorted({e.place for e in entries if hindi is None or e.place not in hindi})

    def hindi_name(place):
        if hindi is not None and place in hindi:
            return hindi[place]
        return compose_nukta_letters(hindi_place_names.ALL[place])

    ENGLISH_BANK.write_text(bank_text(
        [record(e, e.en, shown_name(english, e.place)) for e in entries]), encoding="utf-8")
    # Hindi nukta letters go out as one character each, as the Hindi table writes them, so
    # that the display font draws their dot.
    HINDI_BANK.write_text(bank_text(
        [record(e, tuple(compose_nukta_letters(t) for t in e.hi), hindi_name(e.place)) for e in entries]),
        encoding="utf-8")
    FLAG_ROUND_BANK.parent.mkdir(parents=True, exist_ok=True)
    FLAG_ROUND_BANK.write_text(flag_round_text(entries, english), encoding="utf-8")

    per_grade = {g: sum(1 for e in entries if e.grade == g) for g in GRADE_NAMES}
    print(f"wrote {len(entries)} entries to each bank: "
          + ", ".join(f"{GRADE_NAMES[g]} {n}" for g, n in per_grade.items()))
    if english is None:
        print("no English translation table yet: English answers are the object names")
    if missing_hindi:
        print(f"{len(missing_hindi)} Hindi place names not in the translation table, "
              "taken from hindi_place_names.py:")
        for place in missing_hindi:
            print(f"  {place}: {hindi_place_names.ALL[place]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
