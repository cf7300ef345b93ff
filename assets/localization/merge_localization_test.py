#!/usr/bin/env python3
"""The localization merge over small fragment folders: what it writes, and what it refuses."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

MERGER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "merge_localization.py")


def run(fragments):
    """Merges {language: {key: value}} given as one fragment per language; (status, stderr, output)."""
    with tempfile.TemporaryDirectory() as root:
        source, output = os.path.join(root, "src"), os.path.join(root, "out")
        for language, values in fragments.items():
            os.makedirs(os.path.join(source, language))
            items = [{"key": k, "value": v} for k, v in values]
            with open(os.path.join(source, language, "area.json"), "w", encoding="utf-8") as f:
                json.dump({"items": items}, f, ensure_ascii=False)
        done = subprocess.run([sys.executable, MERGER, source, output], capture_output=True, text=True)
        written = {}
        if os.path.isdir(output):
            for name in sorted(os.listdir(output)):
                with open(os.path.join(output, name), encoding="utf-8") as f:
                    written[name] = json.load(f)
        return done.returncode, done.stderr, written


def same(values):
    return {language: values for language in ("EN", "PT", "SP")}


class Merge(unittest.TestCase):
    def test_writes_one_file_per_language_with_every_item(self):
        status, errors, written = run({
            "EN": [("score", "Score: {0}"), ("clock", "{0:#00}:{1:00}"), ("braces", "{{not}} {0}")],
            "PT": [("score", "Pontos: {0}"), ("clock", "{0:#00}:{1:00}"), ("braces", "{0} {{não}}")],
            "SP": [("score", "Puntos: {0}"), ("clock", "{0:#00}:{1:00}"), ("braces", "{{no}} {0}")],
        })
        self.assertEqual(status, 0, errors)
        self.assertEqual(sorted(written), ["EN.json", "PT.json", "SP.json"])
        self.assertEqual(written["PT.json"]["items"][0], {"key": "score", "value": "Pontos: {0}"})

    def test_refuses_and_writes_nothing(self):
        cases = [
            ("a missing key", {"EN": [("a", "A"), ("b", "B")], "PT": [("a", "A")], "SP": [("a", "A"), ("b", "B")]},
             'PT: key "b" is missing'),
            ("an empty value", same([("a", "")]), 'key "a" has an empty value'),
            ("a value of blanks", {"EN": [("a", "A")], "PT": [("a", " \n")], "SP": [("a", "A")]},
             'key "a" has an empty value'),
            ("a placeholder left out", {"EN": [("a", "{0} of {1}")], "PT": [("a", "{0} de")], "SP": [("a", "{0} de {1}")]},
             "PT/area.json: key \"a\" has the placeholders ['{0}']"),
            ("another index", {"EN": [("a", "{0}")], "PT": [("a", "{0}")], "SP": [("a", "{1}")]},
             "SP/area.json: key \"a\""),
            ("another format", {"EN": [("a", "{1:00}")], "PT": [("a", "{1}")], "SP": [("a", "{1:00}")]},
             "PT/area.json: key \"a\""),
        ]
        for what, fragments, message in cases:
            with self.subTest(what):
                status, errors, written = run(fragments)
                self.assertEqual(status, 1)
                self.assertIn(message, errors)
                self.assertEqual(written, {})


if __name__ == "__main__":
    unittest.main()
