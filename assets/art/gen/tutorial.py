"""The tutorial's pieces: the shade and the highlight cube its mask is made of, the swipe arrows,
the arrow over a head, the explanation box, the next button and the guiding hand."""
from .svg import Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import CREAM, FRAME, GREEN, GOLD, GOLD_SHADE

ARROW, ARROW_SHADE = "#FFD23F", "#E09A1A"


def shade():
    """Plain white: the game colours it (black at 60 %) and stretches it over the screen."""
    s = Sprite("tutorial_mask_shade", 32, 32, border=(8, 8, 8, 8))
    s.flat(rect(0, 0, 32, 32), "#FFFFFF", width=0)
    return s


def cube():
    """The highlight over a cell: a soft-edged white square the mask cuts out."""
    s = Sprite("tutorial_mask_cube", 150, 150)
    g = s.gradient([(0, "#FFFFFF", 1), (0.8, "#FFFFFF", 1), (1, "#FFFFFF", 0)], cx="50%", cy="50%", r="71%")
    s.flat(rect(3, 3, 144, 144, 20), g, width=0)
    s.raw('<rect x="6" y="6" width="138" height="138" rx="18" fill="none" stroke="#FFF3A8" stroke-width="6"/>')
    return s


def rim():
    """A soft glow round a highlight: laid just outside the mask's cut-out, it fades out into the
    shade, so the lit shape reads as soft-edged and rounded rather than a hard cut. Nine-sliced:
    the cut-out is the middle, 20 px in from every side."""
    s = Sprite("tutorial_mask_rim", 96, 96, border=(32, 32, 32, 32))
    for inset, alpha in ((18, 0.55), (14, 0.34), (10, 0.2), (6, 0.1), (2, 0.04)):
        r = 26 - inset
        s.raw(f'<rect x="{inset}" y="{inset}" width="{96 - 2 * inset}" height="{96 - 2 * inset}" rx="{r}" '
              f'fill="none" stroke="#FFF3A8" stroke-width="4" opacity="{alpha}"/>')
    return s


def _arrow_out(s, cx, cy, dx, dy, gap, reach, thick):
    """One arrow from `gap` to `reach` px off the centre, pointing away from it along (dx, dy)."""
    t, hw, hl = thick / 2, thick * 1.2, thick * 1.3
    local = [(gap, -t), (reach - hl, -t), (reach - hl, -hw), (reach, 0), (reach - hl, hw), (reach - hl, t), (gap, t)]
    pts = [(cx + x * dx - y * dy, cy + x * dy + y * dx) for x, y in local]
    s.shaded(poly(*pts), ARROW, ARROW_SHADE, k=5, width=5)


# The arrows round a shooter show the ways it shoots; they start clear of the cell in the middle,
# so the piece they teach stays in sight.
GAP, REACH, THICK = 88, 222, 42


def arrows():
    lr = Sprite("tutorial_arrow_left_right", 450, 150)
    for d in (1, -1):
        _arrow_out(lr, 225, 75, d, 0, GAP, REACH, THICK)
    ud = Sprite("tutorial_arrow_up_down", 150, 450)
    for d in (1, -1):
        _arrow_out(ud, 75, 225, 0, d, GAP, REACH, THICK)
    al = Sprite("tutorial_arrow_all", 450, 450)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        _arrow_out(al, 225, 225, dx, dy, GAP, REACH, THICK)
    return [lr, ud, al]


def head_arrow():
    """The arrow under a counter of the head-up bar, pointing up at it."""
    s = Sprite("tutorial_head_arrow", 100, 100, pivot=(0.5, 1.0))
    s.shaded(poly((30, 94), (70, 94), (70, 52), (92, 52), (50, 6), (8, 52), (30, 52)), ARROW, ARROW_SHADE, k=5, width=5)
    return s


def explanation_box():
    s = Sprite("tutorial_explanation_box", 960, 300, border=(60, 60, 60, 60))
    s.flat(rect(4, 10, 952, 286, 44), shade_of(FRAME, 0.75), width=0)
    s.flat(rect(4, 4, 952, 284, 44), FRAME, width=5)
    s.flat(rect(22, 20, 916, 250, 30), CREAM, width=4)
    s.flat(rect(34, 30, 892, 20, 10), "#FFFFFF", width=0, opacity=0.5)
    return s


def next_button():
    s = Sprite("tutorial_next", 360, 140, border=(50, 50, 50, 50))
    s.flat(rect(4, 14, 352, 122, 40), shade_of(GREEN, 0.65), width=5)
    s.flat(rect(4, 4, 352, 118, 40), GREEN, width=5)
    s.flat(rect(22, 14, 316, 28, 14), "#FFFFFF", width=0, opacity=0.35)
    # the arrow lies inside the right border, so a button stretched for a longer word keeps it
    # whole and clear of the word
    s.shaded(poly((312, 46), (342, 64), (312, 82)), "#FFFFFF", "#DDEFD8", k=2, width=4)
    return s


def hand():
    """A pointing hand, the fingertip at the top left (its press point)."""
    s = Sprite("tutorial_hand", 160, 160, pivot=(0.28, 0.86))
    s.open(transform="rotate(-20,80,80)")
    skin, skin_shade = "#FFE0C2", "#E8B48C"
    s.shaded(path("M48,30 Q48,14 60,14 Q72,14 72,30 L72,76 L96,72 Q112,72 114,84 L118,120 Q118,150 88,152 "
                  "L64,152 Q40,150 36,124 L30,96 Q28,84 40,84 L48,88 Z"), skin, skin_shade, k=6, width=5)
    for x in (84, 100):
        s.curve(f"M{x},74 L{x},98", color=skin_shade, width=4)
    s.flat(rect(52, 138, 62, 22, 8), "#3E8EDE", width=5)
    s.close()
    return s


def sprites():
    return [shade(), cube(), rim(), *arrows(), head_arrow(), explanation_box(), next_button(), hand()]
