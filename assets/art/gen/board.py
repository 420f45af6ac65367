"""The map under the board and the board's own marks. The background is 1440 x 1920 reference px
centred on the world origin (the board's 8 x 10 cells of 135 px are its middle), with a strip above
and below so tall phones never see an edge (2440 px in all, more than an atlas page holds in one
piece); square screens see water at the sides. The strips' pivots lie outside them, at the world
origin, so all three pieces are placed at (0, 0) whatever the map's tile size.
Row 0 is the castle's paved foot, rows 1-6 the raised grass island between two water columns,
rows 7-9 and below the open meadow the dragons cross."""
import random

from .svg import Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import (GRASS, GRASS_SHADE, GRASS_ALT, WATER, WATER_DEEP, CASTLE, CASTLE_SHADE, DIRT,
                      DIRT_SHADE, STONE, STONE_SHADE, GOLD)

BW, BH = 1440, 1920
CELL = 135
X0 = BW / 2 - 4 * CELL          # left edge of column 0
Y0 = BH / 2 - 5 * CELL          # top edge of row 0
MEADOW, MEADOW_SHADE = "#79B650", "#5E9E3F"
STRIP = 260


def _waves(s, rng, x0, y0, x1, y1, n):
    for _ in range(n):
        x = rng.uniform(x0, x1 - 40)
        y = rng.uniform(y0, y1)
        w = rng.uniform(24, 46)
        s.curve(f"M{x:.0f},{y:.0f} q{w / 4:.0f},-8 {w / 2:.0f},0 q{w / 4:.0f},8 {w / 2:.0f},0",
                color="#FFFFFF", width=4, opacity=0.55)


def _tufts(s, rng, x0, y0, x1, y1, n, colour):
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        s.curve(f"M{x - 8:.0f},{y:.0f} l4,-10 M{x:.0f},{y:.0f} l0,-13 M{x + 8:.0f},{y:.0f} l-4,-10",
                color=colour, width=3.5)


def _flowers(s, rng, x0, y0, x1, y1, n):
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        c = rng.choice(["#FFFFFF", "#FFE066", "#FF9EC0"])
        for dx, dy in ((-4, 0), (4, 0), (0, -4), (0, 4)):
            s.flat(circle(x + dx, y + dy, 3.4), c, width=0)
        s.flat(circle(x, y, 2.4), "#F0A020", width=0)


def _shore(s, x, y, w, h, r):
    """Foam around a piece of land standing in the water."""
    s.flat(rect(x - 10, y - 10, w + 20, h + 20, r + 10), "#FFFFFF", width=0, opacity=0.45)
    s.flat(rect(x - 5, y - 5, w + 10, h + 10, r + 5), "#FFFFFF", width=0, opacity=0.6)


def background():
    rng = random.Random(11)
    s = Sprite("map_background", BW, BH)
    s.flat(rect(0, 0, BW, BH), WATER, width=0)
    for x in (0, BW - 120):
        s.flat(rect(x, 0, 120, BH), WATER_DEEP, width=0, opacity=0.35)
    _waves(s, rng, 0, 440, X0 + CELL - 10, BH, 30)
    _waves(s, rng, X0 + 7 * CELL + 10, 440, BW, BH, 30)
    # the land behind and under the castle
    _shore(s, -20, -20, BW + 40, Y0 + CELL + 20, 0)
    s.flat(rect(-20, -20, BW + 40, Y0 + CELL + 20), GRASS, width=0)
    s.flat(rect(X0 - 30, Y0 + 4, 8 * CELL + 60, CELL - 4, 6), CASTLE_SHADE, width=4)
    for i in range(16):
        for j in range(2):
            x = X0 - 30 + i * 71 + (35 if j else 0)
            s.flat(rect(x + 3, Y0 + 8 + j * 63, 64, 58, 8), CASTLE if (i + j) % 2 else shade_of(CASTLE, 0.95), width=3)
    s.flat(rect(X0 - 30, Y0 + CELL - 6, 8 * CELL + 60, 10, 3), DIRT_SHADE, width=4)
    # the open meadow below the island, where the dragons fly in
    my = Y0 + 7 * CELL
    _shore(s, X0, my - 40, 8 * CELL, BH - my + 80, 30)
    s.flat(rect(X0, my - 40, 8 * CELL, BH - my + 80, 30), MEADOW, width=4)
    for c in range(1, 7):
        x = X0 + c * CELL + CELL / 2
        s.flat(rect(x - 34, my, 68, BH - my + 40, 30), shade_of(MEADOW, 1.08), width=0)
    _tufts(s, rng, X0 + 20, my + 20, X0 + 8 * CELL - 20, BH - 20, 60, MEADOW_SHADE)
    _flowers(s, rng, X0 + 20, my + 20, X0 + 8 * CELL - 20, BH - 20, 30)
    for _ in range(8):
        x, y = rng.uniform(X0 + 20, X0 + 8 * CELL - 20), rng.uniform(my + 40, BH - 30)
        s.shaded(ellipse(x, y, 13, 9), STONE, STONE_SHADE, k=3, width=3)
    # the raised island: a dirt side, then the checkered grass
    ix, iy, iw, ih = X0 + CELL, Y0 + CELL, 6 * CELL, 6 * CELL
    _shore(s, ix, iy, iw, ih + 30, 18)
    s.flat(rect(ix, iy, iw, ih + 30, 18), DIRT, width=4)
    for k in range(1, 6):
        s.flat(circle(ix + k * iw / 6, iy + ih + 16, 5), DIRT_SHADE, width=0)
    s.flat(rect(ix, iy, iw, ih, 18), GRASS, width=4)
    for r in range(6):
        for c in range(6):
            if (r + c) % 2:
                s.flat(rect(ix + c * CELL, iy + r * CELL, CELL, CELL), GRASS_ALT, width=0)
    s.raw(f'<rect x="{ix + 2}" y="{iy + 2}" width="{iw - 4}" height="{ih - 4}" rx="16" fill="none" '
          f'stroke="#B6E38A" stroke-width="6" opacity="0.8"/>')
    s.flat(rect(ix, iy, iw, ih, 18), "none", width=4)
    _tufts(s, rng, ix + 16, iy + 20, ix + iw - 16, iy + ih - 10, 26, GRASS_SHADE)
    return s


def background_top():
    """Above the castle: hills and trees (seen only on tall screens)."""
    rng = random.Random(12)
    s = Sprite("map_background_top", BW, STRIP, pivot=(0.5, -(BH / 2) / STRIP))
    s.flat(rect(0, 0, BW, STRIP), "#A8DCF5", width=0)
    for x, r, c in ((200, 260, "#9CCF6A"), (720, 300, "#8CC35C"), (1260, 260, "#9CCF6A")):
        s.flat(circle(x, STRIP + r * 0.55, r), c, width=4)
    s.flat(rect(-10, STRIP - 70, BW + 20, 80), GRASS, width=0)
    for _ in range(14):
        x = rng.uniform(20, BW - 20)
        y = rng.uniform(STRIP - 90, STRIP - 30)
        s.shaded(circle(x, y, 30), "#5FAE45", "#3F8A33", k=6)
    return s


def background_bottom():
    """Below the meadow (seen only on tall screens): more meadow, water at the sides."""
    rng = random.Random(13)
    s = Sprite("map_background_bottom", BW, STRIP, pivot=(0.5, 1 + (BH / 2) / STRIP))
    s.flat(rect(0, 0, BW, STRIP), WATER, width=0)
    for x in (0, BW - 120):
        s.flat(rect(x, 0, 120, STRIP), WATER_DEEP, width=0, opacity=0.35)
    _waves(s, rng, 0, 10, X0 - 10, STRIP - 10, 8)
    _waves(s, rng, X0 + 8 * CELL + 10, 10, BW, STRIP - 10, 8)
    s.flat(rect(X0 - 10, -40, 8 * CELL + 20, STRIP + 20, 30), "#FFFFFF", width=0, opacity=0.5)
    s.flat(rect(X0, -40, 8 * CELL, STRIP, 30), MEADOW, width=4)
    for c in range(1, 7):
        x = X0 + c * CELL + CELL / 2
        s.flat(rect(x - 34, -40, 68, STRIP - 20, 30), shade_of(MEADOW, 1.08), width=0)
    _tufts(s, rng, X0 + 20, 20, X0 + 8 * CELL - 20, STRIP - 60, 16, MEADOW_SHADE)
    _flowers(s, rng, X0 + 20, 20, X0 + 8 * CELL - 20, STRIP - 60, 8)
    return s


def tile_select():
    """The picked cell's frame; white so the game tints it."""
    s = Sprite("tile_select", 135, 135)
    s.flat(rect(6, 6, 123, 123, 18), "#FFFFFF", stroke="#FFFFFF", width=0, opacity=0.25)
    s.raw('<rect x="8" y="8" width="119" height="119" rx="16" fill="none" stroke="#FFFFFF" stroke-width="8"/>')
    for x, y, dx, dy in ((8, 8, 1, 1), (127, 8, -1, 1), (8, 127, 1, -1), (127, 127, -1, -1)):
        s.curve(f"M{x},{y + dy * 30} L{x},{y + dy * 8} Q{x},{y} {x + dx * 8},{y} L{x + dx * 30},{y}",
                color="#FFFFFF", width=12)
    return s


HINT, HINT_EDGE = "#FFE27A", "#E8A93A"


def side_line():
    """One straight edge of the merge hint's outline: stretched along its length (sliced)."""
    s = Sprite("side_line", 100, 12, border=(6, 0, 6, 0))
    s.flat(rect(1, 1, 98, 10, 5), HINT, stroke=HINT_EDGE, width=2)
    return s


def corner(kind, arms, curves=()):
    """A corner of the hint's outline, 0.2 cells (27 px) a side: arms towards the edges it joins.
    The double corner is two groups meeting at a point: two bends, back to back."""
    s = Sprite(f"side_conner_{kind}", 27, 27)
    c = 13.5
    for colour, width in ((HINT_EDGE, 12), (HINT, 8)):
        for dx, dy in arms:
            s.raw(f'<path d="M{c},{c} L{c + dx * 13.5},{c + dy * 13.5}" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')
        for (ax, ay), (bx, by) in curves:
            s.raw(f'<path d="M{c + ax * 13.5},{c + ay * 13.5} Q{c},{c} {c + bx * 13.5},{c + by * 13.5}" fill="none" '
                  f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')
    if arms:
        s.flat(circle(c, c, 5), HINT, width=0)
    return s


def white_square():
    s = Sprite("white_square", 100, 100)
    s.flat(rect(0, 0, 100, 100), "#FFFFFF", width=0)
    return s


def cloud():
    s = Sprite("cloud_day", 360, 150)
    s.open(opacity=0.92)
    s.shaded(path("M40,120 Q10,120 14,96 Q18,70 52,74 Q56,34 100,36 Q124,8 170,22 Q210,4 240,36 "
                  "Q290,28 300,70 Q346,70 344,100 Q342,124 310,124 Z"), "#FFFFFF", "#D8E7F2", k=8)
    s.close()
    return s


def fireflies(dim=False):
    """A firefly's glow; the dim one is the same fly between two flashes."""
    s = Sprite("night_fireflies_dim" if dim else "night_fireflies", 40, 40)
    k = 0.4 if dim else 1.0
    g = s.gradient([(0, "#FFF6A0", k), (0.35, "#F2E45A", 0.7 * k), (1, "#C8E04A", 0)], cx="50%", cy="50%", r="50%")
    s.flat(circle(20, 20, 20), g, width=0)
    s.flat(circle(20, 20, 3 if dim else 4), "#FFFDE0", width=0, opacity=0.7 if dim else None)
    return s


# The moonlight's shade at the world's edges: a deep night blue, laid over the night-lit world.
MOON_SHADE = "#0A1440"


def night_vignette_side():
    """The left edge of the night: clear inside, deepening to night blue at the screen's edge.
    Drawn small and stretched by its template (a soft gradient loses nothing), flipped for the
    right edge."""
    s = Sprite("night_vignette_side", 32, 64)
    g = s.gradient([(0, MOON_SHADE, 0.62), (0.45, MOON_SHADE, 0.3), (1, MOON_SHADE, 0)], radial=False,
                   x1=0, y1=0, x2=1, y2=0)
    s.flat(rect(0, 0, 32, 64), g, width=0)
    return s


def night_vignette_bottom():
    """The meadow's far end at night: clear at its top edge, night blue at the bottom."""
    s = Sprite("night_vignette_bottom", 64, 32)
    g = s.gradient([(0, MOON_SHADE, 0), (0.4, MOON_SHADE, 0.35), (0.7, MOON_SHADE, 0.62), (1, MOON_SHADE, 0.68)], radial=False,
                   x1=0, y1=0, x2=0, y2=1)
    s.flat(rect(0, 0, 64, 32), g, width=0)
    return s


def night_window():
    """A castle window lit from inside, with its glow: the warm lights of the night."""
    s = Sprite("night_window", 48, 56)
    glow = s.gradient([(0, "#FFD98A", 0.55), (0.6, "#F2A33A", 0.2), (1, "#F2A33A", 0)], cx="50%", cy="50%", r="50%")
    s.flat(ellipse(24, 28, 24, 28), glow, width=0)
    s.flat(rect(17, 17, 14, 22, 7), "#FFE7A8", width=0)
    s.flat(rect(20, 20, 8, 14, 4), "#FFF6D8", width=0)
    return s


def water_foam():
    """A strip of foam for the island's shore, for a renderer that drifts it along the water."""
    s = Sprite("water_foam", 135, 40)
    for x in (0, 45, 90):
        s.curve(f"M{x + 4},24 q10,-12 20,0 q10,12 20,0", color="#FFFFFF", width=6, opacity=0.8)
    return s


def night_tint():
    """The night's multiply colour as a sprite, for a renderer that lays it over the world."""
    s = Sprite("night_tint", 16, 16)
    s.flat(rect(0, 0, 16, 16), "#3A4A8C", width=0)
    return s


def sprites():
    return [background(), background_top(), background_bottom(), tile_select(), side_line(),
            corner("single", [(1, 0), (0, 1)]), corner("double", [], curves=[((1, 0), (0, 1)), ((-1, 0), (0, -1))]),
            corner("triple", [(1, 0), (0, 1), (-1, 0)]), corner("quadruple", [(1, 0), (0, 1), (-1, 0), (0, -1)]),
            white_square(), cloud(), fireflies(), fireflies(dim=True), water_foam(), night_tint(), night_vignette_side(),
            night_vignette_bottom(), night_window()]
