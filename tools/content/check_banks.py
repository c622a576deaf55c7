#!/usr/bin/env python3
"""Authoring check of the two packaged question banks.

    python3 tools/content/check_banks.py [--trivora PATH]

Every rule of the content that the game can judge is the game's own content lint,
`trivora --lint-content` (src/content/ContentLint.cpp): the banks read and share their
ids and question kinds, hold the first round and enough questions of every grade and
kind, every answer is the shown name of a place of its kind and both languages name the
same place, the texts are there and give nothing away, drag questions have their
pictures, and every text key has its translations. This tool runs it on the repository's
assets (the built `trivora`: --trivora PATH, else $TRIVORA, else build/trivora) and
adds what only the authoring side can tell:

- the banks are written exactly as build_banks.py writes them, members in the game's
  declared order;
- every Hindi text can be drawn by the Hindi display font (the font tool's converter);
- the scripted flag round's downloaded copy is what build_banks.py writes.

Prints every problem, then the game's summary of the banks; exits 1 when there is a
problem, 2 when the game's lint cannot be run.
"""
import argparse
import json
import os
import re
import subprocess
import sys

from places import REPO, translation_table

sys.path.insert(0, str(REPO / "tools" / "font"))
from krutidev import unicode_to_krutidev          # noqa: E402  (the font tool's converter)
from krutidev_forms import FORMS, PASS_THROUGH    # noqa: E402  (codes the font can draw)

BANKS = {"English": REPO / "assets/Resources/quizData.json",
         "Hindi": REPO / "assets/Resources/quizData_Hindi.json"}
QUESTION_MEMBERS = ["mQuestionText", "mGrade", "mFirstClue", "mSecondClue", "mThirdClue",
                    "mType", "mCharacter", "mMapType", "mLabel"]
ENTRY_MEMBERS = ["mId", "mQuestion", "mAnswer", "mAppVersion"]
HINDI_TEXTS = ("mQuestionText", "mFirstClue", "mSecondClue", "mThirdClue")
# A nukta letter as letter + nukta sign: the font table draws क़ ख़ ग़ ज़ फ़ य़ so without the
# dot, and splits ड़ ढ़ before ि. The one-character letters (U+0958 to U+095F) draw right.
SPLIT_NUKTA = re.compile("[कखगजडढफय]\u093c")
FONT_CODES = set(FORMS) | set(PASS_THROUGH) | {" ", "\u00a0"}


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
    """The members in the game's declared order (the game reads them by name)."""
    where = f"{language} {entry.get('mId', '?')}"
    if list(entry) != ENTRY_MEMBERS:
        problems.append(f"{where}: members {list(entry)} instead of {ENTRY_MEMBERS}")
        return False
    question = entry["mQuestion"]
    if not isinstance(question, dict) or list(question) != QUESTION_MEMBERS:
        problems.append(f"{where}: question members out of order or missing")
        return False
    if not isinstance(entry["mAnswer"], dict) or list(entry["mAnswer"]) != ["mAnswerText"]:
        problems.append(f"{where}: answer must hold only mAnswerText")
        return False
    return True


def check_hindi_text(where, key, text, problems):
    """What the Hindi display font can draw of a text."""
    if not isinstance(text, str):
        return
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


def authoring_problems():
    """The problems only the authoring side can find."""
    problems = []
    banks = {language: read_bank(path, problems, language) for language, path in BANKS.items()}
    for language, bank in banks.items():
        for entry in bank or []:
            if not isinstance(entry, dict) or not check_shape(entry, language, problems):
                continue
            if language == "Hindi":
                where = f"Hindi {entry['mId']}"
                for key in HINDI_TEXTS:
                    check_hindi_text(where, key, entry["mQuestion"][key], problems)
                check_hindi_text(where, "mAnswerText", entry["mAnswer"]["mAnswerText"], problems)
    # The scripted flag round's downloaded copy is written from these same questions.
    import build_banks
    flag_round = build_banks.flag_round_text(build_banks.all_entries(), translation_table("English"))
    if not build_banks.FLAG_ROUND_BANK.exists() or \
            build_banks.FLAG_ROUND_BANK.read_text(encoding="utf-8") != flag_round:
        problems.append(f"{build_banks.FLAG_ROUND_BANK.relative_to(REPO)}: not as build_banks.py writes it")
    return problems


def trivora_binary(argument):
    for candidate in (argument, os.environ.get("TRIVORA"), str(REPO / "build" / "trivora")):
        if candidate:
            return candidate
    return None


def run_game_lint(binary):
    """The game's content lint on this repository's assets: (its output, its exit code),
    or None when the program cannot be started."""
    environment = dict(os.environ, TRIVORA_ASSETS_DIR=str(REPO / "assets"))
    try:
        done = subprocess.run([binary, "--lint-content"], capture_output=True, text=True,
                              encoding="utf-8", env=environment, check=False)
    except OSError as error:
        print(f"cannot run {binary} --lint-content: {error}\n"
              "build the game (cmake --build build --target trivora) or pass --trivora PATH",
              file=sys.stderr)
        return None
    return done.stdout, done.returncode


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--trivora", help="the built trivora program (default: $TRIVORA, "
                        "else build/trivora in the repository)")
    arguments = parser.parse_args(argv)

    game = run_game_lint(trivora_binary(arguments.trivora))
    if game is None:
        return 2
    output, status = game
    problems = authoring_problems()
    for problem in problems:
        print(problem)
    print(output, end="")
    print(f"{len(problems)} authoring problem(s)")
    return 1 if problems or status != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
