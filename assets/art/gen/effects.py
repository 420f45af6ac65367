"""The board's effects: the pull of a merge, the burst after it, the smoke of a vanishing item and
the splash of one thrown in the water. Each has a few frames: the first carries the effect's own
name, the next ones `<name>_1`, `<name>_2`, `<name>_3`, for a renderer that plays them in turn
over the effect's duration."""
import math

from .svg import Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import WATER, WATER_DEEP, FIRE_CORE, FIRE_HOT, GOLD

FRAMES = 4


def _name(base, f):
    return base if f == 0 else f"{base}_{f}"


def _star(s, x, y, r, fill="#FFFFFF", sw=2.5):
    s.flat(path(f"M{x},{y - r} L{x + r * 0.28},{y - r * 0.28} L{x + r},{y} L{x + r * 0.28},{y + r * 0.28} "
                f"L{x},{y + r} L{x - r * 0.28},{y + r * 0.28} L{x - r},{y} L{x - r * 0.28},{y - r * 0.28} Z"),
           fill, width=sw)


def merge_before(f):
    """A ring of light closing in on the group's centre."""
    s = Sprite(_name("merge_before", f), 200, 200)
    r = 90 - f * 18
    s.raw(f'<circle cx="100" cy="100" r="{r}" fill="none" stroke="#FFF3A8" stroke-width="{10 - f}" opacity="0.9"/>')
    s.raw(f'<circle cx="100" cy="100" r="{r}" fill="none" stroke="#FFFFFF" stroke-width="{4}" opacity="0.9"/>')
    for i in range(6):
        a = math.radians(i * 60 + f * 20)
        _star(s, 100 + math.cos(a) * r, 100 + math.sin(a) * r, 9 - f, "#FFFFFF", 2)
    return s


def merge_after(f):
    """A flash with stars flying out."""
    s = Sprite(_name("merge_after", f), 220, 220)
    g = s.gradient([(0, "#FFFFFF", 1), (0.4, "#FFF3A8", 0.85), (1, "#FFE066", 0)], cx="50%", cy="50%", r="50%")
    s.flat(circle(110, 110, 50 + f * 14), g, width=0, opacity=1 - f * 0.2)
    for i in range(8):
        a = math.radians(i * 45 + 22)
        d = 40 + f * 18
        _star(s, 110 + math.cos(a) * d, 110 + math.sin(a) * d, 12 - f * 1.5, "#FFE066" if i % 2 else "#FFFFFF")
    return s


def smoke(f):
    s = Sprite(_name("disappearobjectsmoke", f), 150, 150)
    k = 1 + f * 0.18
    op = 1 - f * 0.18
    s.open(opacity=op)
    for i in range(6):
        a = math.radians(i * 60 + f * 10)
        s.shaded(circle(75 + math.cos(a) * 30 * k, 78 + math.sin(a) * 26 * k, 22 * (1 - f * 0.08)),
                 "#F4EEE6", "#C9BEB2", k=4, width=3.5)
    s.shaded(circle(75, 75, 26), "#F4EEE6", "#C9BEB2", k=4, width=3.5)
    s.close()
    return s


def splash(f):
    """Water thrown up in a crown and falling back, drops flying out, a ring spreading."""
    s = Sprite(_name("splash_effect", f), 160, 150, pivot=(0.5, 0.25))
    base = 112
    s.flat(ellipse(80, base, 40 + f * 10, 12 + f * 3), "#FFFFFF", width=3.5, opacity=0.9)
    s.flat(ellipse(80, base, 28 + f * 10, 7 + f * 2.5), WATER, width=0)
    h = [46, 70, 56, 0][f]
    if h:
        # the crown: five tongues of water leaning out from the middle
        for dx, lean in ((-26, -16), (-13, -7), (0, 0), (13, 7), (26, 16)):
            th = h * (1.0 if dx == 0 else 0.8 if abs(dx) < 20 else 0.6)
            x0 = 80 + dx
            s.shaded(path(f"M{x0 - 7},{base} Q{x0 - 6 + lean * 0.3},{base - th * 0.6} {x0 + lean},{base - th} "
                          f"Q{x0 + 6 + lean * 0.3},{base - th * 0.6} {x0 + 7},{base} Z"), "#D6F0FC", WATER, k=3, width=3)
    for dx, dy in ((-54, -40), (-34, -66), (34, -62), (56, -36), (0, -84)):
        t_ = 0.55 + f * 0.22
        r = 6.5 - f * 1.2
        s.shaded(circle(80 + dx * t_, base + dy * t_ + f * f * 5, r), "#D6F0FC", WATER, k=2, width=2.5)
    return s


def sprites():
    out = []
    for f in range(FRAMES):
        out += [merge_before(f), merge_after(f), smoke(f), splash(f)]
    return out
