"""The battle field: sky, two parallax hill layers, the ground, the castle, the archer, the hp bar and the
trap slot. Sizes follow the world: 100 px is one unit, the view is about 1778x1000 px."""

import math
import random

from svgkit import OUTLINE, Doc, dark, f, light, mix, pts

FIELD_W = 1800
CASTLE_W, CASTLE_H = 330, 750
# The archer stands on the wall-walk this many px below the castle's top.
WALKWAY = 40


def sky():
    d = Doc(FIELD_W, 1000)
    d.rect(0, 0, FIELD_W, 1000, d.vgrad([(0, "#5b8fd0"), (0.55, "#a8d0ea"), (0.8, "#f4dcb0"), (1, "#f8c890")]), sw=0)
    d.circle(1380, 300, 220, d.glow("#fff2c8", 0.7), sw=0)
    d.circle(1380, 300, 70, "#fff6d8", sw=0, opacity=0.95)
    rng = random.Random(7)
    for _ in range(9):
        x, y, s = rng.uniform(0, FIELD_W), rng.uniform(60, 420), rng.uniform(0.6, 1.3)
        d.push("translate(%s %s) scale(%s)" % (f(x), f(y), f(s)), opacity=0.85)
        for cx, cy, r in ((0, 0, 40), (46, -14, 52), (100, 0, 38), (52, 14, 40)):
            d.circle(cx, cy, r, "#ffffff", sw=0)
        d.ellipse(50, 22, 90, 16, "#dfe8f4", sw=0)
        d.pop()
    return d.svg()


def _ridge(d, y0, amp, waves, colour, seed, trees=0, tree_colour=None):
    rng = random.Random(seed)
    phases = [rng.uniform(0, math.tau) for _ in waves]
    points = [(0, d.height)]
    for x in range(0, FIELD_W + 1, 20):
        y = y0 + sum(a * math.sin(x / w * math.tau + p) for (a, w), p in zip(waves, phases)) * amp
        points.append((x, y))
    points.append((FIELD_W, d.height))
    d.poly(points, d.vgrad([(0, light(colour, 0.12)), (1, dark(colour, 0.15))]), sw=0)
    d.line(points[1:-1], dark(colour, 0.25), 3, opacity=0.6)
    for _ in range(trees):
        x = rng.uniform(20, FIELD_W - 20)
        i = int(x / 20) + 1
        y = points[i][1] + 6
        h = rng.uniform(40, 70)
        d.poly([(x - h * 0.28, y), (x, y - h), (x + h * 0.28, y)], tree_colour, sw=2.5)
        d.poly([(x - h * 0.2, y - h * 0.45), (x, y - h * 1.2), (x + h * 0.2, y - h * 0.45)], light(tree_colour, 0.1),
               sw=2.5)


def hills_far():
    d = Doc(FIELD_W, 420)
    _ridge(d, 180, 1, [(60, 700), (30, 260), (12, 90)], "#8aa4c8", 3)
    return d.svg()


def hills_near():
    d = Doc(FIELD_W, 360)
    _ridge(d, 150, 1, [(40, 900), (26, 340), (8, 120)], "#6f9e5a", 5, trees=22, tree_colour="#3f6f3e")
    return d.svg()


def ground():
    d = Doc(FIELD_W, 480)
    d.rect(0, 20, FIELD_W, 460, d.vgrad([(0, "#b08a5a"), (1, "#7a5a3a")]), sw=0)
    rng = random.Random(11)
    for _ in range(90):
        x, y = rng.uniform(0, FIELD_W), rng.uniform(60, 470)
        d.ellipse(x, y, rng.uniform(6, 16), rng.uniform(3, 6), dark("#9a7a4a", rng.uniform(0.1, 0.3)), sw=0,
                  opacity=0.6)
    for y in (130, 330):
        d.line([(0, y), (FIELD_W, y)], "#c8a070", 6, opacity=0.35)
    grass = [(0, 40)]
    for x in range(0, FIELD_W + 1, 18):
        grass += [(x + 9, 8 + rng.uniform(-4, 4)), (x + 18, 34 + rng.uniform(-3, 6))]
    grass += [(FIELD_W, 40), (FIELD_W, 44), (0, 44)]
    d.poly(grass, "#6fae4a", sw=0)
    d.rect(0, 34, FIELD_W, 10, "#5a9a3e", sw=0)
    d.line([(0, 46), (FIELD_W, 46)], dark("#7a5a3a", 0.3), 3, opacity=0.5)
    return d.svg()


def castle():
    d = Doc(CASTLE_W, CASTLE_H)
    stone, warm = "#c8a57a", "#a8784a"
    wall_top = WALKWAY
    d.rect(0, wall_top, 300, CASTLE_H - wall_top, d.shade(stone, 0.22, angle=0), sw=4)
    rng = random.Random(2)
    for row, y in enumerate(range(wall_top + 20, CASTLE_H, 34)):
        d.line([(4, y), (296, y)], dark(stone, 0.25), 2, opacity=0.6)
        for x in range(8 + (row % 2) * 30, 296, 60):
            d.line([(x, y), (x, y + 34)], dark(stone, 0.25), 2, opacity=0.6)
            if rng.random() < 0.15:
                d.rect(x + 4, y + 4, 50, 26, light(stone, 0.12), sw=0, opacity=0.5)
    for x in range(0, 300, 50):
        d.rect(x + 4, 0, 32, wall_top + 4, d.shade(light(stone, 0.05)), sw=4, rx=3)
    d.rect(-4, wall_top - 6, 308, 14, dark(stone, 0.2), sw=4, rx=3)
    # The gatehouse on the enemy side.
    d.rect(230, 260, 100, CASTLE_H - 260, d.shade(dark(stone, 0.08), 0.22, angle=0), sw=4)
    for x in (232, 268, 304):
        d.rect(x, 226, 24, 38, d.shade(stone), sw=4, rx=3)
    d.rect(226, 256, 108, 14, dark(stone, 0.25), sw=4, rx=3)
    d.path("M246 %d L246 %d C246 %d 314 %d 314 %d L314 %d Z" % (CASTLE_H, CASTLE_H - 150, CASTLE_H - 210,
                                                               CASTLE_H - 210, CASTLE_H - 150, CASTLE_H),
           "#3a2a24", sw=4)
    for x in range(254, 312, 14):
        d.line([(x, CASTLE_H - 196 + abs(x - 280) * 0.6), (x, CASTLE_H - 30)], "#5a5058", 4)
    for y in range(CASTLE_H - 170, CASTLE_H - 30, 28):
        d.line([(248, y), (312, y)], "#5a5058", 4)
    d.rect(262, 320, 36, 60, "#2a2030", sw=4, rx=18)
    d.rect(272, 330, 16, 40, "#ffcf6a", sw=0, rx=8, opacity=0.6)
    # Windows, a banner and ivy on the long wall.
    for x, y in ((60, 200), (160, 200), (60, 400), (160, 400)):
        d.path("M%d %d L%d %d C%d %d %d %d %d %d L%d %d Z" % (x, y + 60, x, y + 16, x, y - 6, x + 30, y - 6, x + 30,
                                                              y + 16, x + 30, y + 60), "#2a2030", sw=4)
        d.rect(x + 8, y + 10, 14, 40, "#ffcf6a", sw=0, rx=7, opacity=0.5)
    d.rect(108, 78, 8, 120, "#6b4a2e", sw=3)
    d.path("M116 84 L196 84 L196 178 L156 160 L116 178 Z", d.shade("#c43d3d"), sw=4)
    d.path("M140 110 L156 98 L172 110 L166 130 L146 130 Z", "#f2c040", sw=3)
    for x, y in ((20, 560), (40, 610), (10, 650), (200, 600), (180, 650)):
        for i in range(5):
            d.circle(x + i * 8 * ((i % 2) * 2 - 1), y + i * 14, 9, "#5a9a3e" if i % 2 else "#4a8a34", sw=2.5)
    d.rect(0, CASTLE_H - 40, 330, 40, dark(warm, 0.2), sw=4)
    return d.svg()


def hp_bar(fill):
    d = Doc(100, 14)
    if fill:
        d.rect(2, 2, 96, 10, d.vgrad([(0, "#ff7a6a"), (0.5, "#e0413a"), (1, "#a82a2a")]), sw=0, rx=4)
        d.rect(4, 3, 90, 3, "#ffffff", sw=0, rx=1.5, opacity=0.45)
    else:
        d.rect(1, 1, 98, 12, "#2a2438", sw=0, rx=5)
        d.rect(2.5, 2.5, 95, 9, "#4a4058", sw=0, rx=4)
    return d.svg()


def trap_slot():
    d = Doc(96, 44)
    d.ellipse(48, 24, 44, 17, "#8a6a4a", sw=3, opacity=0.85)
    d.ellipse(48, 22, 38, 13, "#c8a57a", sw=0, opacity=0.9)
    d.ellipse(48, 22, 30, 9, None, sw=0,
              extra=' stroke="#fff0c8" stroke-width="2.5" stroke-dasharray="7 6" opacity="0.9"')
    d.line([(48, 16), (48, 28)], "#fff0c8", 3)
    d.line([(42, 22), (54, 22)], "#fff0c8", 3)
    return d.svg()


# ------------------------------------------------------------------------------------------- the archer
ARCHER = 120
# Where the weapon sprite's middle goes, in the archer's canvas: the front hand.
HAND = (86, 56)


def archer(draw=0.0, release=0.0, lean=0.0, bob=0.0, charge=None):
    """draw: string hand pulled back 0..1; release: follow-through 0..1; charge: a glow colour."""
    d = Doc(ARCHER, ARCHER)
    cloak, tunic, skin, hair = "#c43d3d", "#3f6fb0", "#f2c8a0", "#8a5a2a"
    d.shadow(58, 114, 30)
    d.push("translate(%s %s)" % (f(lean), f(bob)))
    d.path("M40 46 C30 64 28 90 34 104 L60 100 L58 50 Z", d.shade(dark(cloak, 0.1)), sw=3)
    for x, sign in ((50, 1), (62, -1)):
        d.limb(x, 82, 26, 10, sign * 6 * release, "#5a4a3a")
        d.ellipse(x + 2, 110, 8, 4.5, "#4a3020", sw=2.5)
    d.path("M44 50 C44 44 72 44 72 50 L74 86 C66 90 50 90 44 86 Z", d.shade(tunic))
    d.rect(44, 76, 30, 6, "#6b4a2e", sw=2.5, rx=2)
    d.circle(60, 79, 3, "#f2c040", sw=1.5)
    d.rect(36, 40, 10, 34, "#8a5a2a", sw=2.5, rx=3)
    for i in range(3):
        d.line([(38 + i * 3, 40), (36 + i * 3, 30)], "#e8e0c8", 2.5)
        d.poly([(34 + i * 3, 30), (37 + i * 3, 24), (40 + i * 3, 30)], "#c43d3d", sw=1.5)
    head_y = 32
    d.circle(62, head_y, 14, d.shade(skin))
    d.path("M46 %s C46 %s 78 %s 78 %s C72 %s 56 %s 46 %s Z" % (f(head_y), f(head_y - 22), f(head_y - 22),
                                                               f(head_y - 2), f(head_y - 10), f(head_y - 10),
                                                               f(head_y)), hair)
    d.path("M44 %s C40 %s 48 %s 56 %s L50 %s Z" % (f(head_y - 6), f(head_y - 18), f(head_y - 26), f(head_y - 18),
                                                   f(head_y + 2)), cloak)
    d.eye(68, head_y + 1, 3.2, look=0.35)
    d.path("M66 %s Q70 %s 73 %s" % (f(head_y + 8), f(head_y + 10), f(head_y + 7)), None, sw=2)
    d.circle(74, head_y + 5, 2.5, "#f29a8a", sw=0, opacity=0.6)
    # Bow arm out to the front hand; string arm from the shoulder back to the chest as it draws.
    sx, sy = 66, 52
    d.line([(sx, sy), HAND], OUTLINE, 11)
    d.line([(sx, sy), HAND], tunic, 7)
    d.circle(HAND[0], HAND[1], 5, skin, sw=2.5)
    pull_x = HAND[0] - 8 - draw * 26 + release * 4
    elbow = (sx - 6 - draw * 8, sy + 6 - draw * 4)
    d.line([(sx - 4, sy), elbow, (pull_x, HAND[1] - 1)], OUTLINE, 10)
    d.line([(sx - 4, sy), elbow, (pull_x, HAND[1] - 1)], light(tunic, 0.12), 6)
    d.circle(pull_x, HAND[1] - 1, 4.5, skin, sw=2.5)
    if charge:
        d.circle(HAND[0], HAND[1], 18 + 10 * draw, d.glow(charge, 0.7), sw=0)
    if release > 0.5:
        for dy in (-10, 0, 10):
            d.line([(HAND[0] + 14, HAND[1] + dy), (HAND[0] + 30, HAND[1] + dy * 1.3)], "#ffffff", 2.5, opacity=0.8)
    d.pop()
    return d.svg()


ATTACKS = {
    1: [dict(draw=1.0), dict(release=1.0, lean=2), dict(draw=0.2, release=0.3)],
    2: [dict(draw=1.0, lean=-3), dict(release=1.0, lean=4), dict(draw=0.5, lean=1)],
    3: [dict(draw=1.0, charge="#ffd25a", bob=-2), dict(release=1.0, lean=3, charge="#ffd25a"),
        dict(draw=0.3, charge="#ffe8a0")],
}


def write(out):
    out("world/sky.svg", sky())
    out("world/hills_far.svg", hills_far())
    out("world/hills_near.svg", hills_near())
    out("world/ground.svg", ground())
    out("world/castle.svg", castle())
    out("world/hp_bar_back.svg", hp_bar(False))
    out("world/hp_bar_fill.svg", hp_bar(True))
    out("world/trap_slot.svg", trap_slot())
    out("world/archer_idle_0.svg", archer())
    out("world/archer_idle_1.svg", archer(bob=1.5, draw=0.1))
    for k, frames in ATTACKS.items():
        for n, pose in enumerate(frames):
            out("world/archer_attack%d_%d.svg" % (k, n), archer(**pose))
