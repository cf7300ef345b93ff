"""Pictures for the History questions (group 6).

Every picture is an SVG document built from plain shapes, with no words in it, so the
same picture serves all three languages. `pictures()` maps each picture name (the
question bank names it with ".png" added) to its SVG text.
"""

import math

from svg_kit import clear_of_caption
from svg_kit import (
    ANSWER, STATEMENT, brazil_flag, compact_document as _svg, flag_card as _flag_card,
    horizontal_gradient as _hgrad, save_pictures, short as _f, short_points as _pts,
    vertical_gradient as _vgrad,
)


# ---------------------------------------------------------------- building blocks

def _stars(points, color="#ffffff"):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}" opacity="0.85"/>'
                   for x, y, r in points)


def _cloud(cx, cy, s, color="#ffffff", opacity=0.9):
    return (f'<g fill="{color}" opacity="{opacity}">'
            f'<ellipse cx="{_f(cx)}" cy="{_f(cy)}" rx="{_f(46 * s)}" ry="{_f(14 * s)}"/>'
            f'<circle cx="{_f(cx - 16 * s)}" cy="{_f(cy - 8 * s)}" r="{_f(16 * s)}"/>'
            f'<circle cx="{_f(cx + 10 * s)}" cy="{_f(cy - 14 * s)}" r="{_f(20 * s)}"/></g>')


def _mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


# ---------------------------------------------------------------- statement pictures

def _pyramid(apex, left, front, right, light, dark, courses=0):
    out = (f'<polygon points="{_pts([apex, left, front])}" fill="{light}"/>'
           f'<polygon points="{_pts([apex, front, right])}" fill="{dark}"/>')
    for i in range(1, courses):
        t = i / courses
        a = (apex[0] + (left[0] - apex[0]) * t, apex[1] + (left[1] - apex[1]) * t)
        b = (apex[0] + (front[0] - apex[0]) * t, apex[1] + (front[1] - apex[1]) * t)
        c = (apex[0] + (right[0] - apex[0]) * t, apex[1] + (right[1] - apex[1]) * t)
        out += (f'<polyline points="{_pts([a, b, c])}" fill="none" stroke="#8a6230" '
                f'stroke-opacity="0.25" stroke-width="1.2"/>')
    return out


def _palm(x, y, h, lean=12):
    top = (x + lean, y - h)
    out = (f'<path d="M {x} {y} Q {_f(x + lean * 0.2)} {_f(y - h * 0.5)} {_f(top[0])} {_f(top[1])}" '
           f'fill="none" stroke="#6b4a2b" stroke-width="7" stroke-linecap="round"/>')
    for ang in (-160, -130, -95, -60, -25, 10):
        a = math.radians(ang)
        ex, ey = top[0] + 48 * math.cos(a), top[1] + 48 * math.sin(a) + 18
        mx, my = top[0] + 28 * math.cos(a), top[1] + 28 * math.sin(a) - 10
        out += (f'<path d="M {_f(top[0])} {_f(top[1])} Q {_f(mx)} {_f(my)} {_f(ex)} {_f(ey)}" '
                f'fill="none" stroke="#2f7d32" stroke-width="9" stroke-linecap="round"/>')
    return out


def pyramids():
    defs = (_vgrad("sky", (0, "#f59e4c"), (0.6, "#fcd59a"), (1, "#fff1cf"))
            + _vgrad("sand", (0, "#eccb8a"), (1, "#c98f45")))
    body = ['<rect width="640" height="400" fill="url(#sky)"/>',
            '<circle cx="545" cy="85" r="46" fill="#fff6d8" opacity="0.6"/>',
            '<circle cx="545" cy="85" r="36" fill="#fffbe9"/>',
            '<path d="M 0 292 Q 160 270 330 290 T 640 284 L 640 400 L 0 400 Z" fill="#e2b877"/>']
    body.append(_pyramid((468, 150), (372, 296), (492, 306), (566, 294), "#e6bd76", "#b98a4a", 9))
    body.append(_pyramid((590, 214), (540, 298), (598, 303), (636, 297), "#e3b972", "#b58646", 5))
    body.append(_pyramid((262, 78), (112, 304), (300, 320), (420, 300), "#efc985", "#bf8f4d", 12))
    body.append('<path d="M 0 318 Q 150 300 300 322 T 640 318 L 640 400 L 0 400 Z" fill="url(#sand)"/>')
    body.append('<path d="M 40 360 Q 140 342 250 362" fill="none" stroke="#b57e3b" stroke-width="3" opacity="0.5"/>')
    body.append('<path d="M 380 372 Q 480 352 600 370" fill="none" stroke="#b57e3b" stroke-width="3" opacity="0.5"/>')
    body.append(_palm(60, 340, 110, 14))
    body.append(_palm(24, 356, 78, -8))
    return _svg(STATEMENT, "".join(body), defs)


def _arcade_face(cx, rx, theta_max, y_top, y_bot, rows, ruined_from, n=13, scale=1.0):
    """Front of an oval amphitheatre: rows of arches on a curved wall.
    `y_top(t)`/`y_bot(t)` give the wall edges for the angle t; rows above the ruin angle drop."""
    out = []
    stone, stone_dark, hole = "#dcc9a3", "#c2ab80", "#5b4a36"
    # wall outline, as columns of strips so the top can step down where it is ruined
    steps = 60
    for i in range(steps):
        t1 = -theta_max + 2 * theta_max * i / steps
        t2 = -theta_max + 2 * theta_max * (i + 1) / steps
        x1, x2 = cx + rx * math.sin(t1), cx + rx * math.sin(t2)
        tm = (t1 + t2) / 2
        top_rows = rows if tm < ruined_from else rows - 2 + (1 if tm < ruined_from + 0.25 else 0)
        yt = y_top(tm) + (y_bot(tm) - y_top(tm)) * (rows - top_rows) / rows
        k = min(1.0, max(0.0, (tm + 0.6) / 1.8))
        shade = _mix(stone, stone_dark, k)
        out.append(f'<rect x="{_f(x1)}" y="{_f(yt)}" width="{_f(x2 - x1 + 0.6)}" '
                   f'height="{_f(y_bot(tm) - yt)}" fill="{shade}"/>')
    # arches
    for k in range(n):
        t = -theta_max + 2 * theta_max * (k + 0.5) / n
        w = 2 * rx * math.sin(theta_max) / n * math.cos(t) * 0.62 / math.cos(0) * scale
        x = cx + rx * math.sin(t)
        top_rows = rows if t < ruined_from else rows - 2 + (1 if t < ruined_from + 0.25 else 0)
        for r in range(min(top_rows, rows - 1)):
            ya = y_top(t) + (y_bot(t) - y_top(t)) * (rows - 1 - r) / rows
            yb = y_top(t) + (y_bot(t) - y_top(t)) * (rows - r) / rows
            hh = (yb - ya) * 0.72
            y0 = yb - 2
            out.append(f'<path d="M {_f(x - w / 2)} {_f(y0)} L {_f(x - w / 2)} {_f(y0 - hh + w / 2)} '
                       f'A {_f(w / 2)} {_f(w / 2)} 0 0 1 {_f(x + w / 2)} {_f(y0 - hh + w / 2)} '
                       f'L {_f(x + w / 2)} {_f(y0)} Z" fill="{hole}"/>')
    # small windows in the attic (the top storey)
    for k in range(n):
        t = -theta_max + 2 * theta_max * (k + 0.5) / n
        if t >= ruined_from:
            continue
        x = cx + rx * math.sin(t)
        w = 2 * rx * math.sin(theta_max) / n * math.cos(t) * 0.28 * scale
        ya = y_top(t) + (y_bot(t) - y_top(t)) * 0.35 / rows
        hh = (y_bot(t) - y_top(t)) * 0.35 / rows
        if k % 2 == 0:
            out.append(f'<rect x="{_f(x - w / 2)}" y="{_f(ya)}" width="{_f(w)}" height="{_f(hh)}" fill="{hole}"/>')
    # storey ledges
    for r in range(1, rows):
        pts = []
        for i in range(41):
            t = -theta_max + 2 * theta_max * i / 40
            top_rows = rows if t < ruined_from else rows - 2
            if r > top_rows:
                continue
            y = y_top(t) + (y_bot(t) - y_top(t)) * r / rows
            pts.append((cx + rx * math.sin(t), y))
        if len(pts) > 1:
            out.append(f'<polyline points="{_pts(pts)}" fill="none" stroke="#a48b62" stroke-width="3"/>')
    return "".join(out)


def colosseum():
    defs = (_vgrad("sky", (0, "#4f9fe0"), (1, "#cfe9ff"))
            + _vgrad("ground", (0, "#cdbb93"), (1, "#a8946a")))
    body = ['<rect width="640" height="400" fill="url(#sky)"/>',
            _cloud(120, 70, 1.1), _cloud(520, 50, 0.9), _cloud(400, 95, 0.6, opacity=0.7),
            '<rect x="0" y="318" width="640" height="82" fill="url(#ground)"/>']
    # far side of the ring, seen above the front wall
    back = []
    for i in range(31):
        t = -1.2 + 2.4 * i / 30
        back.append((320 + 250 * math.sin(t), 84 - 10 * math.cos(t)))
    body.append(f'<polygon points="{_pts(back + [(back[-1][0], 200), (back[0][0], 200)])}" fill="#b49c73"/>')
    for i in range(18):
        t = -1.1 + 2.2 * (i + 0.5) / 18
        x = 320 + 250 * math.sin(t)
        w = 14 * math.cos(t) + 3
        body.append(f'<rect x="{_f(x - w / 2)}" y="{_f(100 - 10 * math.cos(t))}" width="{_f(w)}" '
                    f'height="22" rx="{_f(w / 2)}" fill="#6d5a41"/>')
    body.append(_arcade_face(320, 270, 1.22, lambda t: 96 + 30 * math.cos(t),
                             lambda t: 318 + 12 * math.cos(t), 4, 0.55))
    # people on the plaza for scale
    for x in (150, 166, 420, 436, 452):
        body.append(f'<circle cx="{x}" cy="342" r="4" fill="#4a3b2a"/>'
                    f'<rect x="{x - 3}" y="346" width="6" height="14" rx="2" fill="#4a3b2a"/>')
    return _svg(STATEMENT, "".join(body), defs)


def longship():
    defs = (_vgrad("sky", (0, "#27375e"), (0.55, "#c97b63"), (1, "#f6c28b"))
            + _vgrad("sea", (0, "#2a5d84"), (1, "#10304d"))
            + _vgrad("hull", (0, "#8b5a2b"), (1, "#5b3716")))
    body = ['<rect width="640" height="400" fill="url(#sky)"/>',
            _stars([(60, 30, 1.3), (150, 60, 1.0), (560, 40, 1.2), (470, 20, 1.0), (610, 90, 0.9)]),
            '<circle cx="540" cy="250" r="40" fill="#ffd9a0" opacity="0.8"/>',
            '<rect x="0" y="270" width="640" height="130" fill="url(#sea)"/>']
    # sail and mast
    body.append('<rect x="314" y="60" width="10" height="220" fill="#4a2f17"/>')
    body.append('<rect x="210" y="78" width="218" height="9" rx="4" fill="#4a2f17"/>')
    stripes = []
    for i in range(7):
        x0, x1 = 218 + i * 29, 218 + (i + 1) * 29
        color = "#c1121f" if i % 2 == 0 else "#f8efe0"
        stripes.append(f'<polygon points="{_pts([(x0, 87), (x1, 87), (x1 + (i + 1 - 3.5) * 2, 228), (x0 + (i - 3.5) * 2, 228)])}" '
                       f'fill="{color}"/>')
    body.append("".join(stripes))
    body.append('<path d="M 218 87 L 421 87 L 428 228 Q 320 244 211 228 Z" fill="none" stroke="#5a1a12" stroke-width="3"/>')
    body.append('<line x1="212" y1="228" x2="150" y2="262" stroke="#3b2612" stroke-width="2"/>')
    body.append('<line x1="428" y1="228" x2="470" y2="258" stroke="#3b2612" stroke-width="2"/>')
    # oars
    for i in range(8):
        x = 180 + i * 36
        body.append(f'<line x1="{x}" y1="276" x2="{x - 34}" y2="338" stroke="#6b4a2b" stroke-width="5" '
                    f'stroke-linecap="round"/>')
    # hull with curled stern and tall prow
    hull = ('M 110 168 C 96 182 102 206 122 214 C 132 240 150 280 190 292 L 450 292 '
            'C 492 282 520 246 530 196 C 536 170 548 150 560 140 '
            'L 566 152 C 556 164 548 186 545 206 C 538 262 498 300 450 304 L 192 304 '
            'C 140 296 118 256 112 222 C 90 214 86 184 110 168 Z')
    body.append('<path d="M 124 246 L 522 246 C 510 276 484 300 450 304 L 192 304 C 150 298 130 272 124 246 Z" '
                'fill="url(#hull)"/>')
    body.append(f'<path d="{hull}" fill="url(#hull)" stroke="#3b2410" stroke-width="3"/>')
    body.append('<path d="M 124 246 L 522 246" stroke="#3b2410" stroke-width="3"/>')
    body.append('<path d="M 150 268 Q 320 282 500 262" fill="none" stroke="#3b2410" stroke-width="2" opacity="0.6"/>')
    body.append('<path d="M 170 286 Q 320 296 470 284" fill="none" stroke="#3b2410" stroke-width="2" opacity="0.6"/>')
    # shields along the side
    colors = ["#c1121f", "#f1d37a", "#1d4e89", "#f8efe0"]
    for i in range(9):
        x = 184 + i * 33
        c = colors[i % 4]
        body.append(f'<circle cx="{x}" cy="262" r="14" fill="{c}" stroke="#3b2410" stroke-width="2.5"/>'
                    f'<circle cx="{x}" cy="262" r="4" fill="#8d99ae"/>')
    # dragon head on the prow
    body.append('<path d="M 556 144 C 560 118 572 100 592 96 L 612 102 L 604 110 L 616 116 '
                'L 596 118 C 586 120 578 130 572 150 Z" fill="#6b3f1d" stroke="#3b2410" stroke-width="3" '
                'stroke-linejoin="round"/>')
    body.append('<circle cx="590" cy="104" r="3" fill="#ffd166"/>')
    body.append('<path d="M 574 100 L 566 84 L 582 96" fill="#6b3f1d" stroke="#3b2410" stroke-width="2"/>')
    # stern curl
    body.append('<path d="M 110 168 C 100 150 112 136 126 142 C 134 146 132 158 122 158" fill="none" '
                'stroke="#6b3f1d" stroke-width="8" stroke-linecap="round"/>')
    # waves
    for y, off in ((318, 0), (346, 30), (374, 10)):
        d = f"M {-off} {y} " + " ".join("q 20 -10 40 0 t 40 0" for _ in range(9))
        body.append(f'<path d="{d}" fill="none" stroke="#8fc1e3" stroke-width="3" opacity="0.6"/>')
    return _svg(STATEMENT, "".join(body), defs)


def _tower(x, y, w=34, h=40):
    top = y - h
    cren = "".join(f'<rect x="{_f(x - w / 2 - 2 + i * (w + 4) / 5)}" y="{_f(top - 7)}" '
                   f'width="{_f((w + 4) / 5 * 0.6)}" height="8" fill="#a88c63"/>' for i in range(5))
    return (f'<rect x="{_f(x - w / 2)}" y="{_f(top)}" width="{w}" height="{h + 6}" fill="#c4a97e" '
            f'stroke="#7a6143" stroke-width="2"/>' + cren +
            f'<rect x="{_f(x - w / 2 - 2)}" y="{_f(top - 2)}" width="{w + 4}" height="5" fill="#a88c63"/>'
            f'<rect x="{_f(x - 5)}" y="{_f(top + 12)}" width="10" height="14" rx="5" fill="#4b3a28"/>')


def great_wall():
    defs = (_vgrad("sky", (0, "#9cc8e8"), (1, "#f5e6d0"))
            + _vgrad("near", (0, "#5f8f46"), (1, "#34592a")))
    body = ['<rect width="640" height="400" fill="url(#sky)"/>',
            '<circle cx="120" cy="80" r="30" fill="#fff4d6" opacity="0.9"/>',
            '<path d="M 0 210 L 70 160 L 140 195 L 230 130 L 320 180 L 410 120 L 500 170 L 570 140 '
            'L 640 170 L 640 400 L 0 400 Z" fill="#a9bccb"/>',
            '<path d="M 0 250 L 90 205 L 170 235 L 260 180 L 350 225 L 450 175 L 540 215 L 640 190 '
            'L 640 400 L 0 400 Z" fill="#7f9f8a"/>']
    # far wall on the middle ridge
    far = [(0, 247), (90, 202), (170, 232), (260, 177), (350, 222), (450, 172), (540, 212), (640, 187)]
    body.append(f'<polyline points="{_pts(far)}" fill="none" stroke="#b8a384" stroke-width="5" '
                f'stroke-linejoin="round"/>')
    for x, y in ((90, 202), (540, 212)):
        body.append(f'<rect x="{x - 7}" y="{y - 16}" width="14" height="16" fill="#b8a384"/>')
    # near ridge and the wall along it
    ridge = [(0, 318), (70, 285), (150, 300), (245, 222), (330, 268), (430, 190), (520, 246), (640, 214)]
    body.append(f'<path d="M {_pts(ridge)} L 640 400 L 0 400 Z" fill="url(#near)"/>')
    wall = [(x, y - 4) for x, y in ridge]
    body.append(f'<polyline points="{_pts([(x, y + 14) for x, y in wall])}" fill="none" stroke="#8c7352" '
                f'stroke-width="12" stroke-linejoin="round"/>')
    body.append(f'<polyline points="{_pts(wall)}" fill="none" stroke="#c9af84" stroke-width="20" '
                f'stroke-linejoin="round"/>')
    body.append(f'<polyline points="{_pts([(x, y - 12) for x, y in wall])}" fill="none" stroke="#a88c63" '
                f'stroke-width="8" stroke-dasharray="7 6" stroke-linejoin="round"/>')
    body.append(f'<polyline points="{_pts([(x, y - 8) for x, y in wall])}" fill="none" stroke="#a88c63" '
                f'stroke-width="3" stroke-linejoin="round"/>')
    for x, y in ((70, 281), (245, 218), (430, 186), (640, 210)):
        body.append(_tower(x, y))
    # a few trees on the slopes
    for x, y in ((120, 340), (180, 352), (360, 330), (560, 320), (600, 350), (300, 372)):
        body.append(f'<path d="M {x} {y - 30} L {x - 14} {y} L {x + 14} {y} Z" fill="#264d20"/>')
    return _svg(STATEMENT, "".join(body), defs)


def _us_flag(x, y, w, h):
    out = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#ffffff"/>']
    sh = h / 13
    for i in range(0, 13, 2):
        out.append(f'<rect x="{x}" y="{_f(y + i * sh)}" width="{w}" height="{_f(sh)}" fill="#b22234"/>')
    cw, ch = w * 0.4, sh * 7
    out.append(f'<rect x="{x}" y="{y}" width="{_f(cw)}" height="{_f(ch)}" fill="#3c3b6e"/>')
    for r in range(4):
        for c in range(5):
            out.append(f'<circle cx="{_f(x + cw * (c + 0.5) / 5)}" cy="{_f(y + ch * (r + 0.5) / 4)}" '
                       f'r="1.2" fill="#ffffff"/>')
    return "".join(out)


def moon_landing():
    defs = (_vgrad("ground", (0, "#b9b9b9"), (1, "#7c7c7c"))
            + '<radialGradient id="earth" cx="0.35" cy="0.35" r="0.7">'
              '<stop offset="0" stop-color="#6ec6ff"/><stop offset="1" stop-color="#1b5fa8"/>'
              '</radialGradient>'
            + _vgrad("gold", (0, "#f7d56b"), (0.5, "#d4a017"), (1, "#9c7410")))
    body = ['<rect width="640" height="400" fill="#05070f"/>',
            _stars([(30, 40, 1.2), (90, 120, 1.0), (200, 30, 1.4), (260, 90, 0.9), (330, 40, 1.1),
                    (400, 130, 1.0), (600, 170, 1.2), (620, 30, 1.0), (150, 180, 0.9), (460, 30, 1.2)])]
    # the Earth in the sky
    body.append('<circle cx="520" cy="84" r="38" fill="url(#earth)"/>')
    body.append('<path d="M 500 64 q 12 -8 22 2 q 8 10 -4 18 q -14 6 -18 -6 Z" fill="#4caf50"/>')
    body.append('<path d="M 530 96 q 10 -4 14 6 q -4 12 -16 8 Z" fill="#4caf50"/>')
    body.append('<path d="M 490 90 q 20 -6 40 2" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>')
    body.append('<path d="M 520 46 A 38 38 0 0 1 520 122 A 26 38 0 0 0 520 46 Z" fill="#05070f" opacity="0.55"/>')
    # ground with craters
    body.append('<path d="M 0 262 Q 160 248 330 262 T 640 256 L 640 400 L 0 400 Z" fill="url(#ground)"/>')
    for cx, cy, rx in ((90, 330, 40), (540, 350, 55), (380, 300, 22), (250, 372, 30), (600, 282, 18)):
        body.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{_f(rx * 0.3)}" fill="#6e6e6e"/>'
                    f'<ellipse cx="{cx}" cy="{_f(cy + rx * 0.05)}" rx="{_f(rx * 0.85)}" ry="{_f(rx * 0.22)}" fill="#8a8a8a"/>')
    # lunar module
    body.append('<g stroke="#4a4a4a" stroke-width="3" stroke-linecap="round">'
                '<line x1="150" y1="236" x2="112" y2="300"/><line x1="290" y1="236" x2="328" y2="300"/>'
                '<line x1="186" y1="250" x2="176" y2="306"/><line x1="254" y1="250" x2="264" y2="306"/></g>')
    for x, y in ((112, 300), (328, 300), (176, 306), (264, 306)):
        body.append(f'<ellipse cx="{x}" cy="{y}" rx="13" ry="4" fill="#d9d9d9" stroke="#4a4a4a" stroke-width="2"/>')
    body.append('<polygon points="150,200 290,200 300,216 290,252 150,252 140,216" fill="url(#gold)" '
                'stroke="#6b5010" stroke-width="2.5"/>')
    body.append('<line x1="150" y1="226" x2="290" y2="226" stroke="#9c7410" stroke-width="2"/>')
    body.append('<polygon points="168,200 180,150 214,134 262,146 276,170 272,200" fill="#c9ced6" '
                'stroke="#4d535c" stroke-width="2.5" stroke-linejoin="round"/>')
    body.append('<polygon points="190,156 212,146 214,170 196,172" fill="#1d2430"/>')
    body.append('<polygon points="232,150 254,156 250,172 232,170" fill="#1d2430"/>')
    body.append('<rect x="204" y="176" width="34" height="24" fill="#8e96a3" stroke="#4d535c" stroke-width="2"/>')
    body.append('<line x1="256" y1="146" x2="272" y2="116" stroke="#4d535c" stroke-width="2.5"/>')
    body.append('<path d="M 262 112 A 12 12 0 0 0 284 122 Z" fill="#e0e0e0" stroke="#4d535c" stroke-width="2"/>')
    # flag
    body.append('<line x1="520" y1="300" x2="520" y2="170" stroke="#d9d9d9" stroke-width="4"/>')
    body.append('<line x1="520" y1="174" x2="588" y2="174" stroke="#d9d9d9" stroke-width="3"/>')
    body.append(_us_flag(521, 175, 66, 42))
    # astronaut
    body.append('<rect x="394" y="206" width="26" height="44" rx="6" fill="#d7d7d7" stroke="#777" stroke-width="2"/>')
    body.append('<rect x="404" y="208" width="46" height="58" rx="14" fill="#f2f2f2" stroke="#888" stroke-width="2.5"/>')
    body.append('<rect x="408" y="262" width="16" height="40" rx="7" fill="#f2f2f2" stroke="#888" stroke-width="2.5"/>')
    body.append('<rect x="430" y="262" width="16" height="40" rx="7" fill="#f2f2f2" stroke="#888" stroke-width="2.5"/>')
    body.append('<rect x="405" y="296" width="20" height="10" rx="4" fill="#9e9e9e"/>')
    body.append('<rect x="429" y="296" width="20" height="10" rx="4" fill="#9e9e9e"/>')
    body.append('<path d="M 446 218 C 470 214 486 210 500 200" fill="none" stroke="#f2f2f2" stroke-width="13" stroke-linecap="round"/>')
    body.append('<path d="M 446 218 C 470 214 486 210 500 200" fill="none" stroke="#888" stroke-width="1.5" stroke-dasharray="2 40"/>')
    body.append('<path d="M 410 220 C 400 240 404 254 410 262" fill="none" stroke="#f2f2f2" stroke-width="12" stroke-linecap="round"/>')
    body.append('<circle cx="428" cy="192" r="22" fill="#f2f2f2" stroke="#888" stroke-width="2.5"/>')
    body.append('<ellipse cx="434" cy="193" rx="15" ry="12" fill="#d9a520"/>')
    body.append('<ellipse cx="438" cy="189" rx="5" ry="3" fill="#fff2c2" opacity="0.8"/>')
    body.append('<rect x="416" y="228" width="22" height="12" rx="2" fill="#b0bec5"/>')
    # footprints
    for i in range(6):
        x, y = 350 + i * 12, 318 + (i % 2) * 8 + i * 4
        body.append(f'<ellipse cx="{x}" cy="{y}" rx="5" ry="2.5" fill="#5e5e5e"/>')
    return _svg(STATEMENT, "".join(body), defs)


def _wheel(cx, cy, r, spokes=10, color="#b91c1c"):
    out = [f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#1f1f1f"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{_f(r - 4)}" fill="{color}"/>',
           f'<circle cx="{cx}" cy="{cy}" r="{_f(r - 9)}" fill="#2b2b2b"/>']
    for i in range(spokes):
        a = 2 * math.pi * i / spokes
        out.append(f'<line x1="{cx}" y1="{cy}" x2="{_f(cx + (r - 6) * math.cos(a))}" '
                   f'y2="{_f(cy + (r - 6) * math.sin(a))}" stroke="{color}" stroke-width="4"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{_f(r * 0.22)}" fill="{color}" stroke="#1f1f1f" stroke-width="2"/>')
    return "".join(out)


def steam_locomotive():
    defs = (_vgrad("sky", (0, "#8ecae6"), (1, "#e8f6fc"))
            + _vgrad("boiler", (0, "#2d6a4f"), (0.5, "#1b4332"), (1, "#0f2a1f"))
            + _vgrad("hills", (0, "#95c97a"), (1, "#5f9446")))
    body = ['<rect width="640" height="400" fill="url(#sky)"/>',
            _cloud(110, 60, 0.9), _cloud(330, 44, 0.7, opacity=0.7),
            '<path d="M 0 270 Q 120 220 260 258 T 520 240 T 640 250 L 640 400 L 0 400 Z" fill="url(#hills)"/>',
            '<rect x="0" y="318" width="640" height="82" fill="#8d7b5a"/>']
    # sleepers and rail
    for x in range(0, 640, 28):
        body.append(f'<rect x="{x}" y="330" width="18" height="10" fill="#5b4630"/>')
    body.append('<rect x="0" y="322" width="640" height="8" fill="#6f7479"/>')
    # smoke, drifting back over the train
    for x, y, r in ((522, 76, 18), (500, 54, 24), (456, 38, 30), (398, 32, 34), (336, 40, 30),
                    (276, 54, 24), (222, 68, 18)):
        body.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e6e8eb" stroke="#b7bcc2" stroke-width="2"/>')
    # tender with coal
    body.append('<rect x="70" y="206" width="150" height="84" rx="6" fill="#1b4332" stroke="#0b1f17" stroke-width="3"/>')
    body.append('<path d="M 80 208 Q 100 184 126 196 Q 150 180 172 194 Q 196 182 212 208 Z" fill="#222"/>')
    body.append('<rect x="70" y="244" width="150" height="6" fill="#c9a227"/>')
    body.append(_wheel(104, 298, 24, 8))
    body.append(_wheel(186, 298, 24, 8))
    # cab
    body.append('<rect x="232" y="150" width="86" height="140" fill="#7f1d1d" stroke="#3b0d0d" stroke-width="3"/>')
    body.append('<path d="M 224 150 L 326 150 L 326 140 Q 275 124 224 140 Z" fill="#2b2b2b"/>')
    body.append('<rect x="250" y="166" width="50" height="40" rx="4" fill="#f2e2b6" stroke="#3b0d0d" stroke-width="3"/>')
    # boiler
    body.append('<rect x="318" y="190" width="230" height="80" rx="10" fill="url(#boiler)" stroke="#0b1f17" stroke-width="3"/>')
    for x in (360, 420, 480):
        body.append(f'<rect x="{x}" y="190" width="7" height="80" fill="#c9a227"/>')
    body.append('<rect x="540" y="184" width="18" height="92" rx="6" fill="#222" stroke="#0b1f17" stroke-width="2"/>')
    # chimney and dome
    body.append('<path d="M 506 190 L 510 112 L 498 94 L 546 94 L 534 112 L 538 190 Z" fill="#222" stroke="#0b1f17" stroke-width="2"/>')
    body.append('<path d="M 420 190 L 422 168 Q 436 150 450 168 L 452 190 Z" fill="#c9a227" stroke="#7d6416" stroke-width="2"/>')
    # frame, buffers, wheels and rod
    body.append('<rect x="228" y="270" width="340" height="16" fill="#2b2b2b"/>')
    body.append('<rect x="566" y="262" width="22" height="10" fill="#444"/>')
    body.append('<polygon points="560,286 600,318 560,318" fill="#444"/>')
    body.append(_wheel(290, 282, 40, 12))
    body.append(_wheel(390, 282, 40, 12))
    body.append(_wheel(510, 300, 22, 8))
    body.append('<line x1="290" y1="294" x2="390" y2="294" stroke="#9aa0a6" stroke-width="8" stroke-linecap="round"/>')
    body.append('<line x1="390" y1="294" x2="470" y2="262" stroke="#9aa0a6" stroke-width="6" stroke-linecap="round"/>')
    body.append('<rect x="460" y="250" width="48" height="22" rx="4" fill="#3a3a3a"/>')
    return _svg(STATEMENT, "".join(body), defs)


# ---------------------------------------------------------------- monuments (answer pictures)

def _card(bg_defs, body):
    return _svg(ANSWER, '<rect width="256" height="256" rx="24" fill="url(#bg)"/>' + body, bg_defs)


def mon_pyramid():
    defs = (_vgrad("bg", (0, "#f7a35c"), (0.62, "#fde2a6"), (0.62, "#e8c07e"), (1, "#c98f45")))
    body = ('<circle cx="196" cy="58" r="22" fill="#fff6d8"/>'
            + _pyramid((120, 46), (24, 176), (146, 190), (230, 172), "#f0cb88", "#b98a4a", 8)
            + '<path d="M 0 186 Q 70 176 128 190 T 256 184 L 256 232 Q 256 256 232 256 L 24 256 '
              'Q 0 256 0 232 Z" fill="#d9a75e"/>')
    return _card(defs, body)


def _greek_column(x, top, bottom, w, stone="#f4ecd8", shade="#cfc3a6"):
    out = [f'<rect x="{_f(x - w / 2)}" y="{top}" width="{_f(w)}" height="{bottom - top}" fill="{stone}"/>',
           f'<rect x="{_f(x + w / 6)}" y="{top}" width="{_f(w / 3)}" height="{bottom - top}" fill="{shade}"/>']
    for i in (1, 2):
        xx = x - w / 2 + i * w / 3
        out.append(f'<line x1="{_f(xx)}" y1="{top}" x2="{_f(xx)}" y2="{bottom}" stroke="#b8ab8c" stroke-width="1"/>')
    return "".join(out)


def mon_parthenon():
    defs = _vgrad("bg", (0, "#3f8fd6"), (0.7, "#bfe1fb"), (0.7, "#b9a77f"), (1, "#8e7c57"))
    body = ['<polygon points="20,98 128,52 236,98" fill="#efe5cc" stroke="#a89672" stroke-width="3" '
            'stroke-linejoin="round"/>',
            '<polygon points="44,92 128,62 212,92" fill="#d9cca8"/>',
            '<rect x="20" y="98" width="216" height="24" fill="#e9dec2" stroke="#a89672" stroke-width="2"/>',
            '<rect x="20" y="98" width="216" height="8" fill="#d9cca8"/>']
    for i in range(8):
        body.append(_greek_column(34 + i * 26.5, 122, 188, 15))
        body.append(f'<rect x="{_f(34 + i * 26.5 - 10)}" y="122" width="20" height="5" fill="#ddd1b1"/>')
    body.append('<rect x="14" y="188" width="228" height="8" fill="#e3d7b8" stroke="#a89672" stroke-width="1.5"/>')
    body.append('<rect x="8" y="196" width="240" height="8" fill="#d5c8a5" stroke="#a89672" stroke-width="1.5"/>')
    return _card(defs, "".join(body))


def mon_colosseum():
    defs = (_vgrad("bg", (0, "#5aa8e6"), (0.74, "#d6ecfb"), (0.74, "#c8b48a"), (1, "#a38f66")))
    back = []
    for i in range(21):
        t = -1.2 + 2.4 * i / 20
        back.append((128 + 104 * math.sin(t), 68 - 6 * math.cos(t)))
    body = [f'<polygon points="{_pts(back + [(back[-1][0], 140), (back[0][0], 140)])}" fill="#b49c73"/>',
            _arcade_face(128, 112, 1.22, lambda t: 76 + 16 * math.cos(t),
                         lambda t: 186 + 6 * math.cos(t), 4, 0.5, n=9)]
    return _card(defs, "".join(body))


def mon_tajmahal():
    defs = (_vgrad("bg", (0, "#f7a8a1"), (0.55, "#fde3cf"), (0.72, "#fde3cf"), (0.72, "#7fb3d5"),
                   (1, "#4c88b5"))
            + _vgrad("marble", (0, "#ffffff"), (1, "#e4e0da")))
    m = "url(#marble)"
    o = 'stroke="#b9b2a8" stroke-width="1.5"'
    body = [
        # minarets
        f'<rect x="22" y="84" width="12" height="100" fill="{m}" {o}/>',
        f'<rect x="222" y="84" width="12" height="100" fill="{m}" {o}/>',
        f'<path d="M 20 84 Q 28 66 36 84 Z" fill="{m}" {o}/>',
        f'<path d="M 220 84 Q 228 66 236 84 Z" fill="{m}" {o}/>',
        # platform and main hall
        f'<rect x="14" y="182" width="228" height="10" fill="{m}" {o}/>',
        f'<rect x="58" y="116" width="140" height="66" fill="{m}" {o}/>',
        '<path d="M 110 182 L 110 140 Q 128 118 146 140 L 146 182 Z" fill="#cfc6b8" stroke="#a79f93" stroke-width="1.5"/>',
        '<path d="M 70 150 L 70 132 Q 80 122 90 132 L 90 150 Z" fill="#d8d0c4"/>',
        '<path d="M 166 150 L 166 132 Q 176 122 186 132 L 186 150 Z" fill="#d8d0c4"/>',
        '<path d="M 70 176 L 70 160 Q 80 150 90 160 L 90 176 Z" fill="#d8d0c4"/>',
        '<path d="M 166 176 L 166 160 Q 176 150 186 160 L 186 176 Z" fill="#d8d0c4"/>',
        # main dome with its drum and finial
        f'<rect x="96" y="100" width="64" height="16" fill="{m}" {o}/>',
        f'<path d="M 92 102 C 84 70 110 52 128 34 C 146 52 172 70 164 102 Z" fill="{m}" {o}/>',
        '<line x1="128" y1="34" x2="128" y2="16" stroke="#c9a227" stroke-width="3"/>',
        '<circle cx="128" cy="22" r="3" fill="#c9a227"/>',
        # small domes
        f'<path d="M 64 116 Q 64 96 76 92 Q 88 96 88 116 Z" fill="{m}" {o}/>',
        f'<path d="M 168 116 Q 168 96 180 92 Q 192 96 192 116 Z" fill="{m}" {o}/>',
        # reflecting pool
        '<rect x="112" y="200" width="32" height="56" fill="#a7d3ee" opacity="0.8"/>',
        '<path d="M 0 192 L 256 192" stroke="#6c9a4a" stroke-width="6"/>',
    ]
    return _card(defs, "".join(body))


# ---------------------------------------------------------------- flags (answer pictures)

def flag_brazil():
    return _flag_card(20, 14, brazil_flag(), "#eaf6e4", "#c5e3b6")


def flag_argentina():
    cx, cy = 7.0, 4.5
    rays = []
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        r_out = 1.75 if i % 2 == 0 else 1.45
        w = math.radians(6)
        rays.append(_pts([(cx + 0.9 * math.cos(a - w), cy + 0.9 * math.sin(a - w)),
                          (cx + r_out * math.cos(a), cy + r_out * math.sin(a)),
                          (cx + 0.9 * math.cos(a + w), cy + 0.9 * math.sin(a + w))]))
    c = ('<rect width="14" height="9" fill="#74acdf"/><rect y="3" width="14" height="3" fill="#ffffff"/>'
         + "".join(f'<polygon points="{p}" fill="#f6b40e" stroke="#85340a" stroke-width="0.05"/>' for p in rays)
         + f'<circle cx="{cx}" cy="{cy}" r="0.95" fill="#f6b40e" stroke="#85340a" stroke-width="0.07"/>')
    return _flag_card(14, 9, c, "#e5f1fb", "#c2dcf2")


def flag_peru():
    c = ('<rect width="3" height="2" fill="#ffffff"/><rect width="1" height="2" fill="#d91023"/>'
         '<rect x="2" width="1" height="2" fill="#d91023"/>')
    return _flag_card(3, 2, c, "#fbeaea", "#efc6c6")


def flag_colombia():
    c = ('<rect width="3" height="2" fill="#fcd116"/><rect y="1" width="3" height="0.5" fill="#003893"/>'
         '<rect y="1.5" width="3" height="0.5" fill="#ce1126"/>')
    return _flag_card(3, 2, c, "#fdf6dc", "#f0e2a8")


# ---------------------------------------------------------------- column orders (answer pictures)

_STONE = "#f3ead6"
_LINE = "#8c7b5c"


def _column_card(bg1, bg2, shaft_top, shaft_bottom, w_bottom, w_top, fluted, base, capital):
    defs = (_vgrad("bg", (0, bg1), (1, bg2))
            + _hgrad("shaft", (0, "#d9cdb1"), (0.3, "#fbf6ea"), (0.75, "#e2d6bb"), (1, "#bfb08f")))
    body = ['<rect width="256" height="256" rx="24" fill="url(#bg)"/>',
            # a piece of the beam the column carries
            f'<rect x="38" y="16" width="180" height="22" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>',
            # steps
            f'<rect x="34" y="226" width="188" height="10" fill="#e6dcc4" stroke="{_LINE}" stroke-width="2"/>',
            f'<rect x="26" y="236" width="204" height="10" fill="#dcd1b6" stroke="{_LINE}" stroke-width="2"/>']
    x = 128
    shaft = [(x - w_bottom / 2, shaft_bottom), (x - w_top / 2, shaft_top),
             (x + w_top / 2, shaft_top), (x + w_bottom / 2, shaft_bottom)]
    body.append(f'<polygon points="{_pts(shaft)}" fill="url(#shaft)" stroke="{_LINE}" stroke-width="2"/>')
    if fluted:
        for i in range(1, fluted):
            t = i / fluted
            xb = x - w_bottom / 2 + w_bottom * t
            xt = x - w_top / 2 + w_top * t
            body.append(f'<line x1="{_f(xb)}" y1="{shaft_bottom}" x2="{_f(xt)}" y2="{shaft_top}" '
                        f'stroke="#a8977a" stroke-width="1.6"/>')
    body.append(base)
    body.append(capital)
    return _svg(ANSWER, "".join(body), defs)


def col_doric():
    cap = (f'<path d="M 94 78 C 96 66 108 62 128 62 C 148 62 160 66 162 78 Z" fill="{_STONE}" '
           f'stroke="{_LINE}" stroke-width="2"/>'
           f'<rect x="88" y="44" width="80" height="18" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>'
           f'<rect x="98" y="78" width="60" height="4" fill="#d8ccaf"/>'
           f'<rect x="38" y="38" width="180" height="6" fill="#e6dcc4" stroke="{_LINE}" stroke-width="1.5"/>')
    return _column_card("#dcecf8", "#a9cbe6", 82, 226, 70, 56, 8, "", cap)


def _spiral(cx, cy, r0, turns, direction):
    pts = []
    n = 60
    for i in range(n + 1):
        t = i / n
        a = direction * (t * turns * 2 * math.pi) + math.pi / 2
        r = r0 * (1 - 0.82 * t)
        pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return pts


def _round_base(y_top):
    return (f'<rect x="90" y="{y_top + 16}" width="76" height="10" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>'
            f'<rect x="94" y="{y_top + 7}" width="68" height="10" rx="5" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>'
            f'<rect x="100" y="{y_top}" width="56" height="8" rx="4" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>')


def col_ionic():
    cap = [f'<rect x="38" y="38" width="180" height="6" fill="#e6dcc4" stroke="{_LINE}" stroke-width="1.5"/>',
           f'<rect x="84" y="44" width="88" height="8" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>',
           f'<path d="M 78 54 L 178 54 L 178 66 Q 128 78 78 66 Z" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>']
    for cx, d in ((80, 1), (176, -1)):
        cap.append(f'<circle cx="{cx}" cy="70" r="17" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>')
        cap.append(f'<polyline points="{_pts(_spiral(cx, 70, 15, 2.4, d))}" fill="none" stroke="{_LINE}" '
                   f'stroke-width="2.2"/>')
        cap.append(f'<circle cx="{cx}" cy="70" r="2.5" fill="{_LINE}"/>')
    for i in range(5):
        cap.append(f'<ellipse cx="{104 + i * 12}" cy="64" rx="4" ry="5" fill="#e3d7bb" stroke="{_LINE}" stroke-width="1"/>')
    return _column_card("#eef3e2", "#c7d9a9", 76, 200, 50, 44, 7, _round_base(200), "".join(cap))


def col_corinthian():
    cap = [f'<rect x="38" y="38" width="180" height="6" fill="#e6dcc4" stroke="{_LINE}" stroke-width="1.5"/>',
           f'<path d="M 80 44 L 176 44 L 168 54 L 88 54 Z" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>',
           f'<path d="M 94 54 L 162 54 L 152 108 L 104 108 Z" fill="#e8dec6" stroke="{_LINE}" stroke-width="2"/>']
    # corner scrolls
    for cx, d in ((92, 1), (164, -1)):
        cap.append(f'<polyline points="{_pts(_spiral(cx, 62, 8, 1.6, d))}" fill="none" stroke="{_LINE}" '
                   f'stroke-width="2"/>')
    # two rows of acanthus leaves
    def leaf(x, y_bottom, h, w):
        return (f'<path d="M {_f(x - w / 2)} {_f(y_bottom)} C {_f(x - w / 2)} {_f(y_bottom - h * 0.7)} '
                f'{_f(x - w * 0.2)} {_f(y_bottom - h)} {_f(x)} {_f(y_bottom - h)} '
                f'C {_f(x + w * 0.2)} {_f(y_bottom - h)} {_f(x + w / 2)} {_f(y_bottom - h * 0.7)} '
                f'{_f(x + w / 2)} {_f(y_bottom)} Z" fill="#f6efdf" stroke="{_LINE}" stroke-width="1.8"/>'
                f'<path d="M {_f(x)} {_f(y_bottom)} L {_f(x)} {_f(y_bottom - h + 4)}" stroke="#b3a383" stroke-width="1.2"/>'
                f'<path d="M {_f(x)} {_f(y_bottom - h)} q {_f(w * 0.35)} -2 {_f(w * 0.45)} 6" fill="none" '
                f'stroke="{_LINE}" stroke-width="1.6"/>')
    for x in (104, 128, 152):
        cap.append(leaf(x, 94, 36, 27))
    for x in (93, 116, 140, 163):
        cap.append(leaf(x, 112, 28, 24))
    return _column_card("#f6eadf", "#e4c4a6", 110, 200, 50, 44, 7, _round_base(200), "".join(cap))


def col_tuscan():
    cap = (f'<rect x="38" y="38" width="180" height="6" fill="#e6dcc4" stroke="{_LINE}" stroke-width="1.5"/>'
           f'<rect x="90" y="44" width="76" height="14" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>'
           f'<path d="M 98 72 Q 98 58 128 58 Q 158 58 158 72 Z" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>'
           f'<rect x="100" y="72" width="56" height="8" rx="3" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>')
    base = (f'<rect x="88" y="214" width="80" height="12" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>'
            f'<rect x="96" y="204" width="64" height="11" rx="5" fill="{_STONE}" stroke="{_LINE}" stroke-width="2"/>')
    return _column_card("#ece6f6", "#c9bde3", 80, 204, 62, 54, 0, base, cap)


# ---------------------------------------------------------------- everyday life, society and travel

def aqueduct():
    """Two tiers of round arches carrying a water channel across a valley."""
    stone, dark = "#d9b98a", "#a9855a"
    body = ['<rect width="640" height="400" fill="#bfe3f5"/>',
            '<path d="M 0 330 Q 320 250 640 330 L 640 400 L 0 400 Z" fill="#8fbf6a"/>',
            '<rect x="0" y="96" width="640" height="26" fill="#4a90d9"/>',
            f'<rect x="0" y="110" width="640" height="18" fill="{stone}" stroke="{dark}" stroke-width="2"/>']
    for row, (top, bottom, n) in enumerate(((128, 220, 10), (220, 400, 5))):
        width = 640 / n
        for i in range(n):
            x = i * width
            r = width * 0.34
            cx = x + width / 2
            body.append(f'<path d="M {_f(x)} {top} L {_f(x + width)} {top} L {_f(x + width)} {bottom} '
                        f'L {_f(cx + r)} {bottom} L {_f(cx + r)} {_f(top + r + 14)} A {_f(r)} {_f(r)} 0 0 0 '
                        f'{_f(cx - r)} {_f(top + r + 14)} L {_f(cx - r)} {bottom} L {_f(x)} {bottom} Z" '
                        f'fill="{stone}" stroke="{dark}" stroke-width="2"/>')
    return _svg(STATEMENT, "".join(body))


def castle():
    """A stone castle with towers and battlements, surrounded by a moat, its drawbridge down."""
    stone, dark = "#b0a89a", "#6f675c"

    def battlements(x, y, w):
        out, n = "", int(w // 20)
        for i in range(n):
            if i % 2 == 0:
                out += f'<rect x="{_f(x + i * w / n)}" y="{y - 16}" width="{_f(w / n)}" height="16" fill="{stone}" stroke="{dark}" stroke-width="2"/>'
        return out

    body = ['<rect width="640" height="400" fill="#cde9f7"/>',
            '<rect x="0" y="300" width="640" height="100" fill="#7cb35a"/>',
            '<ellipse cx="320" cy="330" rx="300" ry="48" fill="#3f7fc0"/>',
            '<ellipse cx="320" cy="318" rx="250" ry="30" fill="#7cb35a"/>',
            f'<rect x="170" y="150" width="300" height="170" fill="{stone}" stroke="{dark}" stroke-width="3"/>']
    body.append(battlements(170, 150, 300))
    for x in (130, 450):
        body.append(f'<rect x="{x}" y="100" width="60" height="220" fill="{stone}" stroke="{dark}" stroke-width="3"/>')
        body.append(battlements(x, 100, 60))
        body.append(f'<rect x="{x + 24}" y="150" width="12" height="26" rx="6" fill="#3b3a36"/>')
    body.append(f'<path d="M 290 320 L 290 250 A 30 30 0 0 1 350 250 L 350 320 Z" fill="#4a3a2a"/>')
    body.append('<polygon points="290,320 350,320 362,372 278,372" fill="#8d6e4a" stroke="#5d4630" stroke-width="2"/>')
    body.append('<line x1="160" y1="100" x2="160" y2="60" stroke="#5d4630" stroke-width="3"/>'
                '<polygon points="160,60 196,70 160,80" fill="#d64541"/>')
    return _svg(STATEMENT, "".join(body))


def sundial():
    """A round dial with hour marks and a triangular pointer casting its shadow."""
    body = ['<rect width="640" height="400" fill="#e9f4d8"/>',
            '<ellipse cx="320" cy="360" rx="120" ry="22" fill="#9e9e9e"/>',
            '<rect x="280" y="270" width="80" height="90" fill="#bdbdbd" stroke="#757575" stroke-width="3"/>',
            '<ellipse cx="320" cy="240" rx="230" ry="70" fill="#e0d3b8" stroke="#8d7b5a" stroke-width="5"/>',
            '<rect x="90" y="240" width="460" height="24" fill="#c9b994"/>',
            '<ellipse cx="320" cy="264" rx="230" ry="70" fill="none" stroke="#8d7b5a" stroke-width="0"/>',
            '<ellipse cx="320" cy="240" rx="230" ry="70" fill="#e8dcc2" stroke="#8d7b5a" stroke-width="5"/>']
    for i in range(13):
        a = math.radians(180 + i * 15)
        x1, y1 = 320 + 150 * math.cos(a), 240 + 46 * math.sin(a)
        x2, y2 = 320 + 205 * math.cos(a), 240 + 63 * math.sin(a)
        body.append(f'<line x1="{_f(x1)}" y1="{_f(y1)}" x2="{_f(x2)}" y2="{_f(y2)}" stroke="#5d4630" stroke-width="4"/>')
    body.append('<polygon points="320,240 470,262 330,250" fill="#5d4630" opacity="0.55"/>')
    body.append('<polygon points="320,240 320,120 420,240" fill="#9c7a3c" stroke="#5d4630" stroke-width="3"/>')
    body.append('<circle cx="560" cy="70" r="36" fill="#ffca28"/>')
    return _svg(STATEMENT, "".join(body))


def _person(cx, feet, h, colour, crown=False):
    head = h * 0.22
    out = (f'<circle cx="{_f(cx)}" cy="{_f(feet - h + head)}" r="{_f(head)}" fill="#f1c9a5"/>'
           f'<path d="M {_f(cx - h * 0.25)} {_f(feet)} L {_f(cx - h * 0.18)} {_f(feet - h + 2.1 * head)} '
           f'L {_f(cx + h * 0.18)} {_f(feet - h + 2.1 * head)} L {_f(cx + h * 0.25)} {_f(feet)} Z" fill="{colour}"/>')
    if crown:
        y = feet - h + 0.2 * head
        out += (f'<polygon points="{_pts([(cx - head, y), (cx - head, y - head), (cx - head / 2, y - head / 2), (cx, y - head * 1.2), (cx + head / 2, y - head / 2), (cx + head, y - head), (cx + head, y)])}" '
                f'fill="#f2b134" stroke="#8a5a00" stroke-width="2"/>')
    return out


def feudal():
    """Medieval society as a pyramid: one king, a few nobles, more knights and many peasants."""
    layers = ((1, "#f2b134", True), (3, "#8e44ad", False), (5, "#7f8c8d", False), (9, "#6d4c2f", False))
    body = ['<rect width="640" height="400" fill="#f6f0e2"/>']
    top, layer_h = 20, 92
    for i, (count, colour, crown) in enumerate(layers):
        y0, y1 = top + i * layer_h, top + (i + 1) * layer_h
        half0, half1 = 40 + i * 70, 40 + (i + 1) * 70
        body.append(f'<polygon points="{320 - half0},{y0} {320 + half0},{y0} {320 + half1},{y1} {320 - half1},{y1}" '
                    f'fill="{["#fdf3d0", "#efe1f4", "#e6e9ea", "#efe2d3"][i]}" stroke="#7a6a55" stroke-width="3"/>')
        h = 70 - i * 6
        for k in range(count):
            cx = 320 + (k - (count - 1) / 2) * (2 * half0 - 10) / max(count, 2)
            body.append(_person(cx, y1 - 8, h, colour, crown))
    return _svg(STATEMENT, "".join(body))


def quipu():
    """A main cord with hanging strings of different colours, each tied with knots."""
    colours = ("#c0392b", "#f2b134", "#27ae60", "#2e86de", "#8e44ad", "#d35400", "#16a085")
    body = ['<rect width="640" height="400" fill="#efe6d2"/>',
            '<path d="M 40 70 Q 320 40 600 70" fill="none" stroke="#7a5230" stroke-width="12" stroke-linecap="round"/>']
    for i, colour in enumerate(colours):
        x = 90 + i * 76
        y0 = 70 - 28 * math.sin(math.pi * (x - 40) / 560)
        body.append(f'<path d="M {x} {_f(y0)} C {x - 8} 180 {x + 10} 280 {x - 4} 370" fill="none" stroke="{colour}" '
                    f'stroke-width="7" stroke-linecap="round"/>')
        for k in range(1 + (i * 3) % 4):
            y = 130 + k * 22 + (i % 3) * 40
            body.append(f'<ellipse cx="{x}" cy="{y}" rx="10" ry="8" fill="{colour}" stroke="#4a3320" stroke-width="2"/>')
        body.append(f'<ellipse cx="{x}" cy="{300 - (i % 2) * 20}" rx="9" ry="14" fill="{colour}" stroke="#4a3320" stroke-width="2"/>')
    return _svg(STATEMENT, "".join(body))


def caravel():
    """A small ship with a rounded hull, a raised stern and triangular sails on two masts."""
    body = ['<rect width="640" height="400" fill="#bfe0f7"/>',
            '<rect x="0" y="300" width="640" height="100" fill="#2f6fb0"/>',
            '<path d="M 150 270 L 500 270 L 470 320 Q 320 345 190 320 Z" fill="#8a5a32" stroke="#5a3a1e" stroke-width="4"/>',
            '<path d="M 150 270 L 150 238 L 230 238 L 230 270 Z" fill="#8a5a32" stroke="#5a3a1e" stroke-width="4"/>',
            '<line x1="190" y1="290" x2="470" y2="290" stroke="#c9a26b" stroke-width="4"/>']
    for x, top, yard in ((300, 60, 170), (420, 110, 250)):
        body.append(f'<line x1="{x}" y1="{top}" x2="{x}" y2="270" stroke="#5a3a1e" stroke-width="7"/>')
        low = (x - yard * 0.6, 250)
        body.append(f'<polygon points="{x + 40},{top} {_f(low[0])},{low[1]} {x + 34},{low[1]}" fill="#f7f1e1" stroke="#b7a98a" stroke-width="3"/>')
        body.append(f'<line x1="{x + 44}" y1="{top - 6}" x2="{_f(low[0] - 6)}" y2="{low[1] + 6}" stroke="#5a3a1e" stroke-width="5"/>')
    body.append('<path d="M 230 240 l 8 -14 l 8 14 Z" fill="#c0392b"/>')
    for x in range(20, 640, 80):
        body.append(f'<path d="M {x} 330 q 20 -10 40 0" fill="none" stroke="#9cc7ee" stroke-width="3"/>')
    return _svg(STATEMENT, "".join(body))


def trench():
    """A trench seen from the side: sandbags on the rim, barbed wire in front, boards on the floor."""
    body = ['<rect width="640" height="400" fill="#c9cfd4"/>',
            '<path d="M 0 170 L 230 170 L 250 340 L 430 340 L 450 170 L 640 170 L 640 400 L 0 400 Z" fill="#6b5236"/>',
            '<rect x="250" y="328" width="180" height="12" fill="#a47b4a"/>']
    for x in range(252, 430, 24):
        body.append(f'<rect x="{x}" y="328" width="20" height="12" fill="#b88c58" stroke="#6b5236" stroke-width="2"/>')
    for row, y in enumerate((150, 132)):
        for k in range(5 - row):
            x = 120 + k * 26 + row * 13
            body.append(f'<ellipse cx="{x}" cy="{y + 8}" rx="15" ry="10" fill="#c2ad7e" stroke="#8a7650" stroke-width="2"/>')
            body.append(f'<ellipse cx="{x + 360}" cy="{y + 8}" rx="15" ry="10" fill="#c2ad7e" stroke="#8a7650" stroke-width="2"/>')
    for x in (30, 80):
        body.append(f'<line x1="{x}" y1="170" x2="{x}" y2="120" stroke="#4a3a2a" stroke-width="5"/>')
    wire = " ".join(f"{x},{130 + (8 if (x // 10) % 2 else -8)}" for x in range(20, 100, 10))
    body.append(f'<polyline points="{wire}" fill="none" stroke="#3b3b3b" stroke-width="3"/>')
    body.append('<path d="M 300 340 L 300 262 Q 300 248 314 248 L 326 248 Q 340 248 340 262 L 340 340 Z" fill="#5f6b3a"/>'
                '<circle cx="320" cy="236" r="13" fill="#f1c9a5"/>'
                '<ellipse cx="320" cy="226" rx="24" ry="7" fill="#4f5a30"/><path d="M 304 226 Q 320 206 336 226 Z" fill="#4f5a30"/>')
    return _svg(STATEMENT, "".join(body))


def pictures() -> dict:
    """Every picture of the group, by name (without the ".png" ending)."""
    return {
        "hist_pyramids": pyramids(),
        "hist_colosseum": colosseum(),
        "hist_longship": longship(),
        "hist_great_wall": great_wall(),
        "hist_moon_landing": moon_landing(),
        "hist_steam_locomotive": steam_locomotive(),
        "hist_aqueduct": aqueduct(),
        "hist_castle": castle(),
        "hist_sundial": sundial(),
        "hist_feudal": feudal(),
        "hist_quipu": quipu(),
        "hist_caravel": caravel(),
        "hist_trench": trench(),
        "hist_mon_pyramid": mon_pyramid(),
        "hist_mon_parthenon": mon_parthenon(),
        "hist_mon_colosseum": mon_colosseum(),
        "hist_mon_tajmahal": mon_tajmahal(),
        "hist_flag_brazil": flag_brazil(),
        "hist_flag_argentina": flag_argentina(),
        "hist_flag_peru": flag_peru(),
        "hist_flag_colombia": flag_colombia(),
        "hist_col_doric": clear_of_caption(col_doric()),
        "hist_col_ionic": clear_of_caption(col_ionic()),
        "hist_col_corinthian": clear_of_caption(col_corinthian()),
        "hist_col_tuscan": clear_of_caption(col_tuscan()),
    }


if __name__ == "__main__":
    import sys
    save_pictures(pictures(), sys.argv[1:])
