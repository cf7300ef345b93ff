"""SVG pieces that several picture modules draw the same way.

A picture's SVG text must not change when a module starts to use a piece from here, so
where modules format a piece in their own way, each way keeps a function of its own.
The name does not start with "pictures_": make_pictures.py does not take this module
for one that draws pictures.
"""

import math
import os
import re

FONT = "DejaVu Sans, Arial, Helvetica, sans-serif"

STATEMENT = (640, 400)
ANSWER = (256, 256)


# ---------------------------------------------------------------- documents


# An answer's caption runs along the bottom of its picture, over about the last fifth; a
# picture lifted clear of it keeps its background and draws the rest at 80 % from the top.
CAPTION_CLEAR_TRANSFORM = "translate(25.6 3) scale(0.8)"
_ANSWER_BACKGROUND = re.compile(r'<rect [^>]*width="256" height="256"[^>]*/>')


def clear_of_caption(document):
    """The answer picture with everything but its full-size background lifted clear of the
    caption; a document without such a background is an error."""
    found = _ANSWER_BACKGROUND.search(document)
    end = document.rfind("</svg>")
    if not found or end < found.end():
        raise ValueError("clear_of_caption needs an answer picture that starts with its background")
    return (document[:found.end()] + f'<g transform="{CAPTION_CLEAR_TRANSFORM}">'
            + document[found.end():end] + "</g>" + document[end:])


def flat_document(width, height, background, body, defs=""):
    """A picture on one background colour; the <defs> come first, when there are any."""
    defs = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">{defs}'
        f'<rect x="0" y="0" width="{width}" height="{height}" fill="{background}"/>'
        f"{body}</svg>"
    )


def flat_statement(background, body, defs=""):
    return flat_document(*STATEMENT, background, body, defs)


def flat_answer(background, body, defs=""):
    return flat_document(*ANSWER, background, body, defs)


def declared_document(size, body, defs=""):
    """A picture with an XML declaration and a <defs>, even an empty one, each on its own line."""
    w, h = size
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">\n'
        f"<defs>{defs}</defs>\n{body}\n</svg>\n"
    )


def compact_document(size, body, defs=""):
    """A picture on one line, with a <defs> only when there are any."""
    w, h = size
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">')
    if defs:
        head += f"<defs>{defs}</defs>"
    return head + body + "</svg>"


def save_pictures(pictures, argv):
    """Writes NAME.svg for each picture to the folder argv names (default: here), for a look at one module."""
    out = argv[0] if argv else "."
    for name, text in pictures.items():
        with open(os.path.join(out, f"{name}.svg"), "w", encoding="utf-8") as fh:
            fh.write(text)


# ---------------------------------------------------------------- numbers


def fixed(x):
    """A number with one decimal, always shown."""
    return f"{x:.1f}"


def short(v):
    """A number with at most one decimal and no trailing zero."""
    return f"{v:.1f}".rstrip("0").rstrip(".")


def fixed_points(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def short_points(points):
    return " ".join(f"{short(x)},{short(y)}" for x, y in points)


def number_text(v):
    """A number as a label: whole numbers without ".0", and a real minus sign."""
    if abs(v - round(v)) < 1e-9:
        v = int(round(v))
        return str(v) if v >= 0 else "\u2212" + str(-v)
    return str(v)


# ---------------------------------------------------------------- gradients and backgrounds


def vertical_gradient(gid, *stops):
    """A top-to-bottom gradient; each stop is (offset, colour)."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


def horizontal_gradient(gid, *stops):
    """A left-to-right gradient; each stop is (offset, colour)."""
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="0">{s}</linearGradient>'


def gradient_background(size, top, bottom, gid="bg"):
    """The defs and the rectangle of a background fading from top to bottom."""
    w, h = size
    defs = vertical_gradient(gid, (0, top), (1, bottom))
    return defs, f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'


# ---------------------------------------------------------------- text


def _halo(halo):
    """A ring of the halo colour behind the letters, so they stay readable on lines."""
    if not halo:
        return ""
    return f' stroke="{halo}" stroke-width="6" stroke-linejoin="round" paint-order="stroke"'


def capital_text(x, y, value, size, fill, anchor="middle", weight="bold", halo=None):
    """Text whose capital letters and digits are centred on (x, y): the baseline sits 0.36 em below."""
    return (
        f'<text x="{x:.1f}" y="{y + 0.36 * size:.1f}" font-family="{FONT}" '
        f'font-size="{size}" font-weight="{weight}" fill="{fill}" '
        f'text-anchor="{anchor}"{_halo(halo)}>{value}</text>'
    )


def central_text(x, y, value, size, fill, anchor="middle", weight="bold", halo=None, family=FONT):
    """Text centred on (x, y) by the renderer's own idea of the middle of the line."""
    return (
        f'<text x="{x:.1f}" y="{y:.1f}" font-family="{family}" font-size="{size}" '
        f'font-weight="{weight}" fill="{fill}" text-anchor="{anchor}" '
        f'dominant-baseline="central"{_halo(halo)}>{value}</text>'
    )


# ---------------------------------------------------------------- lines and shapes


def line(x1, y1, x2, y2, stroke, width=4, extra="", cap="round"):
    return (
        f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
        f'stroke="{stroke}" stroke-width="{width}" stroke-linecap="{cap}" {extra}/>'
    )


def polyline(points, stroke, width=5, extra=""):
    """An open line through the points; extra goes right before the closing "/>"."""
    return (
        f'<polyline points="{fixed_points(points)}" fill="none" stroke="{stroke}" '
        f'stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"{extra}/>'
    )


def circle(cx, cy, r, fill, stroke, width=3):
    return (
        f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}" '
        f'stroke="{stroke}" stroke-width="{width}"/>'
    )


def arc_path(cx, cy, r, start_deg, end_deg):
    """Arc path from start to end angle (degrees, counter-clockwise, y up)."""
    a0 = math.radians(start_deg)
    a1 = math.radians(end_deg)
    x0, y0 = cx + r * math.cos(a0), cy - r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy - r * math.sin(a1)
    large = 1 if (end_deg - start_deg) % 360 > 180 else 0
    return f"M {x0:.1f} {y0:.1f} A {r} {r} 0 {large} 0 {x1:.1f} {y1:.1f}"


def arc(cx, cy, r, start_deg, end_deg, stroke, width=4):
    """An arc drawn as a line, with the angles of arc_path."""
    return (
        f'<path d="{arc_path(cx, cy, r, start_deg, end_deg)}" fill="none" stroke="{stroke}" '
        f'stroke-width="{width}" stroke-linecap="round"/>'
    )


def arrow_head(x, y, dx, dy, size, fill, spread):
    """Filled triangle with its tip at (x, y) pointing along (dx, dy); each half of
    its base is spread times its length."""
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    bx, by = x - ux * size, y - uy * size
    px, py = -uy * size * spread, ux * size * spread
    return (
        f'<polygon points="{x:.1f},{y:.1f} {bx + px:.1f},{by + py:.1f} '
        f'{bx - px:.1f},{by - py:.1f}" fill="{fill}"/>'
    )


def star_points(cx, cy, r_out, r_in, n=5, angle=-90.0):
    """Points of an n-pointed star; `angle` is the direction of the first point (degrees)."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(angle + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- cards


def flag_card(inner_w, inner_h, content, bg1, bg2):
    """An answer picture: a flag drawn in its own coordinates (inner_w x inner_h),
    scaled to fit a 256 x 256 card with a soft background, a shadow and a border."""
    box = 212.0
    scale = min(box / inner_w, 150.0 / inner_h)
    w, h = inner_w * scale, inner_h * scale
    x, y = (256 - w) / 2, (256 - h) / 2
    defs = vertical_gradient("bg", (0, bg1), (1, bg2))
    body = (f'<rect width="256" height="256" rx="24" fill="url(#bg)"/>'
            f'<rect x="{short(x + 5)}" y="{short(y + 7)}" width="{short(w)}" height="{short(h)}" '
            f'rx="4" fill="#000" opacity="0.22"/>'
            f'<svg x="{short(x)}" y="{short(y)}" width="{short(w)}" height="{short(h)}" '
            f'viewBox="0 0 {inner_w} {inner_h}" preserveAspectRatio="none">{content}</svg>'
            f'<rect x="{short(x)}" y="{short(y)}" width="{short(w)}" height="{short(h)}" '
            f'fill="none" stroke="#333" stroke-opacity="0.55" stroke-width="2"/>')
    return compact_document(ANSWER, body, defs)


def brazil_flag():
    """The flag of Brazil in its own 20 x 14 coordinates, for flag_card."""
    c = ('<defs><clipPath id="gl"><circle cx="10" cy="7" r="3.5"/></clipPath></defs>'
         '<rect width="20" height="14" fill="#009c3b"/>'
         '<polygon points="1.7,7 10,1.7 18.3,7 10,12.3" fill="#ffdf00"/>'
         '<circle cx="10" cy="7" r="3.5" fill="#002776"/>'
         '<g clip-path="url(#gl)"><circle cx="8" cy="14" r="8.25" fill="none" '
         'stroke="#ffffff" stroke-width="0.5"/>')
    for x, y, r in ((9.0, 8.6, 0.22), (10.2, 9.3, 0.2), (11.4, 8.5, 0.22), (10.0, 10.2, 0.18),
                    (8.4, 9.6, 0.16), (11.8, 9.8, 0.16), (12.6, 8.3, 0.14), (11.4, 5.6, 0.18)):
        c += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff"/>'
    return c + '</g>'
