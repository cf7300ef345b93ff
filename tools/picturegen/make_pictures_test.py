"""Tests of the picture generator with small picture modules of its own."""

import contextlib
import io
import os
import shutil
import struct
import tempfile
import textwrap
import unittest

import make_pictures

STATEMENT = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 400"><rect width="640" height="400"/></svg>'
ANSWER = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256"><circle cx="128" cy="128" r="64"/></svg>'
PNG_SIZE_OFFSET = 16


def png_size(path):
    with open(path, "rb") as png:
        return struct.unpack(">II", png.read(PNG_SIZE_OFFSET + 8)[PNG_SIZE_OFFSET:])


class MakePicturesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.modules = os.path.join(self.root, "modules")
        self.ui = os.path.join(self.root, "ui")
        self.svg_dir = os.path.join(self.root, "assets", "svg")
        self.png_dir = os.path.join(self.root, "assets", "pictures")
        os.makedirs(self.modules)
        os.makedirs(self.ui)

    def tearDown(self):
        shutil.rmtree(self.root)

    def module(self, name, pictures):
        with open(os.path.join(self.modules, name), "w", encoding="utf-8") as out:
            out.write(f"def pictures():\n    return {pictures!r}\n")

    def run_tool(self):
        errors = io.StringIO()
        with contextlib.redirect_stderr(errors), contextlib.redirect_stdout(io.StringIO()):
            status = make_pictures.main([self.svg_dir, "--modules", self.modules, "--reserved", self.ui])
        return status, errors.getvalue()

    def test_renders_each_picture_at_its_own_size_and_skips_unchanged_ones(self):
        self.module("pictures_space.py", {"moon": STATEMENT, "planet_ring": ANSWER})
        self.assertEqual(self.run_tool(), (0, ""))
        self.assertEqual(png_size(os.path.join(self.png_dir, "moon.png")), (640, 400))
        self.assertEqual(png_size(os.path.join(self.png_dir, "planet_ring.png")), (256, 256))

        before = os.stat(os.path.join(self.png_dir, "moon.png")).st_mtime_ns
        self.assertEqual(make_pictures.make(self.svg_dir, self.png_dir, self.modules, self.ui,
                                            "rsvg-convert", 1), (2, 0))
        self.assertEqual(os.stat(os.path.join(self.png_dir, "moon.png")).st_mtime_ns, before)

    def test_a_change_to_the_shrinker_shrinks_every_picture_again(self):
        self.module("pictures_space.py", {"moon": STATEMENT, "planet_ring": ANSWER})

        def make():
            return make_pictures.make(self.svg_dir, self.png_dir, self.modules, self.ui, "rsvg-convert", 1, True)

        self.assertEqual(make(), (2, 2))
        self.assertEqual(make(), (2, 0))
        # Pictures from before the shrinker's last change, as after a checkout of a new shrinker.
        for name in ("moon", "planet_ring"):
            os.utime(os.path.join(self.png_dir, name + ".png"), (0, 0))
        self.assertEqual(make(), (2, 2))
        self.assertEqual(make(), (2, 0))

    def test_a_picture_no_module_makes_any_more_is_removed(self):
        self.module("pictures_space.py", {"moon": STATEMENT, "sun": STATEMENT})
        self.assertEqual(self.run_tool()[0], 0)
        self.module("pictures_space.py", {"moon": STATEMENT})
        self.assertEqual(self.run_tool()[0], 0)
        self.assertFalse(os.path.exists(os.path.join(self.png_dir, "sun.png")))
        self.assertTrue(os.path.exists(os.path.join(self.png_dir, "moon.png")))

    def test_bad_pictures_fail_with_a_message_naming_them(self):
        cases = [
            ("duplicate", {"pictures_a.py": {"moon": STATEMENT}, "pictures_b.py": {"moon": ANSWER}},
             "pictures_b.py: picture 'moon': the name is already used in pictures_a.py"),
            ("capital letter", {"pictures_a.py": {"Moon": STATEMENT}}, "'Moon': a name uses only a-z"),
            ("no-picture name", {"pictures_a.py": {"none": STATEMENT}}, "kept for questions without a picture"),
            ("interface name", {"pictures_a.py": {"bomb": STATEMENT}}, "interface picture"),
            ("other size", {"pictures_a.py": {"moon": STATEMENT.replace("640 400", "100 100")}},
             'the viewBox is "0 0 100 100"'),
            ("not XML", {"pictures_a.py": {"moon": "<svg"}}, "not well-formed XML"),
        ]
        with open(os.path.join(self.ui, "bomb.svg"), "w", encoding="utf-8") as out:
            out.write(ANSWER)
        for label, modules, message in cases:
            with self.subTest(label):
                for name in os.listdir(self.modules):
                    os.remove(os.path.join(self.modules, name))
                for name, pictures in modules.items():
                    self.module(name, pictures)
                status, errors = self.run_tool()
                self.assertEqual(status, 1)
                self.assertIn(message, errors)

    def test_a_module_that_raises_is_named(self):
        with open(os.path.join(self.modules, "pictures_broken.py"), "w", encoding="utf-8") as out:
            out.write(textwrap.dedent("""\
                def pictures():
                    raise ValueError("wrong radius")
                """))
        status, errors = self.run_tool()
        self.assertEqual(status, 1)
        self.assertIn("pictures_broken.py: pictures() failed", errors)
        self.assertIn("wrong radius", errors)


if __name__ == "__main__":
    unittest.main()
