"""Pictures for the chemistry questions (group 3).

Every picture is an SVG document built from plain strings. Statement pictures
are 640 x 400, answer pictures are 256 x 256. They show glassware, atoms,
molecules, graphs, element symbols and numbers only, never words, so one
picture serves every language.
"""

import math

from svg_kit import clear_of_caption
from svg_kit import (
    arrow_head, capital_text, circle, flat_answer as _answer, flat_statement as _statement, line,
    number_text, polyline as _polyline,
)

INK = "#1f2a36"
GLASS = "#eef7fb"
GLASS_EDGE = "#4a6272"
BLUE = "#2f80d1"
RED = "#d63c3c"
ORANGE = "#f08c2e"
GREEN = "#2fa56a"
GRID = "#d3dce6"


# ---------------------------------------------------------------- helpers


def _text(x, y, value, size=32, fill=INK, anchor="middle", weight="bold", halo=None):
    return capital_text(x, y, value, size, fill, anchor, weight, halo)


def _line(x1, y1, x2, y2, stroke=INK, width=4, extra=""):
    return line(x1, y1, x2, y2, stroke, width, extra)


def _circle(cx, cy, r, fill, stroke=INK, width=3):
    return circle(cx, cy, r, fill, stroke, width)


def _path(d, fill, stroke=INK, width=4):
    return (
        f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
        f'stroke-linejoin="round" stroke-linecap="round"/>'
    )


def _arrow_head(x, y, dx, dy, size=12, fill=INK):
    """Filled triangle with its tip at (x, y) pointing along (dx, dy)."""
    return arrow_head(x, y, dx, dy, size, fill, 0.55)


# ---------------------------------------------------------------- statement pictures


def _erlenmeyer():
    """A conical flask with a coloured liquid, standing on a bench."""
    body = '<rect x="0" y="340" width="640" height="60" fill="#c9d6e2"/>'
    body += _line(0, 340, 640, 340, "#9fb2c4", 4)
    # flask outline: narrow neck, straight sloping sides, flat base
    neck_l, neck_r, top, shoulder = 290, 350, 52, 150
    base_l, base_r, base_y = 170, 470, 334
    outline = (
        f"M {neck_l - 8} {top} L {neck_r + 8} {top} "
        f"M {neck_l} {top} L {neck_l} {shoulder} L {base_l} {base_y - 12} "
        f"Q {base_l - 4} {base_y} {base_l + 12} {base_y} L {base_r - 12} {base_y} "
        f"Q {base_r + 4} {base_y} {base_r} {base_y - 12} L {neck_r} {shoulder} L {neck_r} {top}"
    )
    glass = (
        f"M {neck_l} {top} L {neck_l} {shoulder} L {base_l} {base_y - 12} "
        f"Q {base_l - 4} {base_y} {base_l + 12} {base_y} L {base_r - 12} {base_y} "
        f"Q {base_r + 4} {base_y} {base_r} {base_y - 12} L {neck_r} {shoulder} L {neck_r} {top} Z"
    )
    body += _path(glass, GLASS, "none", 0)
    # liquid: the part of the cone below y = 250
    ly = 250
    t = (ly - shoulder) / (base_y - 12 - shoulder)
    lx_l = neck_l + (base_l - neck_l) * t
    lx_r = neck_r + (base_r - neck_r) * t
    liquid = (
        f"M {lx_l:.1f} {ly} L {base_l} {base_y - 12} "
        f"Q {base_l - 4} {base_y} {base_l + 12} {base_y} L {base_r - 12} {base_y} "
        f"Q {base_r + 4} {base_y} {base_r} {base_y - 12} L {lx_r:.1f} {ly} Z"
    )
    body += _path(liquid, "#9b59d0", "none", 0)
    body += _line(lx_l, ly, lx_r, ly, "#7d3fb3", 4)
    for x, y, r in ((300, 300, 9), (340, 280, 6), (380, 305, 7), (265, 318, 5), (410, 320, 5)):
        body += _circle(x, y, r, "#c9a2ea", "#7d3fb3", 2)
    body += _path(outline, "none", GLASS_EDGE, 7)
    # glass shine
    body += _line(neck_l + 14, top + 18, neck_l + 14, shoulder - 6, "#ffffff", 6)
    body += _line(neck_l - 18, shoulder + 40, base_l + 40, base_y - 50, "#ffffff", 6)
    return _statement("#dcecf7", body)


def _sodium_tile():
    """The periodic table square of sodium: atomic number, symbol and mass."""
    x, y, w, h = 200, 40, 240, 300
    body = f'<rect x="{x + 10}" y="{y + 12}" width="{w}" height="{h}" rx="18" fill="#c7b27a"/>'
    body += (
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="18" fill="#ffe9a8" '
        f'stroke="{INK}" stroke-width="6"/>'
    )
    body += _text(x + 26, y + 44, "11", 46, INK, "start")
    body += _text(x + w / 2, y + 168, "Na", 104, "#b2431c")
    body += _text(x + w / 2, y + 262, "23", 44, INK, weight="normal")
    return _statement("#e3eef6", body)


def _cylinder():
    """A graduated cylinder filled to 36 mL, marks every 2 mL."""
    left, right = 268, 372
    y10, y50 = 330, 66  # y of the 10 mL and 50 mL marks
    per_ml = (y10 - y50) / 40

    def ymark(v):
        return y10 - (v - 10) * per_ml

    body = '<rect x="0" y="376" width="640" height="24" fill="#c4cfdb"/>'
    # base foot
    body += f'<rect x="208" y="364" width="224" height="16" rx="6" fill="#6f8596"/>'
    # glass body
    body += (
        f'<rect x="{left}" y="28" width="{right - left}" height="338" rx="10" '
        f'fill="{GLASS}"/>'
    )
    # liquid up to 36 mL with a concave meniscus whose bottom sits on 36
    level = ymark(36)
    body += (
        f'<path d="M {left + 3} {level - 10} Q {(left + right) / 2} {level + 10} '
        f'{right - 3} {level - 10} L {right - 3} 362 L {left + 3} 362 Z" fill="#4ca3e0"/>'
    )
    body += (
        f'<path d="M {left + 3} {level - 10} Q {(left + right) / 2} {level + 10} '
        f'{right - 3} {level - 10}" fill="none" stroke="#1d5f94" stroke-width="3"/>'
    )
    # scale
    for v in range(10, 51, 2):
        y = ymark(v)
        major = v % 10 == 0
        length = 44 if major else 22
        body += _line(left + 6, y, left + 6 + length, y, INK, 3 if major else 2)
        if major:
            body += _text(left - 16, y, str(v), 30, INK, "end")
    # glass outline and lip
    body += (
        f'<path d="M {left} 24 L {left} 356 Q {left} 366 {left + 10} 366 L {right - 10} 366 '
        f'Q {right} 366 {right} 356 L {right} 24" fill="none" stroke="{GLASS_EDGE}" stroke-width="6"/>'
    )
    body += _line(left - 12, 24, right + 8, 24, GLASS_EDGE, 6)
    body += _line(right - 16, 40, right - 16, level - 24, "#ffffff", 5)
    # unit beside the scale
    body += _text(right + 70, 60, "mL", 34, INK)
    # eye-level guide pointing at the bottom of the meniscus
    body += _line(right + 18, level, right + 120, level, "#d9534f", 4, 'stroke-dasharray="10 8"')
    body += _arrow_head(right + 12, level, -1, 0, 18, "#d9534f")
    return _statement("#fdf3e1", body)


def _bohr_carbon():
    """A neutral atom with 2 electrons in the inner shell and 4 in the outer shell."""
    cx, cy = 320, 200
    body = f'<circle cx="{cx}" cy="{cy}" r="170" fill="#ffffff" opacity="0.55"/>'
    for r in (80, 150):
        body += (
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#6b7c8c" '
            f'stroke-width="4"/>'
        )
    body += _circle(cx, cy, 36, "#f3a33c", "#b5701b", 4)
    body += _circle(cx - 11, cy - 12, 9, "#ffd08a", "none", 0)
    for k in range(2):
        a = math.radians(90 + 180 * k)
        body += _circle(cx + 80 * math.cos(a), cy - 80 * math.sin(a), 14, BLUE, "#174a7c", 3)
    for k in range(4):
        a = math.radians(45 + 90 * k)
        body += _circle(cx + 150 * math.cos(a), cy - 150 * math.sin(a), 14, BLUE, "#174a7c", 3)
    return _statement("#e5f1e8", body)


def _carbon14():
    """The nuclide symbol of carbon-14: mass number 14, atomic number 6."""
    body = (
        '<rect x="150" y="40" width="340" height="320" rx="28" fill="#ffffff" '
        f'stroke="{INK}" stroke-width="5"/>'
    )
    body += _text(370, 200, "C", 220, "#2b3f57")
    body += _text(282, 112, "14", 70, RED, "end")
    body += _text(282, 290, "6", 70, BLUE, "end")
    return _statement("#eae6f5", body)


def _atom(x, y, symbol, fill, r=30, colour="#ffffff"):
    return _circle(x, y, r, fill, INK, 4) + _text(x, y + 1, symbol, 30, colour)


def _ethanol():
    """Structural formula of ethanol with coloured atoms."""
    c1, c2, o = (230, 200), (360, 200), (480, 200)
    h_left = (110, 200)
    h_o = (575, 200)
    hs = [(230, 80), (230, 320), (360, 80), (360, 320)]
    body = '<rect x="40" y="40" width="560" height="320" rx="24" fill="#ffffff"/>'
    bonds = [(h_left, c1), (c1, c2), (c2, o), (o, h_o)] + [
        ((x, y), (x, 200)) for x, y in hs
    ]
    for (x1, y1), (x2, y2) in bonds:
        body += _line(x1, y1, x2, y2, INK, 7)
    body += _atom(*c1, "C", "#3b4450", 34)
    body += _atom(*c2, "C", "#3b4450", 34)
    body += _atom(*o, "O", RED, 34)
    for x, y in [h_left, h_o] + hs:
        body += _atom(x, y, "H", "#f4f6f8", 26, INK)
    return _statement("#e4eef8", body)


def _heating_curve():
    """Temperature of water heated steadily: flat steps at 0 and 100 degrees."""
    left, right, top, bottom = 130, 600, 40, 350
    tmin, tmax = -30, 135

    def py(t):
        return bottom - (t - tmin) / (tmax - tmin) * (bottom - top)

    body = '<rect x="20" y="16" width="604" height="368" rx="16" fill="#ffffff"/>'
    for t in (-20, 0, 20, 40, 60, 80, 100, 120):
        body += _line(left, py(t), right - 10, py(t), GRID, 2)
    body += _line(left, bottom, right, bottom, INK, 4)
    body += _line(left, bottom, left, top - 4, INK, 4)
    body += _arrow_head(right + 10, bottom, 1, 0, 16)
    body += _arrow_head(left, top - 14, 0, -1, 16)
    for t in (0, 50, 100):
        body += _text(left - 14, py(t), number_text(t), 26, INK, "end", "normal")
        body += _line(left - 6, py(t), left + 6, py(t), INK, 3)
    body += _text(left - 10, top - 8, "°C", 26, INK, "end")
    body += _text(right + 6, bottom + 24, "t", 28, INK, "middle", "normal")
    xs = [left, 190, 270, 360, 500, 575]
    pts = [
        (xs[0], py(-20)),
        (xs[1], py(0)),
        (xs[2], py(0)),
        (xs[3], py(100)),
        (xs[4], py(100)),
        (xs[5], py(130)),
    ]
    colours = [BLUE, "#7fb3e6", GREEN, "#e06b2d", "#a0522d"]
    for i in range(5):
        body += _polyline([pts[i], pts[i + 1]], colours[i], 8)
    body += _line(xs[3], py(100), xs[3], bottom, "#9aa8b6", 2, 'stroke-dasharray="6 6"')
    body += _line(xs[4], py(100), xs[4], bottom, "#9aa8b6", 2, 'stroke-dasharray="6 6"')
    # bubbles above the boiling step
    for bx, by, br in ((400, 88, 7), (425, 70, 5), (455, 86, 6), (478, 64, 4)):
        body += _circle(bx, by, br, "#ffffff", "#e06b2d", 3)
    return _statement("#f3ede4", body)


# ---------------------------------------------------------------- answer pictures


PH_COLOURS = {
    2: ("#e53935", "#a82420"),
    7: ("#43a047", "#2b7130"),
    9: ("#1e88e5", "#135a99"),
    12: ("#7b3fa0", "#4f2470"),
}


def _ph_beaker(ph, background):
    """A beaker whose liquid has the universal indicator colour of its pH."""
    fill, edge = PH_COLOURS[ph]
    left, right, top, bottom = 58, 198, 50, 218
    body = (
        f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" '
        f'rx="8" fill="{GLASS}"/>'
    )
    level = 110
    body += (
        f'<path d="M {left + 3} {level} L {right - 3} {level} L {right - 3} {bottom - 8} '
        f'Q {right - 3} {bottom - 3} {right - 10} {bottom - 3} L {left + 10} {bottom - 3} '
        f'Q {left + 3} {bottom - 3} {left + 3} {bottom - 8} Z" fill="{fill}"/>'
    )
    body += _line(left + 3, level, right - 3, level, edge, 4)
    body += (
        f'<path d="M {left - 10} {top - 6} Q {left} {top - 4} {left} {top + 8} '
        f'L {left} {bottom - 10} Q {left} {bottom} {left + 10} {bottom} L {right - 10} {bottom} '
        f'Q {right} {bottom} {right} {bottom - 10} L {right} {top}" fill="none" '
        f'stroke="{GLASS_EDGE}" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"/>'
    )
    body += _line(left + 16, top + 18, left + 16, level - 12, "#ffffff", 5)
    body += _circle(128, 165, 32, "#ffffff", edge, 4)
    body += _text(128, 166, str(ph), 34, INK)
    return _answer(background, body)


X_FILL, X_EDGE = "#3f8ede", "#1b5391"
Y_FILL, Y_EDGE = "#f29a38", "#a85b0f"


def _particle_box(background, particles):
    """A container with particles: each particle is a list of (dx, dy, kind)."""
    body = (
        f'<rect x="18" y="18" width="220" height="220" rx="18" fill="#ffffff" '
        f'stroke="{INK}" stroke-width="5"/>'
    )
    for (x, y), atoms in particles:
        if len(atoms) == 2:
            (ax, ay, _), (bx, by, _) = atoms
            body += _line(x + ax, y + ay, x + bx, y + by, INK, 5)
        for dx, dy, kind in atoms:
            fill, edge = (X_FILL, X_EDGE) if kind == "x" else (Y_FILL, Y_EDGE)
            body += _circle(x + dx, y + dy, 19, fill, edge, 3)
    return _answer(background, body)


SPOTS = [(72, 70), (182, 68), (128, 128), (72, 188), (184, 186)]


def _pair(kind_a, kind_b, angle):
    a = math.radians(angle)
    dx, dy = 15 * math.cos(a), 15 * math.sin(a)
    return [(-dx, -dy, kind_a), (dx, dy, kind_b)]


def _particles(kind, background):
    angles = [20, -35, 80, 0, 40]
    parts = []
    for i, spot in enumerate(SPOTS):
        if kind == "atoms":
            parts.append((spot, [(0, 0, "x")]))
        elif kind == "element":
            parts.append((spot, _pair("x", "x", angles[i])))
        elif kind == "compound":
            parts.append((spot, _pair("x", "y", angles[i])))
        else:  # mixture of single X atoms and Y2 molecules
            if i % 2 == 0:
                parts.append((spot, [(0, 0, "x")]))
            else:
                parts.append((spot, _pair("y", "y", angles[i])))
    return _particle_box(background, parts)


def pictures() -> dict:
    return {
        "chem_erlenmeyer": _erlenmeyer(),
        "chem_sodium_tile": _sodium_tile(),
        "chem_cylinder": _cylinder(),
        "chem_bohr_carbon": _bohr_carbon(),
        "chem_carbon14": _carbon14(),
        "chem_ethanol": _ethanol(),
        "chem_heating_curve": _heating_curve(),
        "chem_ph_2": clear_of_caption(_ph_beaker(2, "#fdecea")),
        "chem_ph_7": clear_of_caption(_ph_beaker(7, "#eaf6ec")),
        "chem_ph_9": clear_of_caption(_ph_beaker(9, "#e7f1fc")),
        "chem_ph_12": clear_of_caption(_ph_beaker(12, "#f2ebf8")),
        "chem_particles_atoms": clear_of_caption(_particles("atoms", "#eef4fb")),
        "chem_particles_element": clear_of_caption(_particles("element", "#f1f8ec")),
        "chem_particles_compound": clear_of_caption(_particles("compound", "#fdf1e4")),
        "chem_particles_mixture": clear_of_caption(_particles("mixture", "#f4eef9")),
    }
