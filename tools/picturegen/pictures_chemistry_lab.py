"""More pictures for the chemistry questions (group 3): separating mixtures, particles,
a hazard sign, the pH scale and a reaction on a balance.

Statement pictures are 640 x 400. They hold shapes, numbers and units only, never words,
so one picture serves every language.
"""

from svg_kit import capital_text, circle, flat_statement, line, save_pictures

INK = "#1f2933"
GLASS = "#eef6fb"
GLASS_EDGE = "#5b6b7a"
WATER = "#8cc8f0"
MUD = "#9a6b3f"

# Universal indicator, pH 1 to 14: red through green to purple.
PH_COLOURS = ["#e8262a", "#ee4b2b", "#f5792a", "#f9a12b", "#fbc92d", "#e4e02f", "#9ccc3c",
              "#4caf50", "#2a9d8f", "#2f86c9", "#3a5fc2", "#4b3fb0", "#5e2f9e", "#6e2387"]


def _beaker(x, y, w, h, liquid, level):
    """An open glass beaker with its liquid filled to `level` (0 to 1) of its height."""
    top = y + h * (1 - level)
    return (f'<rect x="{x}" y="{top:.1f}" width="{w}" height="{y + h - top:.1f}" fill="{liquid}"/>'
            f'<path d="M {x - 8} {y} L {x} {y} L {x} {y + h} L {x + w} {y + h} L {x + w} {y} L {x + w + 8} {y}" '
            f'fill="none" stroke="{GLASS_EDGE}" stroke-width="5" stroke-linejoin="round"/>')


def _filtration():
    body = [_beaker(250, 270, 140, 110, WATER, 0.45)]
    # stand and funnel with its folded paper, muddy water on top and sand caught in the paper
    body.append(line(470, 60, 470, 390, "#7b8794", 8) + line(410, 392, 560, 392, "#7b8794", 10))
    body.append(line(400, 150, 470, 150, "#7b8794", 6))
    body.append('<path d="M 230 80 L 410 80 L 330 200 L 310 200 Z" fill="#ffffff" stroke="#c9ced6" stroke-width="3"/>')
    body.append(f'<path d="M 250 100 L 390 100 L 324 186 L 316 186 Z" fill="{MUD}" opacity="0.85"/>')
    body.append(f'<path d="M 222 74 L 418 74 L 332 204 L 332 262 L 308 262 L 308 204 Z" fill="none" '
                f'stroke="{GLASS_EDGE}" stroke-width="5" stroke-linejoin="round"/>')
    for y in (276, 300):
        body.append(f'<ellipse cx="320" cy="{y}" rx="6" ry="9" fill="{WATER}" stroke="#3d8fc4" stroke-width="2"/>')
    return flat_statement("#f4f1ea", "".join(body))


def _state_solid():
    body = ['<rect x="170" y="60" width="300" height="280" fill="#ffffff" stroke="#5b6b7a" stroke-width="6"/>']
    for row in range(6):
        for col in range(6):
            body.append(circle(200 + col * 48, 90 + row * 44, 20, "#4a90d9", "#1d4f86", 3))
    return flat_statement("#eef3f8", "".join(body))


def _hazard_flame():
    diamond = ('<path d="M 320 30 L 490 200 L 320 370 L 150 200 Z" fill="#ffffff" stroke="#d0202a" '
               'stroke-width="22" stroke-linejoin="miter"/>')
    flame = ('<path d="M 320 110 C 350 150 380 180 372 232 C 366 270 342 290 320 290 C 290 290 266 270 264 236 '
             'C 262 206 278 190 290 170 C 292 196 302 208 312 210 C 300 180 304 140 320 110 Z" fill="#111111"/>')
    base = '<rect x="256" y="296" width="128" height="14" fill="#111111"/>'
    return flat_statement("#f2f4f7", diamond + flame + base)


def _chromatography():
    body = [_beaker(230, 90, 180, 290, WATER, 0.12)]
    body.append('<rect x="280" y="40" width="80" height="322" fill="#fbfaf4" stroke="#a7a08f" stroke-width="3"/>')
    body.append(line(260, 44, 380, 44, "#7b8794", 8))
    body.append(line(286, 330, 354, 330, "#6b6b6b", 2))
    body.append(circle(320, 330, 9, "#333333", "none", 0))
    for y, colour in ((270, "#e0b31a"), (200, "#d8344e"), (130, "#2f5fd1")):
        body.append(f'<ellipse cx="320" cy="{y}" rx="18" ry="13" fill="{colour}" opacity="0.85"/>')
    return flat_statement("#f1f5f1", "".join(body))


def _ph_scale():
    body = []
    left, width = 40, 40
    for i, colour in enumerate(PH_COLOURS):
        x = left + i * width
        body.append(f'<rect x="{x}" y="170" width="{width}" height="90" fill="{colour}" stroke="{INK}" stroke-width="2"/>')
        body.append(capital_text(x + width / 2, 290, str(i + 1), 20, INK))
    marked = left + 12 * width + width / 2  # pH 13
    body.append(f'<path d="M {marked} 160 L {marked - 20} 110 L {marked + 20} 110 Z" fill="{INK}"/>')
    return flat_statement("#fafafa", "".join(body))


def _balance(cx, reading, bubbles):
    cup = _beaker(cx - 45, 150, 90, 110, "#f4f0d8", 0.6)
    fizz = "".join(circle(cx - 30 + 14 * i, 190 - (i % 3) * 14, 5, "#ffffff", "#9a9070", 2) for i in range(5)) \
        if bubbles else ""
    scale = (f'<rect x="{cx - 110}" y="262" width="220" height="26" rx="4" fill="#9aa5b1" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="{cx - 120}" y="288" width="240" height="80" rx="10" fill="#cfd6dd" stroke="{INK}" stroke-width="3"/>'
             f'<rect x="{cx - 70}" y="304" width="140" height="48" rx="6" fill="#1d2b20"/>')
    return cup + fizz + scale + capital_text(cx, 328, reading, 30, "#7cf08a")


def _fizz_balance():
    arrow = ('<path d="M 290 200 L 350 200" stroke="#5b6b7a" stroke-width="8" stroke-linecap="round"/>'
             '<path d="M 362 200 L 340 186 L 340 214 Z" fill="#5b6b7a"/>')
    return flat_statement("#f6f4ee", _balance(160, "200 g", True) + arrow + _balance(480, "196 g", False))


def pictures() -> dict:
    return {
        "chem_filtration": _filtration(),
        "chem_state_solid": _state_solid(),
        "chem_hazard_flame": _hazard_flame(),
        "chem_chromatography": _chromatography(),
        "chem_ph_scale": _ph_scale(),
        "chem_fizz_balance": _fizz_balance(),
    }


if __name__ == "__main__":
    import sys

    save_pictures(pictures(), sys.argv[1:])
