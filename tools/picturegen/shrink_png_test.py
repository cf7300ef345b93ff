"""Tests of the picture shrinker on pictures rendered by rsvg-convert."""

import contextlib
import io
import os
import shutil
import subprocess
import tempfile
import unittest

import shrink_png

FLAT = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">'
        '<rect width="256" height="256" fill="#f2e8d5"/><circle cx="128" cy="128" r="90" fill="#2266cc"/></svg>')
# A red ramp across and a green one down: far more colours than a palette holds.
GRADIENT = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"><defs>'
            '<linearGradient id="across"><stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ff0000"/>'
            '</linearGradient><linearGradient id="down" x2="0" y2="1"><stop offset="0" stop-color="#00ff00" '
            'stop-opacity="0"/><stop offset="1" stop-color="#00ff00"/></linearGradient></defs>'
            '<rect width="256" height="256" fill="url(#across)"/><rect width="256" height="256" fill="url(#down)"/></svg>')
# A night sky fading from one dark blue to another, as behind the astronomy pictures.
SKY = ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256"><defs>'
       '<linearGradient id="sky" x2="0" y2="1"><stop offset="0" stop-color="#060818"/>'
       '<stop offset="1" stop-color="#121a3a"/></linearGradient></defs>'
       '<rect width="256" height="256" fill="url(#sky)"/><circle cx="128" cy="128" r="60" fill="#e8e4da"/></svg>')
# Byte 25 of a PNG file is the colour type of its header, 3 for a palette.
COLOUR_TYPE_OFFSET = 25
PALETTE = 3


def colour_type(path):
    with open(path, "rb") as png:
        return png.read(COLOUR_TYPE_OFFSET + 1)[COLOUR_TYPE_OFFSET]


class ShrinkPngTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.root)

    def rendered(self, name, svg):
        svg_path = os.path.join(self.root, name + ".svg")
        png_path = os.path.join(self.root, name + ".png")
        with open(svg_path, "w", encoding="utf-8") as out:
            out.write(svg)
        subprocess.run(["rsvg-convert", svg_path, "-o", png_path], check=True)
        return svg_path, png_path

    def test_flat_pictures_and_gentle_gradients_take_a_palette_and_rich_gradients_stay_lossless(self):
        for name, svg, way in [("flat", FLAT, "palette"), ("sky", SKY, "palette"), ("gradient", GRADIENT, "lossless")]:
            with self.subTest(name):
                _, png = self.rendered(name, svg)
                before = os.path.getsize(png)
                self.assertEqual(shrink_png.shrink(svg, png), way)
                self.assertEqual(colour_type(png) == PALETTE, way == "palette")
                self.assertLessEqual(os.path.getsize(png), before)
                self.assertFalse([f for f in os.listdir(self.root) if f.endswith(".palette")])

    def test_a_gradient_is_found_with_or_without_a_namespace_prefix(self):
        self.assertTrue(shrink_png.has_gradient(GRADIENT))
        self.assertTrue(shrink_png.has_gradient(GRADIENT.replace("<radialGradient", "<svg:linearGradient")))
        self.assertFalse(shrink_png.has_gradient(FLAT))

    def test_a_failing_tool_is_an_error_naming_the_picture(self):
        _, png = self.rendered("flat", FLAT)
        with contextlib.redirect_stderr(io.StringIO()) as errors:
            self.assertEqual(shrink_png.main([os.path.join(self.root, "flat.svg"), png, "--pngquant", "false"]), 1)
        self.assertIn("pngquant failed", errors.getvalue())
        _, rich = self.rendered("gradient", GRADIENT)
        with self.assertRaises(RuntimeError) as failed:
            shrink_png.shrink(GRADIENT, rich, optipng="false")
        self.assertIn(rich, str(failed.exception))


if __name__ == "__main__":
    unittest.main()
