"""Pictures for the mathematics questions (group 7).

Every picture is an SVG document built from plain strings. Statement pictures
are 640 x 400, answer pictures are 256 x 256. The pictures hold shapes,
numbers and maths symbols only, never words.
"""

import math

from svg_kit import clear_of_caption
from svg_kit import (
    arc, arc_path as _arc_path, central_text, fixed_points, flat_answer as _answer,
    flat_statement as _statement, line, number_text as _num, polyline as _polyline,
)

INK = "#1d2733"
ACCENT = "#e4572e"
BLUE = "#2e86de"
GREEN = "#20a36b"
GOLD = "#f2b134"
GRID = "#cfd8e3"


def _text(x, y, value, size=34, fill=INK, anchor="middle", weight="bold", halo=None):
    return central_text(x, y, value, size, fill, anchor, weight, halo)


def _line(x1, y1, x2, y2, stroke=INK, width=4, extra=""):
    return line(x1, y1, x2, y2, stroke, width, extra)


def _polygon(points, fill, stroke=INK, width=4):
    return (
        f'<polygon points="{fixed_points(points)}" fill="{fill}" stroke="{stroke}" '
        f'stroke-width="{width}" stroke-linejoin="round"/>'
    )


def _angle_arc(cx, cy, r, start_deg, end_deg, stroke=ACCENT, fill="none", width=4):
    """Angle marking: an optional filled sector and its arc."""
    out = ""
    if fill != "none":
        sector = _arc_path(cx, cy, r, start_deg, end_deg)[2:]
        out += f'<path d="M {cx:.1f} {cy:.1f} L {sector} Z" fill="{fill}" stroke="none"/>'
    return out + arc(cx, cy, r, start_deg, end_deg, stroke, width)


def _pie(cx, cy, r, parts, shaded, colour, background="#ffffff", width=4):
    """A circle cut into equal parts, the first `shaded` of them filled."""
    out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{background}"/>']
    for i in range(parts):
        a0 = 90 - i * 360 / parts
        a1 = 90 - (i + 1) * 360 / parts
        x0 = cx + r * math.cos(math.radians(a0))
        y0 = cy - r * math.sin(math.radians(a0))
        x1 = cx + r * math.cos(math.radians(a1))
        y1 = cy - r * math.sin(math.radians(a1))
        if i < shaded:
            large = 1 if 360 / parts > 180 else 0
            out.append(
                f'<path d="M {cx} {cy} L {x0:.1f} {y0:.1f} A {r} {r} 0 {large} 1 '
                f'{x1:.1f} {y1:.1f} Z" fill="{colour}"/>'
            )
    for i in range(parts):
        a = math.radians(90 - i * 360 / parts)
        out.append(_line(cx, cy, cx + r * math.cos(a), cy - r * math.sin(a), INK, width))
    out.append(
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{INK}" '
        f'stroke-width="{width + 1}"/>'
    )
    return "".join(out)


def _right_angle_mark(x, y, dx1, dy1, dx2, dy2, size=22, stroke=INK):
    """Small square at the corner (x, y) between unit directions 1 and 2."""
    p1 = (x + dx1 * size, y + dy1 * size)
    p2 = (x + dx1 * size + dx2 * size, y + dy1 * size + dy2 * size)
    p3 = (x + dx2 * size, y + dy2 * size)
    return _polyline([p1, p2, p3], stroke, 3)


# ---------------------------------------------------------------- graphs


class _Axes:
    """Maps maths coordinates to picture coordinates for a grid."""

    def __init__(self, left, top, right, bottom, xmin, xmax, ymin, ymax):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        self.xmin, self.xmax, self.ymin, self.ymax = xmin, xmax, ymin, ymax

    def px(self, x):
        return self.left + (x - self.xmin) / (self.xmax - self.xmin) * (self.right - self.left)

    def py(self, y):
        return self.bottom - (y - self.ymin) / (self.ymax - self.ymin) * (self.bottom - self.top)

    def grid(self, step_x=1, step_y=1, labels=True, size=20, axis_width=3):
        out = []
        x = math.ceil(self.xmin / step_x) * step_x
        while x <= self.xmax + 1e-9:
            out.append(_line(self.px(x), self.top, self.px(x), self.bottom, GRID, 1.5))
            x += step_x
        y = math.ceil(self.ymin / step_y) * step_y
        while y <= self.ymax + 1e-9:
            out.append(_line(self.left, self.py(y), self.right, self.py(y), GRID, 1.5))
            y += step_y
        out.append(self.axes(axis_width))
        if labels:
            x = math.ceil(self.xmin / step_x) * step_x
            while x <= self.xmax + 1e-9:
                if abs(x) > 1e-9 and x < self.xmax - 1e-9:
                    out.append(
                        _text(self.px(x), self.py(0) + size, _num(x), size, INK, weight="normal", halo="#ffffff")
                    )
                x += step_x
            y = math.ceil(self.ymin / step_y) * step_y
            while y <= self.ymax + 1e-9:
                if abs(y) > 1e-9 and y < self.ymax - 1e-9:
                    out.append(
                        _text(self.px(0) - 10, self.py(y), _num(y), size, INK, "end", "normal", "#ffffff")
                    )
                y += step_y
        return "".join(out)

    def axes(self, width=3):
        ax = self.px(0)
        ay = self.py(0)
        return (
            _line(self.left, ay, self.right, ay, INK, width)
            + _line(ax, self.bottom, ax, self.top, INK, width)
            + _polygon([(self.right + 2, ay), (self.right - 10, ay - 6), (self.right - 10, ay + 6)], INK, INK, 1)
            + _polygon([(ax, self.top - 2), (ax - 6, self.top + 10), (ax + 6, self.top + 10)], INK, INK, 1)
        )

    def curve(self, f, x0, x1, stroke, width=5, steps=200):
        pts = []
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = f(x)
            if self.ymin - 0.5 <= y <= self.ymax + 0.5:
                pts.append((self.px(x), self.py(y)))
        return _polyline(pts, stroke, width)


# ---------------------------------------------------------------- statement pictures


def _pie_eighths():
    body = _pie(320, 200, 150, 8, 3, BLUE, "#ffffff", 4)
    return _statement("#fff4d6", body)


def _triangle_angles():
    a = (110, 330)
    b = (530, 330)
    # angles of 50 degrees at A and 60 degrees at B
    ta = math.tan(math.radians(50))
    tb = math.tan(math.radians(60))
    base = b[0] - a[0]
    cx = a[0] + base * tb / (ta + tb)
    cy = a[1] - (cx - a[0]) * ta
    c = (cx, cy)
    body = _polygon([a, b, c], "#ffffff", INK, 5)
    body += _angle_arc(a[0], a[1], 55, 0, 50, ACCENT, "#fbd3c6")
    body += _angle_arc(b[0], b[1], 55, 120, 180, ACCENT, "#fbd3c6")
    body += _angle_arc(c[0], c[1], 45, 230, 300, BLUE, "#cfe4fa")
    body += _text(a[0] + 105, a[1] - 38, "50°", 34)
    body += _text(b[0] - 100, b[1] - 40, "60°", 34)
    body += _text(c[0] + 1, c[1] + 82, "x", 40, BLUE)
    return _statement("#e8f4ec", body)


def _straight_angle():
    o = (320, 290)
    body = _line(60, o[1], 580, o[1], INK, 6)
    ang = math.radians(50)
    body += _line(o[0], o[1], o[0] + 270 * math.cos(ang), o[1] - 270 * math.sin(ang), INK, 6)
    body += _angle_arc(o[0], o[1], 70, 0, 50, BLUE, "#cfe4fa")
    body += _angle_arc(o[0], o[1], 95, 50, 180, ACCENT, "#fbd3c6")
    body += f'<circle cx="{o[0]}" cy="{o[1]}" r="7" fill="{INK}"/>'
    body += _text(o[0] - 70, o[1] - 130, "130°", 38)
    body += _text(o[0] + 110, o[1] - 40, "x", 40, BLUE)
    return _statement("#eef1fb", body)


def _cuboid():
    # front face 4 wide, 3 high, depth 2 drawn as an oblique offset
    u = 62
    x0, y0 = 150, 330
    w, h = 4 * u, 3 * u
    dx, dy = 2 * u * 0.75, -2 * u * 0.55
    front = [(x0, y0), (x0 + w, y0), (x0 + w, y0 - h), (x0, y0 - h)]
    top = [(x0, y0 - h), (x0 + w, y0 - h), (x0 + w + dx, y0 - h + dy), (x0 + dx, y0 - h + dy)]
    side = [(x0 + w, y0), (x0 + w + dx, y0 + dy), (x0 + w + dx, y0 - h + dy), (x0 + w, y0 - h)]
    body = _polygon(front, "#8fc1f2", INK, 4)
    body += _polygon(top, "#c6e0fa", INK, 4)
    body += _polygon(side, "#5c9fe0", INK, 4)
    body += _text(x0 + w / 2, y0 + 32, "4", 38)
    body += _text(x0 - 28, y0 - h / 2, "3", 38)
    body += _text(x0 + w + dx / 2 + 30, y0 + dy / 2 + 26, "2", 38)
    return _statement("#fdf0e6", body)


def _right_triangle():
    a = (150, 330)  # right angle
    b = (150 + 8 * 45, 330)
    c = (150, 330 - 6 * 45)
    body = _polygon([a, b, c], "#fff7e0", INK, 5)
    body += _right_angle_mark(a[0], a[1], 1, 0, 0, -1, 26)
    body += _text((a[0] + b[0]) / 2, a[1] + 32, "8", 40)
    body += _text(a[0] - 32, (a[1] + c[1]) / 2, "6", 40)
    mx, my = (b[0] + c[0]) / 2, (b[1] + c[1]) / 2
    body += _text(mx + 30, my - 28, "?", 48, ACCENT)
    return _statement("#e6f2f8", body)


def _line_graph():
    ax = _Axes(170, 25, 470, 375, -2, 4, -1, 6)
    body = f'<rect x="150" y="10" width="340" height="380" rx="14" fill="#ffffff"/>'
    body += ax.grid(1, 1, True, 22)
    body += ax.curve(lambda x: 2 * x + 1, -0.6, 2.5, ACCENT, 5)
    for x, y in ((0, 1), (2, 5)):
        body += f'<circle cx="{ax.px(x):.1f}" cy="{ax.py(y):.1f}" r="8" fill="{BLUE}" stroke="{INK}" stroke-width="2"/>'
    return _statement("#eaf0f6", body)


def _hexagon():
    cx, cy, r = 320, 200, 160
    pts = [
        (cx + r * math.cos(math.radians(60 * i)), cy - r * math.sin(math.radians(60 * i)))
        for i in range(6)
    ]
    body = _polygon(pts, "#fde7b0", INK, 5)
    for i, (x, y) in enumerate(pts):
        a = 60 * i
        body += _angle_arc(x, y, 28, a + 120, a + 240, ACCENT, "#f7b9a3", 3)
    return _statement("#e3f1ea", body)


def _circle_radius():
    cx, cy, r = 320, 200, 160
    body = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#bfe3d0" stroke="{INK}" stroke-width="5"/>'
    body += _line(cx, cy, cx + r, cy, ACCENT, 5)
    body += f'<circle cx="{cx}" cy="{cy}" r="7" fill="{INK}"/>'
    body += _text(cx + r / 2, cy - 26, "5", 42, ACCENT)
    return _statement("#f6efe4", body)


def _measured_grid(ax, xs, ys, x_unit, y_unit):
    """Grid lines and numbers at xs and ys, with the units at the ends of the axes."""
    out = ""
    for x in xs:
        out += _line(ax.px(x), ax.top, ax.px(x), ax.bottom, GRID, 1.5)
        out += _text(ax.px(x), ax.bottom + 24, str(x), 22, INK, weight="normal")
    for y in ys:
        out += _line(ax.left, ax.py(y), ax.right, ax.py(y), GRID, 1.5)
        out += _text(ax.left - 12, ax.py(y), str(y), 22, INK, "end", "normal")
    out += ax.axes(3)
    out += _text(ax.right, ax.bottom + 24, x_unit, 22, INK, "end")
    return out + _text(ax.left - 12, ax.top - 8, y_unit, 22, INK, "end")


def _distance_time():
    """A trip: 30 km in the first 2 hours, an hour's stop, then 15 km more."""
    ax = _Axes(110, 40, 590, 340, 0, 4.6, 0, 52)
    body = '<rect x="40" y="14" width="580" height="372" rx="14" fill="#ffffff"/>'
    body += _measured_grid(ax, range(1, 5), range(10, 51, 10), "h", "km")
    points = [(0, 0), (2, 30), (3, 30), (4, 45)]
    body += _polyline([(ax.px(x), ax.py(y)) for x, y in points], ACCENT, 6)
    for x, y in points:
        body += f'<circle cx="{ax.px(x):.1f}" cy="{ax.py(y):.1f}" r="7" fill="{BLUE}" stroke="{INK}" stroke-width="2"/>'
    return _statement("#eceaf7", body)


def _bar_chart():
    """Four bars of 12, 7, 4 and 9 on a scale in steps of 2."""
    ax = _Axes(130, 30, 580, 350, 0, 4.6, 0, 14.5)
    body = '<rect x="60" y="10" width="550" height="380" rx="14" fill="#ffffff"/>'
    for y in range(2, 15, 2):
        body += _line(ax.left, ax.py(y), ax.right, ax.py(y), GRID, 1.5)
        body += _text(ax.left - 12, ax.py(y), str(y), 22, INK, "end", "normal")
    for i, (value, colour) in enumerate(zip((12, 7, 4, 9), (BLUE, GREEN, GOLD, ACCENT))):
        x0 = ax.px(i + 0.55)
        body += (f'<rect x="{x0:.1f}" y="{ax.py(value):.1f}" width="{ax.px(0.8) - ax.px(0):.1f}" '
                 f'height="{ax.py(0) - ax.py(value):.1f}" fill="{colour}" stroke="{INK}" stroke-width="3"/>')
    body += ax.axes(3)
    return _statement("#eaf4ec", body)


def _bulb(cx, cy, lit):
    glow = f'<circle cx="{cx}" cy="{cy}" r="62" fill="{GOLD}" opacity="0.35"/>' if lit else ""
    fill = "#ffd84a" if lit else "#9aa5b1"
    return (glow + f'<circle cx="{cx}" cy="{cy}" r="44" fill="{fill}" stroke="{INK}" stroke-width="4"/>'
            f'<rect x="{cx - 20}" y="{cy + 40}" width="40" height="30" rx="5" fill="#596675" stroke="{INK}" stroke-width="3"/>')


def _binary_lamps():
    """Four lamps, lit-off-lit-lit, over their place values 8, 4, 2 and 1."""
    body = '<rect x="20" y="20" width="600" height="360" rx="18" fill="#1f2a38"/>'
    for i, (value, lit) in enumerate(((8, True), (4, False), (2, True), (1, True))):
        cx = 95 + i * 150
        body += _bulb(cx, 150, lit)
        body += _text(cx, 300, str(value), 44, "#ffffff")
    return _statement("#dfe6ee", body)


def _battery_graph():
    """A battery that loses 20 % an hour, measured for three hours."""
    ax = _Axes(110, 30, 590, 340, 0, 6.5, 0, 108)
    body = '<rect x="40" y="10" width="580" height="380" rx="14" fill="#ffffff"/>'
    body += _measured_grid(ax, range(1, 7), range(20, 101, 20), "h", "%")
    points = [(x, 100 - 20 * x) for x in range(4)]
    body += _polyline([(ax.px(x), ax.py(y)) for x, y in points], GREEN, 6)
    for x, y in points:
        body += f'<circle cx="{ax.px(x):.1f}" cy="{ax.py(y):.1f}" r="7" fill="{GREEN}" stroke="{INK}" stroke-width="2"/>'
    return _statement("#e8f1fb", body)


def _star():
    pts = []
    for i in range(10):
        r = 175 if i % 2 == 0 else 70
        a = math.radians(-90 + 36 * i)
        pts.append((320 + r * math.cos(a), 212 + r * math.sin(a)))
    return _statement("#eef3fb", _polygon(pts, GOLD, INK, 5))


def _coordinates():
    """Point P at (3, -2) on a labelled grid."""
    ax = _Axes(150, 20, 490, 380, -4.6, 4.6, -4.6, 4.6)
    body = '<rect x="130" y="6" width="380" height="388" rx="14" fill="#ffffff"/>'
    body += ax.grid(1, 1, True, 20)
    x, y = ax.px(3), ax.py(-2)
    body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="{ACCENT}" stroke="{INK}" stroke-width="2"/>'
    body += _text(x + 22, y - 20, "P", 30, ACCENT, halo="#ffffff")
    return _statement("#f6efe4", body)


def _flow_box(cx, cy, w, h, value, fill, shape="box"):
    if shape == "diamond":
        pts = [(cx, cy - h / 2), (cx + w / 2, cy), (cx, cy + h / 2), (cx - w / 2, cy)]
        out = _polygon(pts, fill, INK, 4)
    else:
        rx = h / 2 if shape == "round" else 10
        out = (f'<rect x="{cx - w / 2:.1f}" y="{cy - h / 2:.1f}" width="{w}" height="{h}" rx="{rx}" '
               f'fill="{fill}" stroke="{INK}" stroke-width="4"/>')
    return out + _text(cx, cy, value, 30, INK)


def _arrow(points, colour=INK):
    (x1, y1), (x2, y2) = points[-2], points[-1]
    n = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / n, (y2 - y1) / n
    head = [(x2, y2), (x2 - 16 * ux - 9 * uy, y2 - 16 * uy + 9 * ux), (x2 - 16 * ux + 9 * uy, y2 - 16 * uy - 9 * ux)]
    return _polyline(points[:-1] + [(x2 - 10 * ux, y2 - 10 * uy)], colour, 4) + _polygon(head, colour, colour, 1)


def _flowchart():
    """x starts at 1 and is tripled until it is over 50; then x is shown."""
    body = _flow_box(220, 50, 190, 60, "x \u2190 1", "#cfe8d8", "round")
    body += _flow_box(220, 160, 220, 64, "x \u2190 3 \u00d7 x", "#d6e6f8")
    body += _flow_box(220, 300, 250, 120, "x &gt; 50 ?", "#fde7b0", "diamond")
    body += _flow_box(520, 300, 130, 60, "x", "#f7cfc2", "round")
    body += _arrow([(220, 80), (220, 128)])
    body += _arrow([(220, 192), (220, 240)])
    body += _arrow([(345, 300), (455, 300)], GREEN)
    body += _text(400, 272, "\u2713", 34, GREEN)
    body += _arrow([(95, 300), (50, 300), (50, 160), (110, 160)], ACCENT)
    body += _text(70, 340, "\u2717", 34, ACCENT)
    return _statement("#f4f6fa", body)


def _parabola():
    ax = _Axes(150, 20, 490, 380, -4, 4.4, -5, 5.4)
    body = '<rect x="130" y="8" width="380" height="384" rx="14" fill="#ffffff"/>'
    body += ax.grid(1, 1, False)
    body += ax.curve(lambda x: x * x - 4, -3.2, 3.2, ACCENT, 5)
    for x in (-4, -2, 2, 4):
        shift = -16 if x == -2 else (16 if x == 2 else 0)
        body += _text(ax.px(x) + shift, ax.py(0) + 24, _num(x), 22, INK, weight="normal", halo="#ffffff")
    for y in (-4, -2, 2, 4):
        body += _text(ax.px(0) - 14, ax.py(y), _num(y), 22, INK, "end", "normal", "#ffffff")
    for x, y in ((-2, 0), (2, 0), (0, -4)):
        body += f'<circle cx="{ax.px(x):.1f}" cy="{ax.py(y):.1f}" r="7" fill="{BLUE}" stroke="{INK}" stroke-width="2"/>'
    return _statement("#fbeef0", body)


# ---------------------------------------------------------------- answer pictures


def _angle_answer(deg, background):
    if deg >= 180:
        o = (128, 160)
        body = _line(28, o[1], 228, o[1], INK, 6)
        body += _angle_arc(o[0], o[1], 48, 0, 180, ACCENT, "#fbd3c6")
    else:
        o = (96, 190) if deg <= 90 else (140, 190)
        body = _angle_arc(o[0], o[1], 42, 0, deg, ACCENT, "#fbd3c6") if deg != 90 else ""
        if deg == 90:
            body += _right_angle_mark(o[0], o[1], 1, 0, 0, -1, 30, ACCENT)
        a = math.radians(deg)
        body += _line(o[0], o[1], o[0] + 100, o[1], INK, 6)
        body += _line(o[0], o[1], o[0] + 130 * math.cos(a), o[1] - 130 * math.sin(a), INK, 6)
    body += f'<circle cx="{o[0]}" cy="{o[1]}" r="6" fill="{INK}"/>'
    return _answer(background, body)


def _cube_answer():
    s = 110
    x0, y0 = 50, 200
    d = 48
    front = [(x0, y0), (x0 + s, y0), (x0 + s, y0 - s), (x0, y0 - s)]
    top = [(x0, y0 - s), (x0 + s, y0 - s), (x0 + s + d, y0 - s - d), (x0 + d, y0 - s - d)]
    side = [(x0 + s, y0), (x0 + s + d, y0 - d), (x0 + s + d, y0 - s - d), (x0 + s, y0 - s)]
    body = _polygon(front, "#f5a65b", INK, 4)
    body += _polygon(top, "#fbd2a8", INK, 4)
    body += _polygon(side, "#d97e2b", INK, 4)
    return _answer("#e9f3fb", body)


def _prism_answer():
    a, b, c = (40, 205), (140, 205), (90, 118)
    d = (76, -44)
    a2 = (a[0] + d[0], a[1] + d[1])
    b2 = (b[0] + d[0], b[1] + d[1])
    c2 = (c[0] + d[0], c[1] + d[1])
    dash = 'stroke-dasharray="8 7"'
    body = _polygon([b, b2, c2, c], "#7fc8a9", INK, 4)
    body += _polygon([a, b, c], "#b5e2ce", INK, 4)
    body += _line(a[0], a[1], a2[0], a2[1], INK, 3, dash)
    body += _line(a2[0], a2[1], b2[0], b2[1], INK, 3, dash)
    body += _line(a2[0], a2[1], c2[0], c2[1], INK, 3, dash)
    return _answer("#fdf3e3", body)


def _pyramid_answer():
    base = [(40, 195), (150, 195), (210, 155), (100, 155)]
    apex = (125, 40)
    dash = 'stroke-dasharray="8 7"'
    body = _polygon([base[0], base[1], apex], "#f4c542", INK, 4)
    body += _polygon([base[1], base[2], apex], "#d9a520", INK, 4)
    body += _line(base[0][0], base[0][1], base[3][0], base[3][1], INK, 3, dash)
    body += _line(base[3][0], base[3][1], base[2][0], base[2][1], INK, 3, dash)
    body += _line(base[3][0], base[3][1], apex[0], apex[1], INK, 3, dash)
    return _answer("#e8eefc", body)


def _tetra_answer():
    a, b, c = (36, 180), (140, 218), (220, 160)
    apex = (128, 36)
    body = _polygon([a, b, apex], "#c9a0e8", INK, 4)
    body += _polygon([b, c, apex], "#a472cf", INK, 4)
    body += _line(a[0], a[1], c[0], c[1], INK, 3, 'stroke-dasharray="8 7"')
    return _answer("#eaf6ee", body)


def _pie_answer(parts, shaded, colour, background):
    return _answer(background, _pie(128, 128, 100, parts, shaded, colour, "#ffffff", 4))


def _graph_answer(kind, background):
    ax = _Axes(22, 22, 234, 234, -3, 3, -3, 3)
    body = '<rect x="12" y="12" width="232" height="232" rx="12" fill="#ffffff"/>'
    body += ax.grid(1, 1, False, axis_width=3)
    if kind == "abs":
        body += ax.curve(abs, -2.9, 2.9, ACCENT, 6)
    elif kind == "parabola":
        body += ax.curve(lambda x: x * x / 1.3 - 2, -2.8, 2.8, BLUE, 6)
    elif kind == "line":
        body += ax.curve(lambda x: 0.8 * x + 0.5, -2.9, 2.9, GREEN, 6)
    else:
        body += ax.curve(lambda x: 1.6 * math.sin(1.6 * x), -2.95, 2.95, "#8e44ad", 6)
    return _answer(background, body)


def pictures() -> dict:
    return {
        "math_pie_eighths": _pie_eighths(),
        "math_triangle_angles": _triangle_angles(),
        "math_straight_angle": _straight_angle(),
        "math_cuboid": _cuboid(),
        "math_right_triangle": _right_triangle(),
        "math_line_graph": _line_graph(),
        "math_hexagon": _hexagon(),
        "math_circle_radius": _circle_radius(),
        "math_distance_time": _distance_time(),
        "math_bar_chart": _bar_chart(),
        "math_binary_lamps": _binary_lamps(),
        "math_battery_graph": _battery_graph(),
        "math_star_symmetry": _star(),
        "math_coordinates": _coordinates(),
        "math_flowchart": _flowchart(),
        "math_parabola": _parabola(),
        "math_angle_45": _angle_answer(45, "#eef6ff"),
        "math_angle_90": _angle_answer(90, "#fff3e6"),
        "math_angle_120": _angle_answer(120, "#eefaf1"),
        "math_angle_180": _angle_answer(180, "#f6effb"),
        "math_solid_cube": clear_of_caption(_cube_answer()),
        "math_solid_prism": clear_of_caption(_prism_answer()),
        "math_solid_pyramid": clear_of_caption(_pyramid_answer()),
        "math_solid_tetrahedron": clear_of_caption(_tetra_answer()),
        "math_pie_half": clear_of_caption(_pie_answer(2, 1, GREEN, "#fdf2e2")),
        "math_pie_two_thirds": clear_of_caption(_pie_answer(3, 2, GREEN, "#e8f1fb")),
        "math_pie_three_quarters": clear_of_caption(_pie_answer(4, 3, GREEN, "#f7ecf5")),
        "math_pie_five_eighths": clear_of_caption(_pie_answer(8, 5, GREEN, "#eef7e9")),
        "math_graph_abs": clear_of_caption(_graph_answer("abs", "#fff1e8")),
        "math_graph_parabola": clear_of_caption(_graph_answer("parabola", "#e9f2fd")),
        "math_graph_line": clear_of_caption(_graph_answer("line", "#ecf8ef")),
        "math_graph_wave": clear_of_caption(_graph_answer("wave", "#f4eefb")),
    }
