"""Pictures of topic group 1 (astronomy), drawn as SVG documents.

pictures() maps each picture name (without ".png") to a complete SVG text.
Statement pictures are 640x400, answer pictures 256x256. No words appear in
any picture, so the same file serves every language.
"""

import math
import random

from svg_kit import ANSWER as SQUARE, STATEMENT as WIDE
from svg_kit import declared_document as _svg, fixed as _f, gradient_background as _sky, save_pictures


def _stars(size, count, seed, avoid=None, max_r=1.6, colour="#ffffff"):
    """Small background stars at fixed pseudo-random places."""
    rng = random.Random(seed)
    w, h = size
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if avoid and any((x - ax) ** 2 + (y - ay) ** 2 < ar ** 2 for ax, ay, ar in avoid):
            continue
        r = rng.uniform(0.5, max_r)
        op = rng.uniform(0.35, 0.9)
        out.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(r)}" fill="{colour}" opacity="{op:.2f}"/>')
    return "".join(out)


def _glow(gid, colour, inner="#ffffff"):
    return (
        f'<radialGradient id="{gid}">'
        f'<stop offset="0" stop-color="{inner}"/>'
        f'<stop offset="0.35" stop-color="{colour}"/>'
        f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/>'
        "</radialGradient>"
    )


def _arrow_head(x, y, angle, size, colour):
    """A slim filled triangle whose tip is at (x, y), pointing along angle (radians)."""
    ux, uy = math.cos(angle), math.sin(angle)
    bx, by = x - size * ux, y - size * uy
    hw = size * 0.45
    p = [(x, y), (bx - hw * uy, by + hw * ux), (bx + hw * uy, by - hw * ux)]
    pts = " ".join(f"{_f(px)},{_f(py)}" for px, py in p)
    return f'<polygon points="{pts}" fill="{colour}"/>'


# ---------------------------------------------------------------- statements


def _full_moon():
    defs, bg = _sky(WIDE, "#050a24", "#14204a", "sky")
    defs += (
        '<radialGradient id="moon" cx="0.42" cy="0.4" r="0.65">'
        '<stop offset="0" stop-color="#fbfbf4"/><stop offset="0.75" stop-color="#d9d8cc"/>'
        '<stop offset="1" stop-color="#b9b8ab"/></radialGradient>'
        '<radialGradient id="halo"><stop offset="0.6" stop-color="#fffbe0" stop-opacity="0.35"/>'
        '<stop offset="1" stop-color="#fffbe0" stop-opacity="0"/></radialGradient>'
    )
    cx, cy, r = 320, 200, 140
    body = [bg, _stars(WIDE, 170, 7, avoid=[(cx, cy, r + 40)])]
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r + 45}" fill="url(#halo)"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#moon)"/>')
    # dark plains (maria)
    maria = [
        (-45, -50, 42, 30, -20), (10, -65, 30, 22, 10), (40, -20, 34, 26, 30),
        (-20, 5, 26, 20, 0), (-60, 30, 30, 38, 15), (25, 45, 20, 15, 0),
    ]
    for dx, dy, rx, ry, rot in maria:
        body.append(
            f'<ellipse cx="{cx + dx}" cy="{cy + dy}" rx="{rx}" ry="{ry}" '
            f'transform="rotate({rot} {cx + dx} {cy + dy})" fill="#a3a295" opacity="0.75"/>'
        )
    craters = [(60, 80, 14), (-30, 95, 9), (85, -45, 8), (-95, -20, 10), (0, 110, 6), (95, 30, 7), (-70, 75, 6)]
    for dx, dy, cr in craters:
        body.append(
            f'<circle cx="{cx + dx}" cy="{cy + dy}" r="{cr}" fill="#c4c3b6" '
            f'stroke="#9c9b8f" stroke-width="2"/>'
        )
    # rays of the bright southern crater
    for ang in range(0, 360, 30):
        a = math.radians(ang)
        x0, y0 = cx + 60 + 16 * math.cos(a), cy + 80 + 16 * math.sin(a)
        x1, y1 = cx + 60 + 42 * math.cos(a), cy + 80 + 42 * math.sin(a)
        if (x1 - cx) ** 2 + (y1 - cy) ** 2 < (r - 4) ** 2:
            body.append(f'<line x1="{_f(x0)}" y1="{_f(y0)}" x2="{_f(x1)}" y2="{_f(y1)}" stroke="#f2f1e8" stroke-width="2" opacity="0.6"/>')
    return _svg(WIDE, "".join(body), defs)


def _saturn():
    defs, bg = _sky(WIDE, "#0b0620", "#1d1240", "sky")
    cx, cy, r = 320, 200, 88
    tilt = -16
    defs += (
        '<radialGradient id="ball" cx="0.4" cy="0.35" r="0.75">'
        '<stop offset="0" stop-color="#fff0c4"/><stop offset="0.65" stop-color="#e8c172"/>'
        '<stop offset="1" stop-color="#a8782e"/></radialGradient>'
        f'<clipPath id="front"><rect x="{cx - 320}" y="{cy}" width="640" height="200"/></clipPath>'
        f'<clipPath id="disc"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    )
    # (radius across, stroke width, colour): outer ring, dark gap, bright broad ring, faint inner ring
    rings = [(250, 22, "#c7b28a"), (234, 6, "#2a2038"), (208, 40, "#f1e2bd"), (176, 18, "#a99877")]
    flat = 0.3

    def ring_layer():
        return "".join(
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{_f(rx * flat)}" fill="none" stroke="{col}" stroke-width="{sw}"/>'
            for rx, sw, col in rings
        )

    body = [bg, _stars(WIDE, 150, 11, avoid=[(cx, cy, 120)])]
    body.append(f'<g transform="rotate({tilt} {cx} {cy})">{ring_layer()}</g>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#ball)"/>')
    bands = [(-62, 10, "#c99850"), (-30, 8, "#f3dca4"), (-2, 14, "#c58e45"), (30, 9, "#dcb36a"), (56, 7, "#b98540")]
    band_svg = [f'<g clip-path="url(#disc)"><g transform="rotate({tilt} {cx} {cy})">']
    for dy, hgt, col in bands:
        band_svg.append(f'<rect x="{cx - r - 30}" y="{cy + dy}" width="{2 * r + 60}" height="{hgt}" fill="{col}" opacity="0.75"/>')
    # shadow of the rings on the ball, just above the front half
    band_svg.append(
        f'<ellipse cx="{cx}" cy="{cy - 10}" rx="208" ry="{_f(208 * flat)}" fill="none" stroke="#4a3414" '
        f'stroke-width="12" opacity="0.4" clip-path="url(#front)"/>'
    )
    band_svg.append("</g></g>")
    body.append("".join(band_svg))
    # front half of the rings passes in front of the ball
    body.append(f'<g transform="rotate({tilt} {cx} {cy})"><g clip-path="url(#front)">{ring_layer()}</g></g>')
    return _svg(WIDE, "".join(body), defs)


def _solar_eclipse():
    defs, bg = _sky(WIDE, "#04040c", "#0c0c1e", "sky")
    defs += (
        '<radialGradient id="sun" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#fffbd0"/><stop offset="0.6" stop-color="#ffd23a"/>'
        '<stop offset="1" stop-color="#ff9a1a"/></radialGradient>'
        + _glow("sunglow", "#ffb52e", "#fff2a0")
        + '<radialGradient id="earth" cx="0.35" cy="0.35" r="0.75">'
        '<stop offset="0" stop-color="#5fb4ff"/><stop offset="1" stop-color="#1a4f9a"/></radialGradient>'
        '<clipPath id="earthclip"><circle cx="560" cy="200" r="62"/></clipPath>'
    )
    sx, sy, sr = 20, 200, 150
    mx, my, mr = 330, 200, 20
    ex, ey, er = 560, 200, 62
    body = [bg, _stars(WIDE, 90, 5, avoid=[(sx, sy, 210)])]
    body.append(f'<circle cx="{sx}" cy="{sy}" r="{sr + 70}" fill="url(#sunglow)" opacity="0.7"/>')
    body.append(f'<circle cx="{sx}" cy="{sy}" r="{sr}" fill="url(#sun)"/>')
    # sunlight passing the Moon's edges
    for sgn in (-1, 1):
        body.append(
            f'<line x1="{sx + sr * 0.55}" y1="{sy + sgn * sr * 0.8}" x2="{mx}" y2="{my + sgn * mr}" '
            f'stroke="#ffe27a" stroke-width="2" stroke-dasharray="8 6" opacity="0.8"/>'
        )
    # penumbra (wide, faint) and umbra (narrow, dark) behind the Moon
    body.append(
        f'<polygon points="{mx},{my - mr} {ex - 20},{ey - 48} {ex - 20},{ey + 48} {mx},{my + mr}" '
        f'fill="#8a8aa8" opacity="0.28"/>'
    )
    body.append(
        f'<polygon points="{mx},{my - mr} {ex - 56},{ey - 7} {ex - 56},{ey + 7} {mx},{my + mr}" '
        f'fill="#2a2a3c" opacity="0.95"/>'
    )
    # Earth with continents and the shadow spot
    body.append(f'<circle cx="{ex}" cy="{ey}" r="{er}" fill="url(#earth)"/>')
    body.append(
        '<g clip-path="url(#earthclip)" fill="#3fa34d">'
        f'<path d="M {ex - 40} {ey - 40} q 25 -15 45 0 q 10 20 -8 30 q -20 5 -30 20 q -15 -20 -7 -50 z"/>'
        f'<path d="M {ex + 10} {ey + 15} q 25 -8 35 10 q -5 25 -25 30 q -15 -15 -10 -40 z"/>'
        f'<path d="M {ex + 30} {ey - 50} q 20 5 25 25 q -15 5 -25 -5 z"/>'
        "</g>"
    )
    body.append(f'<ellipse cx="{ex - 56}" cy="{ey}" rx="9" ry="16" fill="#10101c" opacity="0.85"/>')
    body.append(f'<circle cx="{ex - 56}" cy="{ey}" r="30" fill="#10101c" opacity="0.25" clip-path="url(#earthclip)"/>')
    # the Moon: lit on the Sun's side
    body.append(f'<circle cx="{mx}" cy="{my}" r="{mr}" fill="#4a4a52"/>')
    body.append(
        f'<path d="M {mx} {my - mr} A {mr} {mr} 0 0 0 {mx} {my + mr} A {mr * 0.45} {mr} 0 0 1 {mx} {my - mr} z" fill="#d8d8d0"/>'
    )
    return _svg(WIDE, "".join(body), defs)


def _axis_tilt():
    defs, bg = _sky(WIDE, "#071226", "#0f2a4a", "sky")
    cx, cy, r = 320, 215, 105
    tilt = 23.44
    defs += (
        '<radialGradient id="earth" cx="0.35" cy="0.35" r="0.8">'
        '<stop offset="0" stop-color="#6cc0ff"/><stop offset="1" stop-color="#1b4c92"/></radialGradient>'
        f'<clipPath id="ball"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    )
    body = [bg, _stars(WIDE, 120, 3, avoid=[(cx, cy, r + 20)])]
    # plane of the orbit
    body.append(f'<line x1="30" y1="{cy}" x2="610" y2="{cy}" stroke="#9fb6d6" stroke-width="3" stroke-dasharray="14 10"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#earth)"/>')
    body.append(
        f'<g clip-path="url(#ball)" fill="#46a653" transform="rotate({tilt} {cx} {cy})">'
        f'<path d="M {cx - 70} {cy - 60} q 40 -30 70 -10 q 10 30 -20 45 q -30 10 -45 35 q -25 -30 -5 -70 z"/>'
        f'<path d="M {cx + 20} {cy + 5} q 40 -10 55 15 q -5 40 -40 50 q -25 -25 -15 -65 z"/>'
        f'<path d="M {cx + 35} {cy - 85} q 30 5 40 30 q -20 10 -40 -5 z"/>'
        f'<ellipse cx="{cx}" cy="{cy - r + 8}" rx="45" ry="14" fill="#f4f8ff"/>'
        "</g>"
    )
    # equator, drawn tilted with the planet
    body.append(
        f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="16" fill="none" stroke="#ffe680" stroke-width="2.5" '
        f'stroke-dasharray="6 5" transform="rotate({tilt} {cx} {cy})" clip-path="url(#ball)"/>'
    )
    # vertical reference (perpendicular to the orbit)
    top = 25
    body.append(f'<line x1="{cx}" y1="{top}" x2="{cx}" y2="{cy + r + 50}" stroke="#ffffff" stroke-width="3" stroke-dasharray="10 8" opacity="0.85"/>')
    # tilted axis
    L = 190
    a = math.radians(tilt)
    x1, y1 = cx + L * math.sin(a), cy - L * math.cos(a)
    x2, y2 = cx - (r + 45) * math.sin(a), cy + (r + 45) * math.cos(a)
    body.append(f'<line x1="{_f(x2)}" y1="{_f(y2)}" x2="{_f(x1)}" y2="{_f(y1)}" stroke="#ff5a4a" stroke-width="6" stroke-linecap="round"/>')
    # angle arc between the two lines, filled
    ar = 150
    ax, ay = cx + ar * math.sin(a), cy - ar * math.cos(a)
    body.append(
        f'<path d="M {cx} {cy} L {cx} {cy - ar} A {ar} {ar} 0 0 1 {_f(ax)} {_f(ay)} Z" '
        f'fill="#ffd23a" opacity="0.35"/>'
    )
    body.append(
        f'<path d="M {cx} {cy - ar} A {ar} {ar} 0 0 1 {_f(ax)} {_f(ay)}" fill="none" stroke="#ffd23a" stroke-width="5"/>'
    )
    # spin arrow around the axis top
    sx, sy = cx + 168 * math.sin(a), cy - 168 * math.cos(a)
    body.append(
        f'<ellipse cx="{_f(sx)}" cy="{_f(sy)}" rx="26" ry="8" fill="none" stroke="#ffffff" stroke-width="2.5" '
        f'transform="rotate({tilt} {_f(sx)} {_f(sy)})" stroke-dasharray="120 40"/>'
    )
    return _svg(WIDE, "".join(body), defs)


def _jupiter(cx, cy, r, gid):
    defs = (
        f'<clipPath id="{gid}"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    )
    parts = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#e2c49a"/>', f'<g clip-path="url(#{gid})">']
    for i, (dy, h, col) in enumerate([(-0.75, 0.22, "#b98a5e"), (-0.35, 0.2, "#c99c6c"), (0.05, 0.25, "#a87448"), (0.5, 0.2, "#c3966a")]):
        parts.append(f'<rect x="{_f(cx - r)}" y="{_f(cy + dy * r)}" width="{_f(2 * r)}" height="{_f(h * r)}" fill="{col}"/>')
    parts.append(f'<ellipse cx="{_f(cx + 0.3 * r)}" cy="{_f(cy + 0.32 * r)}" rx="{_f(0.22 * r)}" ry="{_f(0.12 * r)}" fill="#c4503a"/>')
    parts.append("</g>")
    return defs, "".join(parts)


def _asteroid_belt():
    defs, bg = _sky(WIDE, "#05050f", "#0d0d24", "sky")
    defs += _glow("sunglow", "#ffae2a", "#fff5b0")
    sx, sy = -30, 200
    body = [bg, _stars(WIDE, 80, 21, max_r=1.2)]
    orbits = [95, 140, 190, 240, 400, 540]
    for rad in orbits:
        body.append(f'<circle cx="{sx}" cy="{sy}" r="{rad}" fill="none" stroke="#5d6a8a" stroke-width="1.6"/>')
    body.append(f'<circle cx="{sx}" cy="{sy}" r="120" fill="url(#sunglow)"/>')
    body.append(f'<circle cx="{sx}" cy="{sy}" r="70" fill="#ffcc33"/>')
    # belt of small rocks between the 4th and 5th orbits
    rng = random.Random(42)
    for _ in range(420):
        rad = rng.gauss(320, 17)
        ang = rng.uniform(-1.2, 1.2)
        x, y = sx + rad * math.cos(ang), sy + rad * math.sin(ang)
        if 0 <= x <= 640 and 0 <= y <= 400:
            s = rng.uniform(1.0, 2.6)
            col = rng.choice(["#b8a58c", "#9c8f7a", "#cdbb9f", "#8a7f6d"])
            body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(s)}" fill="{col}"/>')

    def on(rad, deg):
        a = math.radians(deg)
        return sx + rad * math.cos(a), sy + rad * math.sin(a)

    x, y = on(95, -38)
    body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="6" fill="#a8a8a8"/>')
    x, y = on(140, 30)
    body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="9" fill="#e8c98a"/>')
    x, y = on(190, -14)
    body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="10" fill="#3b82e0"/><circle cx="{_f(x - 3)}" cy="{_f(y - 2)}" r="4" fill="#49a85a"/>')
    x, y = on(240, 22)
    body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="8" fill="#d2552e"/>')
    x, y = on(400, -8)
    jdefs, jsvg = _jupiter(round(x, 1), round(y, 1), 32, "jup")
    defs += jdefs
    body.append(jsvg)
    x, y = on(540, 16)
    x, y = round(x, 1), round(y, 1)
    body.append(
        f'<ellipse cx="{x}" cy="{y}" rx="46" ry="11" fill="none" stroke="#d8c08e" stroke-width="6" transform="rotate(-15 {x} {y})"/>'
        f'<circle cx="{x}" cy="{y}" r="24" fill="#e6cf96"/>'
    )
    # front part of Saturn's ring
    body.append(
        f'<g transform="rotate(-15 {x} {y})"><path d="M {x - 46} {y} A 46 11 0 0 0 {x + 46} {y}" fill="none" stroke="#d8c08e" stroke-width="6"/></g>'
    )
    return _svg(WIDE, "".join(body), defs)


def _southern_cross():
    defs, bg = _sky(WIDE, "#03081c", "#0b1a3e", "sky")
    defs += _glow("halo", "#cfe0ff")
    defs += _glow("halored", "#ffb48a", "#fff0e0")
    # right ascension (hours), declination (degrees), magnitude, colour
    stars = [
        (12 + 26.6 / 60, -63.10, 0.8, "#dfe9ff"),   # foot of the cross
        (12 + 31.2 / 60, -57.11, 1.6, "#ffc9a0"),   # head, reddish
        (12 + 47.7 / 60, -59.69, 1.25, "#dfe9ff"),  # left arm
        (12 + 15.1 / 60, -58.75, 2.8, "#dfe9ff"),   # right arm
        (12 + 21.4 / 60, -60.40, 3.6, "#f2f2ff"),   # small fifth star
        (14 + 39.6 / 60, -60.83, -0.27, "#fff3d6"),  # first pointer
        (14 + 3.8 / 60, -60.37, 0.6, "#dfe9ff"),    # second pointer
    ]
    ra0, dec0 = 13.45, -60.0
    scale = 30.0

    def place(ra, dec):
        # simple tangent-plane view, east to the left, south down
        x = -(ra - ra0) * 15 * math.cos(math.radians(dec)) * scale
        y = -(dec - dec0) * scale
        return 320 + x, 200 + y

    placed = [place(ra, dec) for ra, dec, _, _ in stars]
    body = [bg, _stars(WIDE, 200, 17, avoid=[(x, y, 18) for x, y in placed], max_r=1.0)]
    for (ra, dec, mag, col), (x, y) in zip(stars, placed):
        r = max(2.5, 9.5 - 2.0 * mag)
        glow = "halored" if col.startswith("#ffc9") else "halo"
        body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(r * 3.2)}" fill="url(#{glow})" opacity="0.75"/>')
        body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(r)}" fill="{col}"/>')
        # four-point sparkle on the bright ones
        if mag < 1.7:
            s = r * 2.6
            body.append(
                f'<path d="M {_f(x - s)} {_f(y)} L {_f(x + s)} {_f(y)} M {_f(x)} {_f(y - s)} L {_f(x)} {_f(y + s)}" '
                f'stroke="{col}" stroke-width="1.5" opacity="0.8"/>'
            )
    return _svg(WIDE, "".join(body), defs)


def _perihelion():
    defs, bg = _sky(WIDE, "#0a0618", "#1a1038", "sky")
    defs += _glow("sunglow", "#ffb02a", "#fff6c0")
    cx, cy, a, e = 330, 200, 232, 0.6
    b = a * math.sqrt(1 - e * e)
    c = a * e
    fx = cx - c  # the Sun sits in the left focus
    body = [bg, _stars(WIDE, 120, 9, max_r=1.3)]
    body.append(
        f'<ellipse cx="{cx}" cy="{cy}" rx="{a}" ry="{_f(b)}" fill="none" stroke="#9aa8d0" stroke-width="3" stroke-dasharray="12 9"/>'
    )
    # the two foci and the centre, as small marks
    body.append(f'<circle cx="{_f(cx + c)}" cy="{cy}" r="4" fill="none" stroke="#9aa8d0" stroke-width="2"/>')
    body.append(f'<circle cx="{fx}" cy="{cy}" r="60" fill="url(#sunglow)"/>')
    body.append(f'<circle cx="{fx}" cy="{cy}" r="28" fill="#ffd43a"/>')
    # planet at the nearest point, on the left end of the orbit
    px = cx - a
    body.append(f'<line x1="{fx - 30}" y1="{cy}" x2="{px + 16}" y2="{cy}" stroke="#ffe680" stroke-width="3"/>')
    body.append(f'<circle cx="{px}" cy="{cy}" r="16" fill="#3f8ee8" stroke="#cfe4ff" stroke-width="3"/>')
    # far point, hollow, with the long distance drawn faintly
    qx = cx + a
    body.append(f'<line x1="{fx + 30}" y1="{cy}" x2="{qx - 12}" y2="{cy}" stroke="#6c7aa6" stroke-width="2" stroke-dasharray="4 6"/>')
    body.append(f'<circle cx="{qx}" cy="{cy}" r="12" fill="none" stroke="#6c7aa6" stroke-width="3" stroke-dasharray="5 4"/>')
    # direction of motion arrows along the orbit
    for t_deg in (130, 300):
        t = math.radians(t_deg)
        x, y = cx + a * math.cos(t), cy + b * math.sin(t)
        dx, dy = -a * math.sin(t), b * math.cos(t)
        body.append(_arrow_head(x, y, math.atan2(dy, dx), 28, "#c8d2f0"))
    return _svg(WIDE, "".join(body), defs)


# ---------------------------------------------------------------- answers


def _galaxy(kind, bg_top, bg_bottom, seed):
    defs, bg = _sky(SQUARE, bg_top, bg_bottom, "sky")
    body = [bg, _stars(SQUARE, 40, seed, max_r=1.0)]
    cx, cy = 128, 128
    rng = random.Random(seed)
    if kind == "spiral":
        defs += (
            '<radialGradient id="core"><stop offset="0" stop-color="#fffbe8"/>'
            '<stop offset="0.4" stop-color="#ffe7a8" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffd27a" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="disk"><stop offset="0" stop-color="#a9c4ff" stop-opacity="0.45"/>'
            '<stop offset="1" stop-color="#a9c4ff" stop-opacity="0"/></radialGradient>'
        )
        body.append(f'<circle cx="{cx}" cy="{cy}" r="112" fill="url(#disk)"/>')
        for arm in range(2):
            pts = []
            for i in range(140):
                t = i / 139 * 4.2
                rad = 12 * math.exp(0.5 * t)
                ang = t + arm * math.pi
                pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang) * 0.9, 4 + 3.2 * t))
            d = "M " + " L ".join(f"{_f(x)} {_f(y)}" for x, y, _ in pts)
            body.append(f'<path d="{d}" fill="none" stroke="#8fb0ff" stroke-width="26" stroke-linecap="round" opacity="0.22"/>')
            body.append(f'<path d="{d}" fill="none" stroke="#bcd0ff" stroke-width="12" stroke-linecap="round" opacity="0.45"/>')
            for x, y, spread in pts[8::2]:
                for _ in range(2):
                    body.append(
                        f'<circle cx="{_f(x + rng.gauss(0, spread * 0.45))}" cy="{_f(y + rng.gauss(0, spread * 0.45))}" '
                        f'r="{_f(rng.uniform(0.8, 2.0))}" fill="#eef3ff" opacity="0.9"/>'
                    )
            for x, y, _ in pts[30::14]:
                body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="2.6" fill="#ff9fd6" opacity="0.9"/>')
        body.append(f'<circle cx="{cx}" cy="{cy}" r="46" fill="url(#core)"/>')
    elif kind == "elliptical":
        defs += (
            '<radialGradient id="ell"><stop offset="0" stop-color="#fff6dc"/>'
            '<stop offset="0.3" stop-color="#ffd99a" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#e8a060" stop-opacity="0"/></radialGradient>'
        )
        body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="105" ry="70" fill="url(#ell)" transform="rotate(-25 {cx} {cy})"/>')
    elif kind == "irregular":
        defs += (
            '<radialGradient id="blob"><stop offset="0" stop-color="#e6f0ff"/>'
            '<stop offset="0.5" stop-color="#9fc0ff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#7aa0ff" stop-opacity="0"/></radialGradient>'
        )
        for x, y, r in [(95, 110, 48), (150, 95, 34), (140, 160, 40), (80, 165, 26), (185, 140, 22), (115, 70, 20)]:
            body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#blob)"/>')
        for _ in range(40):
            x, y = rng.gauss(128, 38), rng.gauss(128, 30)
            body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(rng.uniform(1, 2.4))}" fill="#ffffff" opacity="0.8"/>')
        for x, y in [(150, 100), (90, 150), (160, 165)]:
            body.append(f'<circle cx="{x}" cy="{y}" r="5" fill="#ff8fc8" opacity="0.8"/>')
    else:  # ring-shaped cloud of gas around one small star
        defs += (
            '<radialGradient id="ring"><stop offset="0.45" stop-color="#3fd0c0" stop-opacity="0"/>'
            '<stop offset="0.62" stop-color="#7ff0e0" stop-opacity="0.9"/>'
            '<stop offset="0.8" stop-color="#ff7a5a" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ff5a3a" stop-opacity="0"/></radialGradient>'
        )
        body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="95" ry="80" fill="url(#ring)"/>')
        body.append(f'<circle cx="{cx}" cy="{cy}" r="4" fill="#ffffff"/>')
    return _svg(SQUARE, "".join(body), defs)


def _comet(variant, bg_top, bg_bottom, seed):
    """Sun, a dashed comet path with an arrow of motion, and the comet's tail, all in the
    upper part of the square: an answer's caption runs along the bottom."""
    defs, bg = _sky(SQUARE, bg_top, bg_bottom, "sky")
    defs += _glow("sunglow", "#ffb02a", "#fff6c0")
    defs += (
        '<linearGradient id="tail" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#eef8ff" stop-opacity="0.95"/>'
        '<stop offset="1" stop-color="#8fd0ff" stop-opacity="0"/></linearGradient>'
    )
    body = [bg, _stars(SQUARE, 35, seed, max_r=1.0)]
    # elongated orbit with the Sun at its focus; nearest point to the right of the Sun
    sx, sy, q, e = 78, 138, 72, 0.8

    def at(nu_deg):
        nu = math.radians(nu_deg)
        rad = q * (1 + e) / (1 + e * math.cos(nu))
        return sx + rad * math.cos(nu), sy - rad * math.sin(nu)

    path = [at(v) for v in range(-125, 126, 3)]
    d = "M " + " L ".join(f"{_f(x)} {_f(y)}" for x, y in path)
    body.append(f'<path d="{d}" fill="none" stroke="#8c9ac4" stroke-width="3" stroke-dasharray="8 7"/>')
    body.append(f'<circle cx="{sx}" cy="{sy}" r="46" fill="url(#sunglow)"/>')
    body.append(f'<circle cx="{sx}" cy="{sy}" r="22" fill="#ffd43a"/>')
    # the comet just past its nearest point, above and to the right of the Sun
    nu = 30
    hx, hy = at(nu)
    nx, ny = at(nu + 1)
    vx, vy = nx - hx, ny - hy
    vn = math.hypot(vx, vy)
    vx, vy = vx / vn, vy / vn
    rx, ry = hx - sx, hy - sy
    rn = math.hypot(rx, ry)
    rx, ry = rx / rn, ry / rn
    direction = {
        "away": (rx, ry),
        "toward": (-rx, -ry),
        "behind": (-vx, -vy),
        "ahead": (vx, vy),
    }[variant]
    ang = math.degrees(math.atan2(direction[1], direction[0]))
    length = 44 if variant == "toward" else 96
    spread = 16 if variant == "toward" else 26
    body.append(
        f'<g transform="translate({_f(hx)} {_f(hy)}) rotate({_f(ang)})">'
        f'<path d="M 0 -9 L {length} -{spread} Q {length + 8} 0 {length} {spread} L 0 9 Z" fill="url(#tail)"/>'
        f'<path d="M 0 -4 L {length} -7 L {length} 7 L 0 4 Z" fill="#ffffff" opacity="0.5"/>'
        "</g>"
    )
    body.append(f'<circle cx="{_f(hx)}" cy="{_f(hy)}" r="11" fill="#ffffff"/>')
    # arrow of motion on the path, ahead of the comet
    ax, ay = at(nu + 40)
    bx, by = at(nu + 41)
    body.append(_arrow_head(ax, ay, math.atan2(by - ay, bx - ax), 20, "#dfe6ff"))
    return _svg(SQUARE, "".join(body), defs)


def _star(colour, inner, bg_top, bg_bottom, seed):
    defs, bg = _sky(SQUARE, bg_top, bg_bottom, "sky")
    defs += (
        '<radialGradient id="glow">'
        f'<stop offset="0" stop-color="{inner}"/>'
        f'<stop offset="0.42" stop-color="{colour}"/>'
        f'<stop offset="0.55" stop-color="{colour}" stop-opacity="0.55"/>'
        f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>'
    )
    body = [bg, _stars(SQUARE, 30, seed, max_r=0.9)]
    body.append('<circle cx="128" cy="128" r="110" fill="url(#glow)"/>')
    body.append(f'<circle cx="128" cy="128" r="44" fill="{colour}"/>')
    body.append(f'<circle cx="118" cy="118" r="26" fill="{inner}" opacity="0.55"/>')
    return _svg(SQUARE, "".join(body), defs)


def pictures() -> dict:
    return {
        # statement pictures
        "astro_full_moon": _full_moon(),
        "astro_saturn": _saturn(),
        "astro_solar_eclipse": _solar_eclipse(),
        "astro_axis_tilt": _axis_tilt(),
        "astro_asteroid_belt": _asteroid_belt(),
        "astro_southern_cross": _southern_cross(),
        "astro_perihelion": _perihelion(),
        # answer pictures: kinds of galaxy
        "astro_galaxy_spiral": _galaxy("spiral", "#060818", "#121a3a", 31),
        "astro_galaxy_elliptical": _galaxy("elliptical", "#140a14", "#2a1428", 32),
        "astro_galaxy_irregular": _galaxy("irregular", "#04121a", "#0c2834", 33),
        "astro_nebula_ring": _galaxy("ring", "#0e0a1e", "#1c1636", 34),
        # answer pictures: direction of a comet's tail
        "astro_comet_away": _comet("away", "#040814", "#0e1a34", 41),
        "astro_comet_toward": _comet("toward", "#0a0614", "#1e1234", 42),
        "astro_comet_behind": _comet("behind", "#04100e", "#0c2a26", 43),
        "astro_comet_ahead": _comet("ahead", "#120808", "#2c1414", 44),
        # answer pictures: star colours
        "astro_star_blue": _star("#5d8cff", "#e8f0ff", "#020410", "#0a0f24", 51),
        "astro_star_red": _star("#e0402a", "#ffc0a0", "#0c0304", "#22090a", 52),
        "astro_star_yellow": _star("#ffd23a", "#fff8d0", "#0a0802", "#221c06", 53),
        "astro_star_orange": _star("#ff8a24", "#ffe0b0", "#0c0602", "#261406", 54),
    }


if __name__ == "__main__":
    import sys

    save_pictures(pictures(), sys.argv[1:])
