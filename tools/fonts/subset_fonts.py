#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters it can draw.

The subset holds every character of the shipped texts (localization fragments, question-bank
sources, layouts) and a base set for what players type and what comes from elsewhere (names
on a leaderboard): printable ASCII, Latin-1 and Latin Extended-A, Greek, punctuation,
super- and subscripts, arrows, mathematical signs, shapes and the marks the interface draws.
Hinting and layout tables stay, so the glyphs rasterise to the same pixels as before.

The build fails when a shipped text needs a character the subset font lacks, naming the
file and the character, so a new text never shows an empty box.

    subset_fonts.py --out DIR --texts DIR [--texts DIR ...] FONT [FONT ...]
"""
import argparse
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

BASE_RANGES = [
    (0x20, 0x7E),      # printable ASCII
    (0xA0, 0x17F),     # Latin-1 Supplement, Latin Extended-A
    (0x370, 0x3FF),    # Greek
    (0x2010, 0x205E),  # punctuation: dashes, quotes, ellipsis, primes
    (0x2070, 0x209C),  # superscripts and subscripts
    (0x20AC, 0x20AC),  # euro sign
    (0x2190, 0x21FF),  # arrows
    (0x2200, 0x22FF),  # mathematical operators
    (0x25A0, 0x25FF),  # geometric shapes
    (0x2605, 0x2606),  # stars
    (0x2713, 0x2718),  # check marks and crosses
    (0xFFFD, 0xFFFD),  # replacement character
]
TEXT_SUFFIXES = (".json", ".jsonl")


def base_characters():
    return {chr(c) for low, high in BASE_RANGES for c in range(low, high + 1)}


def strings_of(value):
    """Every text a JSON value holds, its member names included."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, member in value.items():
            yield key
            yield from strings_of(member)
    elif isinstance(value, list):
        for element in value:
            yield from strings_of(element)


def shipped_texts(folders):
    """(file, character) for every drawable character of the JSON and JSON-lines files."""
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in TEXT_SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8")
            documents = [line for line in text.splitlines() if line.strip()] if path.suffix == ".jsonl" else [text]
            for document in documents:
                try:
                    value = json.loads(document)
                except json.JSONDecodeError as error:
                    raise SystemExit(f"{path}: not JSON ({error})")
                for string in strings_of(value):
                    for character in string:
                        if character.isprintable():
                            yield path, character


def subset_font(source, destination, characters):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.drop_tables += ["FFTM"]  # a font editor's time stamps
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    destination.parent.mkdir(parents=True, exist_ok=True)
    partial = destination.with_suffix(destination.suffix + ".tmp")
    subset.save_font(font, str(partial), options)
    partial.replace(destination)


def missing_glyphs(font_file, needed):
    """The (file, character) pairs whose character the font cannot draw."""
    cmap = TTFont(str(font_file)).getBestCmap()
    return [(path, character) for path, character in needed if ord(character) not in cmap]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--texts", action="append", required=True, help="a folder of shipped texts; repeatable")
    parser.add_argument("fonts", nargs="+", type=pathlib.Path)
    args = parser.parse_args(argv)

    needed = sorted(set(shipped_texts(args.texts)))
    characters = base_characters() | {character for _, character in needed}
    failed = False
    for source in args.fonts:
        destination = args.out / source.name
        subset_font(source, destination, characters)
        for path, character in missing_glyphs(destination, needed):
            print(f"{path}: {source.name} has no glyph for {character!r} (U+{ord(character):04X})", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
