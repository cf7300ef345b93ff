"""More pictures for the astronomy questions (group 1): the planets in a row, Jupiter,
and the Sun, Earth and Moon lined up for phases and eclipses.

Statement pictures are 640 x 400 on a night sky. No words appear in them, so one picture
serves every language; bodies are drawn large and far from scale so that they read on a
phone.
"""

import random

from svg_kit import arrow_head, circle, flat_statement, save_pictures

SKY = "#0b1026"
SUN = "#ffd23a"
SUN_EDGE = "#f29b1d"
EARTH = "#3b82d6"
LAND = "#4caf50"
MOON = "#d9d6cf"
MOON_DARK = "#3a3d4a"
MARK = "#ff5d8f"
STAR_SEED = 17


def _stars(count, seed=STAR_SEED):
    rng = random.Random(seed)
    dots = []
    for _ in range(count):
        x, y, r = rng.uniform(0, 640), rng.uniform(0, 400), rng.uniform(0.6, 1.6)
        dots.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#ffffff" opacity="0.7"/>')
    return "".join(dots)


def _sun(cx, cy, r):
    rays = "".join(
        f'<line x1="{cx}" y1="{cy - r - 8}" x2="{cx}" y2="{cy - r - 26}" stroke="{SUN}" stroke-width="6" '
        f'stroke-linecap="round" transform="rotate({a} {cx} {cy})"/>'
        for a in range(0, 360, 30)
    )
    return rays + circle(cx, cy, r, SUN, SUN_EDGE, 4)


def _earth(cx, cy, r):
    land = (
        f'<path d="M {cx - r * 0.5} {cy - r * 0.5} q {r * 0.4} {-r * 0.2} {r * 0.6} {r * 0.2} '
        f'q {-r * 0.1} {r * 0.4} {-r * 0.5} {r * 0.5} z" fill="{LAND}"/>'
        f'<path d="M {cx + r * 0.1} {cy + r * 0.2} q {r * 0.5} {-r * 0.1} {r * 0.6} {r * 0.3} '
        f'q {-r * 0.3} {r * 0.4} {-r * 0.6} {r * 0.1} z" fill="{LAND}"/>'
    )
    return circle(cx, cy, r, EARTH, "#1c4f8c", 4) + land


def _half_lit(cx, cy, r, lit, dark, lit_side_left=True):
    """A ball lit by the Sun from one side: the far half in shadow."""
    sweep = 0 if lit_side_left else 1
    return (
        circle(cx, cy, r, dark, "#9aa0b0", 3)
        + f'<path d="M {cx} {cy - r} A {r} {r} 0 0 {sweep} {cx} {cy + r} Z" fill="{lit}"/>'
    )


def _planet_order():
    body = [_stars(60)]
    body.append(circle(-120, 200, 190, SUN, SUN_EDGE, 4))
    planets = [  # x, radius, colour
        (104, 9, "#a8a8a8"), (146, 15, "#e8cf8f"), (196, 16, EARTH), (244, 12, "#d2553a"),
        (320, 38, "#d9a86c"), (428, 32, "#e6cf8c"), (516, 22, "#8fe0e8"), (584, 21, "#3f6fe0"),
    ]
    for x, r, colour in planets:
        if r == 32:  # Saturn's rings
            body.append(f'<ellipse cx="{x}" cy="200" rx="{r * 1.9}" ry="{r * 0.5}" fill="none" '
                        f'stroke="#c8b27a" stroke-width="6"/>')
        body.append(circle(x, 200, r, colour, "#0b1026", 2))
    for dy in (-14, 0, 14):  # Jupiter's bands
        body.append(f'<line x1="290" y1="{200 + dy}" x2="350" y2="{200 + dy}" stroke="#a8743e" stroke-width="4"/>')
    body.append(f'<line x1="244" y1="96" x2="244" y2="168" stroke="{MARK}" stroke-width="8" stroke-linecap="round"/>')
    body.append(arrow_head(244, 184, 0, 1, 26, MARK, 0.6))
    return flat_statement(SKY, "".join(body))


def _jupiter():
    cx, cy, r = 320, 200, 170
    defs = f'<clipPath id="disc"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    bands = [(-170, 60, "#e9d3b0"), (-110, 40, "#c08a5a"), (-70, 50, "#f1e1c4"), (-20, 46, "#b9794c"),
             (26, 44, "#efdcbc"), (70, 40, "#c99466"), (110, 70, "#e6cfa8")]
    stripes = "".join(f'<rect x="{cx - r}" y="{cy + y0}" width="{2 * r}" height="{h}" fill="{c}"/>'
                      for y0, h, c in bands)
    spot = f'<ellipse cx="{cx + 60}" cy="{cy + 52}" rx="44" ry="24" fill="#c4462c" stroke="#8f2a18" stroke-width="3"/>'
    body = (_stars(50) + f'<g clip-path="url(#disc)">{stripes}{spot}</g>'
            + circle(cx, cy, r, "none", "#7a5a3a", 4))
    return flat_statement(SKY, body, defs)


def _moon_orbit(moon_x, moon_y, marked):
    body = [_stars(40), _sun(70, 200, 50)]
    body.append('<circle cx="420" cy="200" r="130" fill="none" stroke="#8891b0" stroke-width="3" stroke-dasharray="10 8"/>')
    body.append(_earth(420, 200, 46))
    body.append(_half_lit(moon_x, moon_y, 22, MOON, MOON_DARK))
    if marked:
        body.append(f'<circle cx="{moon_x}" cy="{moon_y}" r="34" fill="none" stroke="{MARK}" stroke-width="5"/>')
    return "".join(body)


def _new_moon():
    return flat_statement(SKY, _moon_orbit(290, 200, True))


def _lunar_eclipse():
    shadow = ('<path d="M 420 154 L 640 176 L 640 224 L 420 246 Z" fill="#3a3f5c" stroke="#8891b0" '
              'stroke-width="2" stroke-dasharray="8 6"/>')
    body = [_stars(40), _sun(80, 200, 56)]
    body.append('<path d="M 136 150 L 420 154 M 136 250 L 420 246" stroke="#ffe9a0" stroke-width="2" opacity="0.6"/>')
    body.append(shadow)
    body.append(_earth(420, 200, 46))
    body.append(circle(560, 200, 22, "#b5563a", "#6e2a1a", 3))
    return flat_statement(SKY, "".join(body))


def _earth_shadow():
    cx, cy, r = 320, 200, 150
    defs = f'<clipPath id="moon"><circle cx="{cx}" cy="{cy}" r="{r}"/></clipPath>'
    craters = "".join(circle(cx + dx, cy + dy, cr, "#c4c0b6", "#aaa59a", 2)
                      for dx, dy, cr in ((-60, -50, 24), (40, 60, 30), (70, -70, 16), (-30, 80, 14)))
    shadow = f'<circle cx="{cx + 230}" cy="{cy + 40}" r="260" fill="#1b1410" opacity="0.85"/>'
    # the rest of the shadow's round edge, beyond the Moon
    outline = (f'<circle cx="{cx + 230}" cy="{cy + 40}" r="260" fill="none" stroke="#c9785a" stroke-width="3" '
               'stroke-dasharray="10 8"/>')
    body = (_stars(60) + outline
            + f'<g clip-path="url(#moon)">{circle(cx, cy, r, MOON, "none", 0)}{craters}{shadow}</g>'
            + circle(cx, cy, r, "none", "#8a8578", 4))
    return flat_statement(SKY, body, defs)


def pictures() -> dict:
    return {
        "astro_planet_order": _planet_order(),
        "astro_jupiter": _jupiter(),
        "astro_new_moon": _new_moon(),
        "astro_lunar_eclipse": _lunar_eclipse(),
        "astro_earth_shadow": _earth_shadow(),
    }


if __name__ == "__main__":
    import sys

    save_pictures(pictures(), sys.argv[1:])
