"""An answer picture lifted clear of its caption keeps its background and draws the rest at
80 % from the top."""
import re
import unittest

import svg_kit


def document(background):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
            f'<defs><linearGradient id="g"/></defs>{background}<circle cx="128" cy="250" r="6"/></svg>')


class ClearOfCaption(unittest.TestCase):
    def test_lifts_everything_but_the_background(self):
        for background in ('<rect x="0" y="0" width="256" height="256" fill="#fff"/>',
                           '<rect width="256" height="256" rx="24" fill="url(#g)"/>'):
            with self.subTest(background):
                lifted = svg_kit.clear_of_caption(document(background))
                self.assertTrue(lifted.endswith("</g></svg>"))
                found = re.search(re.escape(background) + r'<g transform="translate\(([\d.]+) ([\d.]+)\) '
                                  r'scale\(([\d.]+)\)"><circle', lifted)
                self.assertTrue(found, lifted)
                x, y, scale = (float(v) for v in found.groups())
                # The bottom of the picture now lies above the caption, which covers the
                # answer button's lowest 44 of 236 pixels, and stays centred.
                self.assertLess(256 * scale + y, 256 * (236 - 44) / 236)
                self.assertAlmostEqual(x * 2 + 256 * scale, 256)

    def test_a_picture_without_its_background_is_refused(self):
        for text in ('<svg width="640" height="400"><rect width="640" height="400"/></svg>', "<svg></svg>"):
            with self.subTest(text), self.assertRaises(ValueError):
                svg_kit.clear_of_caption(text)


if __name__ == "__main__":
    unittest.main()
