"""More pictures for the physics questions (group 4): a circuit with a switch, the forces
on a parachutist, a runner's graph, a door from above and a prism.

Statement pictures are 640 x 400. They hold shapes, numbers and units only, never words,
so one picture serves every language.
"""

from svg_kit import arrow_head, capital_text, circle, flat_statement, line, save_pictures

INK = "#1f2933"
WIRE = "#27313c"
RED = "#d64541"
BLUE = "#2f7fd1"
GRID = "#d5dde6"


def _arrow(x1, y1, x2, y2, colour, width=10, head=30):
    """A thick arrow whose tip is at (x2, y2)."""
    dx, dy = x2 - x1, y2 - y1
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    return line(x1, y1, x2 - ux * head * 0.7, y2 - uy * head * 0.7, colour, width) + arrow_head(
        x2, y2, dx, dy, head, colour, 0.6)


def _open_switch():
    body = ['<path d="M 150 110 L 490 110 L 490 170 M 490 250 L 490 310 L 150 310 L 150 110" fill="none" '
            f'stroke="{WIRE}" stroke-width="7" stroke-linejoin="round"/>']
    # the cell on the left side: long and short plates
    body.append('<rect x="110" y="186" width="80" height="30" fill="#f5f7fa"/>')
    body.append(line(118, 194, 182, 194, WIRE, 6) + line(134, 210, 166, 210, WIRE, 10))
    # the bulb on top, unlit
    body.append(circle(320, 110, 36, "#e9ecef", WIRE, 5))
    body.append(f'<path d="M 296 110 C 306 90 316 130 320 110 C 326 90 334 130 344 110" fill="none" stroke="{WIRE}" '
                'stroke-width="3"/>')
    # the open switch on the right: a lever lifted away from its contact
    body.append(circle(490, 250, 9, "#ffffff", WIRE, 4) + circle(490, 170, 9, "#ffffff", WIRE, 4))
    body.append(line(490, 250, 540, 184, WIRE, 7))
    return flat_statement("#f5f7fa", "".join(body))


def _parachute():
    canopy = ('<path d="M 200 150 C 200 40 440 40 440 150 C 420 136 400 136 380 150 C 360 136 340 136 320 150 '
              'C 300 136 280 136 260 150 C 240 136 220 136 200 150 Z" fill="#f28c28" stroke="#9a4f0e" stroke-width="4"/>')
    cords = "".join(line(x, 150, 320, 250, "#5b6470", 2) for x in (204, 260, 320, 380, 436))
    person = (circle(320, 240, 14, INK, INK, 1) + line(320, 254, 320, 300, INK, 8)
              + line(320, 300, 306, 336, INK, 7) + line(320, 300, 334, 336, INK, 7)
              + line(320, 264, 296, 250, INK, 6) + line(320, 264, 344, 250, INK, 6))
    up = _arrow(320, 96, 320, 20, BLUE)
    down = _arrow(320, 320, 320, 396, RED)
    return flat_statement("#e6f2fb", canopy + cords + person + up + down)


def _dt_graph():
    x0, x1, y_top, y_bottom = 100, 580, 40, 330

    def px(t):
        return x0 + t * (x1 - x0) / 20

    def py(d):
        return y_bottom - d * (y_bottom - y_top) / 100

    body = []
    for t in (5, 10, 15, 20):
        body.append(line(px(t), y_top, px(t), y_bottom, GRID, 2))
        body.append(capital_text(px(t), y_bottom + 26, str(t), 22, INK))
    for d in (25, 50, 75, 100):
        body.append(line(x0, py(d), x1, py(d), GRID, 2))
        body.append(capital_text(x0 - 12, py(d), str(d), 22, INK, "end"))
    body.append(capital_text(x0 - 12, y_bottom + 26, "0", 22, INK, "end"))
    body.append(line(x0, y_bottom, x0, y_top - 10, INK, 4) + line(x0, y_bottom, x1 + 10, y_bottom, INK, 4))
    body.append(line(px(0), py(0), px(20), py(100), RED, 7))
    body.append(capital_text(x1 + 8, y_bottom + 26, "t (s)", 22, INK, "end"))
    body.append(capital_text(x0 + 10, y_top - 20, "d (m)", 22, INK, "start"))
    return flat_statement("#fbfaf5", "".join(body))


def _door():
    wall = (f'<rect x="40" y="250" width="120" height="40" fill="#b9a58a" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="540" y="250" width="80" height="40" fill="#b9a58a" stroke="{INK}" stroke-width="3"/>')
    door = f'<rect x="160" y="254" width="380" height="32" rx="4" fill="#c98d4b" stroke="{INK}" stroke-width="4"/>'
    hinge = circle(166, 270, 12, "#6b7785", INK, 3)
    swing = '<path d="M 540 244 A 374 374 0 0 0 430 6" fill="none" stroke="#7b8794" stroke-width="3" stroke-dasharray="10 8"/>'
    points = ""
    for number, x in ((1, 210), (2, 350), (3, 510)):
        points += _arrow(x, 180, x, 248, BLUE, 8, 24)
        points += circle(x, 146, 24, "#ffffff", BLUE, 4) + capital_text(x, 146, str(number), 26, INK)
    return flat_statement("#f4f6f8", swing + wall + door + hinge + points)


def _prism():
    prism = '<path d="M 320 70 L 440 300 L 200 300 Z" fill="#dff1fb" stroke="#5b8fb0" stroke-width="5" opacity="0.95"/>'
    beam_in = line(40, 250, 262, 190, "#ffffff", 12) + line(40, 250, 262, 190, "#c8ccd2", 2)
    colours = ["#e8262a", "#f5792a", "#fbd32d", "#4caf50", "#2f86c9", "#6e2387"]
    fan = "".join(f'<path d="M 372 196 L 620 {150 + i * 34} L 620 {180 + i * 34} Z" fill="{c}"/>'
                  for i, c in enumerate(colours))
    return flat_statement("#1c2433", beam_in + fan + prism)


def pictures() -> dict:
    return {
        "phys_open_switch": _open_switch(),
        "phys_parachute": _parachute(),
        "phys_dt_graph": _dt_graph(),
        "phys_door": _door(),
        "phys_prism": _prism(),
    }


if __name__ == "__main__":
    import sys

    save_pictures(pictures(), sys.argv[1:])
