"""Pictures for the physics questions (group 4).

Every picture is an SVG document built from plain strings. Statement pictures
are 640 x 400, answer pictures are 256 x 256. They show force diagrams,
circuits, rays, graphs, magnets, units and numbers only, never words, so one
picture serves every language.
"""

import math

from svg_kit import (
    arc as _arc, arrow_head, capital_text, circle, flat_answer as _answer,
    flat_statement as _statement, line, polyline,
)

INK = "#1f2933"
RED = "#d64541"
BLUE = "#2f7fd1"
GREEN = "#2a9d63"
ORANGE = "#ee8a2a"
GRID = "#d5dde6"
WIRE = "#27313c"


# ---------------------------------------------------------------- helpers


def _text(x, y, value, size=32, fill=INK, anchor="middle", weight="bold", halo=None):
    return capital_text(x, y, value, size, fill, anchor, weight, halo)


def _line(x1, y1, x2, y2, stroke=INK, width=4, extra=""):
    return line(x1, y1, x2, y2, stroke, width, extra)


def _rect(x, y, w, h, fill, stroke=INK, width=4, rx=0):
    return (
        f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" '
        f'fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'
    )


def _circle(cx, cy, r, fill, stroke=INK, width=3):
    return circle(cx, cy, r, fill, stroke, width)


def _polyline(points, stroke, width=5, extra=""):
    """These polylines keep a space before the closing "/>", with or without extra."""
    return polyline(points, stroke, width, " " + extra)


def _head(x, y, dx, dy, size=16, fill=INK):
    """Filled arrow head with its tip at (x, y) pointing along (dx, dy)."""
    return arrow_head(x, y, dx, dy, size, fill, 0.6)


def _arrow(x1, y1, x2, y2, stroke=INK, width=6, head=20):
    n = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / n, (y2 - y1) / n
    return _line(x1, y1, x2 - ux * head * 0.8, y2 - uy * head * 0.8, stroke, width) + _head(
        x2, y2, x2 - x1, y2 - y1, head, stroke
    )


# ---------------------------------------------------------------- circuit parts


def _resistor_h(cx, cy, w=76, h=30, fill="#fff4c9"):
    """Horizontal resistor box centred on (cx, cy); the wire under it is hidden."""
    return _rect(cx - w / 2, cy - h / 2, w, h, fill, WIRE, 4, 3)


def _resistor_v(cx, cy, w=30, h=76, fill="#fff4c9"):
    return _rect(cx - w / 2, cy - h / 2, w, h, fill, WIRE, 4, 3)


def _cell_v(cx, cy, background):
    """A cell on a vertical wire: long plate (+) above, short plate below."""
    out = _rect(cx - 40, cy - 14, 80, 28, background, "none", 0)
    out += _line(cx - 34, cy - 10, cx + 34, cy - 10, WIRE, 5)
    out += _line(cx - 17, cy + 10, cx + 17, cy + 10, WIRE, 9)
    return out


def _terminal(x, y):
    return _circle(x, y, 8, "#ffffff", WIRE, 4)


def _dot(x, y):
    return _circle(x, y, 7, WIRE, WIRE, 1)


# ---------------------------------------------------------------- statement pictures


def _forces():
    """A box pulled by 10 N to the right and 4 N to the left."""
    body = '<rect x="0" y="300" width="640" height="100" fill="#d8c6a6"/>'
    body += _line(0, 300, 640, 300, "#a88f66", 5)
    body += _rect(250, 170, 140, 130, "#c8894b", "#6e4420", 5, 6)
    body += _line(262, 182, 378, 288, "#a86d36", 4)
    body += _line(378, 182, 262, 288, "#a86d36", 4)
    body += _arrow(390, 235, 600, 235, RED, 10, 30)
    body += _arrow(250, 235, 166, 235, BLUE, 10, 30)
    body += _text(505, 190, "10 N", 40, RED)
    body += _text(170, 190, "4 N", 40, BLUE)
    return _statement("#eaf2fa", body)


def _lens():
    """Parallel rays through a converging lens meeting at the focal point."""
    cx, cy = 300, 200
    focus = (500, 200)
    body = _line(20, cy, 620, cy, "#7b8794", 3, 'stroke-dasharray="12 10"')
    # biconvex lens
    body += (
        f'<path d="M {cx} {cy - 150} Q {cx + 60} {cy} {cx} {cy + 150} '
        f'Q {cx - 60} {cy} {cx} {cy - 150} Z" fill="#bfe4f7" fill-opacity="0.85" '
        f'stroke="#2b6e9a" stroke-width="5"/>'
    )
    for h in (-110, -55, 0, 55, 110):
        y = cy + h
        body += _line(40, y, cx, y, ORANGE, 5)
        body += _head(170, y, 1, 0, 18, ORANGE)
        fx, fy = focus
        # continue past the focus a little
        ex = fx + (fx - cx) * 0.45
        ey = fy + (fy - y) * 0.45
        body += _line(cx, y, ex, ey, ORANGE, 5)
    body += _circle(focus[0], focus[1], 9, RED, INK, 3)
    return _statement("#f7f4ec", body)


def _mirror():
    """A ray reflected by a flat mirror: 35 degrees to the normal, and '?'."""
    px, py = 320, 320
    body = _rect(90, py, 460, 16, "#b9d4e6", "#41667f", 4)
    for x in range(100, 550, 22):
        body += _line(x, py + 16, x - 16, py + 34, "#41667f", 3)
    body += _line(px, py, px, 40, "#4a5563", 4, 'stroke-dasharray="14 10"')
    a = math.radians(35)
    length = 300
    sx, sy = px - length * math.sin(a), py - length * math.cos(a)
    ex, ey = px + length * math.sin(a), py - length * math.cos(a)
    body += _line(sx, sy, px, py, RED, 6)
    body += _head((sx + px) / 2 + 12 * math.sin(a), (sy + py) / 2 + 12 * math.cos(a), px - sx, py - sy, 28, RED)
    body += _arrow(px, py, ex, ey, RED, 6, 28)
    body += _arc(px, py, 100, 90, 125, INK, 4)
    body += _arc(px, py, 100, 55, 90, INK, 4)
    for deg, label, size, colour in ((107.5, "35°", 30, INK), (72.5, "?", 40, BLUE)):
        lx = px + 150 * math.cos(math.radians(deg))
        ly = py - 150 * math.sin(math.radians(deg))
        body += _text(lx, ly, label, size, colour)
    return _statement("#eef6f0", body)


def _series_circuit():
    """A 12 V cell with a 2 ohm and a 4 ohm resistor in series."""
    bg = "#f3f0fa"
    left, right, top, bottom = 200, 540, 80, 320
    body = _rect(left, top, right - left, bottom - top, "none", WIRE, 6, 0)
    body += _cell_v(left, 200, bg)
    body += _text(left - 50, 200, "12 V", 34, INK, "end")
    body += _resistor_h(370, top, 110, 40)
    body += _text(370, top + 56, "2 Ω", 34, INK)
    body += _resistor_v(right, 200, 40, 110)
    body += _text(right - 40, 200, "4 Ω", 34, INK, "end")
    body += _text(left - 2, 154, "+", 30, RED, "middle")
    return _statement(bg, body)


def _vt_graph():
    """Velocity rising steadily from 0 to 20 m/s in 4 s."""
    left, right, top, bottom = 130, 580, 40, 330
    tmax, vmax = 5, 25

    def px(t):
        return left + t / tmax * (right - left)

    def py(v):
        return bottom - v / vmax * (bottom - top)

    body = '<rect x="20" y="14" width="600" height="372" rx="16" fill="#ffffff"/>'
    for t in range(1, 6):
        body += _line(px(t), top, px(t), bottom, GRID, 2)
    for v in range(5, 26, 5):
        body += _line(left, py(v), right, py(v), GRID, 2)
    body += _line(left, bottom, right + 14, bottom, INK, 4)
    body += _line(left, bottom, left, top - 14, INK, 4)
    body += _head(right + 26, bottom, 1, 0, 16)
    body += _head(left, top - 26, 0, -1, 16)
    for t in range(0, 6):
        body += _text(px(t), bottom + 24, str(t), 24, INK, weight="normal")
    for v in range(5, 21, 5):
        body += _text(left - 14, py(v), str(v), 24, INK, "end", "normal")
    body += _text(left - 14, top - 14, "m/s", 22, INK, "end")
    body += _text(right + 22, bottom - 22, "s", 24, INK)
    body += _line(px(0), py(0), px(4), py(20), RED, 7)
    body += _line(px(4), py(20), px(4), bottom, "#8a97a6", 2, 'stroke-dasharray="8 7"')
    body += _line(left, py(20), px(4), py(20), "#8a97a6", 2, 'stroke-dasharray="8 7"')
    body += _circle(px(4), py(20), 8, RED, INK, 3)
    return _statement("#e9eef5", body)


def _seesaw():
    """A balanced plank: 30 kg at 2 m from the pivot, 20 kg at an unknown distance."""
    pivot_x, plank_y = 300, 250
    unit = 72  # pixels per metre
    body = '<rect x="0" y="340" width="640" height="60" fill="#cfe0c3"/>'
    body += (
        f'<polygon points="{pivot_x},{plank_y + 10} {pivot_x - 50},340 {pivot_x + 50},340" '
        f'fill="#7c8a99" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    )
    body += _rect(pivot_x - 260, plank_y - 8, 520, 18, "#c49a6c", "#6b4a2b", 4, 4)
    lx = pivot_x - 2 * unit
    rx = pivot_x + 3 * unit
    body += _rect(lx - 55, plank_y - 98, 110, 90, "#4f8fd6", INK, 4, 6)
    body += _text(lx, plank_y - 53, "30 kg", 28, "#ffffff")
    body += _rect(rx - 45, plank_y - 80, 90, 72, "#e5894a", INK, 4, 6)
    body += _text(rx, plank_y - 44, "20 kg", 24, "#ffffff")
    # distance marks above the boxes, measured from the pivot
    y = plank_y - 140
    for x in (lx, pivot_x, rx):
        top = plank_y - 8 if x == pivot_x else plank_y - (98 if x == lx else 80)
        body += _line(x, top, x, y + 12, "#8a97a6", 2, 'stroke-dasharray="6 6"')
    for x0, x1, label in ((lx, pivot_x, "2 m"), (pivot_x, rx, "?")):
        body += _line(x0, y - 12, x0, y + 12, INK, 3)
        body += _line(x1, y - 12, x1, y + 12, INK, 3)
        body += _arrow((x0 + x1) / 2, y, x0 + 2, y, INK, 3, 14)
        body += _arrow((x0 + x1) / 2, y, x1 - 2, y, INK, 3, 14)
        if label == "?":
            body += _text((x0 + x1) / 2, y - 32, label, 40, RED)
        else:
            body += _text((x0 + x1) / 2, y - 30, label, 30, INK)
    return _statement("#fbf1e2", body)


def _wave():
    """Two full waves along a metre scale from 0 to 8: wavelength 4 m."""
    left, right, mid = 70, 590, 190
    xmax = 8

    def px(x):
        return left + x / xmax * (right - left)

    body = '<rect x="20" y="20" width="600" height="360" rx="16" fill="#ffffff"/>'
    body += _line(left, mid, right + 14, mid, "#8a97a6", 3)
    pts = []
    for i in range(401):
        x = xmax * i / 400
        pts.append((px(x), mid - 100 * math.sin(2 * math.pi * x / 4)))
    body += _polyline(pts, BLUE, 7)
    # metre scale under the wave
    sy = 330
    body += _line(left, sy, right, sy, INK, 4)
    for x in range(0, 9):
        major = x % 2 == 0
        body += _line(px(x), sy - (14 if major else 8), px(x), sy + (14 if major else 8), INK, 3)
        if major:
            body += _text(px(x), sy + 4 - 40, str(x), 26, INK, halo="#ffffff")
    body += _text(right + 4, sy + 28, "m", 26, INK)
    for x in (1, 5):
        body += _circle(px(x), mid - 100, 8, RED, INK, 3)
    return _statement("#e7f3f4", body)


def _mixed_circuit():
    """A 4 ohm resistor in series with two 6 ohm resistors in parallel."""
    bg = "#eef5ea"
    y = 200
    body = _line(60, y, 340, y, WIRE, 6)
    body += _terminal(52, y)
    body += _resistor_h(170, y, 100, 40)
    body += _text(170, y - 50, "4 Ω", 32)
    jx1, jx2 = 340, 540
    body += _polyline([(jx1, y), (jx1, 110), (jx2, 110), (jx2, y)], WIRE, 6)
    body += _polyline([(jx1, y), (jx1, 290), (jx2, 290), (jx2, y)], WIRE, 6)
    body += _resistor_h(440, 110, 100, 40)
    body += _resistor_h(440, 290, 100, 40)
    body += _text(440, 110 - 50, "6 Ω", 32)
    body += _text(440, 290 + 50, "6 Ω", 32)
    body += _dot(jx1, y)
    body += _dot(jx2, y)
    body += _line(jx2, y, 590, y, WIRE, 6)
    body += _terminal(598, y)
    return _statement(bg, body)


# ---------------------------------------------------------------- answer pictures


def _bar_magnet(x, y, left_pole, w=114, h=72):
    """A bar magnet with its left half showing `left_pole` ('N' or 'S')."""
    colours = {"N": RED, "S": BLUE}
    right_pole = "S" if left_pole == "N" else "N"
    out = _rect(x, y, w / 2, h, colours[left_pole], "none", 0)
    out += _rect(x + w / 2, y, w / 2, h, colours[right_pole], "none", 0)
    out += _rect(x, y, w, h, "none", INK, 4, 4)
    out += _text(x + w / 4, y + h / 2, left_pole, 36, "#ffffff")
    out += _text(x + 3 * w / 4, y + h / 2, right_pole, 36, "#ffffff")
    return out


def _magnets(left_first, right_first, background):
    body = _bar_magnet(8, 92, left_first)
    body += _bar_magnet(134, 92, right_first)
    return _answer(background, body)


def _magnet_nail(background):
    body = _bar_magnet(8, 92, "S")
    # an iron nail: grey shaft with a flat head, pointing right
    body += _rect(140, 108, 12, 40, "#8d99a6", INK, 3, 2)
    body += (
        f'<polygon points="152,119 224,119 248,128 224,137 152,137" fill="#b4bec8" '
        f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    )
    return _answer(background, body)


def _resistors(kind, background):
    """Resistor arrangements between two terminals."""
    y = 128
    body = ""
    if kind == "single":
        body += _line(28, y, 228, y, WIRE, 6)
        body += _resistor_h(128, y, 96, 40)
    elif kind == "series2":
        body += _line(28, y, 228, y, WIRE, 6)
        body += _resistor_h(84, y, 68, 38)
        body += _resistor_h(172, y, 68, 38)
    elif kind == "series3":
        body += _line(28, y, 228, y, WIRE, 6)
        for cx in (68, 128, 188):
            body += _resistor_h(cx, y, 50, 36)
    else:  # two in parallel
        body += _line(28, y, 60, y, WIRE, 6)
        body += _line(196, y, 228, y, WIRE, 6)
        body += _polyline([(60, y), (60, 66), (196, 66), (196, y)], WIRE, 6)
        body += _polyline([(60, y), (60, 190), (196, 190), (196, y)], WIRE, 6)
        body += _resistor_h(128, 66, 80, 38)
        body += _resistor_h(128, 190, 80, 38)
        body += _dot(60, y)
        body += _dot(196, y)
    body += _terminal(22, y)
    body += _terminal(234, y)
    return _answer(background, body)


def pictures() -> dict:
    return {
        "phys_forces": _forces(),
        "phys_lens": _lens(),
        "phys_mirror": _mirror(),
        "phys_circuit_series": _series_circuit(),
        "phys_vt_graph": _vt_graph(),
        "phys_seesaw": _seesaw(),
        "phys_wave": _wave(),
        "phys_circuit_mixed": _mixed_circuit(),
        "phys_magnets_ns": _magnets("S", "S", "#fdf0e4"),
        "phys_magnets_sn": _magnets("N", "N", "#e9f2fb"),
        "phys_magnets_ss": _magnets("N", "S", "#eef7ea"),
        "phys_magnet_nail": _magnet_nail("#f4eefa"),
        "phys_res_single": _resistors("single", "#fff3e6"),
        "phys_res_series2": _resistors("series2", "#eaf3fc"),
        "phys_res_parallel2": _resistors("parallel2", "#edf8ee"),
        "phys_res_series3": _resistors("series3", "#f6eef9"),
    }
