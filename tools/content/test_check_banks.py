#!/usr/bin/env python3
"""Tests of check_banks.py: its own authoring checks, and that the game's content lint
decides the rest (a stand-in program plays the game's lint).
Run: python3 -m unittest discover -s tools/content"""
import contextlib
import io
import os
import stat
import tempfile
import unittest
from pathlib import Path

import check_banks


def fake_lint(folder, output, status):
    """A program that answers --lint-content with `output` and `status`, and records the
    asset folder it was asked to check."""
    program = Path(folder) / "trivora"
    program.write_text("#!/bin/sh\n"
                       f"echo \"$TRIVORA_ASSETS_DIR\" > {folder}/assets-checked\n"
                       f"[ \"$1\" = --lint-content ] || exit 9\n"
                       f"printf '%s' '{output}'\n"
                       f"exit {status}\n", encoding="utf-8")
    program.chmod(program.stat().st_mode | stat.S_IXUSR)
    return program


class HindiTextTest(unittest.TestCase):
    def test_each_text_the_font_cannot_draw_is_named(self):
        cases = [
            ("केरल कहाँ है?", None),
            ("यह Kerala है", "Latin letters"),
            ("प्रश्न: केरल", "ASCII colon"),
            ("मिज\u093cोरम", "nukta letter in two characters"),
            ("मि\u095bोरम", None),  # the one-character ज़
            ("चैन", "चै or ढ्र"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                problems = []
                check_banks.check_hindi_text("Hindi 1", "mQuestionText", text, problems)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in p for p in problems), problems)


class ShapeTest(unittest.TestCase):
    def entry(self):
        return {"mId": 7, "mQuestion": {m: "" for m in check_banks.QUESTION_MEMBERS},
                "mAnswer": {"mAnswerText": "Kerala"}, "mAppVersion": 0}

    def test_members_out_of_the_declared_order_are_named(self):
        cases = {
            "as declared": (lambda e: e, None),
            "entry members swapped": (lambda e: {"mQuestion": e["mQuestion"], "mId": 7, "mAnswer": e["mAnswer"],
                                                 "mAppVersion": 0}, "members"),
            "question member missing": (lambda e: {**e, "mQuestion": {k: v for k, v in e["mQuestion"].items()
                                                                      if k != "mThirdClue"}},
                                        "question members"),
            "extra answer member": (lambda e: {**e, "mAnswer": {"mAnswerText": "x", "note": ""}}, "only mAnswerText"),
        }
        for name, (change, expected) in cases.items():
            with self.subTest(name):
                problems = []
                ok = check_banks.check_shape(change(self.entry()), "English", problems)
                self.assertEqual(ok, expected is None)
                if expected:
                    self.assertIn(expected, problems[0])


class GameLintTest(unittest.TestCase):
    def run_main(self, argv):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = check_banks.main(argv)
        return status, out.getvalue()

    def test_the_games_lint_decides_and_its_report_is_shown(self):
        for lint_status, expected in ((0, 0), (1, 1)):
            with self.subTest(lint_status=lint_status), tempfile.TemporaryDirectory() as folder:
                program = fake_lint(folder, "content lint: from the game\\n", lint_status)
                status, out = self.run_main(["--trivora", str(program)])
                self.assertEqual(status, expected)
                self.assertIn("content lint: from the game", out)
                # It checks this repository's assets, whichever build the program is from.
                checked = (Path(folder) / "assets-checked").read_text(encoding="utf-8").strip()
                self.assertEqual(Path(checked), check_banks.REPO / "assets")

    def test_without_the_game_nothing_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            status, _ = self.run_main(["--trivora", os.path.join(folder, "no-such-trivora")])
        self.assertEqual(status, 2)


if __name__ == "__main__":
    unittest.main()
