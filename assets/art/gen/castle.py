"""The castle across the top of the board: the wall (intact and ruined), its holes and repair
scaffolding, the gate (open, half, closed), the two castle towers at levels 0 to 4 with their
window, loaded arrow, arrow in flight and muzzle flash, and the castle's effects."""
from .svg import sequence, Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import (CASTLE, CASTLE_SHADE, ROOF, ROOF_SHADE, WOOD, WOOD_SHADE, STONE, STONE_SHADE,
                      IRON, IRON_SHADE, GOLD, GOLD_SHADE, FIRE, FIRE_CORE, FIRE_HOT, GRASS, GRASS_SHADE,
                      BLUE, RED)

# The castle is 1080 x 360; placed at (0, 5.4 tiles) = 7.29 world its wall foot meets the board's
# top edge (6.75): the pivot sits 54 px above the foot, the foot 20 px above the sprite's bottom.
CW, CH = 1080, 372
FOOT_Y = CH - 20
CASTLE_PIVOT = (0.5, (20 + 54) / CH)
WALL_TOP = FOOT_Y - 112


# The keep's towers behind the wall: centre x, width, height of the face, height of the roof.
KEEPS = ((150, 120, 66, 60), (930, 120, 66, 60), (540, 220, 84, 70), (370, 110, 50, 50), (710, 110, 50, 50))


def keep_windows():
    """The rectangles (x, y, w, h) of the keep's windows on the castle's canvas."""
    out = []
    for x, w, h, _ in KEEPS:
        top = WALL_TOP - 40 - h
        out += [(x - 8 + (i - 1) * w * 0.28, top + 12 + (i % 2) * 10, 16, 24) for i in range(3)]
    return out


def _keep(s, ruined=False):
    """The keep and its towers behind the wall, roofs in red."""
    for x, w, h, roof in KEEPS:
        top = WALL_TOP - 40 - h
        if ruined and x in (370, 930):
            st = top + h * 0.3
            s.shaded(path(f"M{x - w / 2},{WALL_TOP} L{x - w / 2},{st} L{x - w / 4},{st + 18} L{x - 4},{st - 8} "
                          f"L{x + w / 5},{st + 22} L{x + w / 2},{st + 4} L{x + w / 2},{WALL_TOP} Z"), CASTLE, CASTLE_SHADE, k=8)
            continue
        s.shaded(rect(x - w / 2, top, w, WALL_TOP - top + 4, 4), CASTLE, CASTLE_SHADE, k=8)
        for i in range(3):
            s.flat(rect(x - 8 + (i - 1) * w * 0.28, top + 12 + (i % 2) * 10, 16, 24, 8), "#3A2A20", width=3)
        if ruined and x == 540:
            s.shaded(poly((x - w / 2 - 12, top + 4), (x - 30, top - roof + 40), (x + 10, top - 20),
                          (x + w / 2 + 12, top + 4)), shade_of(ROOF, 0.7), ROOF_SHADE, k=6)
            continue
        s.shaded(poly((x - w / 2 - 14, top + 4), (x, top - roof), (x + w / 2 + 14, top + 4)), ROOF, ROOF_SHADE, k=9)
        if not ruined:
            s.line([(x, top - roof), (x, top - roof - 34)], width=4)
            s.shaded(path(f"M{x},{top - roof - 34} L{x + 34},{top - roof - 25} L{x},{top - roof - 16} Z"),
                     BLUE if x != 540 else RED, shade_of(BLUE if x != 540 else RED, 0.7), k=3, width=3)


def _wall(s, ruined=False):
    # the crenellated wall face, stone courses, a darker foot
    s.shaded(rect(-10, WALL_TOP, CW + 20, FOOT_Y - WALL_TOP, 0), CASTLE, CASTLE_SHADE, k=10)
    for i in range(1, 4):
        y = WALL_TOP + i * 28
        s.line([(0, y), (CW, y)], color=CASTLE_SHADE, width=3)
        for j in range(0, 20):
            x = j * 60 + (30 if i % 2 else 0)
            s.line([(x, y - 28), (x, y)], color=CASTLE_SHADE, width=3)
    s.flat(rect(-10, FOOT_Y - 14, CW + 20, 14, 0), CASTLE_SHADE, width=4)
    s.flat(rect(-10, WALL_TOP - 16, CW + 20, 18, 0), shade_of(CASTLE, 1.12), width=4)
    for j in range(0, 19):
        x = 8 + j * 58
        if ruined and j in (3, 4, 11, 15, 16):
            continue
        s.shaded(rect(x, WALL_TOP - 44, 36, 30, 3), shade_of(CASTLE, 1.12), CASTLE_SHADE, k=5)
    if ruined:
        for x, y, r in ((210, WALL_TOP + 46, 54), (700, WALL_TOP + 56, 62), (940, WALL_TOP + 40, 46)):
            broken_patch(s, x, y, r)
        for x, y in ((160, FOOT_Y - 6), (250, FOOT_Y - 2), (660, FOOT_Y - 4), (760, FOOT_Y), (980, FOOT_Y - 4)):
            s.shaded(rect(x - 14, y - 18, 28, 20, 4), CASTLE, CASTLE_SHADE, k=3, width=3)
        for x, y in ((300, WALL_TOP - 60), (820, WALL_TOP - 40)):
            s.flat(circle(x, y, 26), "#6F6A64", width=0, opacity=0.6)
            s.flat(circle(x + 22, y - 24, 20), "#6F6A64", width=0, opacity=0.5)


def _banners(s):
    for x in (390, 690):
        y = WALL_TOP + 6
        s.flat(rect(x - 32, y - 4, 64, 8, 3), WOOD_SHADE, width=3)
        s.shaded(path(f"M{x - 26},{y} L{x + 26},{y} L{x + 26},{y + 78} L{x},{y + 64} L{x - 26},{y + 78} Z"), BLUE,
                 shade_of(BLUE, 0.7), k=5, width=4)
        s.flat(path(f"M{x},{y + 16} L{x + 12},{y + 30} L{x},{y + 44} L{x - 12},{y + 30} Z"), GOLD, width=3)


def castle(name, ruined=False):
    s = Sprite(name, CW, CH, pivot=CASTLE_PIVOT)
    s.flat(rect(0, FOOT_Y - 6, CW, 26), "#2B1D14", width=0, opacity=0.25)
    _keep(s, ruined)
    _wall(s, ruined)
    if not ruined:
        _banners(s)
    return s


def broken_patch(s, cx, cy, r):
    """A dark broken patch in the wall: a ragged rim of split stone round a dark hollow, cracks
    running out, loose stones at its foot."""
    import math
    rim, hollow = [], []
    for i in range(12):
        a = 2 * math.pi * i / 12
        j = (0.78, 1.0, 0.86, 0.96, 0.72, 1.0, 0.9, 0.8, 1.0, 0.84, 0.94, 0.76)[i]
        rim.append((cx + math.cos(a) * r * j, cy + math.sin(a) * r * 0.78 * j))
        hollow.append((cx + math.cos(a) * r * j * 0.72, cy + math.sin(a) * r * 0.78 * j * 0.72))
    s.flat(poly(*rim), CASTLE_SHADE, width=4)
    s.flat(poly(*hollow), "#2A1E16", width=3.5)
    s.flat(ellipse(cx + r * 0.12, cy + r * 0.12, r * 0.36, r * 0.22), "#1A120C", width=0)
    for a, l in ((200, 0.5), (330, 0.45), (60, 0.4)):
        x0 = cx + math.cos(math.radians(a)) * r * 0.95
        y0 = cy + math.sin(math.radians(a)) * r * 0.74
        s.line([(x0, y0), (x0 + math.cos(math.radians(a)) * r * l, y0 + math.sin(math.radians(a)) * r * l * 0.6 + 4)], width=3)


def hole():
    s = Sprite("castle_hole", 120, 100)
    broken_patch(s, 60, 46, 48)
    for x, y in ((20, 88), (100, 86), (62, 92)):
        s.shaded(rect(x - 9, y - 8, 18, 12, 3), CASTLE, CASTLE_SHADE, k=2, width=3)
    return s


def repair(frame):
    """Scaffolding over the mended spot, a hammer up (0) or down (1), a puff of dust."""
    s = Sprite(f"castle_repair_{frame}", 160, 140)
    for x in (24, 136):
        s.shaded(rect(x - 6, 14, 12, 120, 3), WOOD, WOOD_SHADE, k=3, width=3.5)
    for y in (44, 96):
        s.shaded(rect(10, y - 6, 140, 12, 3), WOOD, WOOD_SHADE, k=3, width=3.5)
    s.line([(30, 50), (130, 92)], color=WOOD_SHADE, width=6)
    s.line([(30, 50), (130, 92)], color=WOOD, width=2.5)
    s.open(transform=f"rotate({-35 if frame == 0 else 20},100,70)")
    s.shaded(rect(96, 28, 8, 46, 3), WOOD, WOOD_SHADE, k=2, width=3)
    s.shaded(rect(84, 18, 32, 16, 3), IRON, IRON_SHADE, k=3, width=3)
    s.close()
    puff = 1.0 if frame else 0.6
    for x, y, r in ((60, 118, 16), (84, 112, 20), (108, 120, 14)):
        s.shaded(circle(x, y, r * puff), "#F3EBDD", "#CDBFA8", k=3, width=3)
    return s


def fence(state):
    """The gate in the wall's middle: portcullis up (open), half-way, or down (closed)."""
    s = Sprite(f"fence_{state}", 200, 170, pivot=(0.5, 0.0))
    s.shaded(path("M14,170 L14,60 Q14,6 100,6 Q186,6 186,60 L186,170 Z"), CASTLE, CASTLE_SHADE, k=6)
    s.flat(path("M34,170 L34,66 Q34,26 100,26 Q166,26 166,66 L166,170 Z"), "#2A1E16", width=4)
    drop = {"open": 0.12, "half": 0.55, "closed": 1.0}[state]
    bottom = 26 + (166 - 26) * drop
    s.raw(f'<clipPath id="gate"><path d="M34,170 L34,66 Q34,26 100,26 Q166,26 166,66 L166,170 Z"/></clipPath>')
    s.raw('<g clip-path="url(#gate)">')
    for x in range(46, 166, 22):
        s.flat(rect(x - 4, 0, 8, bottom, 2), WOOD, stroke=OUTLINE, width=3)
    for y in range(40, int(bottom), 28):
        s.flat(rect(30, y - 4, 140, 8, 2), WOOD_SHADE, width=3)
    for x in range(46, 166, 22):
        s.flat(poly((x - 4, bottom), (x, bottom + 10), (x + 4, bottom)), IRON, width=2.5)
    s.raw("</g>")
    s.flat(path("M34,170 L34,66 Q34,26 100,26 Q166,26 166,66 L166,170"), "none", width=4)
    return s


# ---------------------------------------------------------------- castle towers

def castle_tower(level):
    """A round tower on a seat cell (135 wide). Level 0 is the bare seat's stump; each level is
    taller, with a roof from 1, a flag from 2, a second tier from 3, gold trim and crown at 4."""
    w, h = 150, 320
    pivot_px = 68                      # the cell's centre, above the sprite's bottom
    s = Sprite(f"castle_tower_{level}", w, h, pivot=(0.5, pivot_px / h))
    foot = h - pivot_px + 56
    gold = level == 4
    body_h = 60 + 18 * level
    bw = 96 + 4 * level
    top = foot - body_h
    s.flat(ellipse(75, foot - 2, bw / 2 + 6, 10), "#2B1D14", width=0, opacity=0.25)
    s.shaded(path(f"M{75 - bw / 2},{top} L{75 - bw / 2},{foot - 8} Q75,{foot + 8} {75 + bw / 2},{foot - 8} L{75 + bw / 2},{top} Z"),
             CASTLE, CASTLE_SHADE, k=8)
    for i in range(1, int(body_h / 24)):
        y = foot - 8 - i * 24
        s.line([(75 - bw / 2 + 4, y), (75 + bw / 2 - 4, y)], color=CASTLE_SHADE, width=3)
    if level == 0:
        for x in (44, 76, 106):
            s.shaded(rect(x - 10, top - 16, 20, 18, 2), CASTLE, CASTLE_SHADE, k=3, width=3.5)
        return s
    pw = bw + 16
    s.shaded(rect(75 - pw / 2, top - 22, pw, 24, 3), shade_of(CASTLE, 1.1), CASTLE_SHADE, k=5)
    if gold:
        s.flat(rect(75 - pw / 2, top - 8, pw, 8, 2), GOLD, width=3)
    tier = top - 22
    if level >= 3:
        tw = bw * 0.6
        s.shaded(rect(75 - tw / 2, tier - 40, tw, 42, 3), CASTLE, CASTLE_SHADE, k=5)
        tier -= 40
    rw = (bw * 0.6 if level >= 3 else pw) + 14
    roof_h = 44 + 6 * level
    s.shaded(poly((75 - rw / 2, tier + 2), (75, tier - roof_h), (75 + rw / 2, tier + 2)),
             GOLD if gold else ROOF, GOLD_SHADE if gold else ROOF_SHADE, k=8)
    if level >= 2:
        y = tier - roof_h
        s.line([(75, y), (75, y - 26)], width=4)
        s.shaded(path(f"M75,{y - 26} L101,{y - 18} L75,{y - 10} Z"), GOLD if gold else BLUE,
                 GOLD_SHADE if gold else shade_of(BLUE, 0.7), k=3, width=3)
    if gold:
        s.open(transform=f"translate({75 + bw / 2 - 4},{top - 30}) scale(1.1)")
        s.shaded(path("M-15,8 L-17,-9 L-8,-1 L0,-13 L8,-1 L17,-9 L15,8 Z"), GOLD, GOLD_SHADE, k=3, width=3.5)
        s.flat(circle(0, 2, 3.2), "#E8344E", width=2)
        s.close()
    return s


def castle_window():
    s = Sprite("castle_window", 44, 60)
    s.flat(path("M6,58 L6,22 Q6,4 22,4 Q38,4 38,22 L38,58 Z"), "#3A2A20", width=4)
    s.flat(path("M12,52 L12,24 Q12,12 22,12 Q32,12 32,24 L32,52 Z"), "#FFC25C", width=0, opacity=0.85)
    s.line([(22, 12), (22, 52)], color="#3A2A20", width=3)
    return s


def _arrow(s, x, y, length, level):
    """An arrow pointing up from (x, y)."""
    head = GOLD if level == 4 else (IRON if level >= 2 else STONE_SHADE)
    fletch = {0: "#FFFFFF", 1: "#FFFFFF", 2: BLUE, 3: RED, 4: GOLD}[level]
    s.shaded(rect(x - 3, y - length + 10, 6, length - 10, 2), WOOD, WOOD_SHADE, k=2, width=3)
    s.shaded(poly((x - 9, y - length + 14), (x, y - length - 4), (x + 9, y - length + 14)), head,
             shade_of(head, 0.7), k=2, width=3)
    for side in (-1, 1):
        s.flat(poly((x, y - 16), (x + side * 10, y - 4), (x + side * 10, y + 4), (x, y - 6)), fletch, width=2.5)


def castle_arrow(level):
    """The arrow laid on the tower's top, pointing up the board (the tower turns it)."""
    s = Sprite(f"castle_arrow_{level}", 30, 80)
    _arrow(s, 15, 74, 68, level)
    return s


def castle_arrow_shot(level):
    """The arrow in flight, pointing up (the projectile turns it towards its dragon)."""
    s = Sprite(f"castle_arrow_{level}_shot", 36, 86)
    if level >= 3:
        s.flat(ellipse(18, 54, 12 + level, 30), FIRE_CORE if level == 4 else "#CFF3FF", width=0, opacity=0.6)
    _arrow(s, 18, 82, 72, level)
    return s


def muzzle():
    s = Sprite("castle_muzzle", 60, 60)
    s.flat(path("M30,4 L36,22 L56,30 L36,38 L30,56 L24,38 L4,30 L24,22 Z"), FIRE_CORE, width=3)
    s.flat(circle(30, 30, 8), FIRE_HOT, width=0)
    return s


def smoke():
    s = Sprite("castle_smoke", 90, 80)
    for x, y, r in ((30, 52, 22), (54, 40, 26), (44, 22, 16)):
        s.shaded(circle(x, y, r), "#8E8780", "#625C56", k=5, width=3.5)
    return s


def fresh():
    """The sparkle of a wall made whole again."""
    s = Sprite("castle_fresh", 70, 70)
    s.flat(path("M35,2 L42,28 L68,35 L42,42 L35,68 L28,42 L2,35 L28,28 Z"), "#FFF3A8", width=3)
    s.flat(circle(35, 35, 7), "#FFFFFF", width=0)
    return s


def bomb():
    """The castle's fall: a burst of fire and stones."""
    s = Sprite("castle_bomb", 160, 150)
    pts = []
    import math
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 74 if i % 2 == 0 else 44
        pts.append((80 + r * math.cos(a), 75 + r * 0.92 * math.sin(a)))
    s.flat(poly(*pts), FIRE, width=4)
    s.flat(circle(80, 75, 34), FIRE_CORE, width=0)
    s.flat(circle(80, 75, 16), FIRE_HOT, width=0)
    for x, y in ((22, 22), (140, 30), (130, 132)):
        s.shaded(rect(x - 9, y - 8, 18, 14, 3), CASTLE, CASTLE_SHADE, k=2, width=3)
    return s


def levelup():
    """The rising glow of a castle tower going up a level."""
    s = Sprite("castlelevelup_effect", 150, 170)
    g = s.gradient([(0, "#FFF3A8", 0.9), (1, "#FFE066", 0)], radial=False, x1="0", y1="1", x2="0", y2="0")
    s.flat(path("M20,168 L40,20 L110,20 L130,168 Z"), g, width=0)
    for x, y in ((40, 60), (112, 40), (76, 96), (30, 130), (120, 120)):
        s.flat(path(f"M{x},{y - 10} l3,7 l7,3 l-7,3 l-3,7 l-3,-7 l-7,-3 l7,-3 Z"), "#FFFFFF", width=2)
    s.shaded(poly((75, 8), (100, 40), (86, 40), (86, 70), (64, 70), (64, 40), (50, 40)), GOLD, GOLD_SHADE, k=3, width=3.5)
    return s


def sprites():
    out = [castle("castle_intact"), castle("castle_ruined", ruined=True), hole(), repair(0), repair(1),
           fence("open"), fence("half"), fence("closed"), castle_window(), levelup()]
    out += sequence(muzzle, spin=15) + sequence(smoke, grow=0.22) + sequence(fresh, spin=20) + sequence(bomb, spin=5)
    for level in range(5):
        out += [castle_tower(level), castle_arrow(level), castle_arrow_shot(level)]
    return out
