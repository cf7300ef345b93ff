"""Tests of the font subsetter on the shipped regular font and small text folders."""

import contextlib
import io
import json
import pathlib
import shutil
import tempfile
import unittest

from fontTools.ttLib import TTFont

import subset_fonts

FONT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "fonts" / "DejaVuSans.ttf"


class SubsetFontsTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.texts = self.root / "texts"
        self.out = self.root / "out"
        (self.texts / "EN").mkdir(parents=True)

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_subsetter(self):
        errors = io.StringIO()
        with contextlib.redirect_stderr(errors):
            code = subset_fonts.main(["--out", str(self.out), "--texts", str(self.texts), str(FONT)])
        return code, errors.getvalue()

    def cmap(self):
        return TTFont(str(self.out / FONT.name)).getBestCmap()

    def test_keeps_the_shipped_characters_and_the_base_set_and_drops_the_rest(self):
        (self.texts / "EN" / "quiz.json").write_text(json.dumps({"ok": "Ω ≈ ∑ ✓ ⇌"}), encoding="utf-8")
        (self.texts / "bank.jsonl").write_text(
            json.dumps({"enunciado": "Ж?"}) + "\n\n" + json.dumps({"a": ["ש"]}) + "\n", encoding="utf-8")
        code, errors = self.run_subsetter()
        self.assertEqual((code, errors), (0, ""))
        cmap = self.cmap()
        for character in "Ω≈∑✓⇌Жש" + "Az~é€…✗":
            self.assertIn(ord(character), cmap, character)
        for absent in "Я☃ﬁ":  # in the full font, in no text and outside the base set
            self.assertNotIn(ord(absent), cmap, absent)
        self.assertLess((self.out / FONT.name).stat().st_size, FONT.stat().st_size / 3)

    def test_a_text_the_font_cannot_draw_fails_naming_the_file_and_the_character(self):
        texts = self.texts / "EN" / "menus.json"
        texts.write_text(json.dumps({"title": "Fine", "emoji": "Go \U0001F680"}), encoding="utf-8")
        code, errors = self.run_subsetter()
        self.assertEqual(code, 1)
        self.assertIn(str(texts), errors)
        self.assertIn("U+1F680", errors)

    def test_a_text_file_that_is_no_json_fails(self):
        (self.texts / "broken.json").write_text("{\"a\": ", encoding="utf-8")
        with self.assertRaises(SystemExit) as stopped:
            self.run_subsetter()
        self.assertIn("broken.json", str(stopped.exception))


if __name__ == "__main__":
    unittest.main()
