"""The night: three dragons seen from above and behind as they fly up the columns (four wing
frames a beat, an icy look for the freeze, three frames of a death), their shadow and fire, the
shooters' projectiles and the hits."""
import math

from .svg import sequence, Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import (FIRE, FIRE_CORE, FIRE_HOT, IRON, IRON_SHADE, IRON_HI, STONE, STONE_SHADE,
                      WOOD, WOOD_SHADE, CASTLE, CASTLE_SHADE, GOLD, GOLD_SHADE, ICE, ICE_SHADE)


def mix(a, b, t):
    a, b = a.lstrip("#"), b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


KINDS = {
    # name: body, shade, belly, wing membrane, canvas, heads, horns, stroke
    "normal": dict(body="#3FBF9F", shade="#24876F", belly="#B5EBC9", wing="#7FDDBF", w=150, h=150,
                   heads=1, horns=False, stroke=4.0, size=1.0),
    "two_head": dict(body="#9B6BD6", shade="#68439F", belly="#E0CCF5", wing="#C3A2EE", w=176, h=160,
                     heads=2, horns=False, stroke=4.0, size=1.08),
    # drawn at a cell's size: the template scales her 1.8 times, so her outline is drawn thinner
    "mother": dict(body="#F06A3A", shade="#B23E1E", belly="#FFD0A0", wing="#FF9E6A", w=160, h=160,
                   heads=1, horns=True, stroke=2.4, size=1.0, freeze=0.8),
}
# wing spread and tip lift per flight frame: up, level, down, level
BEAT = [(1.0, -22), (0.86, 0), (0.62, 18), (0.86, 0)]


def _frozen(k):
    f = dict(k)
    # towards ice blue, not white, so even the red mother reads cold rather than grey
    amount = k.get("freeze", 0.6)
    for key, target in (("body", "#8AD3F5"), ("shade", "#3E8FC4"), ("belly", ICE), ("wing", "#A6E0FA")):
        f[key] = mix(k[key], target, amount)
    return f


def _wing(s, k, side, spread, lift, sw):
    """One wing from the shoulder (0, -8) out to the side; side is -1 (left) or 1 (right)."""
    span = 66 * spread
    tip = (side * span, -18 + lift)
    p1 = (side * span * 0.7, -34 + lift * 0.6)
    d = (f"M{side * 8},-14 Q{p1[0]:.1f},{p1[1] - 14:.1f} {tip[0]:.1f},{tip[1]:.1f} "
         f"Q{side * span * 0.78:.1f},{6 + lift * 0.4:.1f} {side * span * 0.55:.1f},{4 + lift * 0.3:.1f} "
         f"Q{side * span * 0.42:.1f},{16 + lift * 0.2:.1f} {side * span * 0.25:.1f},{10:.1f} "
         f"Q{side * 14},{18} {side * 8},10 Z")
    s.shaded(path(d), k["wing"], shade_of(k["wing"], 0.78), k=4, width=sw)
    # the wing's bones
    s.curve(f"M{side * 8},-14 Q{p1[0]:.1f},{p1[1] - 14:.1f} {tip[0]:.1f},{tip[1]:.1f}", color=k["shade"], width=sw + 1.5)
    for f in (0.55, 0.25):
        s.curve(f"M{side * 10},-10 L{side * span * f:.1f},{6 + lift * 0.3 * f:.1f}", color=k["shade"], width=sw * 0.7)


def _head(s, k, x, y, angle, sw):
    s.open(transform=f"translate({x},{y}) rotate({angle})")
    if k["horns"]:
        for side in (-1, 1):
            s.shaded(path(f"M{side * 6},-6 Q{side * 16},-18 {side * 12},-30 Q{side * 8},-18 {side * 2},-10 Z"),
                     "#FFF1D6", "#CBB890", k=2, width=sw)
    s.shaded(path("M-13,4 Q-15,-14 0,-24 Q15,-14 13,4 Q0,12 -13,4 Z"), k["body"], k["shade"], k=4, width=sw)
    for side in (-1, 1):
        s.flat(ellipse(side * 6, -10, 3.4, 4.2), "#FFFFFF", width=sw * 0.6)
        s.flat(circle(side * 6, -11, 1.6), OUTLINE, width=0)
    s.close()


def _body(s, k, sw, spread=1.0, lift=0, knocked=False):
    cx, cy = k["w"] / 2, k["h"] / 2 + 8
    s.open(transform=f"translate({cx},{cy}) scale({k['size']})")
    # tail, curling down behind
    s.shaded(path("M-7,26 Q-12,50 4,64 Q14,72 8,80 Q24,70 12,56 Q4,44 7,26 Z"), k["body"], k["shade"], k=3, width=sw)
    s.shaded(poly((6, 76), (18, 86), (18, 72)), k["shade"], shade_of(k["shade"], 0.8), k=2, width=sw * 0.8)
    for side in (-1, 1):
        _wing(s, k, side, spread, lift, sw)
    # the body, a drop with its point down
    s.shaded(path("M0,-30 Q24,-26 22,2 Q20,24 0,34 Q-20,24 -22,2 Q-24,-26 0,-30 Z"), k["body"], k["shade"], k=6, width=sw)
    s.flat(path("M0,-20 Q12,-16 11,2 Q10,16 0,24 Q-10,16 -11,2 Q-12,-16 0,-20 Z"), k["belly"], width=0, opacity=0.55)
    for y in (-18, -6, 6, 18):
        s.flat(poly((-4, y), (0, y - 7), (4, y)), k["shade"], width=0)
    # head(s) on the neck(s), looking up the board
    if k["heads"] == 1:
        s.shaded(rect(-7, -44, 14, 20, 6), k["body"], k["shade"], k=2, width=sw)
        _head(s, k, 0, -44, 0 if not knocked else 25, sw)
    else:
        for side in (-1, 1):
            s.curve(f"M{side * 6},-24 Q{side * 12},-40 {side * 18},-48", color=OUTLINE, width=14 + sw)
            s.curve(f"M{side * 6},-24 Q{side * 12},-40 {side * 18},-48", color=k["body"], width=14)
            _head(s, k, side * 18, -48, side * 16 + (25 if knocked else 0), sw)
    s.close()


def dragon_fly(kind, frame, frozen=False):
    k = KINDS[kind]
    if frozen:
        k = _frozen(k)
    name = f"dragon_{kind}_{'freeze_' if frozen else ''}fly_{frame}"
    s = Sprite(name, k["w"], k["h"])
    spread, lift = BEAT[frame]
    _body(s, k, k["stroke"], spread, lift)
    if frozen:
        for x, y in ((k["w"] * 0.25, 40), (k["w"] * 0.72, 60), (k["w"] * 0.5, 112)):
            s.flat(path(f"M{x},{y - 8} l2.5,5.5 l5.5,2.5 l-5.5,2.5 l-2.5,5.5 l-2.5,-5.5 l-5.5,-2.5 l5.5,-2.5 Z"),
                   "#FFFFFF", width=k["stroke"] * 0.5)
    return s


def _puff(s, cx, cy, r, n, colour, shade, sw, seed):
    for i in range(n):
        a = 2 * math.pi * (i + seed * 0.3) / n
        s.shaded(circle(cx + math.cos(a) * r * 0.6, cy + math.sin(a) * r * 0.5, r * 0.45), colour, shade, k=4, width=sw)
    s.shaded(circle(cx, cy, r * 0.5), colour, shade, k=4, width=sw)


def dragon_die(kind, frame, frozen=False):
    """0: knocked back and flashed; 1: a puff bursting from it; 2: the puff with pieces falling."""
    k = KINDS[kind]
    if frozen:
        k = _frozen(k)
    name = f"dragon_{kind}_{'freeze_' if frozen else ''}die_{frame}"
    s = Sprite(name, k["w"], k["h"])
    sw = k["stroke"]
    cx, cy = k["w"] / 2, k["h"] / 2 + 8
    if frame == 0:
        s.open(transform=f"rotate(-12,{cx},{cy})")
        _body(s, k, sw, 0.7, 24, knocked=True)
        s.close()
        s.flat(path(f"M{cx},{cy - 30} l6,14 l14,6 l-14,6 l-6,14 l-6,-14 l-14,-6 l14,-6 Z"), "#FFFFFF", width=sw * 0.7, opacity=0.9)
        return s
    puff_c = "#F4EEE6" if not frozen else "#E4F6FF"
    puff_s = "#C9BEB2" if not frozen else "#9CD8F2"
    if frame == 1:
        s.open(transform=f"translate({cx},{cy}) scale(0.6) translate({-cx},{-cy})", opacity=0.8)
        _body(s, k, sw, 0.5, 30, knocked=True)
        s.close()
        _puff(s, cx, cy, 52, 6, puff_c, puff_s, sw, 0)
    else:
        _puff(s, cx, cy - 6, 66, 7, puff_c, puff_s, sw, 1)
        for x, y, a in ((cx - 40, cy + 46, 20), (cx + 34, cy + 52, -30), (cx - 6, cy + 62, 60), (cx + 52, cy + 20, 10)):
            s.open(transform=f"translate({x},{y}) rotate({a})")
            s.shaded(poly((-9, 0), (0, -10), (9, 0), (0, 8)), k["body"], k["shade"], k=2, width=sw)
            s.close()
    return s


def shadow():
    s = Sprite("dragon_shadow", 150, 70)
    g = s.gradient([(0, "#1A1230", 0.85), (0.7, "#1A1230", 0.55), (1, "#1A1230", 0)], cx="50%", cy="50%", r="50%")
    s.flat(path("M75,10 Q100,14 140,24 Q120,44 90,42 Q80,62 75,64 Q70,62 60,42 Q30,44 10,24 Q50,14 75,10 Z"), g, width=0)
    return s


def fire():
    """A breath of fire, its tip up the board."""
    s = Sprite("dragon_fire", 90, 130, pivot=(0.5, 0.1))
    s.flat(path("M45,4 Q62,40 78,60 Q92,96 62,120 Q45,130 28,120 Q-2,96 12,60 Q28,40 45,4 Z"), FIRE, width=4)
    s.flat(path("M45,34 Q56,58 64,74 Q72,100 52,112 Q45,116 38,112 Q18,100 26,74 Q34,58 45,34 Z"), FIRE_CORE, width=0)
    s.flat(ellipse(45, 98, 11, 14), FIRE_HOT, width=0)
    return s


def tower_bolt():
    s = Sprite("tower_bolt", 24, 64)
    s.shaded(rect(9, 14, 6, 44, 2), WOOD, WOOD_SHADE, k=2, width=3)
    s.shaded(poly((4, 18), (12, 2), (20, 18)), IRON, IRON_SHADE, k=2, width=3)
    s.flat(poly((12, 46), (3, 58), (12, 54), (21, 58)), "#FFFFFF", width=2.5)
    return s


def catapult_stone():
    s = Sprite("catapult_stone", 48, 48)
    s.shaded(path("M8,26 Q6,10 22,6 Q38,4 42,18 Q46,34 32,42 Q14,46 8,26 Z"), STONE, STONE_SHADE, k=5)
    s.line([(16, 20), (22, 24)], color=STONE_SHADE, width=3)
    s.flat(circle(17, 14, 3), "#D6D8DA", width=0)
    return s


def cannon_ball():
    s = Sprite("cannon_ball", 40, 40)
    s.shaded(circle(20, 20, 15), IRON, IRON_SHADE, k=5)
    s.flat(ellipse(14, 13, 5, 3.4), IRON_HI, width=0)
    return s


def _burst(s, cx, cy, r_out, r_in, points, fill, core=None, sw=4):
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.flat(poly(*pts), fill, width=sw)
    if core:
        s.flat(circle(cx, cy, r_in * 0.7), core, width=0)


def arrow_hit():
    s = Sprite("arrow_hit", 60, 60)
    _burst(s, 30, 30, 26, 10, 6, "#FFFFFF", core=FIRE_CORE, sw=3)
    return s


def bolt_hit():
    s = Sprite("bolt_hit", 64, 64)
    _burst(s, 32, 32, 28, 12, 5, FIRE_CORE, core=FIRE_HOT, sw=3)
    for a in range(0, 360, 72):
        x, y = 32 + 30 * math.cos(math.radians(a + 36)), 32 + 30 * math.sin(math.radians(a + 36))
        s.flat(circle(x, y, 3), "#FFFFFF", width=1.5)
    return s


def cannon_hit():
    s = Sprite("cannon_hit", 110, 110)
    _burst(s, 55, 55, 50, 28, 9, FIRE, sw=4)
    _burst(s, 55, 55, 32, 18, 9, FIRE_CORE, core=FIRE_HOT, sw=0)
    return s


def stone_hit():
    s = Sprite("stone_hit", 100, 90)
    _puff(s, 50, 50, 44, 5, "#E9E0D2", "#BFB19B", 3.5, 0)
    for x, y, a in ((14, 20, 10), (86, 18, -20), (20, 78, 40), (84, 74, -10)):
        s.open(transform=f"translate({x},{y}) rotate({a})")
        s.shaded(rect(-7, -6, 14, 12, 3), STONE, STONE_SHADE, k=2, width=3)
        s.close()
    return s


def die_puff(name, size):
    s = Sprite(name, size, size)
    c = size / 2
    _puff(s, c, c, size * 0.42, 7, "#F4EEE6", "#C9BEB2", 4, 0)
    for i in range(6):
        a = math.radians(i * 60 + 30)
        x, y = c + math.cos(a) * size * 0.44, c + math.sin(a) * size * 0.44
        s.flat(path(f"M{x},{y - 7} l2,5 l5,2 l-5,2 l-2,5 l-2,-5 l-5,-2 l5,-2 Z"), "#FFE9A8", width=2)
    return s


def wall_hit():
    s = Sprite("dragon_wall_hit", 110, 90)
    _burst(s, 55, 50, 44, 20, 7, FIRE, core=FIRE_CORE, sw=4)
    for x, y, a in ((18, 80, 20), (92, 82, -20), (55, 86, 45)):
        s.open(transform=f"translate({x},{y}) rotate({a})")
        s.shaded(rect(-8, -6, 16, 12, 3), CASTLE, CASTLE_SHADE, k=2, width=3)
        s.close()
    return s


def sprites():
    out = [shadow(), fire(), tower_bolt(), catapult_stone(), cannon_ball()]
    for draw, spin in ((arrow_hit, 20), (bolt_hit, 25), (cannon_hit, 10), (stone_hit, 0),
                       (lambda: die_puff("dragon_die", 120), 8), (lambda: die_puff("mother_die", 220), 6),
                       (wall_hit, 0)):
        out += sequence(draw, spin=spin)
    for kind in KINDS:
        for frozen in (False, True):
            out += [dragon_fly(kind, f, frozen) for f in range(4)]
            out += [dragon_die(kind, f, frozen) for f in range(3)]
    return out
