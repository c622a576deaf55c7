#!/usr/bin/env python3
"""Authoring check of the two packaged question banks.

    python3 tools/content/check_banks.py

Checks that both banks parse and have the game's record shape, hold the same ids (in id
order, unique) and the same question kinds, contain the first round's ids, meet the minimum
counts per grade, and that every answer can be picked on the map: the English answer is the
name its map object shows in English, the Hindi answer the Hindi table's translation of that
same object. Hindi texts are checked against what the Hindi display font can draw. Prints
every problem with its entry id, then the counts per grade, type and label; exits 1 when
there is a problem.
"""
import json
import re
import sys
from collections import Counter

from bank_model import (GRADE_NAMES, TYPE_NAMES, LABEL_NAMES, CHARACTER_NAMES, GAME_VERSION,
                        DROPPABLE, SCRAMBLED, NO_CHARACTER, RIVER_NAMES, RIVERS, POLITICAL,
                        CITY_NAMES, MOUNTAIN_NAMES, FLAG)
from places import REPO, map_object_names, shown_name, translation_table

sys.path.insert(0, str(REPO / "tools" / "font"))
from krutidev import unicode_to_krutidev          # noqa: E402  (the font tool's converter)
from krutidev_forms import FORMS, PASS_THROUGH    # noqa: E402  (codes the font can draw)

BANKS = {"English": REPO / "assets/Resources/quizData.json",
         "Hindi": REPO / "assets/Resources/quizData_Hindi.json"}
FIRST_ROUND_IDS = (466, 501, 574, 763, 776, 708, 797, 996, 812, 464)
MIN_ENTRIES = 400
MIN_PER_GRADE, MIN_DROPPABLE_PER_GRADE, MIN_SCRAMBLED_PER_GRADE = 90, 12, 10
# Letters of a scrambled answer are laid out on a row of tiles; the game shows the first
# two words only. We keep that text short enough for a row of this many tiles.
MAX_SCRAMBLED_TILES = 14
QUESTION_MEMBERS = ["mQuestionText", "mGrade", "mFirstClue", "mSecondClue", "mThirdClue",
                    "mType", "mCharacter", "mMapType", "mLabel"]
ENTRY_MEMBERS = ["mId", "mQuestion", "mAnswer", "mAppVersion"]
SHARED_FIELDS = ["mGrade", "mType", "mCharacter", "mMapType", "mLabel"]
# A nukta letter as letter + nukta sign: the font table draws क़ ख़ ग़ ज़ फ़ य़ so without the
# dot, and splits ड़ ढ़ before ि. The one-character letters (U+0958 to U+095F) draw right.
SPLIT_NUKTA = re.compile("[कखगजडढफय]\u093c")
FONT_CODES = set(FORMS) | set(PASS_THROUGH) | {" ", "\u00a0"}


def scrambled_text(answer):
    """The text whose letters the game shuffles onto the tiles: the first two words."""
    return " ".join(answer.split(" ")[:2])


def answer_core(answer):
    """The distinctive part of a place name, which a question or first clue must not say."""
    for suffix in (" National Park", " River", " नदी", " राष्ट्रीय उद्यान"):
        if answer.endswith(suffix):
            return answer[: -len(suffix)]
    return answer


def read_bank(path, problems, language):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        bank = json.loads(text)
    except (OSError, ValueError) as error:
        problems.append(f"{language}: bank does not parse: {error}")
        return None
    if not isinstance(bank, list):
        problems.append(f"{language}: the top level must be an array")
        return None
    if json.dumps(bank, ensure_ascii=False, indent=2) + "\n" != text:
        problems.append(f"{language}: not written as build_banks.py writes it "
                        "(2-space indent, UTF-8, final newline)")
    return bank


def check_shape(entry, language, problems):
    where = f"{language} {entry.get('mId', '?')}"
    if list(entry) != ENTRY_MEMBERS:
        problems.append(f"{where}: members {list(entry)} instead of {ENTRY_MEMBERS}")
        return False
    question = entry["mQuestion"]
    if not isinstance(question, dict) or list(question) != QUESTION_MEMBERS:
        problems.append(f"{where}: question members out of order or missing")
        return False
    if list(entry["mAnswer"]) != ["mAnswerText"]:
        problems.append(f"{where}: answer must hold only mAnswerText")
        return False
    for key in ("mGrade", "mType", "mCharacter", "mMapType", "mLabel"):
        if not isinstance(question[key], int):
            problems.append(f"{where}: {key} must be an integer")
    for key in ("mQuestionText", "mFirstClue", "mSecondClue", "mThirdClue"):
        if not isinstance(question[key], str) or not question[key].strip():
            problems.append(f"{where}: {key} is empty")
    if not isinstance(entry["mId"], int) or not isinstance(entry["mAppVersion"], int):
        problems.append(f"{where}: mId and mAppVersion must be integers")
    return not problems or not problems[-1].startswith(where)


def check_kind(entry, where, problems):
    question = entry["mQuestion"]
    if question["mGrade"] not in GRADE_NAMES:
        problems.append(f"{where}: unknown grade {question['mGrade']}")
    if question["mType"] not in (0, 1, 3):
        problems.append(f"{where}: type {question['mType']} is not NORMAL, DROPPABLE or SCRAMBLED")
    if question["mLabel"] not in LABEL_NAMES:
        problems.append(f"{where}: label {question['mLabel']} has nothing to pick on the map")
    character = question["mCharacter"]
    if question["mType"] == DROPPABLE:
        picture = REPO / "assets/Resources/Sprites/Droppables" / f"{character}.png"
        if character == NO_CHARACTER or not picture.exists():
            problems.append(f"{where}: drag question without a packaged animal picture")
    elif character != NO_CHARACTER:
        problems.append(f"{where}: only drag questions carry an animal")
    expected_map = RIVERS if question["mLabel"] == RIVER_NAMES else POLITICAL
    if question["mMapType"] != expected_map:
        problems.append(f"{where}: map type should be {expected_map}")


def shown_names(label, table):
    """Object name → the name shown in the map for that language, in file order."""
    return {name: shown_name(table, name) for name in map_object_names(label)}


def check_answer(where, answer, place, label, names, problems):
    """The answer equals what its place shows, and for cities and peaks the game's
    look-up (the catalogue place of that whole name, else the first whose name contains
    the answer) finds that place."""
    if names.get(place) != answer:
        problems.append(f"{where}: answer '{answer}' is not the shown name "
                        f"'{names.get(place)}' of '{place}'")
    if label in (CITY_NAMES, MOUNTAIN_NAMES):
        first = next((n for n, shown in names.items() if answer == shown), None) or \
            next((n for n, shown in names.items() if answer in shown), None)
        if first != place:
            problems.append(f"{where}: looking up '{answer}' finds '{first}' first")


def check_hindi_text(where, key, text, problems, is_answer):
    if re.search("[A-Za-z]", text):
        problems.append(f"{where}: {key} has Latin letters, which the Hindi font cannot show")
    if ":" in text:
        problems.append(f"{where}: {key} has an ASCII colon, which the Hindi font shows as रू")
    if SPLIT_NUKTA.search(text):
        problems.append(f"{where}: {key} has a nukta letter in two characters, which the Hindi "
                        "font draws without its dot (build_banks.py writes the one-character letter)")
    if "चै" in text or "ढ्र" in text:
        problems.append(f"{where}: {key} has चै or ढ्र, which the font table misdraws")
    unknown = sorted(set(unicode_to_krutidev(text)) - FONT_CODES)
    if unknown:
        problems.append(f"{where}: {key} converts to codes the font lacks: {unknown}")


def check_texts(where, question, answer, language, problems):
    core = answer_core(answer).lower()
    for key in ("mQuestionText", "mFirstClue"):
        if core in question[key].lower():
            problems.append(f"{where}: {key} gives the answer away ('{answer_core(answer)}')")
    if language == "Hindi":
        for key in ("mQuestionText", "mFirstClue", "mSecondClue", "mThirdClue"):
            check_hindi_text(where, key, question[key], problems, False)
        check_hindi_text(where, "mAnswerText", answer, problems, True)


def main():
    problems = []
    banks = {language: read_bank(path, problems, language) for language, path in BANKS.items()}
    if any(bank is None for bank in banks.values()):
        print("\n".join(problems))
        return 1
    tables = {"English": translation_table("English"), "Hindi": translation_table("Hindi")}
    if tables["Hindi"] is None:
        problems.append("Hindi: no translation table assets/localization/Hindi.json")
    shown = {(language, label): shown_names(label, tables[language])
             for language in BANKS for label in LABEL_NAMES}

    by_id = {}
    for language, bank in banks.items():
        entries = [e for e in bank if isinstance(e, dict) and check_shape(e, language, problems)]
        ids = [e["mId"] for e in entries]
        if ids != sorted(ids):
            problems.append(f"{language}: entries not in id order")
        for dup in sorted(i for i, n in Counter(ids).items() if n > 1):
            problems.append(f"{language} {dup}: id used more than once")
        by_id[language] = {e["mId"]: e for e in entries}
        missing_first = [i for i in FIRST_ROUND_IDS if i not in by_id[language]]
        if missing_first:
            problems.append(f"{language}: first-round ids missing: {missing_first}")
        if len(entries) < MIN_ENTRIES:
            problems.append(f"{language}: {len(entries)} entries, at least {MIN_ENTRIES} needed")

    english, hindi = by_id["English"], by_id["Hindi"]
    if set(english) != set(hindi):
        problems.append(f"ids only in English: {sorted(set(english) - set(hindi))}; "
                        f"only in Hindi: {sorted(set(hindi) - set(english))}")

    for qid, en in english.items():
        where = f"English {qid}"
        check_kind(en, where, problems)
        label = en["mQuestion"]["mLabel"]
        en_answer = en["mAnswer"]["mAnswerText"]
        if label not in LABEL_NAMES:
            continue
        # the place is the object whose English shown name is the answer
        place = next((n for n, s in shown[("English", label)].items() if s == en_answer), None)
        if place is None:
            problems.append(f"{where}: answer '{en_answer}' is no {LABEL_NAMES[label]} place")
            continue
        check_answer(where, en_answer, place, label, shown[("English", label)], problems)
        check_texts(where, en["mQuestion"], en_answer, "English", problems)
        if en["mQuestion"]["mType"] == SCRAMBLED and \
                len(scrambled_text(en_answer)) > MAX_SCRAMBLED_TILES:
            problems.append(f"{where}: scrambled answer longer than {MAX_SCRAMBLED_TILES} tiles")
        hi = hindi.get(qid)
        if hi is None:
            continue
        where = f"Hindi {qid}"
        for field in SHARED_FIELDS:
            if hi["mQuestion"][field] != en["mQuestion"][field]:
                problems.append(f"{where}: {field} differs from the English entry")
        if hi["mAppVersion"] != en["mAppVersion"]:
            problems.append(f"{where}: mAppVersion differs from the English entry")
        hi_answer = hi["mAnswer"]["mAnswerText"]
        if tables["Hindi"] is None:
            pass    # reported once above; the answers cannot be compared yet
        elif place not in tables["Hindi"]:
            problems.append(f"{where}: the Hindi table has no translation of '{place}'")
        else:
            check_answer(where, hi_answer, place, label, shown[("Hindi", label)], problems)
        check_texts(where, hi["mQuestion"], hi_answer, "Hindi", problems)
        if hi["mQuestion"]["mType"] == SCRAMBLED and \
                len(scrambled_text(hi_answer)) > MAX_SCRAMBLED_TILES:
            problems.append(f"{where}: scrambled answer longer than {MAX_SCRAMBLED_TILES} tiles")

    for qid in FIRST_ROUND_IDS:
        if qid in english and english[qid]["mQuestion"]["mGrade"] != 0:
            problems.append(f"English {qid}: a first-round question must be LEVEL_1")

    # Minimum counts over the entries this game version may ask.
    askable = [e for e in english.values() if e["mAppVersion"] <= GAME_VERSION]
    for grade, grade_name in GRADE_NAMES.items():
        of_grade = [e["mQuestion"] for e in askable if e["mQuestion"]["mGrade"] == grade]
        kinds = Counter(question["mType"] for question in of_grade)
        labels = Counter(question["mLabel"] for question in of_grade)
        if len(of_grade) < MIN_PER_GRADE:
            problems.append(f"{grade_name}: {len(of_grade)} askable entries, {MIN_PER_GRADE} needed")
        if kinds[DROPPABLE] < MIN_DROPPABLE_PER_GRADE:
            problems.append(f"{grade_name}: {kinds[DROPPABLE]} drag questions, "
                            f"{MIN_DROPPABLE_PER_GRADE} needed")
        if kinds[SCRAMBLED] < MIN_SCRAMBLED_PER_GRADE:
            problems.append(f"{grade_name}: {kinds[SCRAMBLED]} scrambled questions, "
                            f"{MIN_SCRAMBLED_PER_GRADE} needed")
        for label, label_name in LABEL_NAMES.items():
            if labels[label] == 0:
                problems.append(f"{grade_name}: no question answered by {label_name}")
    # The "Flagspert" achievement counts right drag answers whose question speaks of a flag.
    for language, bank, words in (("English", english, ("flag",)), ("Hindi", hindi, ("झंड",))):
        for qid, e in bank.items():
            question = e["mQuestion"]
            if question["mCharacter"] == FLAG and not any(
                    w in question["mQuestionText"].lower() for w in words):
                problems.append(f"{language} {qid}: a flag question must say {' or '.join(words)}, "
                                "or Flagspert does not count it")
    # The scripted flag round's downloaded copy is written from these same questions.
    import build_banks
    flag_round = build_banks.flag_round_text(build_banks.all_entries(), translation_table("English"))
    if not build_banks.FLAG_ROUND_BANK.exists() or \
            build_banks.FLAG_ROUND_BANK.read_text(encoding="utf-8") != flag_round:
        problems.append(f"{build_banks.FLAG_ROUND_BANK.relative_to(REPO)}: not as build_banks.py writes it")
    for problem in problems:
        print(problem)
    print_counts(english)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


def print_counts(english):
    entries = list(english.values())
    askable = [e for e in entries if e["mAppVersion"] <= GAME_VERSION]
    print(f"entries: {len(entries)} per bank, {len(askable)} askable by version {GAME_VERSION}")
    header = "grade     askable  " + "  ".join(TYPE_NAMES[t] for t in (0, 1, 3)) + "  |  " + \
        "  ".join(LABEL_NAMES[label] for label in LABEL_NAMES)
    print(header)
    for grade, grade_name in GRADE_NAMES.items():
        of_grade = [e["mQuestion"] for e in askable if e["mQuestion"]["mGrade"] == grade]
        kinds = Counter(question["mType"] for question in of_grade)
        labels = Counter(question["mLabel"] for question in of_grade)
        later = sum(1 for e in entries if e["mQuestion"]["mGrade"] == grade) - len(of_grade)
        print(f"{grade_name:9} {len(of_grade):7}  " + "  ".join(
            f"{kinds[t]:{len(TYPE_NAMES[t])}}" for t in (0, 1, 3)) + "  |  " + "  ".join(
            f"{labels[label]:{len(LABEL_NAMES[label])}}" for label in LABEL_NAMES)
            + (f"   (+{later} for later versions)" if later else ""))
    characters = Counter(e["mQuestion"]["mCharacter"] for e in askable
                         if e["mQuestion"]["mType"] == DROPPABLE)
    print("drag animals: " + ", ".join(f"{CHARACTER_NAMES[c]} {n}"
                                       for c, n in sorted(characters.items())))


if __name__ == "__main__":
    sys.exit(main())
