#!/usr/bin/env python3
"""Makes a rendered picture smaller without a visible change.

A picture drawn in flat colours (its SVG has no gradient) goes to a palette with pngquant, at
a quality of at least QUALITY_FLOOR; such pictures hold few colours beyond the edges' blends,
and side by side nothing changes. A picture with gradients goes to a palette only at the
stricter GRADIENT_QUALITY_FLOOR: a gentle sky or glow passes it with no band to be seen, while
a picture with more colours than a palette can hold is refused. Any picture pngquant refuses
is recompressed losslessly by optipng instead: the same pixels in fewer bytes.

Usage: shrink_png.py SVG PNG [--pngquant PROGRAM] [--optipng PROGRAM]
"""

import argparse
import os
import re
import subprocess
import sys

QUALITY_FLOOR = 90
GRADIENT_QUALITY_FLOOR = 95
# pngquant's exit codes for "the result would be too poor" and "the result would be larger".
PNGQUANT_REFUSED = {98, 99}
GRADIENT = re.compile(r"<(?:\w+:)?(?:linearGradient|radialGradient)\b")


def has_gradient(svg_text):
    return GRADIENT.search(svg_text) is not None


def quantise(pngquant, png_path, floor=QUALITY_FLOOR):
    """True when pngquant replaced the picture with its palette version."""
    temporary = png_path + ".palette"
    done = subprocess.run([pngquant, f"--quality={floor}-100", "--speed=1", "--strip",
                           "--skip-if-larger", "--force", "--output", temporary, png_path],
                          capture_output=True, text=True)
    if done.returncode == 0:
        os.replace(temporary, png_path)
        return True
    if os.path.exists(temporary):
        os.remove(temporary)
    if done.returncode in PNGQUANT_REFUSED:
        return False
    raise RuntimeError(f"{png_path}: pngquant failed: {done.stderr.strip()}")


def recompress(optipng, png_path):
    done = subprocess.run([optipng, "-quiet", "-o2", "-strip", "all", png_path], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{png_path}: optipng failed: {done.stderr.strip()}")


def shrink(svg_text, png_path, pngquant="pngquant", optipng="optipng"):
    """Shrinks the PNG in place; "palette" or "lossless", the way it took."""
    floor = GRADIENT_QUALITY_FLOOR if has_gradient(svg_text) else QUALITY_FLOOR
    if quantise(pngquant, png_path, floor):
        return "palette"
    recompress(optipng, png_path)
    return "lossless"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("svg")
    parser.add_argument("png")
    parser.add_argument("--pngquant", default="pngquant")
    parser.add_argument("--optipng", default="optipng")
    args = parser.parse_args(argv)
    try:
        with open(args.svg, encoding="utf-8") as source:
            shrink(source.read(), args.png, args.pngquant, args.optipng)
    except (OSError, RuntimeError) as error:
        print(f"shrink_png: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
