#!/usr/bin/env python3
"""Draws the game's question pictures.

Every module pictures_*.py beside this script defines

    def pictures() -> dict[str, str]

mapping a picture name (a-z, 0-9 and _) to the text of an SVG document: statement pictures
with viewBox "0 0 640 400", answer pictures with "0 0 256 256". Each picture is written to
OUTDIR/NAME.svg and rendered with rsvg-convert to OUTDIR/../pictures/NAME.png, the name the
question bank uses; with --shrink, each rendered PNG is then made smaller (shrink_png.py). A
run that changes nothing rewrites no file but its manifest, and only the pictures whose SVG
text changed are rendered again (with --shrink, also those made before the shrinker last changed).

Usage: make_pictures.py OUTDIR [--png-dir DIR] [--modules DIR] [--reserved DIR]
                        [--rsvg-convert PROGRAM] [--shrink] [--jobs N]
"""

import argparse
import concurrent.futures
import importlib.util
import os
import re
import subprocess
import sys
import traceback
import xml.etree.ElementTree as ElementTree

import shrink_png

# Picture modules are read fresh every run; their bytecode would only litter the source tree.
sys.dont_write_bytecode = True

NAME_PATTERN = re.compile(r"^[a-z0-9_]+$")
MODULE_GLOB_PREFIX = "pictures_"
MODULE_SUFFIX = ".py"
MANIFEST = "pictures.txt"
# The question bank's name for "no picture" must never match a picture.
NO_PICTURE_NAME = "none"
STATEMENT_SIZE = (640, 400)
ANSWER_SIZE = (256, 256)
ALLOWED_SIZES = {STATEMENT_SIZE: "statement", ANSWER_SIZE: "answer"}
DEFAULT_JOBS = 4


class PictureError(Exception):
    pass


def find_modules(folder):
    names = sorted(n for n in os.listdir(folder)
                   if n.startswith(MODULE_GLOB_PREFIX) and n.endswith(MODULE_SUFFIX))
    return [os.path.join(folder, n) for n in names]


def load_pictures(path):
    """The pictures of one module, or a PictureError saying what went wrong."""
    module_name = os.path.splitext(os.path.basename(path))[0]
    try:
        spec = importlib.util.spec_from_file_location(module_name, path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
    except Exception:
        raise PictureError(f"{path}: the module cannot be loaded:\n{traceback.format_exc()}")
    make = getattr(module, "pictures", None)
    if not callable(make):
        raise PictureError(f"{path}: the module defines no function pictures()")
    try:
        result = make()
    except Exception:
        raise PictureError(f"{path}: pictures() failed:\n{traceback.format_exc()}")
    if not isinstance(result, dict):
        raise PictureError(f"{path}: pictures() must return a dict of name -> SVG text, "
                           f"not {type(result).__name__}")
    return result


def parse_length(text):
    """A plain or "px" length as a number, or None."""
    if text is None:
        return None
    match = re.fullmatch(r"\s*([0-9]+(?:\.[0-9]+)?)\s*(px)?\s*", text)
    return float(match.group(1)) if match else None


def svg_problem(svg):
    """What is wrong with one picture's SVG text, or None."""
    if not isinstance(svg, str):
        return f"the SVG must be a text, not {type(svg).__name__}"
    try:
        root = ElementTree.fromstring(svg)
    except ElementTree.ParseError as error:
        return f"the SVG is not well-formed XML: {error}"
    if root.tag not in ("svg", "{http://www.w3.org/2000/svg}svg"):
        return f"the document's root element is <{root.tag}>, not <svg>"
    view_box = root.get("viewBox")
    try:
        numbers = [float(n) for n in re.split(r"[\s,]+", (view_box or "").strip())]
    except ValueError:
        numbers = []
    if len(numbers) != 4 or numbers[0] != 0 or numbers[1] != 0 \
            or (numbers[2], numbers[3]) not in ALLOWED_SIZES:
        return (f'the viewBox is "{view_box}"; statement pictures use "0 0 640 400" '
                f'and answer pictures "0 0 256 256"')
    for attribute, expected in (("width", numbers[2]), ("height", numbers[3])):
        given = root.get(attribute)
        if given is not None and parse_length(given) != expected:
            return f'{attribute}="{given}" does not match the viewBox; leave it out or make it {expected:g}'
    return None


def collect(modules, reserved):
    """Every picture by name, with the module it comes from; all problems at once."""
    pictures = {}
    origin = {}
    problems = []
    for path in modules:
        try:
            made = load_pictures(path)
        except PictureError as error:
            problems.append(str(error))
            continue
        for name, svg in made.items():
            where = f"{os.path.basename(path)}: picture {name!r}"
            if not isinstance(name, str) or not NAME_PATTERN.match(name):
                problems.append(f"{where}: a name uses only a-z, 0-9 and _")
                continue
            if name == NO_PICTURE_NAME:
                problems.append(f'{where}: "{NO_PICTURE_NAME}" is kept for questions without a picture')
                continue
            if name in origin:
                problems.append(f"{where}: the name is already used in {os.path.basename(origin[name])}")
                continue
            if name in reserved:
                problems.append(f"{where}: the name is already used by the interface picture {reserved[name]}")
                continue
            problem = svg_problem(svg)
            if problem:
                problems.append(f"{where}: {problem}")
                continue
            pictures[name] = svg
            origin[name] = path
    return pictures, problems


def reserved_names(folder):
    if not folder or not os.path.isdir(folder):
        return {}
    return {os.path.splitext(n)[0]: os.path.join(folder, n)
            for n in sorted(os.listdir(folder)) if n.endswith(".svg")}


def replace_file(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as out:
        out.write(data)
    os.replace(temporary, path)


def write_svg(path, svg):
    """Writes the SVG when its text changed; True when it did."""
    data = svg.encode("utf-8")
    try:
        with open(path, "rb") as current:
            if current.read() == data:
                return False
    except FileNotFoundError:
        pass
    replace_file(path, data)
    return True


def render(rsvg, svg_path, png_path, svg, shrink):
    temporary = png_path + ".tmp"
    done = subprocess.run([rsvg, svg_path, "-o", temporary], capture_output=True, text=True)
    if done.returncode != 0:
        if os.path.exists(temporary):
            os.remove(temporary)
        return f"{svg_path}: rsvg-convert failed: {done.stderr.strip()}"
    if shrink:
        try:
            shrink_png.shrink(svg, temporary)
        except (OSError, RuntimeError) as error:
            os.remove(temporary)
            return str(error)
    os.replace(temporary, png_path)
    return None


def remove_stale(svg_dir, png_dir, current):
    """Removes the files of pictures an earlier run made and this one did not."""
    manifest = os.path.join(svg_dir, MANIFEST)
    if not os.path.exists(manifest):
        return
    with open(manifest, encoding="utf-8") as old:
        for name in (line.strip() for line in old):
            if name and name not in current and NAME_PATTERN.match(name):
                for path in (os.path.join(svg_dir, name + ".svg"), os.path.join(png_dir, name + ".png")):
                    if os.path.exists(path):
                        os.remove(path)


def make(svg_dir, png_dir, modules_dir, reserved_dir, rsvg, jobs, shrink=False):
    sys.path.insert(0, modules_dir)
    pictures, problems = collect(find_modules(modules_dir), reserved_names(reserved_dir))
    if problems:
        raise PictureError("\n".join(problems))

    os.makedirs(svg_dir, exist_ok=True)
    os.makedirs(png_dir, exist_ok=True)
    remove_stale(svg_dir, png_dir, pictures)
    # A shrunk picture made before the shrinker last changed may be shrunk the old way.
    shrunk_after = os.path.getmtime(shrink_png.__file__) if shrink else 0
    to_render = []
    for name, svg in pictures.items():
        svg_path = os.path.join(svg_dir, name + ".svg")
        png_path = os.path.join(png_dir, name + ".png")
        if write_svg(svg_path, svg) or not os.path.exists(png_path) or os.path.getmtime(png_path) < shrunk_after:
            to_render.append((svg_path, png_path, svg))

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        failures = [f for f in pool.map(lambda job: render(rsvg, *job, shrink), to_render) if f]
    if failures:
        raise PictureError("\n".join(failures))

    # The manifest is rewritten on every run: the build takes it as the sign of a finished run.
    replace_file(os.path.join(svg_dir, MANIFEST),
                 "".join(name + "\n" for name in sorted(pictures)).encode("utf-8"))
    return len(pictures), len(to_render)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the question pictures of the game.")
    parser.add_argument("outdir", help="folder for the SVG files")
    parser.add_argument("--png-dir", help="folder for the PNG files (default OUTDIR/../pictures)")
    parser.add_argument("--modules", default=here, help="folder of the pictures_*.py modules")
    parser.add_argument("--reserved", help="folder of interface SVGs whose names pictures may not take")
    parser.add_argument("--rsvg-convert", default="rsvg-convert", help="the SVG renderer")
    parser.add_argument("--shrink", action="store_true", help="make each rendered PNG smaller")
    parser.add_argument("--jobs", type=int, default=min(DEFAULT_JOBS, os.cpu_count() or 1))
    args = parser.parse_args(argv)
    svg_dir = os.path.abspath(args.outdir)
    png_dir = os.path.abspath(args.png_dir or os.path.join(svg_dir, os.pardir, "pictures"))
    try:
        count, rendered = make(svg_dir, png_dir, args.modules, args.reserved, args.rsvg_convert, args.jobs,
                               args.shrink)
    except PictureError as error:
        print(f"make_pictures: {error}", file=sys.stderr)
        return 1
    except OSError as error:
        print(f"make_pictures: {error}", file=sys.stderr)
        return 1
    print(f"make_pictures: {count} pictures, {rendered} rendered")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
