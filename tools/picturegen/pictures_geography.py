"""Pictures for the Earth and geography questions (group 5).

Every picture is an SVG document built from plain shapes, with no words in it, so the
same picture serves all three languages. `pictures()` maps each picture name (the
question bank names it with ".png" added) to its SVG text.
"""

import math

from svg_kit import (
    FONT, STATEMENT, brazil_flag, compact_document as _svg, flag_card as _flag_card, save_pictures,
    short as _f, short_points as _pts, star_points as _star,
)


# ---------------------------------------------------------------- building blocks

def _vertical_tricolour(w, h, c1, c2, c3):
    t = w / 3
    return (f'<rect width="{w}" height="{h}" fill="{c2}"/>'
            f'<rect width="{_f(t)}" height="{h}" fill="{c1}"/>'
            f'<rect x="{_f(2 * t)}" width="{_f(t + 0.01)}" height="{h}" fill="{c3}"/>')


def _horizontal_tricolour(w, h, c1, c2, c3):
    t = h / 3
    return (f'<rect width="{w}" height="{h}" fill="{c2}"/>'
            f'<rect width="{w}" height="{_f(t)}" fill="{c1}"/>'
            f'<rect y="{_f(2 * t)}" width="{w}" height="{_f(t + 0.01)}" fill="{c3}"/>')


# ---------------------------------------------------------------- outlines (longitude, latitude)

AFRICA = [
    (-5.8, 35.8), (-2.0, 35.1), (3.0, 36.8), (10.2, 37.2), (11.0, 36.9), (10.1, 34.0),
    (11.5, 33.1), (13.2, 32.9), (15.3, 32.2), (18.0, 30.6), (20.0, 31.0), (20.1, 32.3),
    (23.0, 32.6), (25.0, 31.6), (29.0, 30.9), (31.0, 31.5), (32.3, 31.3), (32.6, 29.9),
    (33.6, 27.3), (35.5, 23.9), (37.2, 19.6), (38.5, 18.0), (39.5, 15.6), (41.2, 14.5),
    (43.3, 12.6), (43.1, 11.6), (45.0, 10.4), (48.0, 11.2), (51.3, 11.8), (51.0, 10.4),
    (50.8, 9.0), (49.0, 6.0), (47.5, 4.2), (45.3, 2.0), (42.5, -0.4), (41.0, -2.0),
    (39.7, -4.0), (39.3, -6.8), (39.5, -8.5), (40.5, -10.5), (40.6, -14.0), (40.2, -16.0),
    (37.0, -17.8), (35.3, -19.5), (35.3, -22.0), (35.5, -24.0), (32.6, -26.0), (32.8, -28.5),
    (31.0, -29.9), (29.5, -31.3), (27.9, -33.0), (25.6, -34.0), (22.5, -34.0), (20.0, -34.8),
    (18.4, -34.2), (18.3, -32.5), (17.5, -30.0), (16.5, -28.6), (15.2, -26.6), (14.5, -23.0),
    (13.5, -21.0), (12.0, -18.0), (11.8, -16.5), (12.2, -15.2), (13.6, -12.0), (13.2, -8.8),
    (12.3, -6.0), (11.9, -4.8), (10.0, -2.5), (9.4, 0.4), (9.7, 3.0), (9.7, 4.0),
    (8.5, 4.5), (7.0, 4.3), (6.0, 4.3), (5.0, 5.8), (3.4, 6.4), (1.0, 6.0),
    (-0.2, 5.6), (-2.0, 4.8), (-4.0, 5.2), (-7.7, 4.4), (-9.5, 5.5), (-10.8, 6.3),
    (-12.5, 7.6), (-13.2, 8.5), (-13.7, 9.5), (-15.0, 10.8), (-15.6, 11.9), (-16.8, 13.3),
    (-17.5, 14.7), (-16.5, 16.0), (-16.0, 18.0), (-16.3, 19.5), (-17.0, 20.8), (-16.0, 23.5),
    (-15.0, 24.5), (-14.5, 26.1), (-13.0, 27.7), (-11.5, 28.3), (-9.8, 29.5), (-9.6, 30.4),
    (-9.8, 31.5), (-8.5, 33.2), (-7.6, 33.6), (-6.8, 34.0), (-6.0, 35.5),
]

MADAGASCAR = [
    (49.3, -12.0), (50.3, -15.0), (50.5, -15.9), (49.5, -17.5), (48.5, -21.0),
    (47.2, -24.8), (45.5, -25.5), (44.0, -24.8), (43.6, -23.0), (43.9, -20.5),
    (44.4, -19.0), (44.2, -17.0), (45.8, -15.8), (47.5, -14.5), (48.3, -13.2),
]

SOUTH_AMERICA = [
    (-77.4, 8.7), (-75.5, 10.4), (-73.0, 11.3), (-71.5, 12.4), (-71.0, 11.0), (-68.0, 10.5),
    (-64.0, 10.6), (-61.0, 8.6), (-58.0, 6.8), (-55.0, 5.9), (-52.0, 4.9), (-50.0, 1.8),
    (-50.0, 0.0), (-48.0, -1.0), (-44.3, -2.5), (-41.0, -2.9), (-38.5, -3.7), (-35.2, -5.5),
    (-34.9, -8.0), (-36.0, -10.5), (-38.5, -13.0), (-39.0, -17.5), (-40.0, -20.5),
    (-42.0, -23.0), (-44.5, -23.3), (-46.3, -24.0), (-48.5, -28.0), (-50.5, -30.5),
    (-53.0, -33.7), (-54.9, -34.9), (-56.0, -34.9), (-57.5, -35.5), (-57.0, -37.0),
    (-59.0, -38.7), (-62.0, -39.0), (-62.5, -40.8), (-65.0, -41.0), (-64.0, -42.5),
    (-65.5, -45.0), (-67.5, -46.5), (-66.0, -48.0), (-68.5, -50.5), (-68.3, -52.3),
    (-66.5, -54.5), (-67.3, -55.9), (-70.0, -55.0), (-72.5, -53.5), (-74.0, -52.0),
    (-75.5, -48.0), (-74.5, -45.0), (-74.0, -43.0), (-73.5, -41.0), (-73.5, -38.0),
    (-72.5, -35.0), (-71.6, -33.0), (-71.3, -29.0), (-70.5, -23.5), (-70.3, -18.5),
    (-72.0, -17.0), (-76.0, -14.0), (-77.1, -12.0), (-79.0, -8.0), (-81.3, -6.0),
    (-81.3, -4.7), (-80.0, -3.0), (-80.9, -1.0), (-80.0, 1.0), (-78.8, 1.8), (-77.4, 4.0),
    (-77.4, 7.0),
]

NORTH_AMERICA = [
    (-168.0, 65.5), (-162.0, 63.5), (-165.0, 61.0), (-158.0, 57.0), (-152.0, 59.5),
    (-150.0, 61.0), (-146.0, 60.5), (-140.0, 59.8), (-136.0, 58.0), (-133.0, 55.0),
    (-130.0, 54.0), (-128.0, 51.0), (-124.5, 48.5), (-124.0, 46.0), (-124.3, 42.0),
    (-123.8, 39.5), (-122.5, 37.8), (-120.6, 34.5), (-117.0, 32.6), (-115.7, 30.0),
    (-114.0, 28.0), (-112.0, 25.0), (-110.0, 23.0), (-110.5, 24.5), (-112.5, 28.5),
    (-114.5, 31.5), (-113.0, 31.3), (-110.5, 27.8), (-108.0, 25.0), (-105.3, 20.6),
    (-104.0, 19.0), (-101.0, 17.5), (-99.9, 16.8), (-96.0, 15.7), (-94.0, 16.1),
    (-92.2, 14.5), (-91.0, 13.9), (-88.0, 13.2), (-87.5, 13.0), (-86.0, 11.2),
    (-85.7, 10.0), (-84.8, 9.5), (-83.5, 8.4), (-81.0, 7.5), (-79.9, 8.9), (-78.0, 8.2),
    (-77.4, 8.7), (-79.5, 9.6), (-81.5, 8.8), (-83.5, 10.9), (-83.7, 14.0), (-83.3, 15.2),
    (-86.0, 15.9), (-88.0, 15.7), (-88.3, 17.4), (-87.5, 21.4), (-90.4, 21.2),
    (-90.7, 19.5), (-91.8, 18.6), (-94.5, 18.2), (-96.1, 19.2), (-97.4, 21.5),
    (-97.8, 25.5), (-97.4, 27.8), (-94.7, 29.4), (-91.0, 29.2), (-89.2, 29.1),
    (-88.1, 30.4), (-85.0, 29.7), (-83.0, 29.0), (-82.6, 27.5), (-81.0, 25.2),
    (-80.1, 26.8), (-80.6, 28.5), (-81.4, 30.5), (-81.0, 32.0), (-79.0, 33.5),
    (-76.5, 35.0), (-75.5, 35.3), (-76.3, 37.0), (-75.9, 38.2), (-74.0, 39.7),
    (-74.0, 40.6), (-72.0, 41.0), (-70.0, 41.7), (-70.9, 42.4), (-69.0, 44.0),
    (-66.0, 44.8), (-63.5, 44.6), (-60.0, 46.2), (-64.5, 48.8), (-67.0, 49.3),
    (-60.0, 50.2), (-57.0, 51.5), (-56.0, 53.5), (-60.0, 55.5), (-62.0, 57.5),
    (-64.5, 60.3), (-69.0, 58.5), (-71.0, 61.5), (-78.0, 62.5), (-77.0, 60.0),
    (-78.5, 58.0), (-76.8, 56.0), (-79.5, 54.5), (-80.0, 51.3), (-82.3, 52.9),
    (-85.0, 55.2), (-88.5, 56.8), (-92.5, 57.5), (-94.2, 58.8), (-94.5, 61.0),
    (-90.5, 63.5), (-87.0, 64.2), (-86.0, 66.5), (-89.0, 68.5), (-95.0, 68.0),
    (-100.0, 68.0), (-110.0, 68.3), (-115.0, 68.8), (-125.0, 69.5), (-135.0, 69.0),
    (-141.0, 69.6), (-156.5, 71.3), (-162.0, 70.3), (-166.0, 68.8),
]

BAFFIN = [(-64.5, 63.5), (-68.0, 62.2), (-72.0, 63.5), (-78.0, 64.5), (-74.0, 68.0),
          (-80.0, 70.0), (-82.0, 73.5), (-75.0, 72.5), (-68.0, 70.5), (-62.0, 66.8)]

GREENLAND = [(-73.0, 78.3), (-60.0, 82.0), (-30.0, 83.5), (-20.0, 81.5), (-18.0, 77.0),
             (-20.0, 73.0), (-22.0, 70.2), (-26.0, 68.5), (-33.0, 68.0), (-40.0, 65.5),
             (-43.5, 60.0), (-48.0, 61.0), (-51.0, 64.0), (-53.5, 67.0), (-53.0, 70.5),
             (-56.0, 72.8), (-60.0, 76.0), (-68.0, 77.5)]

ICELAND = [(-24.0, 65.5), (-22.0, 66.4), (-18.0, 66.2), (-15.0, 66.4), (-13.6, 65.2),
           (-15.0, 64.3), (-18.0, 63.4), (-22.0, 63.8)]

GREAT_BRITAIN = [(-5.7, 50.0), (1.4, 51.2), (1.7, 52.7), (0.0, 53.5), (-1.6, 55.6),
                 (-2.0, 57.6), (-3.0, 58.6), (-5.0, 58.6), (-6.2, 56.5), (-4.9, 55.0),
                 (-3.0, 54.0), (-4.7, 53.3), (-4.2, 52.2), (-5.3, 51.7), (-3.0, 51.4)]

IRELAND = [(-6.0, 52.2), (-6.1, 54.0), (-6.2, 55.2), (-8.2, 55.2), (-10.0, 54.2),
           (-10.0, 51.6), (-8.0, 51.6)]

EURASIA = [
    (-5.6, 36.0), (-2.0, 36.7), (-0.3, 39.5), (0.9, 41.0), (2.2, 41.4), (3.2, 42.3),
    (4.5, 43.4), (6.5, 43.1), (8.9, 44.4), (10.5, 43.0), (12.0, 41.7), (14.2, 40.8),
    (15.7, 40.0), (15.6, 38.0), (17.0, 39.5), (18.5, 40.1), (16.0, 41.9), (13.6, 43.5),
    (12.3, 44.6), (12.3, 45.4), (13.7, 45.6), (15.0, 44.5), (17.0, 43.4), (19.0, 42.0),
    (19.4, 40.5), (20.2, 39.5), (21.0, 38.0), (22.5, 36.5), (24.0, 38.2), (22.9, 40.6),
    (26.0, 40.8), (26.2, 39.5), (27.0, 38.5), (27.3, 37.0), (28.5, 36.7), (30.6, 36.8),
    (32.5, 36.1), (34.5, 36.8), (36.0, 36.7), (35.9, 35.2), (35.5, 33.9), (35.0, 32.8),
    (34.5, 31.5), (32.6, 31.1), (32.6, 29.9), (33.6, 28.0), (34.2, 27.8), (35.0, 29.5),
    (36.5, 26.0), (39.2, 21.5), (41.0, 17.5), (42.8, 14.8), (43.4, 12.7), (45.0, 12.8),
    (48.0, 14.0), (52.0, 15.5), (55.0, 17.5), (57.8, 19.0), (59.8, 22.5), (58.5, 23.6),
    (56.4, 24.9), (56.3, 26.3), (55.0, 25.2), (51.5, 25.3), (50.0, 26.5), (48.0, 29.4),
    (48.5, 30.0), (50.5, 29.0), (54.0, 26.7), (57.0, 25.7), (61.6, 25.2), (67.0, 24.8),
    (70.0, 22.5), (72.8, 21.0), (72.8, 19.0), (73.8, 15.4), (76.0, 10.0), (77.5, 8.1),
    (80.0, 10.5), (80.3, 13.0), (82.0, 16.5), (86.5, 20.0), (88.3, 22.0), (90.0, 22.0),
    (94.0, 19.0), (98.0, 16.0), (105.0, 20.0), (110.0, 21.0), (122.0, 31.0),
    (130.0, 42.0), (140.0, 48.0), (160.0, 60.0), (180.0, 66.0), (140.0, 72.0),
    (110.0, 76.0), (80.0, 73.0), (70.0, 68.0), (60.0, 70.0), (55.0, 68.0), (44.0, 68.0),
    (40.0, 66.0), (35.0, 69.0), (30.0, 70.0), (25.8, 71.1), (18.0, 69.5), (14.0, 67.5),
    (12.5, 65.5), (10.5, 63.5), (5.0, 62.0), (5.0, 59.0), (7.0, 58.0), (10.5, 59.0),
    (11.5, 58.0), (12.8, 56.0), (14.2, 55.4), (16.0, 56.2), (16.6, 57.5), (18.5, 59.3),
    (17.2, 61.0), (17.5, 62.8), (21.0, 64.5), (24.2, 65.8), (25.0, 64.7), (21.3, 62.0),
    (21.5, 60.8), (22.8, 60.0), (25.0, 60.2), (28.0, 60.5), (30.0, 59.9), (28.0, 59.5),
    (24.0, 59.4), (23.5, 58.5), (24.0, 57.0), (21.1, 57.2), (21.0, 56.0), (21.1, 55.2),
    (18.7, 54.4), (14.3, 53.9), (12.0, 54.2), (10.9, 54.0), (10.5, 56.5), (10.6, 57.7),
    (8.6, 57.1), (8.2, 55.5), (8.6, 54.0), (7.0, 53.5), (4.8, 53.0), (4.0, 51.8),
    (2.5, 51.1), (1.6, 50.9), (0.0, 49.5), (-1.9, 49.7), (-1.6, 48.7), (-4.7, 48.4),
    (-2.5, 47.3), (-1.2, 46.0), (-1.5, 43.4), (-4.0, 43.4), (-8.0, 43.7), (-9.3, 43.0),
    (-8.9, 41.5), (-9.5, 38.8), (-8.9, 37.9), (-9.0, 37.0), (-7.4, 37.2), (-6.3, 36.5),
]

BLACK_SEA = [(28.0, 41.2), (31.0, 41.1), (34.0, 42.0), (36.0, 41.7), (38.0, 41.0),
             (41.5, 41.5), (41.7, 42.5), (40.0, 43.5), (38.0, 44.7), (36.5, 45.3),
             (35.0, 45.0), (33.5, 44.5), (32.5, 45.4), (30.5, 46.5), (29.7, 45.3),
             (28.7, 44.2), (28.0, 43.0)]

CASPIAN = [(47.0, 45.5), (50.0, 46.5), (53.0, 47.0), (53.0, 45.0), (51.0, 44.5),
           (53.0, 42.0), (53.8, 40.0), (53.0, 38.0), (54.0, 37.0), (51.0, 36.7),
           (49.0, 37.5), (48.8, 38.8), (49.5, 40.3), (47.8, 42.0), (47.0, 44.5)]


def _densify(poly, step=2.0):
    out = []
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        k = max(1, int(max(abs(x2 - x1), abs(y2 - y1)) / step))
        for j in range(k):
            t = j / k
            out.append((x1 + (x2 - x1) * t, y1 + (y2 - y1) * t))
    return out


class _Ortho:
    """Orthographic projection of a globe of radius r centred at (cx, cy)."""

    def __init__(self, cx, cy, r, lon0, lat0):
        self.cx, self.cy, self.r = cx, cy, r
        self.lon0, self.lat0 = math.radians(lon0), math.radians(lat0)

    def raw(self, lon, lat):
        la, lo = math.radians(lat), math.radians(lon) - self.lon0
        x = math.cos(la) * math.sin(lo)
        y = math.cos(self.lat0) * math.sin(la) - math.sin(self.lat0) * math.cos(la) * math.cos(lo)
        vis = math.sin(self.lat0) * math.sin(la) + math.cos(self.lat0) * math.cos(la) * math.cos(lo)
        return x, y, vis

    def point(self, lon, lat, clamp=True):
        x, y, vis = self.raw(lon, lat)
        if vis < 0 and clamp:
            d = math.hypot(x, y) or 1.0
            x, y = x / d, y / d
        return self.cx + self.r * x, self.cy - self.r * y

    def polygon(self, poly):
        """A land outline; points on the far side are pushed onto the rim."""
        return [self.point(lo, la) for lo, la in _densify(poly)]

    def line(self, coords):
        """The visible runs of a line given as (lon, lat) samples."""
        runs, cur = [], []
        for lo, la in coords:
            if self.raw(lo, la)[2] >= 0:
                cur.append(self.point(lo, la, clamp=False))
            else:
                if len(cur) > 1:
                    runs.append(cur)
                cur = []
        if len(cur) > 1:
            runs.append(cur)
        return runs


# ---------------------------------------------------------------- statement pictures

def earth_layers():
    cx, cy = 300, 205
    defs = ('<radialGradient id="space" cx="0.5" cy="0.5" r="0.7">'
            '<stop offset="0" stop-color="#1b2a4a"/><stop offset="1" stop-color="#070b18"/>'
            '</radialGradient>'
            '<radialGradient id="mantle" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.55" stop-color="#d84315"/><stop offset="1" stop-color="#8e2a12"/>'
            '</radialGradient>'
            '<radialGradient id="outer" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.5" stop-color="#ffb300"/><stop offset="1" stop-color="#f08a00"/>'
            '</radialGradient>'
            '<radialGradient id="inner" cx="0.45" cy="0.4" r="0.6">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#fff59d"/>'
            '<stop offset="1" stop-color="#ffd54f"/></radialGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.4" stop-color="#ffffff" stop-opacity="0.9"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    stars = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="0.8"/>'
        for x, y, r in [(40, 40, 1.5), (90, 330, 1.2), (560, 60, 1.6), (600, 300, 1.2),
                        (520, 360, 1.0), (60, 190, 1.0), (470, 30, 1.0), (610, 170, 1.4),
                        (25, 370, 1.3), (140, 25, 1.0)])
    body = ['<rect width="640" height="400" fill="url(#space)"/>', stars]
    # crust: blue-green surface ring, then brown rock
    body.append(f'<circle cx="{cx}" cy="{cy}" r="176" fill="#2e7dd1"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="176" fill="none" stroke="#43a047" '
                f'stroke-width="6" stroke-dasharray="70 40 30 60 90 50"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="168" fill="#8d6e63"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="158" fill="url(#mantle)"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="96" fill="url(#outer)"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="66" fill="url(#glow)"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="46" fill="url(#inner)" stroke="#ffffff" '
                f'stroke-width="4"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="54" fill="none" stroke="#ffffff" '
                f'stroke-width="3" stroke-dasharray="10 7"/>')
    # arrow pointing at the centre from the right
    body.append(_arrow([(600, 110), (372, 182)], "#ffffff", 10, 40))
    body.append('<circle cx="600" cy="110" r="14" fill="#ffeb3b" stroke="#ffffff" stroke-width="4"/>')
    return _svg(STATEMENT, "".join(body), defs)


def compass():
    cx, cy = 320, 200
    defs = ('<radialGradient id="paper" cx="0.5" cy="0.5" r="0.75">'
            '<stop offset="0" stop-color="#fbf3dd"/><stop offset="1" stop-color="#e3cf9f"/>'
            '</radialGradient>')
    body = ['<rect width="640" height="400" fill="url(#paper)"/>']
    # faint map grid
    for x in range(0, 641, 64):
        body.append(f'<line x1="{x}" y1="0" x2="{x}" y2="400" stroke="#b89a5e" stroke-opacity="0.25"/>')
    for y in range(0, 401, 64):
        body.append(f'<line x1="0" y1="{y}" x2="640" y2="{y}" stroke="#b89a5e" stroke-opacity="0.25"/>')
    body.append(f'<circle cx="{cx + 3}" cy="{cy + 5}" r="152" fill="#7a5a2c" opacity="0.3"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="150" fill="#fffaf0" stroke="#3e2c1c" '
                f'stroke-width="5"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="134" fill="none" stroke="#3e2c1c" stroke-width="2"/>')
    for i in range(72):
        a = math.radians(i * 5)
        r1 = 134 if i % 2 else 124
        x1, y1 = cx + r1 * math.sin(a), cy - r1 * math.cos(a)
        x2, y2 = cx + 150 * math.sin(a), cy - 150 * math.cos(a)
        body.append(f'<line x1="{_f(x1)}" y1="{_f(y1)}" x2="{_f(x2)}" y2="{_f(y2)}" '
                    f'stroke="#3e2c1c" stroke-width="{2 if i % 2 == 0 else 1}"/>')

    def point(angle_deg, length, width, light, dark):
        a = math.radians(angle_deg)
        tip = (cx + length * math.sin(a), cy - length * math.cos(a))
        left = (cx + width * math.sin(a - math.pi / 2), cy - width * math.cos(a - math.pi / 2))
        right = (cx + width * math.sin(a + math.pi / 2), cy - width * math.cos(a + math.pi / 2))
        c = (cx, cy)
        return (f'<polygon points="{_pts([c, left, tip])}" fill="{light}" stroke="#2b1d12" stroke-width="1.5"/>'
                f'<polygon points="{_pts([c, tip, right])}" fill="{dark}" stroke="#2b1d12" stroke-width="1.5"/>')

    # intercardinal points first (under the main ones)
    for ang in (45, 135, 315):
        body.append(point(ang, 104, 20, "#e9e2cf", "#5d6b7a"))
    # south-west, highlighted: a glowing halo under a bright yellow point
    a = math.radians(225)
    halo = [(cx + 20 * math.sin(a - 1.2), cy - 20 * math.cos(a - 1.2)),
            (cx + 130 * math.sin(a), cy - 130 * math.cos(a)),
            (cx + 20 * math.sin(a + 1.2), cy - 20 * math.cos(a + 1.2))]
    body.append(f'<polygon points="{_pts(halo)}" fill="#ffca28" opacity="0.5" '
                f'stroke="#ffb300" stroke-width="14" stroke-linejoin="round"/>')
    for ang in (90, 180, 270):
        body.append(point(ang, 140, 24, "#ffffff", "#263b52"))
    body.append(point(0, 140, 24, "#ef5350", "#b71c1c"))  # north
    body.append(point(225, 120, 22, "#ffee58", "#f9a825"))
    body.append(f'<circle cx="{cx}" cy="{cy}" r="12" fill="#3e2c1c"/>')
    body.append(f'<circle cx="{cx}" cy="{cy}" r="5" fill="#f3e5c0"/>')
    return _svg(STATEMENT, "".join(body), defs)


def africa():
    lon_c, lat_c, k = 17.0, 1.0, 4.75

    def pr(lon, lat):
        return 320 + (lon - lon_c) * k, 200 - (lat - lat_c) * k

    defs = ('<linearGradient id="sea" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#5fb3e8"/><stop offset="1" stop-color="#1f6fb2"/>'
            '</linearGradient>'
            '<linearGradient id="land" gradientUnits="userSpaceOnUse" x1="0" y1="30" x2="0" y2="370">'
            '<stop offset="0" stop-color="#e9c46a"/><stop offset="0.42" stop-color="#d9ab4e"/>'
            '<stop offset="0.56" stop-color="#7cb35a"/><stop offset="1" stop-color="#5b9a45"/>'
            '</linearGradient>')
    body = ['<rect width="640" height="400" fill="url(#sea)"/>']
    for lat in range(-30, 41, 15):
        y = pr(0, lat)[1]
        body.append(f'<line x1="0" y1="{_f(y)}" x2="640" y2="{_f(y)}" stroke="#ffffff" '
                    f'stroke-opacity="0.18" stroke-width="1.5"/>')
    for lon in range(-45, 91, 15):
        x = pr(lon, 0)[0]
        body.append(f'<line x1="{_f(x)}" y1="0" x2="{_f(x)}" y2="400" stroke="#ffffff" '
                    f'stroke-opacity="0.18" stroke-width="1.5"/>')
    for poly in (AFRICA, MADAGASCAR):
        pts = [pr(*p) for p in poly]
        body.append(f'<polygon points="{_pts([(x + 5, y + 6) for x, y in pts])}" fill="#0b3558" '
                    f'opacity="0.35"/>')
    for poly in (AFRICA, MADAGASCAR):
        body.append(f'<polygon points="{_pts([pr(*p) for p in poly])}" fill="url(#land)" '
                    f'stroke="#5a3d12" stroke-width="2.5" stroke-linejoin="round"/>')
    return _svg(STATEMENT, "".join(body), defs)


def globe_equator():
    g = _Ortho(320, 200, 176, -25.0, 18.0)
    defs = ('<radialGradient id="ocean" cx="0.38" cy="0.34" r="0.75">'
            '<stop offset="0" stop-color="#6ec6ff"/><stop offset="0.7" stop-color="#1e74c8"/>'
            '<stop offset="1" stop-color="#0d3f7a"/></radialGradient>'
            '<radialGradient id="shade" cx="0.36" cy="0.32" r="0.78">'
            '<stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.45"/></radialGradient>'
            '<clipPath id="disc"><circle cx="320" cy="200" r="176"/></clipPath>')
    stars = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="0.85"/>'
        for x, y, r in [(40, 50, 1.6), (100, 300, 1.2), (580, 70, 1.6), (600, 330, 1.3),
                        (520, 370, 1.0), (70, 180, 1.1), (500, 25, 1.0), (610, 200, 1.4),
                        (30, 360, 1.3), (150, 30, 1.0), (120, 120, 0.9), (560, 250, 1.0)])
    body = ['<rect width="640" height="400" fill="#0a1026"/>', stars,
            '<circle cx="320" cy="200" r="176" fill="url(#ocean)"/>', '<g clip-path="url(#disc)">']
    land = "#5fae4e"
    for poly in (EURASIA, AFRICA, MADAGASCAR, SOUTH_AMERICA, NORTH_AMERICA, BAFFIN,
                 GREENLAND, ICELAND, GREAT_BRITAIN, IRELAND):
        fill = "#eef4f8" if poly is GREENLAND else land
        body.append(f'<polygon points="{_pts(g.polygon(poly))}" fill="{fill}" stroke="#2f6b2a" '
                    f'stroke-width="1.2" stroke-linejoin="round"/>')
    for poly in (BLACK_SEA, CASPIAN):
        body.append(f'<polygon points="{_pts(g.polygon(poly))}" fill="#2b84d6"/>')
    # graticule
    for lat in (-60, -30, 30, 60):
        for run in g.line([(lo, lat) for lo in range(-180, 181, 3)]):
            body.append(f'<polyline points="{_pts(run)}" fill="none" stroke="#ffffff" '
                        f'stroke-opacity="0.45" stroke-width="1.5"/>')
    for lon in range(-180, 180, 30):
        for run in g.line([(lon, la) for la in range(-90, 91, 3)]):
            body.append(f'<polyline points="{_pts(run)}" fill="none" stroke="#ffffff" '
                        f'stroke-opacity="0.45" stroke-width="1.5"/>')
    # the equator
    for run in g.line([(lo / 2.0, 0) for lo in range(-360, 361, 3)]):
        body.append(f'<polyline points="{_pts(run)}" fill="none" stroke="#ffffff" '
                    f'stroke-width="11" stroke-linecap="round" opacity="0.9"/>')
        body.append(f'<polyline points="{_pts(run)}" fill="none" stroke="#e53935" '
                    f'stroke-width="7" stroke-linecap="round"/>')
    body.append('</g>')
    body.append('<circle cx="320" cy="200" r="176" fill="url(#shade)"/>')
    body.append('<circle cx="320" cy="200" r="176" fill="none" stroke="#9ad4ff" stroke-width="2"/>')
    # the poles, as small markers on the axis
    for lat in (90, -90):
        x, y, vis = g.raw(0, lat)
        if vis >= 0:
            px, py = g.point(0, lat, clamp=False)
            body.append(f'<circle cx="{_f(px)}" cy="{_f(py)}" r="5" fill="#ffffff"/>')
    return _svg(STATEMENT, "".join(body), defs)


def _arrow(points, color, width, head=16):
    """A polyline arrow with a triangular head at the last point."""
    (x1, y1), (x2, y2) = points[-2], points[-1]
    a = math.atan2(y2 - y1, x2 - x1)
    tip = (x2 + head * 0.6 * math.cos(a), y2 + head * 0.6 * math.sin(a))
    l = (x2 + head * 0.7 * math.cos(a + 2.3), y2 + head * 0.7 * math.sin(a + 2.3))
    r = (x2 + head * 0.7 * math.cos(a - 2.3), y2 + head * 0.7 * math.sin(a - 2.3))
    return (f'<polyline points="{_pts(points)}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<polygon points="{_pts([tip, l, r])}" fill="{color}"/>')


def _wavy(x, y0, y1, amp=7, waves=2.5):
    pts = []
    n = 24
    for i in range(n + 1):
        t = i / n
        pts.append((x + amp * math.sin(t * waves * 2 * math.pi), y0 + (y1 - y0) * t))
    return pts


def water_cycle():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8fd3ff"/><stop offset="1" stop-color="#e3f5ff"/>'
            '</linearGradient>'
            '<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#2f8fe0"/><stop offset="1" stop-color="#14508f"/>'
            '</linearGradient>'
            '<linearGradient id="hill" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7cc35a"/><stop offset="1" stop-color="#3f7f2f"/>'
            '</linearGradient>')
    body = ['<rect width="640" height="400" fill="url(#sky)"/>']
    # sun
    body.append('<g>')
    for i in range(12):
        a = math.radians(i * 30)
        body.append(f'<line x1="{_f(80 + 50 * math.cos(a))}" y1="{_f(72 + 50 * math.sin(a))}" '
                    f'x2="{_f(80 + 68 * math.cos(a))}" y2="{_f(72 + 68 * math.sin(a))}" '
                    f'stroke="#ffb300" stroke-width="6" stroke-linecap="round"/>')
    body.append('<circle cx="80" cy="72" r="40" fill="#ffd54f" stroke="#ffb300" stroke-width="4"/></g>')
    # mountain and land on the right
    body.append('<polygon points="300,400 300,300 380,250 460,140 520,190 570,150 640,210 640,400" '
                'fill="url(#hill)" stroke="#2e6b25" stroke-width="2"/>')
    body.append('<polygon points="440,168 460,140 482,158 470,166 456,160" fill="#ffffff"/>')
    body.append('<polygon points="555,163 570,150 590,166 575,170" fill="#ffffff"/>')
    # river down to the sea
    body.append('<path d="M 500 205 C 470 250 520 280 430 320 C 380 340 350 345 300 352" '
                'fill="none" stroke="#2f8fe0" stroke-width="9" stroke-linecap="round"/>')
    # sea on the left
    body.append('<path d="M 0 300 L 320 300 L 340 400 L 0 400 Z" fill="url(#sea)"/>')
    for y in (318, 345, 372):
        d = "M 0 %d " % y + " ".join(f"q 20 -8 40 0 t 40 0" for _ in range(4))
        body.append(f'<path d="{d}" fill="none" stroke="#bfe4ff" stroke-width="3" opacity="0.7"/>')
    # cloud with rain over the mountain
    body.append('<g fill="#ffffff" stroke="#b0bec5" stroke-width="2">'
                '<ellipse cx="420" cy="70" rx="70" ry="32"/>'
                '<circle cx="380" cy="62" r="30"/><circle cx="430" cy="45" r="36"/>'
                '<circle cx="475" cy="66" r="28"/></g>')
    body.append('<ellipse cx="425" cy="80" rx="82" ry="18" fill="#ffffff"/>')
    # precipitation: highlighted streaks of rain falling from the cloud
    for i in range(5):
        x = 376 + i * 24
        bottom = 160 + (i % 2) * 16
        body.append(f'<line x1="{x}" y1="106" x2="{x - 12}" y2="{bottom}" '
                    f'stroke="#ffffff" stroke-width="13" stroke-linecap="round"/>')
        body.append(f'<line x1="{x}" y1="106" x2="{x - 12}" y2="{bottom}" '
                    f'stroke="#ff6f00" stroke-width="7" stroke-linecap="round"/>')
    # condensation (dim): curved arrow from the sea vapour towards the cloud
    body.append(_arrow([(250, 150), (290, 95), (335, 70)], "#90a4ae", 5, 18))
    # run-off (dim)
    body.append(_arrow([(560, 250), (520, 300), (455, 335)], "#90a4ae", 5, 18))
    # evaporation (dim): wavy arrows rising from the sea
    for x in (120, 185, 250):
        body.append(_arrow(_wavy(x, 292, 175), "#90a4ae", 5, 18))
    return _svg(STATEMENT, "".join(body), defs)


def volcano():
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8aa6c1"/><stop offset="1" stop-color="#f2c89b"/>'
            '</linearGradient>'
            '<radialGradient id="magma" cx="0.5" cy="0.45" r="0.6">'
            '<stop offset="0" stop-color="#fff176"/><stop offset="0.45" stop-color="#ffa726"/>'
            '<stop offset="1" stop-color="#e64a19"/></radialGradient>'
            '<linearGradient id="cone" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#6d4c41"/><stop offset="1" stop-color="#4e342e"/>'
            '</linearGradient>')
    body = ['<rect width="640" height="400" fill="url(#sky)"/>']
    # ash cloud
    body.append('<g fill="#6b6b6b" opacity="0.92">'
                '<circle cx="320" cy="60" r="38"/><circle cx="275" cy="45" r="30"/>'
                '<circle cx="365" cy="42" r="32"/><circle cx="300" cy="22" r="28"/>'
                '<circle cx="345" cy="15" r="26"/><circle cx="330" cy="92" r="22"/></g>')
    # ground strata (cross-section)
    layers = [("#a1887f", 230), ("#8d6e63", 275), ("#795548", 320), ("#5d4037", 365)]
    for color, y in layers:
        body.append(f'<rect x="0" y="{y}" width="640" height="{400 - y}" fill="{color}"/>')
    # surface line of the land either side
    body.append('<polygon points="0,230 0,215 140,222 640,218 640,230" fill="#7cb342"/>')
    # cone above the ground, cut open
    body.append('<polygon points="120,228 290,108 350,108 520,228" fill="url(#cone)" '
                'stroke="#3e2723" stroke-width="3" stroke-linejoin="round"/>')
    # lava flow on the right flank
    body.append('<path d="M 345 110 C 370 150 395 160 410 200 C 418 215 430 222 440 228 '
                'L 420 228 C 405 210 392 190 378 170 C 366 150 352 130 338 112 Z" '
                'fill="#ff7043" stroke="#d84315" stroke-width="2"/>')
    # crater glow
    body.append('<ellipse cx="320" cy="110" rx="32" ry="8" fill="#ff8f00"/>')
    # vent from chamber to crater
    body.append('<path d="M 308 112 C 305 170 300 230 296 322 L 344 322 C 340 230 336 170 332 112 Z" '
                'fill="#ff7043" stroke="#bf360c" stroke-width="2"/>')
    # magma chamber, highlighted
    body.append('<ellipse cx="320" cy="345" rx="126" ry="40" fill="#fff59d" opacity="0.35"/>')
    body.append('<ellipse cx="320" cy="345" rx="112" ry="33" fill="url(#magma)" stroke="#ffffff" '
                'stroke-width="5"/>')
    body.append('<ellipse cx="320" cy="345" rx="124" ry="44" fill="none" stroke="#ffffff" '
                'stroke-width="3" stroke-dasharray="12 8"/>')
    # arrow pointing at the chamber
    body.append('<path d="M 585 300 L 470 338" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>')
    body.append('<polygon points="440,346 470,322 478,352" fill="#ffffff"/>')
    body.append('<circle cx="590" cy="298" r="13" fill="#ffeb3b" stroke="#ffffff" stroke-width="4"/>')
    return _svg(STATEMENT, "".join(body), defs)


def contour():
    base, peak_x, peak_h = 178.0, 400.0, 132.0
    x_left, x_right = 90.0, 585.0

    def height(x):
        if x <= x_left or x >= x_right:
            return 0.0
        if x <= peak_x:
            t = (x - x_left) / (peak_x - x_left)
            return peak_h * (0.5 - 0.5 * math.cos(math.pi * t)) ** 1.15
        t = (x_right - x) / (x_right - peak_x)
        return peak_h * math.sin(0.5 * math.pi * t) ** 0.55

    samples = [x_left + i * (x_right - x_left) / 300 for i in range(301)]
    profile = [(x, base - height(x)) for x in samples]
    levels = [24, 50, 76, 102, 124]
    colors = ["#8bc34a", "#c0ca33", "#fbc02d", "#fb8c00", "#d84315"]

    def cross(level):
        inside = [x for x in samples if height(x) >= level]
        return inside[0], inside[-1]

    defs = ('<linearGradient id="hill" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#a1887f"/><stop offset="1" stop-color="#6d8f3c"/>'
            '</linearGradient>'
            f'<clipPath id="hc"><polygon points="{_pts(profile + [(x_right, base), (x_left, base)])}"/></clipPath>')
    body = ['<rect width="640" height="400" fill="#eef6fb"/>',
            '<rect x="0" y="192" width="640" height="208" fill="#f6efd9"/>',
            '<line x1="0" y1="192" x2="640" y2="192" stroke="#c9b98f" stroke-width="2"/>']
    # side view of the hill, with coloured height bands
    body.append(f'<polygon points="{_pts(profile)}" fill="url(#hill)"/>')
    body.append('<g clip-path="url(#hc)">')
    for lev, col in zip(levels, colors):
        body.append(f'<rect x="0" y="{_f(base - lev - 26)}" width="640" height="26" fill="{col}" opacity="0.35"/>')
    body.append('</g>')
    body.append(f'<polyline points="{_pts(profile)}" fill="none" stroke="#4e342e" stroke-width="3"/>')
    body.append(f'<line x1="40" y1="{base}" x2="600" y2="{base}" stroke="#4e342e" stroke-width="2"/>')
    # map view below, lined up with the side view
    cy = 296
    for lev, col in zip(levels, colors):
        xl, xr = cross(lev)
        body.append(f'<line x1="{_f(xl)}" y1="{_f(base - lev)}" x2="{_f(xr)}" y2="{_f(base - lev)}" '
                    f'stroke="{col}" stroke-width="3" stroke-dasharray="8 6"/>')
        for x in (xl, xr):
            body.append(f'<line x1="{_f(x)}" y1="{_f(base - lev)}" x2="{_f(x)}" y2="{cy}" '
                        f'stroke="#90a4ae" stroke-width="1.5" stroke-dasharray="3 5"/>')
    for lev, col in zip(levels, colors):
        xl, xr = cross(lev)
        rx = (xr - xl) / 2
        ry = min(88.0, rx * 0.42 + 6)
        mx = (xl + xr) / 2
        body.append(f'<ellipse cx="{_f(mx)}" cy="{cy}" rx="{_f(rx)}" ry="{_f(ry)}" fill="none" '
                    f'stroke="#6d4c41" stroke-width="6"/>')
        body.append(f'<ellipse cx="{_f(mx)}" cy="{cy}" rx="{_f(rx)}" ry="{_f(ry)}" fill="none" '
                    f'stroke="{col}" stroke-width="3"/>')
    body.append(f'<polygon points="{_pts([(peak_x, cy - 8), (peak_x - 7, cy + 5), (peak_x + 7, cy + 5)])}" '
                f'fill="#4e342e"/>')
    return _svg(STATEMENT, "".join(body), defs)


# ---------------------------------------------------------------- climate, environment and map skills

INK = "#263238"


def _label(x, y, value, size=24, fill=INK, anchor="middle"):
    return (f'<text x="{_f(x)}" y="{_f(y)}" font-family="{FONT}" font-size="{size}" font-weight="bold" '
            f'fill="{fill}" text-anchor="{anchor}" dominant-baseline="central">{value}</text>')


def greenhouse():
    """Sunlight passes the air; part of the heat the ground gives off is sent back down."""
    body = ['<rect width="640" height="400" fill="#1b2a4a"/>',
            '<path d="M -40 400 Q 320 40 680 400 Z" fill="#5d8fd1" opacity="0.55" stroke="#9ecfff" stroke-width="4"/>',
            '<path d="M -40 400 Q 320 260 680 400 Z" fill="#4caf50"/>',
            '<path d="M 80 400 Q 320 300 560 400 Z" fill="#2e7d32"/>',
            '<circle cx="70" cy="70" r="46" fill="#ffd54f"/>']
    for i in range(8):
        a = math.radians(i * 45)
        body.append(f'<line x1="{_f(70 + 56 * math.cos(a))}" y1="{_f(70 + 56 * math.sin(a))}" '
                    f'x2="{_f(70 + 72 * math.cos(a))}" y2="{_f(70 + 72 * math.sin(a))}" '
                    f'stroke="#ffd54f" stroke-width="6" stroke-linecap="round"/>')
    for x0, y0, x1, y1 in ((130, 110, 250, 318), (160, 90, 330, 300), (190, 80, 420, 305)):
        body.append(_arrow([(x0, y0), (x1, y1)], "#ffe082", 7, 22))
    # heat rising from the ground: one part escapes, two parts turn back at the air
    body.append(_arrow(_wavy(540, 330, 60, 8, 3), "#ff7043", 6, 22))
    for x in (300, 400):
        body.append(_arrow([(x, 310), (x + 30, 228), (x + 60, 310)], "#ff5722", 7, 22))
    return _svg(STATEMENT, "".join(body))


def grid_map():
    """A small map under a 4 x 4 grid, letters across the top and numbers down the side; a star in C2."""
    x0, y0, cw, ch = 130, 64, 120, 80
    body = ['<rect width="640" height="400" fill="#f5f1e6"/>',
            f'<rect x="{x0}" y="{y0}" width="{4 * cw}" height="{4 * ch}" fill="#cfe8b4"/>',
            f'<path d="M {x0} 150 C 220 130 260 250 360 240 S 520 330 {x0 + 4 * cw} 330" fill="none" '
            f'stroke="#4a90d9" stroke-width="12"/>',
            f'<ellipse cx="205" cy="330" rx="50" ry="28" fill="#4a90d9"/>',
            f'<path d="M 300 {y0} L 330 {y0 + 4 * ch}" stroke="#9e9e9e" stroke-width="8"/>']
    for x, y in ((470, 100), (520, 120), (560, 95)):
        body.append(f'<polygon points="{x},{y - 22} {x - 22},{y + 16} {x + 22},{y + 16}" fill="#2e7d32"/>')
    for i in range(5):
        body.append(f'<line x1="{x0 + i * cw}" y1="{y0}" x2="{x0 + i * cw}" y2="{y0 + 4 * ch}" stroke="{INK}" stroke-width="2"/>')
        body.append(f'<line x1="{x0}" y1="{y0 + i * ch}" x2="{x0 + 4 * cw}" y2="{y0 + i * ch}" stroke="{INK}" stroke-width="2"/>')
    for i, letter in enumerate("ABCD"):
        body.append(_label(x0 + cw * (i + 0.5), y0 - 26, letter, 30))
    for i in range(4):
        body.append(_label(x0 - 28, y0 + ch * (i + 0.5), str(i + 1), 30))
    sx, sy = x0 + 2.5 * cw, y0 + 1.5 * ch
    body.append(f'<polygon points="{_pts(_star(sx, sy, 30, 12))}" fill="#e53935" stroke="#ffffff" stroke-width="3"/>')
    return _svg(STATEMENT, "".join(body))


def delta():
    """A river from the mountains that fans out into many branches at the sea."""
    body = ['<rect width="640" height="400" fill="#d9e8b0"/>',
            '<path d="M 0 300 L 180 290 Q 320 240 460 290 L 640 300 L 640 400 L 0 400 Z" fill="#3d85c6"/>',
            '<path d="M 200 292 Q 320 200 440 292 Q 320 330 200 292 Z" fill="#b9d77a"/>']
    for x, y, w in ((90, 120, 70), (160, 100, 90), (250, 125, 60)):
        body.append(f'<polygon points="{x - w},{y + 60} {x},{y - 40} {x + w},{y + 60}" fill="#8d8d8d"/>'
                    f'<polygon points="{x - w * 0.3},{y - 10} {x},{y - 40} {x + w * 0.3},{y - 10}" fill="#ffffff"/>')
    body.append('<path d="M 170 150 C 230 190 300 170 320 215" fill="none" stroke="#3d85c6" stroke-width="14" stroke-linecap="round"/>')
    for end_x in (215, 265, 320, 375, 425):
        body.append(f'<path d="M 320 212 Q {(320 + end_x) / 2} 250 {end_x} 300" fill="none" stroke="#3d85c6" '
                    f'stroke-width="7" stroke-linecap="round"/>')
    body.append('<path d="M 200 292 Q 320 200 440 292 Q 320 330 200 292 Z" fill="none" stroke="#ff6f00" '
                'stroke-width="5" stroke-dasharray="14 8"/>')
    return _svg(STATEMENT, "".join(body))


def climate_chart():
    """Monthly rain as bars (left scale, mm) and temperature as a line (right scale, °C)."""
    rain = (250, 170, 190, 180, 170, 160, 150, 170, 180, 190, 250, 270)
    temp = (27, 27, 27.5, 28, 28, 28, 27.5, 27.5, 27.5, 27.5, 27, 26.5)
    left, right, top, bottom = 110, 540, 40, 340

    def ry(mm):
        return bottom - mm / 300 * (bottom - top)

    def ty(c):
        return bottom - c / 30 * (bottom - top)

    cw = (right - left) / 12
    body = ['<rect width="640" height="400" fill="#ffffff"/>']
    for k in range(0, 301, 100):
        body.append(f'<line x1="{left}" y1="{_f(ry(k))}" x2="{right}" y2="{_f(ry(k))}" stroke="#cfd8dc" stroke-width="2"/>')
        body.append(_label(left - 10, ry(k), str(k), 20, "#1e64b4", "end"))
        body.append(_label(right + 10, ry(k), str(k // 10), 20, "#c62828", "start"))
    body.append(_label(left - 10, top - 22, "mm", 20, "#1e64b4", "end"))
    body.append(_label(right + 10, top - 22, "°C", 20, "#c62828", "start"))
    for i, mm in enumerate(rain):
        x = left + i * cw + 5
        body.append(f'<rect x="{_f(x)}" y="{_f(ry(mm))}" width="{_f(cw - 10)}" height="{_f(bottom - ry(mm))}" fill="#5b9bd5"/>')
        body.append(_label(left + (i + 0.5) * cw, bottom + 20, str(i + 1), 18))
    points = [(left + (i + 0.5) * cw, ty(c)) for i, c in enumerate(temp)]
    body.append(f'<polyline points="{_pts(points)}" fill="none" stroke="#c62828" stroke-width="6" stroke-linejoin="round"/>')
    body.append(f'<line x1="{left}" y1="{bottom}" x2="{right}" y2="{bottom}" stroke="{INK}" stroke-width="3"/>')
    return _svg(STATEMENT, "".join(body))


def coordinates():
    """Parallels and meridians every 20 degrees, the equator and prime meridian stronger; a dot at 20 N, 40 E."""
    left, top, step = 140, 30, 60

    def px(lon):
        return left + (lon + 40) / 20 * step

    def py(lat):
        return top + (60 - lat) / 20 * step

    body = ['<rect width="640" height="400" fill="#e3f2fd"/>',
            f'<rect x="{left}" y="{top}" width="{6 * step}" height="{5 * step}" fill="#b3d9f2" stroke="{INK}" stroke-width="2"/>',
            f'<path d="M {_f(px(-20))} {_f(py(50))} C {_f(px(20))} {_f(py(60))} {_f(px(60))} {_f(py(40))} {_f(px(70))} {_f(py(0))} '
            f'C {_f(px(60))} {_f(py(-30))} {_f(px(0))} {_f(py(-20))} {_f(px(-10))} {_f(py(10))} Z" fill="#c5e1a5"/>']
    for lon in range(-40, 81, 20):
        strong = lon == 0
        body.append(f'<line x1="{_f(px(lon))}" y1="{top}" x2="{_f(px(lon))}" y2="{top + 5 * step}" '
                    f'stroke="{"#c62828" if strong else "#546e7a"}" stroke-width="{4 if strong else 1.5}"/>')
        body.append(_label(px(lon), top + 5 * step + 22, f"{abs(lon)}°", 20))
    for lat in range(-40, 61, 20):
        strong = lat == 0
        body.append(f'<line x1="{left}" y1="{_f(py(lat))}" x2="{left + 6 * step}" y2="{_f(py(lat))}" '
                    f'stroke="{"#c62828" if strong else "#546e7a"}" stroke-width="{4 if strong else 1.5}"/>')
        body.append(_label(left - 12, py(lat), f"{abs(lat)}°", 20, INK, "end"))
    body.append(f'<circle cx="{_f(px(40))}" cy="{_f(py(20))}" r="11" fill="#ff6f00" stroke="#ffffff" stroke-width="4"/>')
    return _svg(STATEMENT, "".join(body))


def population_pyramid():
    """Age groups as bars, youngest at the bottom: a wide base that narrows fast."""
    widths = (230, 200, 170, 140, 112, 88, 66, 46, 28, 14)
    cx, bar, bottom = 320, 32, 375
    body = ['<rect width="640" height="400" fill="#f4f6f8"/>']
    for i, w in enumerate(widths):
        y = bottom - (i + 1) * bar
        body.append(f'<rect x="{cx - 3 - w}" y="{y + 2}" width="{w}" height="{bar - 4}" fill="#4a7fc1"/>')
        body.append(f'<rect x="{cx + 3}" y="{y + 2}" width="{w}" height="{bar - 4}" fill="#e8833a"/>')
    body.append(f'<line x1="{cx}" y1="{bottom - 10 * bar - 8}" x2="{cx}" y2="{bottom + 4}" stroke="{INK}" stroke-width="3"/>')
    body.append(f'<line x1="60" y1="{bottom + 2}" x2="580" y2="{bottom + 2}" stroke="{INK}" stroke-width="3"/>')
    return _svg(STATEMENT, "".join(body))


def rain_shadow():
    """Wind from the sea climbs a mountain, rains on the near slope and comes down dry on the far side."""
    body = ['<rect width="640" height="400" fill="#dcefff"/>',
            '<rect x="0" y="310" width="180" height="90" fill="#3d85c6"/>',
            '<polygon points="150,318 330,70 520,318" fill="#8d6e63"/>',
            '<polygon points="150,318 330,70 330,318" fill="#5a9e4b"/>',
            '<polygon points="330,70 520,318 640,318 640,400 330,400" fill="#e0c07a"/>',
            '<rect x="150" y="318" width="180" height="82" fill="#6fb05a"/>',
            '<polygon points="300,110 330,70 360,110" fill="#ffffff"/>',
            '<g fill="#eceff1" stroke="#90a4ae" stroke-width="2"><ellipse cx="230" cy="120" rx="62" ry="30"/>'
            '<circle cx="200" cy="108" r="26"/><circle cx="250" cy="96" r="30"/></g>']
    for i in range(5):
        x = 195 + i * 18
        body.append(f'<line x1="{x}" y1="152" x2="{x - 10}" y2="{196 + (i % 2) * 14}" stroke="#1e64b4" stroke-width="5" stroke-linecap="round"/>')
    body.append(_arrow([(30, 290), (120, 270), (210, 200), (280, 60), (330, 40), (390, 60)], "#1e88e5", 7, 24))
    body.append(_arrow([(400, 70), (470, 150), (560, 260)], "#ef6c00", 7, 24))
    body.append('<circle cx="590" cy="60" r="30" fill="#ffca28"/>')
    return _svg(STATEMENT, "".join(body))


# ---------------------------------------------------------------- flags (answer pictures)

def flag_japan():
    c = '<rect width="900" height="600" fill="#ffffff"/><circle cx="450" cy="300" r="180" fill="#bc002d"/>'
    return _flag_card(900, 600, c, "#e8f1fb", "#c5d8ee")


def flag_china():
    c = ['<rect width="30" height="20" fill="#ee1c25"/>',
         f'<polygon points="{_pts(_star(5, 5, 3, 1.15))}" fill="#ffff00"/>']
    for sx, sy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        ang = math.degrees(math.atan2(5 - sy, 5 - sx))
        c.append(f'<polygon points="{_pts(_star(sx, sy, 1, 0.38, angle=ang))}" fill="#ffff00"/>')
    return _flag_card(30, 20, "".join(c), "#fdf0e0", "#f3d6b5")


def flag_vietnam():
    c = (f'<rect width="30" height="20" fill="#da251d"/>'
         f'<polygon points="{_pts(_star(15, 10.4, 6, 2.3))}" fill="#ffff00"/>')
    return _flag_card(30, 20, c, "#e9f6ec", "#c6e5cd")


def flag_thailand():
    c = ('<rect width="9" height="6" fill="#a51931"/>'
         '<rect y="1" width="9" height="4" fill="#f4f5f8"/>'
         '<rect y="2" width="9" height="2" fill="#2d2a4a"/>')
    return _flag_card(9, 6, c, "#f1ecfa", "#d9cdee")


def flag_italy():
    return _flag_card(3, 2, _vertical_tricolour(3, 2, "#009246", "#ffffff", "#ce2b37"),
                      "#eef5e9", "#cfe3c4")


def flag_france():
    return _flag_card(3, 2, _vertical_tricolour(3, 2, "#0055a4", "#ffffff", "#ef4135"),
                      "#e7eefb", "#c3d3ef")


def flag_ireland():
    return _flag_card(2, 1, _vertical_tricolour(2, 1, "#169b62", "#ffffff", "#ff883e"),
                      "#fdf1e6", "#f3d5bb")


def flag_hungary():
    return _flag_card(2, 1, _horizontal_tricolour(2, 1, "#ce2939", "#ffffff", "#477050"),
                      "#f7ecec", "#e6c9c9")


# a stylised maple leaf, drawn in a 2 x 2 box centred on (0, 0); right half, top to stem
_LEAF_RIGHT = [(0.0, -1.0), (0.17, -0.68), (0.32, -0.78), (0.26, -0.30), (0.55, -0.56),
               (0.62, -0.42), (0.92, -0.50), (0.80, -0.22), (0.90, -0.14), (0.50, 0.16),
               (0.56, 0.32), (0.06, 0.26), (0.05, 0.70)]


def _maple_leaf(cx, cy, s):
    right = _LEAF_RIGHT
    left = [(-x, y) for x, y in reversed(right)]
    pts = right + left
    return [(cx + x * s, cy + y * s) for x, y in pts]


def flag_canada():
    c = ('<rect width="240" height="120" fill="#ffffff"/>'
         '<rect width="60" height="120" fill="#d80621"/>'
         '<rect x="180" width="60" height="120" fill="#d80621"/>'
         f'<polygon points="{_pts(_maple_leaf(120, 60, 52))}" fill="#d80621"/>')
    return _flag_card(240, 120, c, "#fbeaea", "#efc7c7")


def flag_russia():
    return _flag_card(3, 2, _horizontal_tricolour(3, 2, "#ffffff", "#0039a6", "#d52b1e"),
                      "#e9eef8", "#c9d4ea")


def flag_brazil():
    return _flag_card(20, 14, brazil_flag(), "#fff8dc", "#f2e2a4")


def flag_indonesia():
    c = '<rect width="3" height="2" fill="#ffffff"/><rect width="3" height="1" fill="#ce1126"/>'
    return _flag_card(3, 2, c, "#e4eef6", "#bcd1e3")


def pictures() -> dict:
    """Every picture of the group, by name (without the ".png" ending)."""
    return {
        "geo_earth_layers": earth_layers(),
        "geo_compass": compass(),
        "geo_africa": africa(),
        "geo_globe_equator": globe_equator(),
        "geo_water_cycle": water_cycle(),
        "geo_volcano": volcano(),
        "geo_contour": contour(),
        "geo_greenhouse": greenhouse(),
        "geo_grid_map": grid_map(),
        "geo_delta": delta(),
        "geo_climate_chart": climate_chart(),
        "geo_coordinates": coordinates(),
        "geo_population_pyramid": population_pyramid(),
        "geo_rain_shadow": rain_shadow(),
        "geo_flag_japan": flag_japan(),
        "geo_flag_china": flag_china(),
        "geo_flag_vietnam": flag_vietnam(),
        "geo_flag_thailand": flag_thailand(),
        "geo_flag_italy": flag_italy(),
        "geo_flag_france": flag_france(),
        "geo_flag_ireland": flag_ireland(),
        "geo_flag_hungary": flag_hungary(),
        "geo_flag_canada": flag_canada(),
        "geo_flag_russia": flag_russia(),
        "geo_flag_brazil": flag_brazil(),
        "geo_flag_indonesia": flag_indonesia(),
    }


if __name__ == "__main__":
    import sys
    save_pictures(pictures(), sys.argv[1:])
