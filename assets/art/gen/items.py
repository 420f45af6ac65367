"""The board's items: five types (tower, catapult, cannon, ice wall, chest) at levels 0 to 4, and
their shadow and shot effects. Types differ by silhouette; every level is bigger and has more
parts (flag at 2, a second tier at 3, gold trim and a crown badge at 4). A level-0 resource sits
lower and smaller than a built item."""
from .svg import sequence, Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import (WOOD, WOOD_SHADE, STONE, STONE_SHADE, IRON, IRON_SHADE, IRON_HI, ICE,
                      ICE_SHADE, GOLD, GOLD_SHADE, SILVER, SILVER_SHADE, RED, ROOF, ROOF_SHADE,
                      GEM_RED, GEM_BLUE, GEM_GREEN, FIRE, FIRE_CORE, FIRE_HOT, CASTLE, CASTLE_SHADE)

W, H = 160, 190
CX, CY = 80, 120          # the cell's centre in the canvas (the sprite's pivot)
FOOT = 46                 # the built item's foot, below the cell's centre
PIVOT = (0.5, (H - CY) / H)
SCALE = {0: 0.78, 1: 0.84, 2: 0.89, 3: 0.94, 4: 1.0}
# Built pieces grow one clear step a level (about 10 %), so that at a 60 px cell level 2 reads
# bigger than level 1 at a glance; level 4 fills its cell and nothing crosses into a neighbour's.
STEP = {"catapult": {1: 0.7, 2: 0.78, 3: 0.86, 4: 0.92}, "cannon": {1: 0.7, 2: 0.78, 3: 0.85, 4: 0.9},
        "wall": {1: 0.76, 2: 0.84, 3: 0.92, 4: 1.0}, "chest": {1: 0.7, 2: 0.78, 3: 0.86, 4: 0.94}}
CROWN = (124, 72)          # the level-4 badge, at the cell's top right corner, inside it


def _canvas(name):
    return Sprite(name, W, H, pivot=PIVOT)


def _begin(s, level, foot=FOOT, kind=None, dx=0):
    """Local coordinates: origin at the foot's centre, y down, scaled for the level (and the
    piece's kind, whose steps are its own)."""
    k = STEP[kind][level] if kind else SCALE[level]
    s.open(transform=f"translate({CX + dx},{CY + foot}) scale({k})")


def flag(s, x, y, colour=RED, pole=34, gold=False):
    s.line([(x, y), (x, y - pole)], width=4)
    s.shaded(path(f"M{x},{y - pole} L{x + 24},{y - pole + 7} L{x},{y - pole + 15} Z"),
             GOLD if gold else colour, GOLD_SHADE if gold else shade_of(colour, 0.7), k=3, width=3)
    s.flat(circle(x, y - pole - 2, 3.5), GOLD, width=2.5)


def crown(s, x, y, size=1.0):
    """The level-4 badge: a little gold crown with a red gem, in canvas coordinates."""
    s.open(transform=f"translate({x},{y}) scale({size})")
    s.shaded(path("M-15,8 L-17,-9 L-8,-1 L0,-13 L8,-1 L17,-9 L15,8 Z"), GOLD, GOLD_SHADE, k=3, width=3.5)
    s.flat(circle(0, 2, 3.2), GEM_RED, width=2)
    for px in (-17, 0, 17):
        s.flat(circle(px, -10 if px else -14, 2.6), "#FFF6C2", width=2)
    s.close()


def shadow():
    s = Sprite("item_shadow", 120, 40)
    g = s.gradient([(0, "#2B1D14", 0.42), (0.65, "#2B1D14", 0.26), (1, "#2B1D14", 0)],
                   cx="50%", cy="50%", r="50%")
    s.flat(ellipse(60, 20, 58, 19), g, width=0)
    return s


# ---------------------------------------------------------------- level 0: the resources

def res_stone():
    s = _canvas("res_stone")
    _begin(s, 0, foot=52)
    s.shaded(path("M-34,-4 L-30,-44 L2,-52 L34,-40 L32,-2 L0,4 Z"), STONE, STONE_SHADE, k=7)
    s.flat(path("M-30,-44 L2,-36 L34,-40 L2,-52 Z"), shade_of(STONE, 1.25), width=3.5)
    s.line([(2, -36), (0, 4)], width=3)
    s.line([(-22, -24), (-10, -20)], color=STONE_SHADE, width=3)
    s.line([(12, -18), (22, -22)], color=STONE_SHADE, width=3)
    s.close()
    return s


def res_wood():
    s = _canvas("res_wood")
    _begin(s, 0, foot=52)
    for x, y in ((-20, -12), (20, -12), (0, -40)):
        s.shaded(rect(x - 40, y - 14, 62, 28, 12), WOOD, WOOD_SHADE, k=5)
        s.flat(ellipse(x + 22, y, 11, 14), "#E8B27A", width=3.5)
        s.raw(f'<path d="M{x + 22},{y - 6} a6,6 0 1,0 0.1,0" fill="none" stroke="{WOOD_SHADE}" stroke-width="2.5"/>')
    s.flat(rect(-12, -58, 10, 62, 3), "#D9C38E", width=3)
    s.close()
    return s


def res_iron():
    s = _canvas("res_iron")
    _begin(s, 0, foot=52)
    s.shaded(poly((-42, 0), (-30, -30), (30, -30), (42, 0)), IRON, IRON_SHADE, k=6)
    s.flat(poly((-30, -30), (30, -30), (24, -40), (-24, -40)), IRON_HI, width=3.5)
    s.line([(-22, -14), (-4, -14)], color=IRON_HI, width=4)
    s.close()
    return s


def res_ice():
    s = _canvas("res_ice")
    _begin(s, 0, foot=52)
    s.shaded(poly((-34, 0), (-40, -26), (-24, -40), (-14, -8)), ICE, ICE_SHADE, k=5)
    s.shaded(poly((34, 0), (40, -30), (26, -42), (14, -8)), ICE, ICE_SHADE, k=5)
    s.shaded(poly((-16, 2), (-18, -46), (0, -66), (18, -46), (16, 2)), ICE, ICE_SHADE, k=6)
    s.line([(-6, -44), (-6, -14)], color="#FFFFFF", width=4)
    s.flat(path("M24,-56 l3,7 l7,3 l-7,3 l-3,7 l-3,-7 l-7,-3 l7,-3 Z"), "#FFFFFF", width=2)
    s.close()
    return s


def res_gold():
    s = _canvas("res_gold")
    _begin(s, 0, foot=52)
    s.shaded(path("M-36,-4 C-44,-22 -30,-40 -14,-38 C-8,-54 18,-54 24,-38 C40,-36 44,-14 34,-2 C18,6 -20,6 -36,-4 Z"),
             GOLD, GOLD_SHADE, k=7)
    s.flat(ellipse(-14, -28, 7, 5), "#FFF6C2", width=0)
    s.flat(circle(10, -40, 3), "#FFF6C2", width=0)
    s.flat(path("M30,-52 l3,7 l7,3 l-7,3 l-3,7 l-3,-7 l-7,-3 l7,-3 Z"), "#FFFFFF", width=2)
    s.close()
    return s


# ---------------------------------------------------------------- type 0: tower

# shaft width, shaft height, the turret's width (none below level 3), the turret roof's height
TOWER = {1: (40, 30, 0, 0), 2: (48, 44, 0, 0), 3: (52, 40, 28, 22), 4: (60, 40, 34, 26)}


def tower(level):
    s = _canvas(f"tower_{level}")
    s.open(transform=f"translate({CX},{CY + FOOT})")
    gold = level == 4
    w, h, tw, roof = TOWER[level]
    # the round shaft: flat sides, a curved foot
    s.shaded(path(f"M{-w / 2},{-h} L{-w / 2},-6 Q0,8 {w / 2},-6 L{w / 2},{-h} Z"), STONE, STONE_SHADE, k=7)
    for row in range(1, int(h / 16)):
        y = -6 - row * 16
        s.line([(-w / 2 + 3, y), (w / 2 - 3, y)], color=STONE_SHADE, width=2.5)
        off = 0 if row % 2 else 12
        s.line([(-8 + off, y), (-8 + off, y + 16)], color=STONE_SHADE, width=2.5)
    # archer's slit
    s.flat(rect(-5, -h + 8, 10, 18, 5), "#3A2A20", width=3)
    # crenellated parapet, wider than the shaft
    pw = w + 12 + 2 * level
    top = -h - 18
    if tw:
        # a second tier: a narrower turret with a pointed roof, rising behind the parapet
        s.shaded(rect(-tw / 2, top - 18, tw, 22, 3), STONE, STONE_SHADE, k=5)
        s.flat(rect(-3, top - 14, 6, 10, 3), "#3A2A20", width=2.5)
        s.shaded(poly((-tw / 2 - 6, top - 16), (0, top - 16 - roof), (tw / 2 + 6, top - 16)),
                 GOLD if gold else ROOF, GOLD_SHADE if gold else ROOF_SHADE, k=5)
    s.shaded(rect(-pw / 2, top, pw, 20, 3), shade_of(STONE, 1.1), STONE_SHADE, k=5)
    if gold:
        s.flat(rect(-pw / 2, top + 12, pw, 7, 2), GOLD, width=3)
        s.flat(rect(-w / 2, -18, w, 7, 2), GOLD, width=3)
    mw = pw / 5
    for i in (0, 4) if tw else (0, 2, 4):
        x = -pw / 2 + i * mw
        s.shaded(rect(x, top - 11, mw, 13, 2), shade_of(STONE, 1.1), STONE_SHADE, k=3, width=3.5)
    if level >= 2:
        # right of the top by level 2, left of the turret from 3 (the crown badge takes the right)
        flag(s, -pw / 2 + 5 if tw else pw / 2 - 4, top - 9, pole=22 if tw else 26, gold=gold)
    s.close()
    if gold:
        crown(s, *CROWN)
    return s


# ---------------------------------------------------------------- type 1: catapult

def catapult(level):
    s = _canvas(f"catapult_{level}")
    _begin(s, level, kind="catapult")
    gold = level == 4
    fitting = GOLD if gold else (IRON if level >= 3 else WOOD_SHADE)
    # the throwing arm, up and to the left, behind the frame
    s.shaded(poly((20, -34), (-36, -104), (-28, -110), (28, -40)), WOOD, WOOD_SHADE, k=4)
    s.shaded(path("M-46,-108 Q-32,-130 -18,-110 Q-32,-100 -46,-108 Z"), "#9A6A3A", WOOD_SHADE, k=3, width=3.5)
    s.flat(circle(-32, -114, 7), STONE, width=3)
    # uprights (an A) and the cross beam
    s.shaded(poly((-8, -20), (12, -72), (22, -72), (8, -20)), WOOD, WOOD_SHADE, k=3)
    s.shaded(poly((30, -20), (18, -72), (28, -72), (44, -20)), WOOD, WOOD_SHADE, k=3)
    s.flat(circle(20, -62, 6), fitting, width=3)
    if level >= 3:
        # a second tier: the counterweight box hanging behind
        s.shaded(rect(26, -66, 26, 22, 3), STONE, STONE_SHADE, k=4)
    # the base frame
    s.shaded(rect(-56, -30, 112, 18, 5), WOOD, WOOD_SHADE, k=5)
    for x in (-40, 40):
        s.flat(rect(x - 4, -30, 8, 18, 0), fitting, width=3)
    if gold:
        s.flat(rect(-56, -30, 112, 6, 3), GOLD, width=3)
    # wheels
    r = 15 + level
    for x in (-38, 38):
        s.shaded(circle(x, -r + 2, r), shade_of(WOOD, 0.9), WOOD_SHADE, k=4)
        s.flat(circle(x, -r + 2, r * 0.35), fitting, width=3)
        s.line([(x - r * 0.7, -r + 2), (x + r * 0.7, -r + 2)], color=WOOD_SHADE, width=2.5)
    if level >= 2:
        flag(s, 46, -30, pole=48, gold=gold)
    s.close()
    if gold:
        crown(s, *CROWN)
    return s


# ---------------------------------------------------------------- type 2: cannon

def cannon(level):
    s = _canvas(f"cannon_{level}")
    _begin(s, level, kind="cannon", dx=-4)
    gold = level == 4
    band = GOLD if gold else (IRON_HI if level >= 3 else IRON_SHADE)
    if level >= 2:
        flag(s, -44, -26, pole=46, gold=gold)
    # the carriage
    s.shaded(poly((-52, -10), (-44, -38), (22, -38), (30, -10)), WOOD, WOOD_SHADE, k=5)
    if level >= 3:
        # a second tier: a stacked ball pile behind the carriage
        for x, y in ((-56, -8), (-44, -8), (-50, -18)):
            s.shaded(circle(x, y, 7), IRON, IRON_SHADE, k=2, width=3)
    # the barrel, pointing right
    bl = 58 + 4 * level
    br = 15 + level
    s.shaded(path(f"M-36,{-40 - br} L{bl - 10},{-44 - br * 0.7} L{bl - 10},{-36 + br * 0.7} L-36,{-40 + br} "
                  f"A{br},{br} 0 0,1 -36,{-40 - br} Z"), IRON, IRON_SHADE, k=5)
    s.shaded(rect(bl - 14, -40 - br * 0.95, 14, br * 1.9, 4), IRON, IRON_SHADE, k=3)
    s.flat(ellipse(bl, -40, 4, br * 0.7), "#1E1712", width=3)
    s.line([(-24, -40 - br + 5), (bl - 24, -45 - br * 0.7 + 5)], color=IRON_HI, width=4)
    for x in ([-4, 28] if level >= 3 else [10]):
        s.flat(rect(x, -40 - br * 0.95, 7, br * 1.9, 2), band, width=3)
    s.flat(circle(-40, -40, 5), band, width=3)
    # the wheel
    r = 17 + level
    s.shaded(circle(-8, -r + 2, r), shade_of(WOOD, 0.9), WOOD_SHADE, k=4)
    s.flat(circle(-8, -r + 2, r * 0.35), band, width=3)
    for a in ((-r * 0.7, 0), (0, -r * 0.7)):
        s.line([(-8 + a[0], -r + 2 + a[1]), (-8 - a[0], -r + 2 - a[1])], color=WOOD_SHADE, width=2.5)
    s.close()
    if gold:
        crown(s, CROWN[0], CROWN[1] + 14)
    return s


# ---------------------------------------------------------------- type 3: ice wall

def wall(level):
    s = _canvas(f"wall_{level}")
    _begin(s, level, kind="wall")
    gold = level == 4
    h = 40 + 6 * level
    w = 112
    # crystals behind the top edge, more each level
    spikes = {1: [(-30, 14)], 2: [(-30, 16), (26, 14)], 3: [(-36, 18), (-6, 26), (30, 18)],
              4: [(-40, 20), (-14, 30), (12, 24), (38, 20)]}[level]
    for x, ht in spikes:
        s.shaded(poly((x - 10, -h + 2), (x - 4, -h - ht), (x + 4, -h - ht - 6), (x + 10, -h + 2)),
                 ICE, ICE_SHADE, k=3, width=3.5)
    # the block, built of ice bricks
    s.shaded(rect(-w / 2, -h, w, h, 8), ICE, ICE_SHADE, k=7)
    s.line([(-w / 2 + 4, -h / 2), (w / 2 - 4, -h / 2)], color=ICE_SHADE, width=3)
    for x in (-20, 24):
        s.line([(x, -h + 4), (x, -h / 2)], color=ICE_SHADE, width=3)
    for x in (-40, 2, 40):
        s.line([(x, -h / 2), (x, -4)], color=ICE_SHADE, width=3)
    # frost on the top: a flat white cap
    s.flat(path(f"M{-w / 2 + 4},{-h + 2} Q{-w / 2 + 4},{-h - 6} {-w / 2 + 14},{-h - 6} L{w / 2 - 14},{-h - 6} "
                f"Q{w / 2 - 4},{-h - 6} {w / 2 - 4},{-h + 2} Q{w / 4},{-h + 10} 0,{-h + 4} Q{-w / 4},{-h + 10} "
                f"{-w / 2 + 4},{-h + 2} Z"), "#FFFFFF", width=3)
    s.line([(-w / 2 + 12, -h + 16), (-w / 2 + 12, -12)], color="#FFFFFF", width=4, opacity=0.9)
    if level >= 2:
        s.flat(path(f"M{w / 2 - 20},{-h + 16} l3,7 l7,3 l-7,3 l-3,7 l-3,-7 l-7,-3 l7,-3 Z"), "#FFFFFF", width=2)
    if level >= 3:
        s.flat(path(f"M-8,{-h + 20} l2,5 l5,2 l-5,2 l-2,5 l-2,-5 l-5,-2 l5,-2 Z"), "#FFFFFF", width=1.5)
    if gold:
        s.flat(rect(-w / 2, -14, w, 8, 3), GOLD, width=3)
    if level >= 2:
        flag(s, -w / 2 + 8, -h - 4, pole=36, colour="#3E8EDE", gold=gold)
    s.close()
    if gold:
        crown(s, *CROWN)
    return s


# ---------------------------------------------------------------- type 4: chest

def chest(level):
    s = _canvas(f"chest_{level}")
    _begin(s, level, kind="chest")
    wood, wood_shade = WOOD, WOOD_SHADE
    trim, trim_shade = {1: (WOOD_SHADE, shade_of(WOOD_SHADE, 0.75)), 2: (IRON, IRON_SHADE),
                        3: (SILVER, SILVER_SHADE), 4: (GOLD, GOLD_SHADE)}[level]
    if level == 4:
        wood, wood_shade = "#B5433A", "#7E2A24"   # a royal red box under the gold
    w, h = 92, 44
    # the lid: a rounded top
    s.shaded(path(f"M{-w / 2},{-h} L{-w / 2},{-h - 18} Q{-w / 2},{-h - 40} 0,{-h - 40} "
                  f"Q{w / 2},{-h - 40} {w / 2},{-h - 18} L{w / 2},{-h} Z"), wood, wood_shade, k=6)
    s.shaded(rect(-w / 2, -h, w, h, 4), wood, wood_shade, k=6)
    if level >= 2:
        for x in (-w / 2 + 14, w / 2 - 14):
            s.flat(rect(x - 6, -h - 38, 12, h + 38, 2), trim, width=3)
        s.flat(rect(-w / 2, -h - 4, w, 8, 2), trim, width=3)
    else:
        s.line([(-w / 2 + 4, -h / 2), (w / 2 - 4, -h / 2)], color=wood_shade, width=3)
        s.line([(-w / 2 + 4, -h - 20), (w / 2 - 4, -h - 20)], color=wood_shade, width=3)
    if level >= 3:
        s.flat(rect(-w / 2, -8, w, 8, 2), trim, width=3)
        for x in (-w / 2 + 14, w / 2 - 14):
            s.flat(circle(x, -h / 2, 3.5), trim_shade, width=2)
    # the lock plate
    s.shaded(rect(-11, -h - 12, 22, 24, 5), GOLD if level >= 3 else trim, GOLD_SHADE if level >= 3 else trim_shade, k=3, width=3.5)
    s.flat(circle(0, -h - 2, 3.5), OUTLINE, width=0)
    if level >= 2:
        flag(s, w / 2 - 4, -h - 30, pole=30, gold=level == 4)
    if level == 4:
        for x, y, c in ((-28, -h - 24, GEM_BLUE), (28, -h - 24, GEM_GREEN), (0, -h - 30, GEM_RED)):
            s.flat(path(f"M{x},{y - 7} L{x + 6},{y} L{x},{y + 7} L{x - 6},{y} Z"), c, width=2.5)
        s.flat(path("M-40,-112 l3,7 l7,3 l-7,3 l-3,7 l-3,-7 l-7,-3 l7,-3 Z"), "#FFFFFF", width=2)
    s.close()
    if level == 4:
        crown(s, *CROWN)
    return s


# ---------------------------------------------------------------- shots

def tower_shot():
    """The tower's shot flash: a bright streak pointing down (0 degrees) from the archer's slit."""
    s = Sprite("tower_shot", 40, 70, pivot=(0.5, 1.0))
    s.flat(path("M20,2 L30,22 L22,68 L18,68 L10,22 Z"), FIRE_CORE, width=3)
    s.flat(path("M20,10 L25,24 L20,60 L15,24 Z"), FIRE_HOT, width=0)
    return s


def catapult_dust():
    s = Sprite("catapult_dust", 70, 40)
    for x, y, r in ((18, 24, 13), (36, 18, 16), (54, 25, 12)):
        s.shaded(circle(x, y, r), "#EFE3CF", "#C9B89B", k=3, width=3)
    return s


def cannon_fire():
    """The muzzle flash, pointing right (the way the barrel faces)."""
    s = Sprite("cannon_fire", 70, 56, pivot=(0.1, 0.5))
    # narrow at the muzzle (left), flaring out in tongues to the right
    s.flat(path("M4,28 L28,16 L38,4 L44,16 L64,8 L56,22 L68,28 L56,34 L64,48 L44,40 L38,52 L28,40 Z"), FIRE, width=3.5)
    s.flat(path("M10,28 L30,20 L38,12 L42,22 L54,20 L50,28 L54,36 L42,34 L38,44 L30,36 Z"), FIRE_CORE, width=0)
    s.flat(ellipse(30, 28, 9, 6), FIRE_HOT, width=0)
    return s


def sprites():
    out = [shadow(), res_stone(), res_wood(), res_iron(), res_ice(), res_gold()]
    out += sequence(tower_shot, grow=0.05, fade=0.25) + sequence(catapult_dust, grow=0.2)
    out += sequence(cannon_fire, grow=0.1, fade=0.25)
    for level in range(1, 5):
        out += [tower(level), catapult(level), cannon(level), wall(level), chest(level)]
    return out
