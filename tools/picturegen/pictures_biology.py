"""Pictures of topic group 2 (biology), drawn as SVG documents.

pictures() maps each picture name (without ".png") to a complete SVG text.
Statement pictures are 640x400, answer pictures 256x256. No words appear in
any picture, so the same file serves every language.
"""

import math
import random

from svg_kit import clear_of_caption
from svg_kit import ANSWER as SQUARE, STATEMENT as WIDE
from svg_kit import declared_document as _svg, fixed as _f, gradient_background as _bg, save_pictures

INK = "#2b2b3a"


def _smooth(points, closed=True):
    """A smooth path through the points (Catmull-Rom turned into cubic Bezier curves)."""
    n = len(points)
    d = [f"M {_f(points[0][0])} {_f(points[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C {_f(c1[0])} {_f(c1[1])} {_f(c2[0])} {_f(c2[1])} {_f(p2[0])} {_f(p2[1])}")
    if closed:
        d.append("Z")
    return " ".join(d)


def _blob(cx, cy, r, wobble, count, seed, squash=1.0):
    rng = random.Random(seed)
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return _smooth(pts)


def _arrow(x1, y1, x2, y2, colour, width=10, head=26):
    """A straight arrow from (x1, y1) to the tip (x2, y2)."""
    ang = math.atan2(y2 - y1, x2 - x1)
    ux, uy = math.cos(ang), math.sin(ang)
    bx, by = x2 - head * ux, y2 - head * uy
    hw = head * 0.6
    pts = f"{_f(x2)},{_f(y2)} {_f(bx - hw * uy)},{_f(by + hw * ux)} {_f(bx + hw * uy)},{_f(by - hw * ux)}"
    return (
        f'<line x1="{_f(x1)}" y1="{_f(y1)}" x2="{_f(bx)}" y2="{_f(by)}" stroke="{colour}" '
        f'stroke-width="{width}" stroke-linecap="round"/>'
        f'<polygon points="{pts}" fill="{colour}" stroke="{colour}" stroke-linejoin="round" stroke-width="2"/>'
    )


def _curved_arrow(cx, cy, r, a0, a1, colour, width=8, head=22):
    """An arrow along a circle arc from angle a0 to a1 (degrees, clockwise on screen)."""
    t0, t1 = math.radians(a0), math.radians(a1)
    x0, y0 = cx + r * math.cos(t0), cy + r * math.sin(t0)
    # stop the line where the head starts
    back = head / r
    tb = t1 - back
    xb, yb = cx + r * math.cos(tb), cy + r * math.sin(tb)
    x1, y1 = cx + r * math.cos(t1), cy + r * math.sin(t1)
    large = 1 if (tb - t0) > math.pi else 0
    # base corners of the head sit on the radius through its base
    hw = head * 0.6
    rx, ry = math.cos(tb), math.sin(tb)
    pts = f"{_f(x1)},{_f(y1)} {_f(xb + hw * rx)},{_f(yb + hw * ry)} {_f(xb - hw * rx)},{_f(yb - hw * ry)}"
    return (
        f'<path d="M {_f(x0)} {_f(y0)} A {r} {r} 0 {large} 1 {_f(xb)} {_f(yb)}" fill="none" '
        f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'
        f'<polygon points="{pts}" fill="{colour}"/>'
    )


def _question_mark(x, y, scale, colour):
    return (
        f'<g transform="translate({x} {y}) scale({scale})">'
        '<path d="M -18 -22 C -18 -48 22 -48 22 -22 C 22 -4 0 -4 0 16" fill="none" '
        f'stroke="{colour}" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<circle cx="0" cy="36" r="7.5" fill="{colour}"/></g>'
    )


# ---------------------------------------------------------------- statements


def _lungs():
    defs, bg = _bg(WIDE, "#e4f1fb", "#c9e0f2")
    defs += (
        '<radialGradient id="lung" cx="0.45" cy="0.35" r="0.75">'
        '<stop offset="0" stop-color="#ff8a9c"/><stop offset="1" stop-color="#d8344e"/></radialGradient>'
    )
    body = [bg]
    # body outline: head, neck, shoulders and chest
    body.append(f'<circle cx="320" cy="62" r="42" fill="#f3f6fa" stroke="{INK}" stroke-width="4"/>')
    torso = (
        "M 296 100 L 296 128 C 250 132 196 142 178 172 C 166 196 168 260 172 400 "
        "L 468 400 C 472 260 474 196 462 172 C 444 142 390 132 344 128 L 344 100 Z"
    )
    body.append(f'<path d="{torso}" fill="#f3f6fa" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    # arms, cut off at the bottom
    body.append(f'<path d="M 180 176 C 150 200 138 300 134 400" fill="none" stroke="{INK}" stroke-width="4"/>')
    body.append(f'<path d="M 460 176 C 490 200 502 300 506 400" fill="none" stroke="{INK}" stroke-width="4"/>')
    # organs below the chest, faint
    body.append('<path d="M 214 322 C 240 300 318 304 330 318 C 330 346 280 360 220 352 C 206 344 206 330 214 322 Z" fill="#e6e2da" stroke="#a8a39a" stroke-width="2.5"/>')
    body.append('<path d="M 340 318 C 372 300 424 310 420 340 C 416 372 372 380 352 362 C 344 352 336 336 340 318 Z" fill="#e6e2da" stroke="#a8a39a" stroke-width="2.5"/>')
    # windpipe and its two branches
    body.append('<path d="M 314 112 L 314 178 L 290 206 M 326 112 L 326 178 L 350 206" fill="none" stroke="#b8485e" stroke-width="5" stroke-linejoin="round"/>')
    for y in range(122, 176, 10):
        body.append(f'<line x1="314" y1="{y}" x2="326" y2="{y}" stroke="#b8485e" stroke-width="3"/>')
    # the two lungs, highlighted (the left one on screen is larger)
    right_lung = "M 300 168 C 270 160 226 180 214 230 C 204 272 206 300 220 306 C 250 312 290 300 304 288 C 310 250 310 200 300 168 Z"
    left_lung = "M 340 168 C 370 160 414 180 426 230 C 436 272 434 300 420 306 C 392 312 364 302 352 294 C 366 280 366 262 346 252 C 336 226 334 196 340 168 Z"
    for d in (right_lung, left_lung):
        body.append(f'<path d="{d}" fill="#ffd23a" opacity="0.45" stroke="#ffd23a" stroke-width="18" stroke-linejoin="round"/>')
    for d in (right_lung, left_lung):
        body.append(f'<path d="{d}" fill="url(#lung)" stroke="#7a1428" stroke-width="4" stroke-linejoin="round"/>')
    # branching airways inside the lungs
    for sx, sgn in ((290, -1), (350, 1)):
        body.append(
            f'<path d="M {sx} 206 L {sx + sgn * 30} 236 L {sx + sgn * 56} 250 M {sx + sgn * 30} 236 L {sx + sgn * 40} 276 '
            f'M {sx + sgn * 12} 220 L {sx + sgn * 44} 200" fill="none" stroke="#ffd0d8" stroke-width="3.5" stroke-linecap="round"/>'
        )
    # the heart, faint, tucked in the notch of the left lung
    body.append('<path d="M 326 256 C 326 238 352 236 356 254 C 362 276 340 292 332 300 C 320 288 312 270 326 256 Z" fill="#ece7e7" stroke="#b0a5a8" stroke-width="2.5"/>')
    return _svg(WIDE, "".join(body), defs)


def _roots():
    defs, sky = _bg(WIDE, "#bfe6ff", "#e9f7ff", "sky")
    defs += (
        '<linearGradient id="soil" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#8a5a34"/><stop offset="1" stop-color="#5a3820"/></linearGradient>'
    )
    ground = 228
    body = [sky, f'<rect x="0" y="{ground}" width="640" height="{400 - ground}" fill="url(#soil)"/>']
    rng = random.Random(5)
    for _ in range(70):
        x, y = rng.uniform(0, 640), rng.uniform(ground + 8, 396)
        body.append(f'<ellipse cx="{_f(x)}" cy="{_f(y)}" rx="{_f(rng.uniform(2, 6))}" ry="{_f(rng.uniform(1.5, 4))}" fill="#4a2e1a" opacity="0.6"/>')
    body.append(f'<rect x="0" y="{ground - 6}" width="640" height="10" fill="#6aa84f"/>')
    body.append('<circle cx="70" cy="60" r="30" fill="#ffd23a"/>')
    # roots (drawn first so the stem covers their start)
    cx = 300
    roots = [
        f"M {cx} {ground} C {cx - 4} 280 {cx + 6} 320 {cx - 2} 372",
        f"M {cx} {ground + 14} C {cx - 30} 250 {cx - 70} 270 {cx - 96} 320",
        f"M {cx} {ground + 14} C {cx + 30} 252 {cx + 72} 268 {cx + 100} 316",
        f"M {cx - 2} {ground + 60} C {cx - 30} 300 {cx - 46} 330 {cx - 50} 366",
        f"M {cx + 2} {ground + 66} C {cx + 30} 304 {cx + 48} 336 {cx + 46} 372",
        f"M {cx - 60} 284 C {cx - 80} 290 {cx - 96} 300 {cx - 118} 292",
        f"M {cx + 64} 280 C {cx + 84} 286 {cx + 100} 296 {cx + 124} 290",
        f"M {cx - 80} 300 C {cx - 84} 320 {cx - 80} 340 {cx - 70} 356",
        f"M {cx + 84} 296 C {cx + 90} 316 {cx + 88} 336 {cx + 80} 352",
    ]
    for i, d in enumerate(roots):
        w = 9 if i < 3 else 6 if i < 5 else 4
        body.append(f'<path d="{d}" fill="none" stroke="#fff0c8" stroke-width="{w + 4}" stroke-linecap="round" opacity="0.55"/>')
        body.append(f'<path d="{d}" fill="none" stroke="#f2d9a0" stroke-width="{w}" stroke-linecap="round"/>')
    # stem, leaves and flower
    body.append(f'<path d="M {cx} {ground + 4} C {cx - 6} 180 {cx + 6} 140 {cx} 92" fill="none" stroke="#3c8a2e" stroke-width="10" stroke-linecap="round"/>')
    leaves = [
        (cx, 176, -1, 35), (cx, 150, 1, -30), (cx, 196, 1, 20),
    ]
    for x, y, sgn, rot in leaves:
        lx = x + sgn * 44
        body.append(
            f'<ellipse cx="{lx}" cy="{y}" rx="44" ry="16" fill="#58b848" stroke="#2e6e22" stroke-width="3" '
            f'transform="rotate({rot} {x} {y})"/>'
            f'<line x1="{x}" y1="{y}" x2="{x + sgn * 80}" y2="{y}" stroke="#2e6e22" stroke-width="2" transform="rotate({rot} {x} {y})"/>'
        )
    for k in range(6):
        a = math.radians(k * 60)
        body.append(f'<ellipse cx="{_f(cx + 22 * math.cos(a))}" cy="{_f(82 + 22 * math.sin(a))}" rx="17" ry="11" fill="#ff7aa8" stroke="#c43a6e" stroke-width="2.5" transform="rotate({k * 60} {_f(cx + 22 * math.cos(a))} {_f(82 + 22 * math.sin(a))})"/>')
    body.append(f'<circle cx="{cx}" cy="82" r="12" fill="#ffd23a" stroke="#c8901a" stroke-width="2.5"/>')
    # the arrow, pointing at the roots
    body.append(_arrow(560, 372, 424, 306, "#ffffff", width=20, head=40))
    body.append(_arrow(560, 372, 428, 308, "#e8401c", width=12, head=32))
    return _svg(WIDE, "".join(body), defs)


def _egg_leaf(cx, cy):
    out = [
        f'<path d="M {cx - 48} {cy + 20} C {cx - 30} {cy - 40} {cx + 40} {cy - 40} {cx + 50} {cy - 18} '
        f'C {cx + 30} {cy + 30} {cx - 20} {cy + 36} {cx - 48} {cy + 20} Z" fill="#5cb84a" stroke="#2e6e22" stroke-width="3"/>',
        f'<path d="M {cx - 44} {cy + 18} C {cx - 10} {cy} {cx + 20} {cy - 10} {cx + 46} {cy - 16}" fill="none" stroke="#2e6e22" stroke-width="2"/>',
    ]
    for dx, dy in [(-14, -8), (0, -12), (14, -10), (-6, 2), (8, 0), (20, 2)]:
        out.append(f'<ellipse cx="{cx + dx}" cy="{cy + dy}" rx="5" ry="7" fill="#fff6c8" stroke="#b89a3a" stroke-width="1.5"/>')
    return "".join(out)


def _caterpillar(cx, cy):
    out = []
    segs = 7
    for i in range(segs):
        x = cx - 42 + i * 13
        y = cy + 6 * math.sin(i * 0.9)
        out.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="12" fill="#7ccf4a" stroke="#2e6e22" stroke-width="2.5"/>')
        out.append(f'<line x1="{_f(x)}" y1="{_f(y + 11)}" x2="{_f(x)}" y2="{_f(y + 18)}" stroke="#2e6e22" stroke-width="3" stroke-linecap="round"/>')
        out.append(f'<circle cx="{_f(x)}" cy="{_f(y - 4)}" r="3" fill="#ffd23a"/>')
    hx, hy = cx + 48, cy - 6
    out.append(f'<circle cx="{hx}" cy="{hy}" r="14" fill="#5aa83a" stroke="#2e6e22" stroke-width="2.5"/>')
    out.append(f'<circle cx="{hx + 5}" cy="{hy - 3}" r="3" fill="{INK}"/>')
    out.append(f'<path d="M {hx - 2} {hy - 13} L {hx - 6} {hy - 26} M {hx + 6} {hy - 12} L {hx + 10} {hy - 25}" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
    return "".join(out)


def _butterfly(cx, cy, s=1.0):
    out = [f'<g transform="translate({cx} {cy}) scale({s})">']
    for sgn in (-1, 1):
        out.append(
            f'<path d="M 0 -4 C {sgn * 20} -50 {sgn * 62} -44 {sgn * 56} -12 C {sgn * 52} 4 {sgn * 20} 6 0 2 Z" '
            f'fill="#ff9a2a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        )
        out.append(
            f'<path d="M 0 4 C {sgn * 18} 8 {sgn * 48} 14 {sgn * 42} 38 C {sgn * 36} 54 {sgn * 12} 44 0 12 Z" '
            f'fill="#ffb84a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        )
        out.append(f'<circle cx="{sgn * 38}" cy="-20" r="6" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
        out.append(f'<circle cx="{sgn * 28}" cy="28" r="4.5" fill="#ffffff" stroke="{INK}" stroke-width="2"/>')
    out.append(f'<ellipse cx="0" cy="2" rx="5" ry="26" fill="{INK}"/>')
    out.append(f'<path d="M -2 -22 C -6 -34 -12 -40 -16 -42 M 2 -22 C 6 -34 12 -40 16 -42" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>')
    out.append("</g>")
    return "".join(out)


def _butterfly_cycle():
    defs, bg = _bg(WIDE, "#f4fbe4", "#dff0c4")
    body = [bg]
    # ring of arrows, clockwise: top, right, bottom, left
    cx, cy, R = 320, 200, 150
    spots = {"top": (320, 76), "right": (510, 200), "bottom": (320, 324), "left": (130, 200)}
    body.append(_curved_arrow(cx, cy, R, -62, -22, "#6a7a4a"))
    body.append(_curved_arrow(cx, cy, R, 22, 62, "#6a7a4a"))
    body.append(_curved_arrow(cx, cy, R, 118, 158, "#6a7a4a"))
    body.append(_curved_arrow(cx, cy, R, 202, 242, "#6a7a4a"))
    for name, (x, y) in spots.items():
        dash = ' stroke-dasharray="10 7"' if name == "bottom" else ""
        fill = "#fff7d6" if name == "bottom" else "#ffffff"
        body.append(f'<circle cx="{x}" cy="{y}" r="64" fill="{fill}" stroke="#6a7a4a" stroke-width="4"{dash}/>')
    body.append(_egg_leaf(*spots["top"]))
    body.append(_caterpillar(*spots["right"]))
    body.append(_question_mark(spots["bottom"][0], spots["bottom"][1] - 4, 1.25, "#c0392b"))
    body.append(_butterfly(*spots["left"], s=0.95))
    return _svg(WIDE, "".join(body), defs)


def _grass(cx, cy):
    out = []
    rng = random.Random(8)
    for i in range(13):
        x = cx - 54 + i * 9
        h = rng.uniform(50, 86)
        bend = rng.uniform(-16, 16)
        out.append(
            f'<path d="M {_f(x - 5)} {cy + 40} Q {_f(x + bend * 0.5)} {_f(cy + 40 - h * 0.6)} {_f(x + bend)} {_f(cy + 40 - h)} '
            f'Q {_f(x + bend * 0.3 + 4)} {_f(cy + 40 - h * 0.5)} {_f(x + 5)} {cy + 40} Z" '
            f'fill="{"#4caf3c" if i % 2 else "#67c84f"}" stroke="#2e6e22" stroke-width="1.5"/>'
        )
    out.append(f'<rect x="{cx - 62}" y="{cy + 38}" width="124" height="8" rx="4" fill="#7a5a34"/>')
    return "".join(out)


def _rabbit(cx, cy):
    c, line = "#a7a5ae", "#4a4852"
    return (
        f'<ellipse cx="{cx - 30}" cy="{cy - 52}" rx="8" ry="26" fill="{c}" stroke="{line}" stroke-width="3" transform="rotate(-14 {cx - 30} {cy - 52})"/>'
        f'<ellipse cx="{cx - 30}" cy="{cy - 52}" rx="3.5" ry="18" fill="#f2b8c6" transform="rotate(-14 {cx - 30} {cy - 52})"/>'
        f'<ellipse cx="{cx - 14}" cy="{cy - 50}" rx="8" ry="26" fill="{c}" stroke="{line}" stroke-width="3" transform="rotate(12 {cx - 14} {cy - 50})"/>'
        f'<ellipse cx="{cx + 10}" cy="{cy + 14}" rx="44" ry="30" fill="{c}" stroke="{line}" stroke-width="3"/>'
        f'<circle cx="{cx + 54}" cy="{cy + 4}" r="11" fill="#ffffff" stroke="{line}" stroke-width="3"/>'
        f'<ellipse cx="{cx + 30}" cy="{cy + 40}" rx="20" ry="8" fill="{c}" stroke="{line}" stroke-width="3"/>'
        f'<ellipse cx="{cx - 16}" cy="{cy + 42}" rx="10" ry="6" fill="{c}" stroke="{line}" stroke-width="3"/>'
        f'<circle cx="{cx - 26}" cy="{cy - 12}" r="22" fill="{c}" stroke="{line}" stroke-width="3"/>'
        f'<circle cx="{cx - 34}" cy="{cy - 16}" r="4" fill="{INK}"/>'
        f'<circle cx="{cx - 47}" cy="{cy - 6}" r="3.5" fill="#e07a94"/>'
    )


def _fox(cx, cy):
    c, line = "#f08a2c", "#7a3a0a"
    return (
        f'<path d="M {cx + 36} {cy + 10} C {cx + 70} {cy - 10} {cx + 84} {cy - 40} {cx + 66} {cy - 56} '
        f'C {cx + 86} {cy - 40} {cx + 84} {cy + 10} {cx + 40} {cy + 28} Z" fill="{c}" stroke="{line}" stroke-width="3"/>'
        f'<path d="M {cx + 66} {cy - 56} C {cx + 76} {cy - 50} {cx + 82} {cy - 40} {cx + 80} {cy - 30} C {cx + 74} {cy - 38} {cx + 70} {cy - 46} {cx + 66} {cy - 56} Z" fill="#ffffff" stroke="{line}" stroke-width="2"/>'
        f'<line x1="{cx - 14}" y1="{cy + 24}" x2="{cx - 16}" y2="{cy + 50}" stroke="{line}" stroke-width="7" stroke-linecap="round"/>'
        f'<line x1="{cx + 26}" y1="{cy + 24}" x2="{cx + 28}" y2="{cy + 50}" stroke="{line}" stroke-width="7" stroke-linecap="round"/>'
        f'<ellipse cx="{cx + 6}" cy="{cy + 12}" rx="40" ry="20" fill="{c}" stroke="{line}" stroke-width="3"/>'
        f'<path d="M {cx - 30} {cy - 14} L {cx - 38} {cy - 44} L {cx - 20} {cy - 26} L {cx - 10} {cy - 46} L {cx - 6} {cy - 16} '
        f'C {cx + 2} {cy} {cx - 8} {cy + 12} {cx - 24} {cy + 10} L {cx - 60} {cy - 4} Z" fill="{c}" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>'
        f'<path d="M {cx - 60} {cy - 4} L {cx - 36} {cy + 2} L {cx - 24} {cy + 10} Z" fill="#ffffff"/>'
        f'<circle cx="{cx - 60}" cy="{cy - 4}" r="4" fill="{INK}"/>'
        f'<circle cx="{cx - 26}" cy="{cy - 14}" r="3.5" fill="{INK}"/>'
    )


def _food_chain():
    defs, bg = _bg(WIDE, "#fdf8ea", "#f1e6c8")
    body = [bg]
    cards = [(110, "#e8f6dc"), (320, "#eceaf2"), (530, "#fbe7d6")]
    for i, (x, col) in enumerate(cards):
        stroke = ' stroke="#e0a800" stroke-width="7"' if i == 0 else ' stroke="#8a8070" stroke-width="3"'
        body.append(f'<rect x="{x - 86}" y="104" width="172" height="192" rx="22" fill="{col}"{stroke}/>')
    body.append(_grass(110, 206))
    body.append(_rabbit(316, 208))
    body.append(_fox(524, 206))
    body.append(_arrow(202, 200, 230, 200, "#3a3a48", width=10, head=22))
    body.append(_arrow(412, 200, 440, 200, "#3a3a48", width=10, head=22))
    # the Sun shining on the first link
    body.append('<circle cx="60" cy="54" r="26" fill="#ffd23a"/>')
    for k in range(8):
        a = math.radians(k * 45)
        body.append(
            f'<line x1="{_f(60 + 34 * math.cos(a))}" y1="{_f(54 + 34 * math.sin(a))}" '
            f'x2="{_f(60 + 46 * math.cos(a))}" y2="{_f(54 + 46 * math.sin(a))}" stroke="#f0b400" stroke-width="5" stroke-linecap="round"/>'
        )
    return _svg(WIDE, "".join(body), defs)


def _dna():
    defs, bg = _bg(WIDE, "#0c1a3a", "#16305e")
    body = [bg]
    x0, x1, yc, amp = 40, 600, 200, 105
    k = 2 * math.pi / 280
    colours = [("#ff5a5a", "#ffd23a"), ("#ffd23a", "#ff5a5a"), ("#3fcf6a", "#4aa8ff"), ("#4aa8ff", "#3fcf6a")]
    rng = random.Random(3)
    # strand segments with their depth, so that the near parts are drawn on top
    segs = []
    step = 4
    for strand, phase, col in ((0, 0.0, "#d8e6ff"), (1, math.pi, "#ffc0e0")):
        for x in range(x0, x1, step):
            t0, t1 = k * x + phase, k * (x + step) + phase
            y_a, y_b = yc + amp * math.sin(t0), yc + amp * math.sin(t1)
            depth = math.cos((t0 + t1) / 2)
            segs.append((depth, f'<line x1="{x}" y1="{_f(y_a)}" x2="{x + step}" y2="{_f(y_b)}" stroke="{col}" stroke-width="14" stroke-linecap="round"/>'))
    rungs = []
    for x in range(x0 + 10, x1, 20):
        t = k * x
        ya, yb = yc + amp * math.sin(t), yc + amp * math.sin(t + math.pi)
        ym = (ya + yb) / 2
        ca, cb = rng.choice(colours)
        rungs.append(
            f'<line x1="{x}" y1="{_f(ya)}" x2="{x}" y2="{_f(ym)}" stroke="{ca}" stroke-width="8"/>'
            f'<line x1="{x}" y1="{_f(ym)}" x2="{x}" y2="{_f(yb)}" stroke="{cb}" stroke-width="8"/>'
        )
    back = [s for d, s in segs if d < 0]
    front = [s for d, s in segs if d >= 0]
    body.append('<g opacity="0.55">' + "".join(back) + "</g>")
    body.extend(rungs)
    body.extend(front)
    return _svg(WIDE, "".join(body), defs)


def _neuron_shape(cx, cy, colour, line, seed, scale=1.0, axon_to=None, dendrite_dirs=None):
    """A cell body with branching dendrites; optionally an axon to a point."""
    rng = random.Random(seed)
    out = []
    dirs = dendrite_dirs or [0, 60, 120, 180, 240, 300]
    for a_deg in dirs:
        a = math.radians(a_deg + rng.uniform(-12, 12))
        L = rng.uniform(40, 60) * scale
        ex, ey = cx + L * math.cos(a), cy + L * math.sin(a)
        out.append(f'<line x1="{cx}" y1="{cy}" x2="{_f(ex)}" y2="{_f(ey)}" stroke="{colour}" stroke-width="{_f(9 * scale)}" stroke-linecap="round"/>')
        for sgn in (-1, 1):
            b = a + sgn * math.radians(rng.uniform(25, 45))
            L2 = rng.uniform(18, 30) * scale
            out.append(
                f'<line x1="{_f(ex)}" y1="{_f(ey)}" x2="{_f(ex + L2 * math.cos(b))}" y2="{_f(ey + L2 * math.sin(b))}" '
                f'stroke="{colour}" stroke-width="{_f(5 * scale)}" stroke-linecap="round"/>'
            )
    if axon_to:
        out.append(f'<line x1="{cx}" y1="{cy}" x2="{axon_to[0]}" y2="{axon_to[1]}" stroke="{colour}" stroke-width="{_f(10 * scale)}" stroke-linecap="round"/>')
    out.append(f'<path d="{_blob(cx, cy, 30 * scale, 0.18, 7, seed)}" fill="{colour}" stroke="{line}" stroke-width="3"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{_f(11 * scale)}" fill="{line}" opacity="0.75"/>')
    return "".join(out)


def _synapse():
    defs, bg = _bg(WIDE, "#f3effb", "#e2daf4")
    body = [bg]
    purple, purple_line = "#9b7be0", "#4e3190"
    teal, teal_line = "#3fbfa8", "#1a6e60"
    # first nerve cell, with its axon running right
    body.append(_neuron_shape(96, 200, purple, purple_line, 4, 1.0, axon_to=(392, 200), dendrite_dirs=[110, 160, 200, 250, 300, 60]))
    for x in range(150, 380, 46):
        body.append(f'<rect x="{x}" y="188" width="38" height="24" rx="12" fill="#f7e7a8" stroke="#b89a3a" stroke-width="2.5"/>')
    # branches of the axon ending in knobs
    ends = [(446, 132), (452, 200), (446, 268)]
    for ex, ey in ends:
        body.append(f'<path d="M 390 200 C 414 200 {ex - 30} {ey} {ex - 12} {ey}" fill="none" stroke="{purple}" stroke-width="8" stroke-linecap="round"/>')
        body.append(f'<circle cx="{ex}" cy="{ey}" r="15" fill="{purple}" stroke="{purple_line}" stroke-width="3"/>')
    # second nerve cell, its dendrites reaching back toward the knobs
    sx, sy = 580, 200
    for ex, ey in ends:
        tx = ex + 26
        body.append(f'<path d="M {sx} {sy} C {sx - 40} {sy} {tx + 30} {ey} {tx} {ey}" fill="none" stroke="{teal}" stroke-width="9" stroke-linecap="round"/>')
        body.append(f'<ellipse cx="{tx + 2}" cy="{ey}" rx="8" ry="16" fill="{teal}" stroke="{teal_line}" stroke-width="3"/>')
    body.append(f'<line x1="{sx}" y1="{sy}" x2="640" y2="{sy + 30}" stroke="{teal}" stroke-width="10" stroke-linecap="round"/>')
    body.append(f'<line x1="{sx}" y1="{sy}" x2="630" y2="{sy - 70}" stroke="{teal}" stroke-width="7" stroke-linecap="round"/>')
    body.append(f'<path d="{_blob(sx, sy, 28, 0.15, 7, 9)}" fill="{teal}" stroke="{teal_line}" stroke-width="3"/>')
    body.append(f'<circle cx="{sx}" cy="{sy}" r="10" fill="{teal_line}" opacity="0.75"/>')
    # messenger molecules crossing the middle gap
    rng = random.Random(12)
    for _ in range(9):
        body.append(f'<circle cx="{_f(rng.uniform(468, 474))}" cy="{_f(rng.uniform(188, 212))}" r="2.6" fill="#e8401c"/>')
    # the marking circle around the middle gap
    body.append('<circle cx="466" cy="200" r="44" fill="none" stroke="#ffffff" stroke-width="11"/>')
    body.append('<circle cx="466" cy="200" r="44" fill="none" stroke="#e8401c" stroke-width="6" stroke-dasharray="14 8"/>')
    return _svg(WIDE, "".join(body), defs)


# ---------------------------------------------------------------- answers


def _leg(x0, y0, x1, y1, x2, y2, colour, w):
    return f'<path d="M {_f(x0)} {_f(y0)} L {_f(x1)} {_f(y1)} L {_f(x2)} {_f(y2)}" fill="none" stroke="{colour}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'


def _insect():
    defs, bg = _bg(SQUARE, "#eef8e0", "#d6ecbc")
    c, line = "#6b3f1f", "#2e1a0c"
    body = [bg]
    # six legs, all from the middle part
    for sgn in (-1, 1):
        for k, (ky, kx, fy) in enumerate([(-16, 40, -44), (0, 48, 6), (14, 40, 56)]):
            body.append(_leg(128, 120 + k * 6, 128 + sgn * kx, 120 + ky, 128 + sgn * (kx + 22), 120 + fy, c, 6))
    # antennae
    body.append(f'<path d="M 120 58 C 108 40 96 30 80 24 M 136 58 C 148 40 160 30 176 24" fill="none" stroke="{c}" stroke-width="4" stroke-linecap="round"/>')
    body.append(f'<circle cx="128" cy="70" r="18" fill="{c}" stroke="{line}" stroke-width="3"/>')
    body.append(f'<ellipse cx="128" cy="122" rx="20" ry="28" fill="{c}" stroke="{line}" stroke-width="3"/>')
    body.append(f'<ellipse cx="128" cy="192" rx="32" ry="44" fill="{c}" stroke="{line}" stroke-width="3"/>')
    body.append('<circle cx="120" cy="66" r="4" fill="#ffffff"/><circle cx="136" cy="66" r="4" fill="#ffffff"/>')
    for y in (176, 196, 214):
        body.append(f'<path d="M 100 {y} Q 128 {y + 8} 156 {y}" fill="none" stroke="{line}" stroke-width="2.5"/>')
    return _svg(SQUARE, "".join(body), defs)


def _spider():
    defs, bg = _bg(SQUARE, "#fff8dc", "#f4e6b0")
    c, line = "#2e2a36", "#0e0c12"
    body = [bg]
    # eight legs, all from the front part
    for sgn in (-1, 1):
        for k, (kx, ky, fx, fy) in enumerate([(50, -44, 70, -84), (62, -14, 100, -30), (62, 14, 100, 40), (48, 40, 66, 96)]):
            body.append(_leg(128 + sgn * 8, 104 + k * 6, 128 + sgn * kx, 104 + ky, 128 + sgn * fx, 104 + fy, c, 6))
    body.append(f'<ellipse cx="128" cy="108" rx="26" ry="24" fill="{c}" stroke="{line}" stroke-width="3"/>')
    body.append(f'<ellipse cx="128" cy="176" rx="36" ry="44" fill="{c}" stroke="{line}" stroke-width="3"/>')
    body.append('<path d="M 128 150 L 114 176 L 128 202 L 142 176 Z" fill="#d8342a"/>')
    for dx in (-10, -4, 4, 10):
        body.append(f'<circle cx="{128 + dx}" cy="94" r="2.6" fill="#ffffff"/>')
    return _svg(SQUARE, "".join(body), defs)


def _millipede():
    defs, bg = _bg(SQUARE, "#e4f2fb", "#c8e2f2")
    c, line, legc = "#8a3a22", "#3e160a", "#5a2414"
    body = [bg]
    pts = []
    for i in range(18):
        t = i / 17
        x = 30 + t * 196
        y = 128 + 46 * math.sin(t * 2 * math.pi * 0.9)
        pts.append((x, y))
    for i, (x, y) in enumerate(pts):
        if i + 1 < len(pts):
            nx, ny = pts[i + 1]
        else:
            nx, ny = x + (x - pts[i - 1][0]), y + (y - pts[i - 1][1])
        ang = math.atan2(ny - y, nx - x)
        px, py = -math.sin(ang), math.cos(ang)
        for sgn in (-1, 1):
            for off in (-3, 3):
                bx = x + off * math.cos(ang)
                by = y + off * math.sin(ang)
                body.append(
                    f'<line x1="{_f(bx)}" y1="{_f(by)}" x2="{_f(bx + sgn * 22 * px)}" y2="{_f(by + sgn * 22 * py)}" '
                    f'stroke="{legc}" stroke-width="2.5" stroke-linecap="round"/>'
                )
    for x, y in pts:
        body.append(f'<circle cx="{_f(x)}" cy="{_f(y)}" r="11" fill="{c}" stroke="{line}" stroke-width="2"/>')
    hx, hy = pts[-1]
    body.append(f'<circle cx="{_f(hx + 8)}" cy="{_f(hy)}" r="12" fill="#6a2a16" stroke="{line}" stroke-width="2"/>')
    body.append(f'<path d="M {_f(hx + 14)} {_f(hy - 8)} l 14 -14 M {_f(hx + 14)} {_f(hy + 8)} l 14 14" stroke="{line}" stroke-width="2.5" stroke-linecap="round"/>')
    return _svg(SQUARE, "".join(body), defs)


def _earthworm():
    defs, bg = _bg(SQUARE, "#fbeee0", "#ecd2b4")
    body = [bg]
    pts = [(28, 170), (70, 120), (120, 150), (170, 190), (215, 140), (232, 96)]
    d = _smooth(pts, closed=False)
    body.append(f'<path d="{d}" fill="none" stroke="#8a3e4e" stroke-width="34" stroke-linecap="round"/>')
    body.append(f'<path d="{d}" fill="none" stroke="#e48a98" stroke-width="28" stroke-linecap="round"/>')
    body.append(f'<path d="{d}" fill="none" stroke="#b4566a" stroke-width="28" stroke-dasharray="2.5 11"/>')
    return _svg(SQUARE, "".join(body), defs)


def _cell_plant():
    defs, bg = _bg(SQUARE, "#fbfae6", "#eef0c8")
    body = [bg]
    body.append('<rect x="26" y="40" width="204" height="176" rx="16" fill="#cbe8a8" stroke="#3e7a1e" stroke-width="12"/>')
    body.append('<rect x="36" y="50" width="184" height="156" rx="10" fill="none" stroke="#7cb85a" stroke-width="2.5"/>')
    body.append('<rect x="78" y="70" width="118" height="112" rx="26" fill="#bfe4ff" stroke="#4a8ac8" stroke-width="3"/>')
    body.append('<circle cx="60" cy="168" r="20" fill="#8e6ad0" stroke="#4e3190" stroke-width="3"/>')
    body.append('<circle cx="64" cy="164" r="7" fill="#4e3190"/>')
    for x, y, rot in [(56, 80, 30), (100, 196, 0), (150, 196, 10), (208, 100, 80), (208, 160, 100), (140, 58, -10), (54, 120, 90), (194, 196, -20)]:
        body.append(
            f'<g transform="rotate({rot} {x} {y})"><ellipse cx="{x}" cy="{y}" rx="13" ry="7.5" fill="#2fa33a" stroke="#155e1c" stroke-width="2"/>'
            f'<line x1="{x - 7}" y1="{y}" x2="{x + 7}" y2="{y}" stroke="#a8e08a" stroke-width="1.5"/></g>'
        )
    return _svg(SQUARE, "".join(body), defs)


def _cell_animal():
    defs, bg = _bg(SQUARE, "#fdeef2", "#f6d6df")
    body = [bg]
    body.append(f'<path d="{_blob(128, 130, 96, 0.08, 9, 21, squash=0.9)}" fill="#ffe2c8" stroke="#c2703a" stroke-width="4"/>')
    body.append('<circle cx="120" cy="124" r="32" fill="#8e6ad0" stroke="#4e3190" stroke-width="3"/>')
    body.append('<circle cx="128" cy="118" r="10" fill="#4e3190"/>')
    for x, y, rot in [(186, 100, 30), (70, 176, -20), (178, 172, 70), (72, 86, 60)]:
        body.append(
            f'<g transform="rotate({rot} {x} {y})"><ellipse cx="{x}" cy="{y}" rx="18" ry="9" fill="#ff9a4a" stroke="#b4521a" stroke-width="2"/>'
            f'<path d="M {x - 12} {y} l 4 -5 l 4 10 l 4 -10 l 4 10 l 4 -5" fill="none" stroke="#b4521a" stroke-width="1.5"/></g>'
        )
    rng = random.Random(4)
    for _ in range(26):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(44, 78)
        body.append(f'<circle cx="{_f(128 + r * math.cos(a))}" cy="{_f(130 + r * math.sin(a) * 0.85)}" r="2" fill="#c2703a"/>')
    return _svg(SQUARE, "".join(body), defs)


def _bacterium():
    defs, bg = _bg(SQUARE, "#e6f4fb", "#c6e4f4")
    body = [bg]
    g = '<g transform="rotate(-20 118 128)">'
    g += '<path d="M 196 128 C 210 120 220 140 232 130 C 244 120 250 140 262 132" fill="none" stroke="#2a6a60" stroke-width="4" stroke-linecap="round"/>'
    g += '<rect x="30" y="88" width="170" height="80" rx="40" fill="#9ee0c8" stroke="#2a6a60" stroke-width="8"/>'
    g += '<path d="M 80 118 C 90 100 110 140 124 120 C 136 102 150 146 160 126 C 170 108 150 150 130 142 C 110 136 96 150 84 136 C 76 128 74 124 80 118 Z" fill="none" stroke="#c0392b" stroke-width="3"/>'
    rng = random.Random(6)
    for _ in range(22):
        g += f'<circle cx="{_f(rng.uniform(52, 180))}" cy="{_f(rng.uniform(100, 156))}" r="2.2" fill="#2a6a60"/>'
    g += "</g>"
    body.append(g)
    return _svg(SQUARE, "".join(body), defs)


def _virus():
    defs, bg = _bg(SQUARE, "#f2ecfb", "#ddd0f2")
    body = [bg]
    cx, cy = 128, 128
    for k in range(16):
        a = math.radians(k * 22.5)
        x1, y1 = cx + 62 * math.cos(a), cy + 62 * math.sin(a)
        x2, y2 = cx + 94 * math.cos(a), cy + 94 * math.sin(a)
        body.append(f'<line x1="{_f(x1)}" y1="{_f(y1)}" x2="{_f(x2)}" y2="{_f(y2)}" stroke="#7a3aa8" stroke-width="5"/>')
        body.append(f'<circle cx="{_f(x2)}" cy="{_f(y2)}" r="8" fill="#e85a8a" stroke="#7a3aa8" stroke-width="2.5"/>')
    pts = []
    for k in range(6):
        a = math.radians(k * 60 + 30)
        pts.append(f"{_f(cx + 66 * math.cos(a))},{_f(cy + 66 * math.sin(a))}")
    body.append(f'<polygon points="{" ".join(pts)}" fill="#c6a6ee" stroke="#5a2a88" stroke-width="4" stroke-linejoin="round"/>')
    for k in range(6):
        a = math.radians(k * 60 + 30)
        body.append(f'<line x1="{cx}" y1="{cy}" x2="{_f(cx + 66 * math.cos(a))}" y2="{_f(cy + 66 * math.sin(a))}" stroke="#8a5ac0" stroke-width="2"/>')
    return _svg(SQUARE, "".join(body), defs)


def _blood_red():
    defs, bg = _bg(SQUARE, "#fff6dc", "#f6e2b0")
    defs += (
        '<radialGradient id="rbc">'
        '<stop offset="0" stop-color="#f28a8a"/><stop offset="0.45" stop-color="#e45050"/>'
        '<stop offset="0.8" stop-color="#c01c2c"/><stop offset="1" stop-color="#8e0e1c"/></radialGradient>'
    )
    body = [bg]
    body.append('<circle cx="116" cy="112" r="86" fill="url(#rbc)" stroke="#7a0a16" stroke-width="3"/>')
    body.append('<circle cx="116" cy="112" r="36" fill="#f6a0a0" opacity="0.55"/>')
    # the same cell seen from the side: thick rim, thin middle
    body.append(
        '<path d="M 150 218 C 150 196 178 198 196 206 C 212 212 222 212 238 206 C 256 198 284 196 284 218 '
        'C 284 240 256 238 238 230 C 222 224 212 224 196 230 C 178 238 150 240 150 218 Z" transform="translate(-40 0) scale(1 1)" '
        'fill="#d63a44" stroke="#7a0a16" stroke-width="3"/>'
    )
    return _svg(SQUARE, "".join(body), defs)


def _blood_white():
    defs, bg = _bg(SQUARE, "#eaf2fb", "#cfe0f2")
    body = [bg]
    body.append(f'<path d="{_blob(128, 128, 92, 0.06, 10, 31)}" fill="#e9dcf6" stroke="#7a5aa8" stroke-width="4"/>')
    rng = random.Random(2)
    for _ in range(60):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(10, 82)
        body.append(f'<circle cx="{_f(128 + r * math.cos(a))}" cy="{_f(128 + r * math.sin(a))}" r="1.8" fill="#b49ad8"/>')
    for x, y, r in [(92, 104, 26), (140, 86, 24), (166, 134, 24), (118, 158, 26)]:
        body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#5a2a98" stroke="#34146a" stroke-width="2.5"/>')
    body.append('<path d="M 92 104 L 140 86 L 166 134 L 118 158" fill="none" stroke="#5a2a98" stroke-width="10"/>')
    return _svg(SQUARE, "".join(body), defs)


def _platelets():
    defs, bg = _bg(SQUARE, "#fdeef0", "#f4d4da")
    body = [bg]
    rng = random.Random(14)
    for i, (x, y) in enumerate([(70, 70), (170, 64), (120, 130), (60, 186), (190, 176), (130, 214), (204, 114)]):
        r = rng.uniform(16, 24)
        body.append(f'<path d="{_blob(x, y, r, 0.3, 7, 40 + i)}" fill="#c89ad8" stroke="#6a3a88" stroke-width="3"/>')
        for _ in range(5):
            body.append(f'<circle cx="{_f(x + rng.uniform(-r / 2, r / 2))}" cy="{_f(y + rng.uniform(-r / 2, r / 2))}" r="2.4" fill="#6a3a88"/>')
    return _svg(SQUARE, "".join(body), defs)


def _neuron_answer():
    defs, bg = _bg(SQUARE, "#eefaf0", "#d0eed6")
    body = [bg]
    body.append(_neuron_shape(80, 96, "#3fbfa8", "#1a6e60", 7, 0.8, axon_to=(200, 196), dendrite_dirs=[150, 200, 250, 300, 100, 30]))
    for k in range(4):
        t = 0.3 + k * 0.17
        x, y = 80 + (200 - 80) * t, 96 + (196 - 96) * t
        body.append(f'<g transform="rotate(39.8 {_f(x)} {_f(y)})"><rect x="{_f(x - 11)}" y="{_f(y - 9)}" width="22" height="18" rx="9" fill="#f7e7a8" stroke="#b89a3a" stroke-width="2"/></g>')
    for dx, dy in [(24, -6), (18, 20), (0, 28)]:
        body.append(f'<line x1="200" y1="196" x2="{200 + dx}" y2="{196 + dy}" stroke="#3fbfa8" stroke-width="5" stroke-linecap="round"/>')
        body.append(f'<circle cx="{200 + dx}" cy="{196 + dy}" r="6" fill="#3fbfa8" stroke="#1a6e60" stroke-width="2"/>')
    return _svg(SQUARE, "".join(body), defs)


def pictures() -> dict:
    return {
        # statement pictures
        "bio_lungs": _lungs(),
        "bio_roots": _roots(),
        "bio_butterfly_cycle": _butterfly_cycle(),
        "bio_food_chain": _food_chain(),
        "bio_dna": _dna(),
        "bio_synapse": _synapse(),
        # answer pictures: which one is an insect
        "bio_insect": clear_of_caption(_insect()),
        "bio_spider": clear_of_caption(_spider()),
        "bio_millipede": clear_of_caption(_millipede()),
        "bio_earthworm": clear_of_caption(_earthworm()),
        # answer pictures: which one is a plant cell
        "bio_cell_plant": clear_of_caption(_cell_plant()),
        "bio_cell_animal": clear_of_caption(_cell_animal()),
        "bio_bacterium": clear_of_caption(_bacterium()),
        "bio_virus": clear_of_caption(_virus()),
        # answer pictures: which one is a red blood cell
        "bio_blood_red": clear_of_caption(_blood_red()),
        "bio_blood_white": clear_of_caption(_blood_white()),
        "bio_platelets": clear_of_caption(_platelets()),
        "bio_neuron": clear_of_caption(_neuron_answer()),
    }


if __name__ == "__main__":
    import sys

    save_pictures(pictures(), sys.argv[1:])
