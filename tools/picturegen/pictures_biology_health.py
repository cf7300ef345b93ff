"""More pictures for the biology questions (group 2): the body and health, and two
pictures of ecology and climate.

Statement pictures are 640 x 400. They hold shapes, numbers, letters and years only,
never words, so one picture serves every language.
"""

from svg_kit import arrow_head, capital_text, circle, flat_statement, line, polyline, save_pictures

INK = "#2b2b3a"
SKIN = "#f3f6fa"
FAINT = "#e6e2da"
FAINT_EDGE = "#b0aaa0"
GLOW = "#ffd23a"
GRID = "#d5dde6"
RED = "#d64541"
BLUE = "#2f7fd1"


def _outline():
    """A person from the front, head to hips, for an organ or bone to be highlighted in."""
    head = circle(320, 70, 48, SKIN, INK, 4)
    torso = ('<path d="M 296 116 L 296 138 C 246 142 196 152 180 184 C 168 212 170 280 174 400 '
             'L 466 400 C 470 280 472 212 460 184 C 444 152 394 142 344 138 L 344 116 Z" '
             f'fill="{SKIN}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    lungs = "".join(
        f'<ellipse cx="{x}" cy="250" rx="52" ry="74" fill="{FAINT}" stroke="{FAINT_EDGE}" stroke-width="2.5"/>'
        for x in (262, 378))
    return head + torso + lungs


def _highlight(d, fill, edge):
    """The outline d drawn twice: a wide yellow glow under it, then the shape itself."""
    glow = f'<path d="{d}" fill="{GLOW}" opacity="0.5" stroke="{GLOW}" stroke-width="18" stroke-linejoin="round"/>'
    return glow + f'<path d="{d}" fill="{fill}" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'


def _heart():
    # a fist-sized muscle pointing down and to the body's left, its great vessels on top
    vessels = ('<path d="M 318 214 C 316 190 330 180 346 184 M 336 212 C 340 196 356 192 362 200" fill="none" '
               'stroke="#b8485e" stroke-width="10" stroke-linecap="round"/>')
    heart = ("M 306 222 C 330 204 372 208 380 232 C 388 258 370 290 340 312 "
             "C 330 300 300 286 292 262 C 286 244 292 232 306 222 Z")
    return flat_statement("#e4f1fb", _outline() + vessels + _highlight(heart, "#d8344e", "#7a1428"))


def _skull():
    skull = ("M 320 30 C 282 30 276 60 278 84 C 280 100 290 108 296 112 L 300 124 L 340 124 "
             "L 344 112 C 350 108 360 100 362 84 C 364 60 358 30 320 30 Z")
    eyes = "".join(circle(x, 80, 9, "#8a7a55", "none", 0) for x in (304, 336))
    ribs = "".join(f'<path d="M 320 {y} C 290 {y - 6} 240 {y + 6} 224 {y + 30}" fill="none" stroke="{FAINT_EDGE}" '
                   f'stroke-width="4"/><path d="M 320 {y} C 350 {y - 6} 400 {y + 6} 416 {y + 30}" fill="none" '
                   f'stroke="{FAINT_EDGE}" stroke-width="4"/>' for y in range(190, 320, 30))
    return flat_statement("#eef4ea", _outline() + ribs + _highlight(skull, "#f4ecd6", "#8a7a55") + eyes)


def _pyramid():
    bars = [("A", 120, 560, 290, "#6fbf5a"), ("B", 210, 470, 200, "#f2a33a"), ("C", 270, 410, 110, "#d95a4a")]
    body = []
    for label, x0, x1, y, colour in bars:
        body.append(f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="80" rx="6" fill="{colour}" '
                    f'stroke="{INK}" stroke-width="4"/>')
        body.append(capital_text(70, y + 40, label, 44, INK))
    return flat_statement("#f6f3ea", "".join(body))


def _axes(x0, y0, x1, y1):
    return line(x0, y1, x0, y0, INK, 4) + line(x0, y1, x1, y1, INK, 4)


def _co2_graph():
    x0, x1, y_top, y_bottom = 110, 600, 40, 330
    years = (1960, 1980, 2000, 2020)
    levels = (300, 350, 400)

    def px(year):
        return x0 + (year - 1955) * (x1 - x0) / 70

    def py(ppm):
        return y_bottom - (ppm - 290) * (y_bottom - y_top) / 140

    body = []
    for ppm in levels:
        body.append(line(x0, py(ppm), x1, py(ppm), GRID, 2))
        body.append(capital_text(x0 - 14, py(ppm), str(ppm), 22, INK, "end"))
    for year in years:
        body.append(capital_text(px(year), y_bottom + 30, str(year), 22, INK))
    body.append(_axes(x0, y_top, x1, y_bottom))
    # yearly means, rounded from the long-running record of the air over Hawaii
    record = [(1960, 317), (1970, 326), (1980, 339), (1990, 354), (2000, 370), (2010, 390), (2020, 414)]
    body.append(polyline([(px(y), py(v)) for y, v in record], RED, 6))
    body.append(capital_text(x0 + 4, y_top - 18, "CO₂ (ppm)", 22, INK, "start"))
    return flat_statement("#fbfaf5", "".join(body))


def _stick_figure(cx, base, running):
    head = circle(cx, base - 96, 12, INK, INK, 1)
    if running:
        limbs = [((cx, base - 84), (cx - 6, base - 46)), ((cx - 6, base - 46), (cx - 26, base - 20)),
                 ((cx - 26, base - 20), (cx - 40, base - 24)), ((cx - 6, base - 46), (cx + 16, base - 24)),
                 ((cx + 16, base - 24), (cx + 14, base)), ((cx - 2, base - 74), (cx - 26, base - 58)),
                 ((cx - 2, base - 74), (cx + 20, base - 82))]
    else:
        limbs = [((cx, base - 84), (cx, base - 46)), ((cx, base - 46), (cx - 12, base)),
                 ((cx, base - 46), (cx + 12, base)), ((cx, base - 74), (cx - 16, base - 48)),
                 ((cx, base - 74), (cx + 16, base - 48))]
    return head + "".join(line(a[0], a[1], b[0], b[1], INK, 6) for a, b in limbs)


def _pulse_chart():
    x0, x1, y_top, y_bottom = 130, 560, 30, 270
    per_beat = (y_bottom - y_top) / 160
    body = []
    for bpm in (0, 50, 100, 150):
        y = y_bottom - bpm * per_beat
        body.append(line(x0, y, x1, y, GRID, 2))
        body.append(capital_text(x0 - 14, y, str(bpm), 22, INK, "end"))
    for cx, bpm, running in ((250, 70, False), (440, 140, True)):
        top = y_bottom - bpm * per_beat
        body.append(f'<rect x="{cx - 55}" y="{top:.1f}" width="110" height="{y_bottom - top:.1f}" fill="{RED}" '
                    f'stroke="{INK}" stroke-width="3"/>')
        body.append(capital_text(cx, top - 18, str(bpm), 26, INK))
        body.append(_stick_figure(cx, 392, running))
    body.append(_axes(x0, y_top, x1, y_bottom))
    body.append('<path d="M 60 40 C 60 28 44 28 44 40 C 44 52 60 60 60 66 C 60 60 76 52 76 40 C 76 28 60 28 60 40 Z" '
                f'fill="{RED}"/>')
    return flat_statement("#fbf3f3", "".join(body))


def _eye(cx, cy, pupil):
    white = f'<ellipse cx="{cx}" cy="{cy}" rx="120" ry="70" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
    return white + circle(cx, cy, 56, "#4f8a5b", "#2f5a38", 3) + circle(cx, cy, pupil, "#111111", "none", 0) \
        + circle(cx + 18, cy - 20, 8, "#ffffff", "none", 0)


def _pupils():
    sun = "".join(
        f'<line x1="170" y1="40" x2="170" y2="20" stroke="{GLOW}" stroke-width="6" stroke-linecap="round" '
        f'transform="rotate({a} 170 62)"/>' for a in range(0, 360, 45)) + circle(170, 62, 20, GLOW, "#e0a100", 3)
    moon = ('<path d="M 482 40 A 24 24 0 1 0 500 84 A 18 18 0 1 1 482 40 Z" fill="#c9cbe0" stroke="#7a7fa8" '
            'stroke-width="3"/>')
    dim = '<rect x="320" y="0" width="320" height="400" fill="#3a3f5c"/>'
    return flat_statement("#fff8df", dim + sun + moon + _eye(170, 240, 14) + _eye(470, 240, 40))


def pictures() -> dict:
    return {
        "bio_heart": _heart(),
        "bio_skull": _skull(),
        "bio_pyramid": _pyramid(),
        "bio_co2_graph": _co2_graph(),
        "bio_pulse_chart": _pulse_chart(),
        "bio_pupils": _pupils(),
    }


if __name__ == "__main__":
    import sys

    save_pictures(pictures(), sys.argv[1:])
