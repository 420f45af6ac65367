"""The interface: icons in the world's outline style (96 px), the cream panel in its wood frame,
the buttons with a darker bottom edge that presses down, the loading bar, a ribbon banner and a
notice box. Panels, buttons, bars, banner and notice are nine-sliced (data-border). No text: every
word comes from the language tables."""
from .svg import Sprite, rect, circle, ellipse, poly, path, shade_of, OUTLINE
from .palette import (CREAM, FRAME, GREEN, RED, BLUE, GOLD, GOLD_SHADE, WOOD, WOOD_SHADE, IRON,
                      IRON_SHADE, GEM_RED, STONE, STONE_SHADE)

I = 96
HEART, HEART_SHADE = "#F0506E", "#B82E4A"
HEART_PATH = "M48,84 C20,64 8,48 8,32 C8,18 18,10 30,10 C38,10 44,14 48,22 C52,14 58,10 66,10 C78,10 88,18 88,32 C88,48 76,64 48,84 Z"


def icon(name):
    return Sprite(name, I, I)


def heart(full):
    """A full heart is a filled, shaded shape; a lost one is hollow: a dark, see-through middle
    with a light rim inside the outline and a crack down it, so the two differ in shape and value
    (read in greyscale or by a colour-blind player), not only in hue."""
    s = icon("ui_heart_full" if full else "ui_heart_empty")
    if full:
        s.shaded(path(HEART_PATH), HEART, HEART_SHADE, k=7, width=5)
        s.flat(ellipse(28, 28, 8, 6), "#FFFFFF", width=0, opacity=0.8)
    else:
        s.flat(path(HEART_PATH), "#2B1D14", width=0, opacity=0.45)
        s.open(transform="translate(48,47) scale(0.84) translate(-48,-47)")
        s.curve(HEART_PATH, color="#FFF4DC", width=5, opacity=0.9)
        s.close()
        s.flat(path(HEART_PATH), "none", width=6)
        s.line([(48, 22), (42, 38), (54, 50), (44, 64), (48, 76)], color="#FFF4DC", width=4, opacity=0.9)
    return s


def move():
    """The moves counter's icon: a boot print-like pair of arrows, swap of two cells."""
    s = icon("ui_move")
    s.shaded(path("M10,40 L34,16 L34,30 L62,30 L62,50 L34,50 L34,64 Z"), "#5DBB4A", "#3F8A33", k=4, width=5)
    s.shaded(path("M86,56 L62,80 L62,66 L34,66 L34,46 L62,46 L62,32 Z"), "#FFD23F", "#E09A1A", k=4, width=5)
    return s


def coin():
    s = icon("ui_coin")
    s.shaded(circle(48, 50, 38), GOLD, GOLD_SHADE, k=6, width=5)
    s.raw(f'<circle cx="48" cy="50" r="26" fill="none" stroke="{GOLD_SHADE}" stroke-width="5"/>')
    s.flat(path("M48,34 L54,46 L66,48 L56,56 L59,68 L48,62 L37,68 L40,56 L30,48 L42,46 Z"), "#FFE58A", width=3)
    s.flat(ellipse(32, 30, 7, 4.5), "#FFFFFF", width=0, opacity=0.8)
    return s


def prop_swap():
    s = icon("ui_prop_swap")
    s.shaded(rect(6, 8, 42, 42, 8), "#8CCB5E", "#5E9E3F", k=4, width=4)
    s.shaded(rect(48, 46, 42, 42, 8), "#BDEBFF", "#6CC7F0", k=4, width=4)
    s.curve("M30,56 Q30,78 52,80", width=10)
    s.curve("M30,56 Q30,78 52,80", color="#FFFFFF", width=5)
    s.flat(poly((46, 70), (60, 80), (46, 90)), "#FFFFFF", width=3.5)
    s.curve("M66,40 Q66,18 44,16", width=10)
    s.curve("M66,40 Q66,18 44,16", color="#FFFFFF", width=5)
    s.flat(poly((50, 6), (36, 16), (50, 26)), "#FFFFFF", width=3.5)
    return s


def prop_tnt():
    s = icon("ui_prop_tnt")
    for x in (22, 48, 74):
        s.shaded(rect(x - 13, 30, 26, 60, 6), RED, shade_of(RED, 0.7), k=4, width=4.5)
        s.flat(rect(x - 13, 48, 26, 12, 0), "#FFF4DC", width=3.5)
    s.flat(rect(6, 66, 84, 9, 3), WOOD_SHADE, width=3.5)
    s.curve("M48,30 Q50,14 64,12", width=5)
    s.flat(path("M66,2 L70,10 L78,12 L70,15 L66,24 L62,15 L54,12 L62,10 Z"), "#FFD23F", width=3)
    return s


def pause():
    s = icon("ui_pause")
    for x in (22, 56):
        s.shaded(rect(x, 16, 18, 64, 6), "#FFFFFF", "#D9D2C4", k=4, width=5)
    return s


def settings():
    import math
    s = icon("ui_settings")
    pts = []
    for i in range(8):
        a0 = math.pi * 2 * i / 8
        for da, r in ((-0.22, 30), (-0.14, 43), (0.14, 43), (0.22, 30)):
            pts.append((48 + r * math.cos(a0 + da), 48 + r * math.sin(a0 + da)))
    s.shaded(poly(*pts), "#C9C2B4", "#8E8678", k=5, width=5)
    s.flat(circle(48, 48, 14), "#5A4E44", width=5)
    return s


def speaker(s):
    s.shaded(path("M10,36 L28,36 L50,16 L50,80 L28,60 L10,60 Z"), "#FFFFFF", "#D9D2C4", k=4, width=5)


def cross(s, x, y, r, colour=RED):
    s.curve(f"M{x - r},{y - r} L{x + r},{y + r} M{x + r},{y - r} L{x - r},{y + r}", width=14)
    s.curve(f"M{x - r},{y - r} L{x + r},{y + r} M{x + r},{y - r} L{x - r},{y + r}", color=colour, width=7)


def sound(on):
    s = icon("ui_sound_on" if on else "ui_sound_off")
    speaker(s)
    if on:
        for r in (14, 28):
            s.curve(f"M{58 + r * 0.1},{48 - r} Q{60 + r},48 {58 + r * 0.1},{48 + r}", width=10)
            s.curve(f"M{58 + r * 0.1},{48 - r} Q{60 + r},48 {58 + r * 0.1},{48 + r}", color="#FFFFFF", width=5)
    else:
        cross(s, 72, 48, 12)
    return s


def music(on):
    s = icon("ui_music_on" if on else "ui_music_off")
    s.shaded(path("M30,18 L78,8 L78,66 A12,10 0 1,1 68,56 L68,28 L40,34 L40,74 A12,10 0 1,1 30,64 Z"),
             "#FFFFFF", "#D9D2C4", k=4, width=5)
    if not on:
        s.curve("M14,14 L84,84", width=14)
        s.curve("M14,14 L84,84", color=RED, width=7)
    return s


def vibration(on):
    s = icon("ui_vibration_on" if on else "ui_vibration_off")
    s.shaded(rect(30, 12, 36, 72, 8), "#FFFFFF", "#D9D2C4", k=4, width=5)
    s.flat(rect(36, 20, 24, 50, 4), "#6CC7F0", width=3)
    if on:
        for side in (-1, 1):
            x = 48 + side * 28
            s.curve(f"M{x},30 L{x + side * 6},38 L{x},46 L{x + side * 6},54 L{x},62", width=9)
            s.curve(f"M{x},30 L{x + side * 6},38 L{x},46 L{x + side * 6},54 L{x},62", color="#FFFFFF", width=4)
    else:
        s.curve("M14,14 L84,84", width=14)
        s.curve("M14,14 L84,84", color=RED, width=7)
    return s


def close():
    s = icon("ui_close")
    s.shaded(circle(48, 48, 42), RED, shade_of(RED, 0.7), k=6, width=5)
    cross(s, 48, 48, 16, "#FFFFFF")
    return s


def play():
    s = icon("ui_play")
    s.shaded(path("M28,14 Q28,8 34,11 L82,42 Q88,48 82,54 L34,85 Q28,88 28,82 Z"), "#FFFFFF", "#D9D2C4", k=5, width=5)
    return s


def video():
    s = icon("ui_video")
    s.shaded(rect(6, 22, 62, 52, 10), "#FFFFFF", "#D9D2C4", k=4, width=5)
    s.shaded(poly((68, 40), (90, 26), (90, 70), (68, 56)), "#FFFFFF", "#D9D2C4", k=3, width=5)
    s.flat(poly((28, 36), (48, 48), (28, 60)), RED, width=3.5)
    return s


CHEST_WOOD, CHEST_WOOD_SHADE = "#B5433A", "#7E2A24"
LID_PATH = "M22,92 L22,70 Q22,22 110,22 Q198,22 198,70 L198,92 Z"


def _chest_box(s):
    s.flat(ellipse(110, 186, 90, 12), OUTLINE, width=0, opacity=0.25)
    s.shaded(rect(22, 92, 176, 90, 8), CHEST_WOOD, CHEST_WOOD_SHADE, k=8, width=5)
    for x in (52, 168):
        s.flat(rect(x - 10, 92, 20, 90, 3), GOLD, width=4)
    s.flat(rect(22, 166, 176, 14, 3), GOLD, width=4)


def _chest_lid(s, dy=0):
    s.open(transform=f"translate(0,{dy})")
    s.shaded(path(LID_PATH), CHEST_WOOD, CHEST_WOOD_SHADE, k=8, width=5)
    for x in (52, 168):
        s.flat(rect(x - 10, 24, 20, 68, 3), GOLD, width=4)
    s.flat(rect(22, 86, 176, 14, 3), GOLD, width=4)
    s.flat(path("M110,40 L118,50 L110,60 L102,50 Z"), GEM_RED, width=3)
    s.close()


def chest():
    """The game-over reward chest: gold on red wood, bigger than an icon."""
    s = Sprite("ui_chest", 220, 200)
    _chest_box(s)
    _chest_lid(s)
    s.shaded(rect(92, 76, 36, 42, 8), GOLD, GOLD_SHADE, k=4, width=4.5)
    s.flat(circle(110, 94, 6), OUTLINE, width=0)
    s.flat(path("M176,14 l4,10 l10,4 l-10,4 l-4,10 l-4,-10 l-10,-4 l10,-4 Z"), "#FFFFFF", width=2.5)
    return s


def chest_open():
    """The chest with its lid gone up: the box, brimming with gold, its lock hanging open."""
    s = Sprite("ui_chest_open", 220, 200)
    s.flat(path("M30,96 Q30,70 110,68 Q190,70 190,96 Z"), "#3A2A20", width=5)
    for x, y in ((62, 88), (90, 80), (120, 78), (150, 84), (76, 94), (106, 90), (138, 92), (164, 96)):
        s.shaded(ellipse(x, y, 17, 11), GOLD, GOLD_SHADE, k=3, width=3.5)
    s.flat(path("M90,72 l3,7 l7,3 l-7,3 l-3,7 l-3,-7 l-7,-3 l7,-3 Z"), "#FFFFFF", width=2)
    _chest_box(s)
    s.shaded(rect(92, 100, 36, 34, 8), GOLD, GOLD_SHADE, k=4, width=4.5)
    s.flat(circle(110, 116, 5), OUTLINE, width=0)
    return s


def chest_lid():
    """The chest's lid alone, lifted off when the chest opens."""
    s = Sprite("ui_chest_lid", 220, 104)
    _chest_lid(s, dy=-8)
    s.shaded(rect(92, 68, 36, 34, 8), GOLD, GOLD_SHADE, k=4, width=4.5)
    return s


def chest_burst():
    """The light bursting out of an opened chest: warm rays round a bright core."""
    s = Sprite("ui_chest_burst", 400, 400)
    g = s.gradient([(0, "#FFFDE8", 0.8), (0.35, "#FFE58A", 0.45), (1, "#FFC94A", 0)], cx="50%", cy="50%", r="50%")
    import math
    for i in range(12):
        a = math.radians(i * 30)
        b1, b2 = a - math.radians(6), a + math.radians(6)
        pts = [(200, 200), (200 + 200 * math.cos(b1), 200 + 200 * math.sin(b1)),
               (200 + 200 * math.cos(b2), 200 + 200 * math.sin(b2))]
        s.flat(poly(*pts), "#FFE58A", width=0, opacity=0.45)
    s.flat(circle(200, 200, 200), g, width=0)
    return s


def panel():
    s = Sprite("ui_panel", 240, 240, border=(64, 64, 64, 64))
    s.flat(rect(4, 12, 232, 224, 44), shade_of(FRAME, 0.7), width=0)
    s.flat(rect(4, 4, 232, 224, 44), FRAME, width=5)
    s.raw(f'<rect x="12" y="10" width="216" height="30" rx="15" fill="{shade_of(FRAME, 1.25)}" opacity="0.6"/>')
    s.flat(rect(22, 22, 196, 190, 28), CREAM, width=4)
    s.flat(rect(32, 30, 176, 14, 7), "#FFFFFF", width=0, opacity=0.6)
    return s


def button(name, colour, pressed=False):
    """A button whose darker bottom edge is its depth; pressed, the face sinks onto it."""
    s = Sprite(name, 240, 120, border=(48, 48, 48, 40))
    sink = 8 if pressed else 0
    s.flat(rect(4, 14, 232, 102, 36), shade_of(colour, 0.62), width=5)
    s.flat(rect(4, 4 + sink, 232, 100, 36), colour, width=5)
    s.raw(f'<rect x="20" y="{12 + sink}" width="200" height="22" rx="11" fill="#FFFFFF" opacity="0.35"/>')
    return s


def plus():
    s = icon("ui_plus")
    s.shaded(circle(48, 48, 40), GREEN, shade_of(GREEN, 0.7), k=6, width=5)
    s.flat(path("M40,22 L56,22 L56,40 L74,40 L74,56 L56,56 L56,74 L40,74 L40,56 L22,56 L22,40 L40,40 Z"), "#FFFFFF", width=4)
    return s


def check():
    s = icon("ui_check")
    s.curve("M18,50 L40,72 L80,26", width=22)
    s.curve("M18,50 L40,72 L80,26", color=GREEN, width=13)
    return s


def home():
    s = icon("ui_home")
    s.shaded(poly((48, 10), (88, 46), (78, 46), (78, 86), (18, 86), (18, 46), (8, 46)), "#FFFFFF", "#D9D2C4", k=4, width=5)
    s.flat(rect(38, 58, 20, 28, 4), "#8E5A2E", width=4)
    return s


def restart():
    s = icon("ui_restart")
    s.curve("M76,48 A28,28 0 1,1 62,24", width=18)
    s.curve("M76,48 A28,28 0 1,1 62,24", color="#FFFFFF", width=9)
    s.flat(poly((52, 8), (80, 22), (56, 40)), "#FFFFFF", width=4.5)
    return s


def mother_icon():
    """The mother dragon's head, beside her health bar."""
    s = icon("ui_dragon_mother")
    for side in (-1, 1):
        s.shaded(path(f"M{48 + side * 14},30 Q{48 + side * 34},16 {48 + side * 32},4 Q{48 + side * 24},20 {48 + side * 6},24 Z"),
                 "#FFF1D6", "#CBB890", k=2, width=4)
    s.shaded(path("M14,56 Q10,24 48,18 Q86,24 82,56 Q78,86 48,90 Q18,86 14,56 Z"), "#F06A3A", "#B23E1E", k=6, width=5)
    for side in (-1, 1):
        s.flat(ellipse(48 + side * 16, 48, 8, 10), "#FFF6C2", width=3.5)
        s.flat(ellipse(48 + side * 16, 49, 3, 7), OUTLINE, width=0)
    s.flat(path("M28,68 L68,68 Q62,84 48,84 Q34,84 28,68 Z"), "#5A1E14", width=4)
    for x in (36, 60):
        s.flat(poly((x - 4, 68), (x, 76), (x + 4, 68)), "#FFFFFF", width=2)
    for side in (-1, 1):
        s.curve(f"M{48 + side * 6},36 L{48 + side * 26},42", width=6)
    s.flat(circle(42, 60, 2), OUTLINE, width=0)
    s.flat(circle(54, 60, 2), OUTLINE, width=0)
    return s


def progress_frame():
    s = Sprite("ui_progress_frame", 300, 64, border=(32, 0, 32, 0))
    s.flat(rect(3, 3, 294, 58, 29), FRAME, width=5)
    s.flat(rect(13, 13, 274, 38, 19), "#4A3426", width=3)
    return s


def progress_fill(name, colour):
    """The bar's fill: green for loading, red for the mother dragon's health."""
    s = Sprite(name, 274, 38, border=(19, 0, 19, 0))
    s.flat(rect(0, 0, 274, 38, 19), colour, width=0)
    s.flat(rect(0, 26, 274, 12, 6), shade_of(colour, 0.75), width=0)
    s.flat(rect(12, 6, 250, 9, 4.5), "#FFFFFF", width=0, opacity=0.45)
    return s


def banner():
    """A ribbon for titles: folded ends behind a red band."""
    s = Sprite("ui_banner", 640, 160, border=(150, 40, 150, 40))
    for side in (0, 1):
        x = 0 if side == 0 else 640
        d = 1 if side == 0 else -1
        s.flat(poly((x + d * 4, 60), (x + d * 110, 60), (x + d * 110, 150), (x + d * 4, 150), (x + d * 40, 105)),
               shade_of(RED, 0.75), width=5)
        s.flat(poly((x + d * 80, 120), (x + d * 110, 150), (x + d * 110, 120)), shade_of(RED, 0.5), width=4)
    s.flat(rect(80, 14, 480, 106, 12), RED, width=5)
    s.raw(f'<rect x="92" y="24" width="456" height="14" rx="7" fill="#FFFFFF" opacity="0.35"/>')
    s.raw(f'<rect x="92" y="96" width="456" height="10" rx="5" fill="{shade_of(RED, 0.75)}"/>')
    return s


def notice():
    s = Sprite("ui_notice", 240, 120, border=(40, 40, 40, 40))
    s.flat(rect(4, 10, 232, 106, 30), OUTLINE, width=0, opacity=0.3)
    s.flat(rect(4, 4, 232, 106, 30), "#3C2E26", width=5, opacity=0.9)
    s.raw('<rect x="14" y="12" width="212" height="12" rx="6" fill="#FFFFFF" opacity="0.15"/>')
    return s


def sprites():
    return [heart(True), heart(False), move(), coin(), prop_swap(), prop_tnt(), pause(), settings(),
            sound(True), sound(False), music(True), music(False), vibration(True), vibration(False),
            close(), play(), video(), chest(), chest_open(), chest_lid(), chest_burst(), panel(),
            button("ui_button_green", GREEN), button("ui_button_red", RED), button("ui_button_blue", BLUE),
            button("ui_button_green_pressed", GREEN, True), button("ui_button_red_pressed", RED, True),
            button("ui_button_blue_pressed", BLUE, True),
            progress_frame(), progress_fill("ui_progress_fill", GREEN), progress_fill("ui_progress_fill_red", RED), banner(), notice(),
            plus(), check(), home(), restart(), mother_icon()]
