"""Pictures for the language and arts questions (group 8).

Every picture is an SVG document built from plain strings. Statement pictures
are 640 x 400, answer pictures are 256 x 256. The pictures hold shapes,
numbers and symbols only, never words.
"""

import math
import random

from svg_kit import clear_of_caption
from svg_kit import (
    FONT, central_text, fixed_points, flat_answer as _answer, flat_statement as _statement, line,
)

SERIF = "DejaVu Serif, Georgia, Times New Roman, serif"

INK = "#1d2026"


def _text(x, y, value, size=40, fill=INK, family=FONT, weight="bold"):
    return central_text(x, y, value, size, fill, weight=weight, family=family)


def _line(x1, y1, x2, y2, stroke=INK, width=4, extra="", cap="round"):
    return line(x1, y1, x2, y2, stroke, width, extra, cap)


def _poly(points, fill, stroke="none", width=0, closed=True):
    tag = "polygon" if closed else "polyline"
    return (
        f'<{tag} points="{fixed_points(points)}" fill="{fill}" stroke="{stroke}" '
        f'stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"/>'
    )


def _blob(cx, cy, r, fill, seed, bumps=7, stroke=INK):
    rnd = random.Random(seed)
    phase = [rnd.uniform(0, 2 * math.pi) for _ in range(3)]
    pts = []
    for i in range(96):
        a = 2 * math.pi * i / 96
        rr = r * (
            1
            + 0.08 * math.sin(bumps * a + phase[0])
            + 0.05 * math.sin((bumps + 4) * a + phase[1])
            + 0.04 * math.sin(3 * a + phase[2])
        )
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return _poly(pts, fill, stroke, 4)


# ---------------------------------------------------------------- music helpers

STAFF_GAP = 22


def _staff(x1, x2, top, gap=STAFF_GAP, stroke=INK, width=2.5):
    return "".join(_line(x1, top + k * gap, x2, top + k * gap, stroke, width) for k in range(5))


def _note_head(cx, cy, gap, filled, stroke=INK):
    rx, ry = gap * 0.68, gap * 0.48
    if filled:
        return (
            f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{stroke}" '
            f'transform="rotate(-22 {cx:.1f} {cy:.1f})"/>'
        )
    return (
        f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{stroke}" '
        f'transform="rotate(-22 {cx:.1f} {cy:.1f})"/>'
        f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx * 0.62:.1f}" ry="{ry * 0.5:.1f}" '
        f'fill="#ffffff" transform="rotate(-35 {cx:.1f} {cy:.1f})"/>'
    )


def _whole_note(cx, cy, gap, stroke=INK):
    rx, ry = gap * 0.82, gap * 0.52
    return (
        f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{stroke}"/>'
        f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx * 0.42:.1f}" ry="{ry * 0.68:.1f}" '
        f'fill="#ffffff" transform="rotate(-50 {cx:.1f} {cy:.1f})"/>'
    )


def _note(cx, cy, gap, kind, stroke=INK, background="#ffffff"):
    """A note with its stem up: kind is whole, half, quarter or eighth."""
    if kind == "whole":
        out = _whole_note(cx, cy, gap, stroke)
    else:
        out = _note_head(cx, cy, gap, kind != "half", stroke)
        if kind == "half":
            out = out.replace('fill="#ffffff"', f'fill="{background}"')
        sx = cx + gap * 0.6
        top = cy - gap * 3.4
        out += _line(sx, cy - gap * 0.15, sx, top, stroke, max(2.5, gap * 0.13), cap="butt")
        if kind == "eighth":
            g = gap
            out += (
                f'<path d="M {sx:.1f} {top:.1f} C {sx + 0.2 * g:.1f} {top + 1.0 * g:.1f}, '
                f"{sx + 1.5 * g:.1f} {top + 1.3 * g:.1f}, {sx + 1.2 * g:.1f} {top + 2.6 * g:.1f} "
                f"C {sx + 1.1 * g:.1f} {top + 1.9 * g:.1f}, {sx + 0.5 * g:.1f} {top + 1.5 * g:.1f}, "
                f'{sx:.1f} {top + 1.4 * g:.1f} Z" fill="{stroke}"/>'
            )
    return out


def _bass_clef(x, top, gap, fill=INK):
    """Bass clef; its big dot sits on the second line from the top."""
    s = gap / 20.0

    def p(px, py):
        return f"{x + px * s:.1f} {top + py * s:.1f}"

    d = (
        f"M {p(2, 22)} "
        f"C {p(2, 4)}, {p(18, -4)}, {p(32, -4)} "
        f"C {p(56, -4)}, {p(66, 14)}, {p(62, 34)} "
        f"C {p(56, 62)}, {p(30, 80)}, {p(0, 92)} "
        f"C {p(24, 78)}, {p(44, 60)}, {p(47, 34)} "
        f"C {p(50, 12)}, {p(42, 2)}, {p(30, 2)} "
        f"C {p(20, 2)}, {p(12, 8)}, {p(10, 14)} Z"
    )
    out = f'<path d="{d}" fill="{fill}"/>'
    out += f'<circle cx="{x + 11 * s:.1f}" cy="{top + 20 * s:.1f}" r="{10 * s:.1f}" fill="{fill}"/>'
    out += f'<circle cx="{x + 78 * s:.1f}" cy="{top + 10 * s:.1f}" r="{5 * s:.1f}" fill="{fill}"/>'
    out += f'<circle cx="{x + 78 * s:.1f}" cy="{top + 30 * s:.1f}" r="{5 * s:.1f}" fill="{fill}"/>'
    return out


# ---------------------------------------------------------------- statement pictures

WHEEL = [
    "#ffe119",  # yellow
    "#ffbf1f",  # yellow-orange
    "#ff8c1a",  # orange
    "#f5562a",  # red-orange
    "#e0262b",  # red
    "#b3246b",  # red-violet
    "#7b2d9b",  # violet
    "#4a3aa8",  # blue-violet
    "#1f5fd0",  # blue
    "#1795a3",  # blue-green
    "#2aa84a",  # green
    "#9ccc2a",  # yellow-green
]


def _wedge(cx, cy, r0, r1, a0, a1):
    def pt(r, a):
        return cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))

    p0, p1, p2, p3 = pt(r1, a0), pt(r1, a1), pt(r0, a1), pt(r0, a0)
    return (
        f"M {p0[0]:.1f} {p0[1]:.1f} A {r1} {r1} 0 0 1 {p1[0]:.1f} {p1[1]:.1f} "
        f"L {p2[0]:.1f} {p2[1]:.1f} A {r0} {r0} 0 0 0 {p3[0]:.1f} {p3[1]:.1f} Z"
    )


def _colour_wheel():
    cx, cy = 320, 200
    body = ""
    marked, asked = 8, 2
    for i, colour in enumerate(WHEEL):
        a0 = -90 - 15 + i * 30
        a1 = a0 + 30
        fill = "#d9d9d9" if i == asked else colour
        body += f'<path d="{_wedge(cx, cy, 62, 170, a0, a1)}" fill="{fill}" stroke="#ffffff" stroke-width="4"/>'
    # outline the marked segment
    a0 = -90 - 15 + marked * 30
    body += (
        f'<path d="{_wedge(cx, cy, 64, 172, a0, a0 + 30)}" fill="none" stroke="{INK}" '
        f'stroke-width="6" stroke-linejoin="round"/>'
    )
    am = math.radians(-90 + asked * 30)
    body += _text(cx + 118 * math.cos(am), cy + 118 * math.sin(am), "?", 52, INK)
    # double-headed arrow through the centre joining the two segments
    ab = math.radians(-90 + marked * 30)
    x1, y1 = cx + 52 * math.cos(ab), cy + 52 * math.sin(ab)
    x2, y2 = cx + 52 * math.cos(am), cy + 52 * math.sin(am)
    body += f'<circle cx="{cx}" cy="{cy}" r="56" fill="#ffffff"/>'
    body += _line(x1, y1, x2, y2, INK, 5)
    for (ex, ey), ang in (((x1, y1), ab), ((x2, y2), am)):
        ux, uy = math.cos(ang), math.sin(ang)
        px, py = -uy, ux
        body += _poly(
            [
                (ex + ux * 6, ey + uy * 6),
                (ex - ux * 14 + px * 9, ey - uy * 14 + py * 9),
                (ex - ux * 14 - px * 9, ey - uy * 14 - py * 9),
            ],
            INK,
        )
    return _statement("#f3efe6", body)


def _paint_mix():
    body = _blob(100, 200, 70, "#1f5fd0", 3)
    body += _text(212, 200, "+", 76, INK)
    body += _blob(320, 200, 70, "#ffd81f", 5)
    body += _text(430, 200, "=", 76, INK)
    body += (
        '<circle cx="540" cy="200" r="72" fill="#ffffff" stroke="#1d2026" stroke-width="5" '
        'stroke-dasharray="14 10"/>'
    )
    body += _text(540, 200, "?", 84, INK)
    return _statement("#efe9f5", body)


def _bass_clef_staff():
    gap = 40
    top = 100
    body = '<rect x="30" y="40" width="580" height="320" rx="18" fill="#ffffff"/>'
    body += _staff(60, 580, top, gap, INK, 3)
    body += _bass_clef(80, top, gap)
    body += _line(580, top, 580, top + 4 * gap, INK, 3)
    for i, step in enumerate((4, 3, 2, 1)):
        cy = top + step * gap / 2 + gap
        body += _note(330 + i * 70, cy, gap * 0.9, "quarter")
    return _statement("#dde8f0", body)


def _note_values():
    gap = 44
    body = '<rect x="40" y="40" width="560" height="320" rx="18" fill="#ffffff"/>'
    body += _note(120, 300, gap, "half")
    body += _text(235, 200, "=", 76, INK)
    body += _text(320, 200, "?", 90, "#c0392b")
    body += _text(400, 200, "×", 70, INK)
    body += _note(480, 300, gap, "eighth")
    return _statement("#f7e7d4", body)


def _spiral(cx, cy, r0, turns, direction, stroke, width):
    pts = []
    steps = 120
    for i in range(steps + 1):
        t = i / steps
        a = direction * (2 * math.pi * turns * t) - math.pi / 2
        r = r0 * (1 - 0.82 * t)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return _poly(pts, "none", stroke, width, closed=False)


def _ionic_column():
    stone = "#efe6d2"
    shade = "#cdbf9f"
    cx = 320
    body = ""
    # base plinth and mouldings
    body += f'<rect x="{cx - 95}" y="350" width="190" height="26" fill="{shade}" stroke="{INK}" stroke-width="3"/>'
    body += f'<rect x="{cx - 80}" y="334" width="160" height="16" rx="8" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
    body += f'<rect x="{cx - 72}" y="320" width="144" height="14" rx="7" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
    # shaft with flutes
    body += f'<rect x="{cx - 60}" y="112" width="120" height="208" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
    for k in range(1, 8):
        x = cx - 60 + k * 15
        body += _line(x, 120, x, 312, shade, 5)
    # echinus band and volutes
    body += f'<rect x="{cx - 70}" y="96" width="140" height="18" rx="6" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
    body += f'<path d="M {cx - 118} 62 L {cx + 118} 62 L {cx + 118} 80 Q {cx} 110 {cx - 118} 80 Z" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
    for side in (-1, 1):
        vx = cx + side * 112
        body += f'<circle cx="{vx}" cy="88" r="30" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
        body += _spiral(vx, 88, 26, 2.3, -side, INK, 3)
        body += f'<circle cx="{vx}" cy="88" r="4" fill="{INK}"/>'
    # abacus
    body += f'<rect x="{cx - 130}" y="44" width="260" height="18" fill="{stone}" stroke="{INK}" stroke-width="3"/>'
    # architrave above
    body += f'<rect x="{cx - 200}" y="10" width="400" height="34" fill="{shade}" stroke="{INK}" stroke-width="3"/>'
    return _statement("#9cc6e6", body)


def _perspective():
    vp = (320, 170)
    body = '<rect x="0" y="170" width="640" height="230" fill="#b9d79a"/>'
    body += '<rect x="0" y="0" width="640" height="170" fill="#cfe7f7"/>'
    # road
    body += _poly([(200, 400), (440, 400), vp], "#8a8f99")
    body += _poly([(312, 400), (328, 400), vp], "#ffffff")
    # left building: front edge at x=90, receding towards the vanishing point
    def toward(p, t):
        return (p[0] + (vp[0] - p[0]) * t, p[1] + (vp[1] - p[1]) * t)

    lt, lb = (90, 30), (90, 330)
    body += _poly([lt, lb, toward(lb, 0.55), toward(lt, 0.55)], "#e6a15c", INK, 3)
    body += _poly([(0, 30), lt, lb, (0, 330)], "#c97d3a", INK, 3)
    rt, rb = (550, 60), (550, 330)
    body += _poly([rt, rb, toward(rb, 0.55), toward(rt, 0.55)], "#7fa7d9", INK, 3)
    body += _poly([(640, 60), rt, rb, (640, 330)], "#5b86c0", INK, 3)
    # windows on the receding walls
    for side, (top, bottom) in ((0, (lt, lb)), (1, (rt, rb))):
        for row in range(3):
            for col in range(2):
                t0 = 0.08 + col * 0.22
                t1 = t0 + 0.14
                f0 = 0.15 + row * 0.27
                f1 = f0 + 0.15

                def pt(t, f):
                    a = toward(top, t)
                    b = toward(bottom, t)
                    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)

                body += _poly([pt(t0, f0), pt(t1, f0), pt(t1, f1), pt(t0, f1)], "#fdf6d8", INK, 2)
    # horizon and guide lines
    body += _line(0, vp[1], 640, vp[1], INK, 2, 'stroke-dasharray="10 8"')
    for p in (lt, lb, rt, rb):
        s = toward(p, 0.55)
        body += _line(s[0], s[1], vp[0], vp[1], "#c0392b", 2.5, 'stroke-dasharray="8 6"')
    body += f'<circle cx="{vp[0]}" cy="{vp[1]}" r="16" fill="none" stroke="#c0392b" stroke-width="4"/>'
    body += f'<circle cx="{vp[0]}" cy="{vp[1]}" r="6" fill="#c0392b"/>'
    return _statement("#cfe7f7", body)


def _light_mix():
    r = 105
    red, green, blue = (320, 140), (262, 240), (378, 240)
    defs = (
        f'<clipPath id="lr"><circle cx="{red[0]}" cy="{red[1]}" r="{r}"/></clipPath>'
        f'<clipPath id="lg"><circle cx="{green[0]}" cy="{green[1]}" r="{r}"/></clipPath>'
        f'<clipPath id="lb"><circle cx="{blue[0]}" cy="{blue[1]}" r="{r}"/></clipPath>'
        f'<clipPath id="lrg" clip-path="url(#lr)"><circle cx="{green[0]}" cy="{green[1]}" r="{r}"/></clipPath>'
    )
    body = f'<circle cx="{red[0]}" cy="{red[1]}" r="{r}" fill="#ff2a2a"/>'
    body += f'<circle cx="{green[0]}" cy="{green[1]}" r="{r}" fill="#27e035"/>'
    body += f'<circle cx="{blue[0]}" cy="{blue[1]}" r="{r}" fill="#2f55ff"/>'
    body += f'<circle cx="{green[0]}" cy="{green[1]}" r="{r}" fill="#ffff3a" clip-path="url(#lr)"/>'
    body += f'<circle cx="{blue[0]}" cy="{blue[1]}" r="{r}" fill="#ff3aff" clip-path="url(#lr)"/>'
    body += f'<circle cx="{blue[0]}" cy="{blue[1]}" r="{r}" fill="#3affff" clip-path="url(#lg)"/>'
    body += f'<circle cx="{blue[0]}" cy="{blue[1]}" r="{r}" fill="#4a4a4a" clip-path="url(#lrg)"/>'
    body += _text(320, 208, "?", 56, "#ffffff")
    return _statement("#0d0f1a", body, defs)


def _time_signature():
    gap = 26
    top = 135
    body = '<rect x="24" y="60" width="592" height="280" rx="18" fill="#ffffff"/>'
    body += _staff(44, 596, top, gap, INK, 2.5)
    mid = top + 2 * gap
    body += _text(92, mid - gap, "3", 66, INK, SERIF)
    body += _text(92, mid + gap, "4", 66, INK, SERIF)

    def bar(x):
        return _line(x, top, x, top + 4 * gap, INK, 3)

    # bar 1: three quarter notes
    ys = (top + 3 * gap, top + 2.5 * gap, top + 2 * gap)
    for i, y in enumerate(ys):
        body += _note(160 + i * 48, y, gap, "quarter")
    body += bar(300)
    # bar 2: half note and quarter note
    body += _note(332, top + 2.5 * gap, gap, "half")
    body += _note(412, top + 3 * gap, gap, "quarter")
    body += bar(452)
    # bar 3: dotted half note
    body += _note(488, top + 2 * gap, gap, "half")
    body += f'<circle cx="{488 + gap * 1.3:.1f}" cy="{top + 1.5 * gap:.1f}" r="4.5" fill="{INK}"/>'
    body += _line(576, top, 576, top + 4 * gap, INK, 3)
    body += f'<rect x="584" y="{top}" width="8" height="{4 * gap}" fill="{INK}"/>'
    return _statement("#e3ecd8", body)


def _pointillism():
    rnd = random.Random(8)
    body = ""
    step = 11
    sun = (470, 105)
    for gy in range(0, 400 // step + 1):
        for gx in range(0, 640 // step + 1):
            x = gx * step + rnd.uniform(-3, 3) + (step / 2 if gy % 2 else 0)
            y = gy * step + rnd.uniform(-3, 3)
            d_sun = math.hypot(x - sun[0], y - sun[1])
            if d_sun < 52:
                palette = ["#ffd23f", "#ffb627", "#fff07a", "#ff9f1c"]
            elif y < 250:
                if d_sun < 95:
                    palette = ["#ffe8a3", "#ffd6a5", "#a9d6f5", "#fff3c4"]
                else:
                    t = y / 250
                    palette = (
                        ["#7ec4f0", "#a9d6f5", "#5aa9e6", "#c7e6fa"]
                        if t < 0.7
                        else ["#ffd6a5", "#a9d6f5", "#f7c59f", "#c7e6fa"]
                    )
            elif y < 330:
                if abs(x - sun[0]) < 40 - (y - 250) * 0.25 and rnd.random() < 0.6:
                    palette = ["#ffd23f", "#fff07a", "#ffb627"]
                else:
                    palette = ["#1d6fb8", "#2a9d8f", "#3a86c8", "#145a96", "#5ab0d6"]
            else:
                palette = ["#e9c46a", "#f4a261", "#e5b86e", "#d4a24c", "#f6d89c"]
            colour = rnd.choice(palette)
            body += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(3.6, 5.2):.1f}" fill="{colour}"/>'
    return _statement("#fbf6ea", body)


# ---------------------------------------------------------------- answer pictures


def _trumpet():
    gold = "#e0a526"
    dark = "#9c6b0e"
    body = ""
    # lower loop of tubing
    body += (
        f'<path d="M 70 120 L 70 150 Q 70 172 92 172 L 168 172 Q 190 172 190 150 L 190 128" '
        f'fill="none" stroke="{gold}" stroke-width="12" stroke-linecap="round"/>'
    )
    # main pipe and bell
    body += f'<rect x="30" y="114" width="160" height="14" rx="7" fill="{gold}"/>'
    body += f'<path d="M 180 114 L 238 84 L 238 158 L 180 128 Z" fill="{gold}"/>'
    body += f'<ellipse cx="238" cy="121" rx="8" ry="37" fill="{dark}"/>'
    # mouthpiece
    body += f'<rect x="14" y="116" width="22" height="10" rx="3" fill="{dark}"/>'
    body += f'<rect x="10" y="111" width="8" height="20" rx="3" fill="{dark}"/>'
    # three valves
    for x in (96, 122, 148):
        body += f'<rect x="{x}" y="84" width="18" height="84" rx="5" fill="{gold}" stroke="{dark}" stroke-width="3"/>'
        body += f'<rect x="{x - 3}" y="72" width="24" height="10" rx="4" fill="{dark}"/>'
    return _answer("#e6eef8", body)


def _violin():
    wood = "#b5651d"
    dark = "#5e2f0d"
    body = (
        '<g transform="rotate(-30 128 128) translate(128 136) scale(1.08) translate(-128 -136)">'
        f'<path d="M 128 120 C 100 120 92 132 94 148 C 96 160 104 164 104 172 '
        f"C 104 180 88 184 88 206 C 88 232 110 242 128 242 C 146 242 168 232 168 206 "
        f"C 168 184 152 180 152 172 C 152 164 160 160 162 148 C 164 132 156 120 128 120 Z\" "
        f'fill="{wood}" stroke="{dark}" stroke-width="3"/>'
        f'<rect x="121" y="40" width="14" height="100" rx="5" fill="{dark}"/>'
        f'<circle cx="128" cy="30" r="11" fill="{dark}"/>'
        f'<circle cx="128" cy="30" r="4" fill="{wood}"/>'
        f'<path d="M 110 180 q 6 10 0 22" fill="none" stroke="{dark}" stroke-width="3"/>'
        f'<path d="M 146 180 q -6 10 0 22" fill="none" stroke="{dark}" stroke-width="3"/>'
        f'<rect x="116" y="214" width="24" height="6" rx="2" fill="{dark}"/>'
        + "".join(_line(124 + 3 * k, 48, 124 + 3 * k, 216, "#f3e2c0", 1.2) for k in range(4))
        + "</g>"
    )
    return _answer("#f2ece1", body)


def _flute():
    silver = "#c9d1d9"
    dark = "#59636e"
    body = '<g transform="rotate(-28 128 128)">'
    body += f'<rect x="6" y="118" width="244" height="20" rx="9" fill="{silver}" stroke="{dark}" stroke-width="3"/>'
    body += f'<ellipse cx="40" cy="128" rx="7" ry="5" fill="{dark}"/>'
    for x in (92, 114, 136, 170, 192, 214):
        body += f'<circle cx="{x}" cy="128" r="7" fill="#eef2f5" stroke="{dark}" stroke-width="2.5"/>'
    body += _line(80, 114, 226, 114, dark, 2.5)
    body += "</g>"
    return _answer("#fbeee6", body)


def _snare_drum():
    red = "#d1343a"
    body = ""
    body += f'<path d="M 48 104 L 48 186 A 80 24 0 0 0 208 186 L 208 104 Z" fill="{red}" stroke="{INK}" stroke-width="3"/>'
    # tension rods
    for x in (66, 98, 128, 158, 190):
        body += _line(x, 110, x, 200 if 80 < x < 176 else 194, "#f1f1f1", 4)
    body += f'<ellipse cx="128" cy="104" rx="80" ry="24" fill="#f7f3ea" stroke="{INK}" stroke-width="3"/>'
    # two crossed sticks
    body += _line(70, 30, 150, 96, "#c68a4a", 8)
    body += _line(190, 28, 110, 96, "#c68a4a", 8)
    return _answer("#e4f1ea", body)


def _arch(kind):
    stone = "#d9c7a7"
    joint = "#a8916c"
    sky = "#2b3a55"
    left, right, spring, bottom = 68, 188, 130, 232
    span = right - left
    cx = (left + right) / 2
    if kind == "round":
        r = span / 2
        opening = (
            f"M {left} {bottom} L {left} {spring} A {r} {r} 0 0 1 {right} {spring} "
            f"L {right} {bottom} Z"
        )
    elif kind == "pointed":
        r = span * 0.85
        opening = (
            f"M {left} {bottom} L {left} {spring} A {r} {r} 0 0 1 {cx} {spring - math.sqrt(r * r - (r - span / 2) ** 2):.1f} "
            f"A {r} {r} 0 0 1 {right} {spring} L {right} {bottom} Z"
        )
    elif kind == "horseshoe":
        r = span / 2 + 10
        centre_y = spring - 20
        dx = span / 2 - 0  # the opening narrows back to the post width
        h = math.sqrt(r * r - dx * dx)
        y_start = centre_y + h
        opening = (
            f"M {left} {bottom} L {left} {y_start:.1f} "
            f"A {r} {r} 0 1 1 {right} {y_start:.1f} L {right} {bottom} Z"
        )
    else:  # ogee: convex below, concave near the point
        top = spring - 96
        opening = (
            f"M {left} {bottom} L {left} {spring} "
            f"C {left} {spring - 50}, {cx - 6} {spring - 44}, {cx} {top} "
            f"C {cx + 6} {spring - 44}, {right} {spring - 50}, {right} {spring} "
            f"L {right} {bottom} Z"
        )
    wall = "M 14 14 L 242 14 L 242 242 L 14 242 Z"
    body = f'<path d="{wall} {opening}" fill="{stone}" fill-rule="evenodd" stroke="{INK}" stroke-width="3"/>'
    # stone courses on the wall, drawn outside the opening only
    defs = f'<clipPath id="w{kind}"><path d="{wall} {opening}" clip-rule="evenodd"/></clipPath>'
    courses = ""
    for y in range(40, 242, 26):
        courses += _line(14, y, 242, y, joint, 2)
    body += f'<g clip-path="url(#w{kind})">{courses}</g>'
    body = f'<path d="{opening}" fill="{sky}"/>' + body
    return _answer("#f4efe4", body, defs)


def _colour_set(colours, background):
    body = ""
    spots = ((80, 96), (176, 96), (128, 178))
    for (x, y), c in zip(spots, colours):
        body += f'<circle cx="{x}" cy="{y}" r="52" fill="{c}" stroke="{INK}" stroke-width="4"/>'
    return _answer(background, body)


def _note_answer(kind, background):
    body = '<rect x="20" y="20" width="216" height="216" rx="16" fill="#ffffff"/>'
    body += _staff(36, 220, 84, 22, "#b8c0cc", 2)
    y = 172 if kind == "whole" else 172
    if kind == "whole":
        body += _note(128, 150, 30, "whole")
    else:
        body += _note(112, y, 30, kind)
    return _answer(background, body)


# ---------------------------------------------------------------- writing, music and crafts of the Portuguese- and Spanish-speaking world

# Braille cells for the letters b, r, a, i, l, l, e: dots 1-3 run down the left column, 4-6 the right.
_BRAILLE_WORD = ((1, 2), (1, 2, 3, 5), (1,), (2, 4), (1, 2, 3), (1, 2, 3), (1, 5))


def _braille():
    body = '<rect x="30" y="90" width="580" height="220" rx="16" fill="#fbf6ea" stroke="#d8cbb0" stroke-width="3"/>'
    for i, dots in enumerate(_BRAILLE_WORD):
        x0 = 85 + i * 78
        for dot in range(1, 7):
            cx = x0 + (0 if dot <= 3 else 30)
            cy = 150 + ((dot - 1) % 3) * 50
            if dot in dots:
                body += (f'<circle cx="{cx + 2}" cy="{cy + 3}" r="12" fill="#c9b994"/>'
                         f'<circle cx="{cx}" cy="{cy}" r="12" fill="#efe4cc" stroke="#8d7b5a" stroke-width="2"/>')
            else:
                body += f'<circle cx="{cx}" cy="{cy}" r="3" fill="#e4d8bd"/>'
    return _statement("#dfe7ef", body)


def _keyboard():
    """Two octaves from C; the white key of the second C is lit."""
    body = '<rect x="20" y="60" width="600" height="280" rx="12" fill="#2b2f36"/>'
    width, top, height = 40, 90, 230
    for i in range(14):
        fill = "#f6c343" if i == 7 else "#ffffff"
        body += (f'<rect x="{40 + i * width}" y="{top}" width="{width - 3}" height="{height}" rx="4" '
                 f'fill="{fill}" stroke="#2b2f36" stroke-width="2"/>')
    for i in range(14):
        if i % 7 in (0, 1, 3, 4, 5):
            x = 40 + (i + 1) * width - 13
            body += f'<rect x="{x}" y="{top}" width="24" height="{height * 0.6:.0f}" rx="3" fill="#15171b"/>'
    return _statement("#e9e4f2", body)


def _tile(x, y, size, seed):
    blue, pale = "#1f4e9c", "#f7f8fb"
    c = size / 2
    out = f'<rect x="{x}" y="{y}" width="{size}" height="{size}" fill="{pale}" stroke="#c7cedb" stroke-width="2"/>'
    for k in range(4):
        a = math.radians(45 + 90 * k)
        out += (f'<ellipse cx="{x + c + c * 0.42 * math.cos(a):.1f}" cy="{y + c + c * 0.42 * math.sin(a):.1f}" '
                f'rx="{c * 0.3:.1f}" ry="{c * 0.14:.1f}" fill="{blue}" '
                f'transform="rotate({45 + 90 * k} {x + c + c * 0.42 * math.cos(a):.1f} {y + c + c * 0.42 * math.sin(a):.1f})"/>')
    out += f'<circle cx="{x + c}" cy="{y + c}" r="{c * 0.22:.1f}" fill="{blue}"/>'
    for cx, cy in ((x, y), (x + size, y), (x, y + size), (x + size, y + size)):
        out += f'<circle cx="{cx}" cy="{cy}" r="{c * 0.3:.1f}" fill="#6f95d6"/>'
    return out


def _azulejos():
    size = 120
    body = '<clipPath id="wall"><rect x="20" y="20" width="600" height="360"/></clipPath><g clip-path="url(#wall)">'
    for row in range(3):
        for col in range(5):
            body += _tile(20 + col * size, 20 + row * size, size, row * 5 + col)
    return _statement("#e7ecf4", body + "</g>")


def _cavaquinho():
    """A small guitar with four strings, lying on its side."""
    wood, dark = "#c98a4b", "#6b4424"
    body = (f'<circle cx="170" cy="200" r="92" fill="{wood}" stroke="{dark}" stroke-width="5"/>'
            f'<circle cx="290" cy="200" r="70" fill="{wood}" stroke="{dark}" stroke-width="5"/>'
            f'<rect x="170" y="136" width="120" height="128" fill="{wood}"/>'
            f'<circle cx="255" cy="200" r="26" fill="#3a2412"/>'
            f'<rect x="120" y="186" width="22" height="28" rx="4" fill="{dark}"/>'
            f'<rect x="340" y="182" width="200" height="36" fill="#7a4e2a" stroke="{dark}" stroke-width="3"/>'
            f'<path d="M 540 176 L 600 168 L 600 232 L 540 224 Z" fill="#7a4e2a" stroke="{dark}" stroke-width="3"/>')
    for k in range(1, 9):
        x = 340 + k * 22
        body += _line(x, 182, x, 218, "#d9c08a", 2)
    for i in range(4):
        y = 189 + i * 7.3
        body += _line(131, y, 585, y, "#eeeeee", 2)
    for x in (560, 585):
        body += f'<circle cx="{x}" cy="160" r="9" fill="#e8e2d4" stroke="{dark}" stroke-width="2"/>'
        body += f'<circle cx="{x}" cy="240" r="9" fill="#e8e2d4" stroke="{dark}" stroke-width="2"/>'
    return _statement("#e8f3ea", body)


def _crescendo():
    gap = 26
    top = 80
    body = '<rect x="30" y="30" width="580" height="340" rx="18" fill="#ffffff"/>'
    body += _staff(60, 580, top, gap, INK, 3)
    for i, step in enumerate((6, 5, 4, 3, 2, 1)):
        body += _note(120 + i * 80, top + step * gap / 2, gap * 0.9, "quarter")
    body += _poly([(540, 300), (110, 330), (540, 360)], "none", INK, 6, closed=False)
    return _statement("#f3e6f0", body)


def pictures() -> dict:
    return {
        "art_colour_wheel": _colour_wheel(),
        "art_paint_mix": _paint_mix(),
        "art_bass_clef": _bass_clef_staff(),
        "art_note_values": _note_values(),
        "art_ionic_column": _ionic_column(),
        "art_perspective": _perspective(),
        "art_light_mix": _light_mix(),
        "art_three_four": _time_signature(),
        "art_pointillism": _pointillism(),
        "art_instr_trumpet": clear_of_caption(_trumpet()),
        "art_instr_violin": clear_of_caption(_violin()),
        "art_instr_flute": clear_of_caption(_flute()),
        "art_instr_snare": clear_of_caption(_snare_drum()),
        "art_arch_round": _arch("round"),
        "art_arch_pointed": _arch("pointed"),
        "art_arch_horseshoe": _arch("horseshoe"),
        "art_arch_ogee": _arch("ogee"),
        "art_set_ryb": clear_of_caption(_colour_set(("#e0262b", "#ffd81f", "#1f5fd0"), "#eef1f6")),
        "art_set_ogp": clear_of_caption(_colour_set(("#ff8c1a", "#2aa84a", "#7b2d9b"), "#f7f1e6")),
        "art_set_rgb": clear_of_caption(_colour_set(("#e0262b", "#27e035", "#1f5fd0"), "#eef6ee")),
        "art_set_bwg": clear_of_caption(_colour_set(("#111111", "#ffffff", "#8a8a8a"), "#f6e9ee")),
        "art_braille": _braille(),
        "art_keyboard": _keyboard(),
        "art_azulejos": _azulejos(),
        "art_cavaquinho": _cavaquinho(),
        "art_crescendo": _crescendo(),
        "art_set_warm": clear_of_caption(_colour_set(("#e0262b", "#ff8c1a", "#ffd81f"), "#f7efe6")),
        "art_set_cool": clear_of_caption(_colour_set(("#1f5fd0", "#2aa84a", "#7b2d9b"), "#e9f0f7")),
        "art_set_ygb": clear_of_caption(_colour_set(("#ffd81f", "#2aa84a", "#1f5fd0"), "#f1f1ea")),
        "art_note_whole": _note_answer("whole", "#e8eef8"),
        "art_note_half": _note_answer("half", "#f7ede2"),
        "art_note_quarter": _note_answer("quarter", "#e9f5ec"),
        "art_note_eighth": _note_answer("eighth", "#f3ecf8"),
    }
