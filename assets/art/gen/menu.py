"""The main menu's backdrop: the castle's island on a moonlit night, laid out in layers behind
the menu's buttons: a night sky, stars, the moon, rolling hills on the horizon and the island's
meadow with water at both sides. The castle itself is the world's own sprite, tinted by the
menu. Colours are the day palette in the night's light (the world multiplied by the night blue),
so the menu looks like the game's own nights. The wide layers are drawn at half size and shown
twice as big: flat shapes stay clean, and the atlas stays small."""
import random

from .svg import Sprite, rect, circle, ellipse, path, OUTLINE
from .castle import CW, CH, keep_windows
from .palette import GRASS, GRASS_SHADE, GRASS_ALT, WATER, WATER_DEEP, DIRT, DIRT_SHADE, CREAM, FIRE_CORE

# The night's light: the world multiplied by #3A4A8C at about 45 %.
NIGHT = (0.652, 0.681, 0.797)


def night(hex_colour, extra=1.0):
    """The colour in the night's light (darker still by `extra`)."""
    h = hex_colour.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{max(0, min(255, round(c * k * extra))):02X}" for c, k in zip(rgb, NIGHT))


SKY_TOP, SKY_MID, SKY_LOW = "#141A3C", "#26306A", "#4A4D8E"
HALF_OUTLINE = 2.0  # drawn at half size: shown as the house's 4 px outline


def sky():
    """A tall narrow strip, stretched over the whole screen: deep blue above, lighter at the
    horizon, where the hills begin."""
    s = Sprite("ui_menu_sky", 16, 512, stretched=True)
    fill = s.gradient([(0, SKY_TOP, 1), (0.45, SKY_MID, 1), (0.62, SKY_LOW, 1), (1, SKY_LOW, 1)],
                      radial=False, x1=0, y1=0, x2=0, y2=1)
    s.raw(f'<rect x="0" y="0" width="16" height="512" fill="{fill}"/>')
    return s


def stars():
    """Thin moonlit clouds, small twinkles and dots over the upper sky, the same every build."""
    s = Sprite("ui_menu_stars", 540, 320)
    for cx, cy, rx, ry in ((380, 110, 150, 14), (130, 250, 170, 12), (470, 270, 110, 10)):
        s.flat(ellipse(cx, cy, rx, ry), "#9AA3D6", width=0, opacity=0.16)
        s.flat(ellipse(cx + rx * 0.25, cy - ry * 0.8, rx * 0.5, ry * 0.9), "#9AA3D6", width=0, opacity=0.12)
    rng = random.Random(7)
    for _ in range(46):
        x, y = rng.uniform(8, 532), rng.uniform(8, 312)
        r = rng.choice((1.0, 1.2, 1.5))
        s.flat(circle(round(x, 1), round(y, 1), r), CREAM, width=0, opacity=round(rng.uniform(0.45, 0.9), 2))
    for _ in range(9):
        x, y = rng.uniform(20, 520), rng.uniform(16, 280)
        k = rng.uniform(3.5, 5.5)
        d = (f"M{x:.1f},{y - k:.1f} Q{x:.1f},{y:.1f} {x + k:.1f},{y:.1f} Q{x:.1f},{y:.1f} {x:.1f},{y + k:.1f} "
             f"Q{x:.1f},{y:.1f} {x - k:.1f},{y:.1f} Q{x:.1f},{y:.1f} {x:.1f},{y - k:.1f} Z")
        s.flat(path(d), "#FFF6C2", width=0, opacity=0.95)
    return s


def moon():
    """A full moon with a soft halo, lit like everything else from the upper left."""
    s = Sprite("ui_menu_moon", 240, 240)
    halo = s.gradient([(0, "#FFF4DC", 0.35), (0.55, "#FFF4DC", 0.12), (1, "#FFF4DC", 0)], cx=0.5, cy=0.5, r=0.5)
    s.raw(f'<circle cx="120" cy="120" r="120" fill="{halo}"/>')
    s.shaded(circle(120, 120, 62), "#FFF4DC", "#E3D2A8", k=9, width=4)
    for cx, cy, r in ((100, 104, 11), (138, 136, 8), (128, 96, 5), (104, 146, 6)):
        s.flat(circle(cx, cy, r), "#EADBB4", width=0)
    return s


def hills():
    """Two rows of rounded hills on the horizon with a few round trees, behind the castle."""
    s = Sprite("ui_menu_hills", 540, 180)
    far, far_shade = night("#7FB6A0", 0.82), night("#5E8F7E", 0.82)
    near, near_shade = night(GRASS_SHADE, 0.9), night("#4A8033", 0.9)
    s.shaded(path("M0,92 Q60,40 130,70 Q200,24 280,62 Q360,30 430,66 Q490,44 540,70 L540,180 L0,180 Z"),
             far, far_shade, k=3, width=HALF_OUTLINE)
    s.shaded(path("M0,120 Q80,82 170,108 Q250,90 320,112 Q420,80 540,104 L540,180 L0,180 Z"),
             near, near_shade, k=3, width=HALF_OUTLINE)
    for x, y, r in ((46, 98, 13), (70, 104, 10), (470, 90, 12), (494, 97, 9), (392, 100, 9)):
        s.flat(rect(x - 2, y + r - 4, 4, 14, 1), night(DIRT_SHADE), width=HALF_OUTLINE)
        s.shaded(circle(x, y, r), night(GRASS, 0.92), night(GRASS_SHADE, 0.92), k=2.5, width=HALF_OUTLINE)
    return s


def ground():
    """The island's meadow below the castle: moonlit grass with tufts and flowers, a raised lip
    of grass over a dirt side towards the water at both edges, foam lines, and fireflies."""
    w, h = 540, 520
    s = Sprite("ui_menu_ground", w, h)
    water, deep = night(WATER, 0.9), night(WATER_DEEP, 0.85)
    fill = s.gradient([(0, water, 1), (1, deep, 1)], radial=False, x1=0, y1=0, x2=0, y2=1)
    s.raw(f'<rect x="0" y="0" width="{w}" height="{h}" fill="{fill}"/>')
    for x, y in ((10, 120), (16, 250), (8, 380), (500, 160), (510, 300), (496, 440)):
        s.curve(f"M{x},{y} q6,-4 12,0 q6,4 12,0", color="#DDE8FF", width=1.6, opacity=0.7)
    island = "M40,0 L500,0 Q512,200 506,520 L34,520 Q28,200 40,0 Z"
    s.flat(path("M34,0 L506,0 Q518,200 512,520 L28,520 Q22,200 34,0 Z"), night(DIRT), width=HALF_OUTLINE)
    s.shaded(path(island), night(GRASS), night(GRASS_SHADE), k=4, width=HALF_OUTLINE)
    rng = random.Random(11)
    for row in range(9):
        for col in range(8):
            x = 70 + col * 58 + rng.uniform(-18, 18)
            y = 30 + row * 56 + rng.uniform(-14, 14)
            if rng.random() < 0.55:
                s.curve(f"M{x - 5:.1f},{y:.1f} l2,-7 M{x:.1f},{y:.1f} l0,-9 M{x + 5:.1f},{y:.1f} l-2,-7",
                        color=night(GRASS_SHADE, 0.85), width=1.6)
            elif rng.random() < 0.35:
                s.flat(circle(round(x, 1), round(y, 1), 2.4), night(CREAM), width=0)
    for x, y in ((120, 60), (410, 96), (260, 210), (90, 300), (450, 330), (300, 420)):
        glow = s.gradient([(0, FIRE_CORE, 0.55), (1, FIRE_CORE, 0)], cx=0.5, cy=0.5, r=0.5)
        s.raw(f'<circle cx="{x}" cy="{y}" r="10" fill="{glow}"/>')
        s.flat(circle(x, y, 2.2), "#FFF6C2", width=0)
    s.flat(ellipse(270, 6, 236, 10), night(GRASS_SHADE, 0.8), width=0, opacity=0.6)
    s.line([(40, 0), (500, 0)], color=OUTLINE, width=HALF_OUTLINE)
    return s


def castle_lights():
    """Warm light in the keep's windows, laid over the castle (drawn at half its size): the
    windows of a castle someone is defending tonight."""
    s = Sprite("ui_menu_castle_lights", CW // 2, CH // 2)
    for x, y, w, h in keep_windows():
        cx, cy = (x + w / 2) / 2, (y + h / 2) / 2
        glow = s.gradient([(0, FIRE_CORE, 0.5), (1, FIRE_CORE, 0)], cx=0.5, cy=0.5, r=0.5)
        s.raw(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="16" fill="{glow}"/>')
        s.flat(rect(round(x / 2 + 1.5, 1), round(y / 2 + 1.5, 1), w / 2 - 3, h / 2 - 3, 2.5), "#FFD98A", width=0)
    return s


def sprites():
    return [sky(), stars(), moon(), hills(), ground(), castle_lights()]
