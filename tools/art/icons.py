"""Icons: the 15 relics, the 53 sword-force looks (also the archer's projectiles, so they point right), the
four skills, the padlock of what is locked, the eleven buttons of the lobby's menu and the shop's six item
boxes. Potion1, Potion2, Gem_Yellow and Gem_Violet are hand-drawn in data/art/ui_icons."""

import colorsys
import math

from svgkit import OUTLINE, Doc, dark, f, light, mix, polar, star_points
from content import indices

ICON = 128


def _backdrop(d, colour):
    d.rect(4, 4, 120, 120, d.vgrad([(0, light(colour, 0.35)), (1, dark(colour, 0.25))]), sw=4, rx=18)
    d.circle(64, 64, 48, d.glow("#ffffff", 0.45), sw=0)


# ------------------------------------------------------------------------------------------------ relics

def worn_shield(d):
    d.path("M64 22 L100 34 C100 70 88 92 64 106 C40 92 28 70 28 34 Z", d.shade("#8a6a4a"), sw=4)
    d.path("M64 30 L92 40 C92 68 82 86 64 98 Z", "#a8843f", sw=0, opacity=0.7)
    d.path("M44 44 l10 12 l-4 10 M78 70 l-8 10", None, sw=3)
    d.circle(64, 56, 8, "#9aa4b4", sw=3)


def lucky_coin(d):
    d.circle(64, 64, 38, d.shade("#f2c040"), sw=4)
    d.circle(64, 64, 29, None, sw=0, extra=' stroke="#c8962a" stroke-width="3"')
    for a in (0, 90, 180, 270):
        x, y = polar(64, 64, 11, a - 45)
        d.circle(x, y, 9, "#6fae4a", sw=2.5)
    d.line([(64, 64), (74, 86)], "#4a8a34", 3)


def leather_gloves(d):
    for dx, tone in ((-12, "#8a5a2a"), (12, "#a8743f")):
        d.push("translate(%d 0)" % dx)
        d.path("M44 104 L44 60 C44 52 50 50 52 56 L52 40 C52 34 60 34 60 40 L60 36 C60 30 68 30 68 36 L68 40 "
               "C68 34 76 34 76 40 L76 74 C80 66 88 66 86 76 L78 96 L76 104 Z", d.shade(tone), sw=3.5)
        d.rect(42, 96, 36, 10, dark(tone, 0.2), sw=3, rx=3)
        d.pop()


def stone_charm(d):
    d.path("M64 16 C56 16 56 26 64 26 C72 26 72 16 64 16", None, sw=0, extra=' stroke="#d8b878" stroke-width="4"')
    d.line([(64, 26), (64, 36)], "#d8b878", 4)
    d.poly([(64, 36), (94, 60), (84, 98), (44, 98), (34, 60)], d.shade("#8a8580"), sw=4)
    d.path("M64 50 L64 86 M52 62 L76 62", None, sw=0,
           extra=' stroke="#5ac8e8" stroke-width="5" stroke-linecap="round"')


def whetstone(d):
    d.push("rotate(-20 64 64)")
    d.rect(26, 58, 76, 26, d.shade("#6f7886"), sw=4, rx=6)
    d.rect(30, 62, 68, 8, light("#6f7886", 0.3), sw=0, rx=3)
    d.pop()
    d.path("M40 30 L92 44 L88 52 L36 40 Z", "#e8f0f8", sw=3)
    for x, y in ((96, 30), (100, 48), (30, 96)):
        d.poly(star_points(x, y, 7, 2.5, 4), "#fff6a0", sw=1.5)


def hourglass(d):
    d.rect(34, 18, 60, 10, d.shade("#a8743f"), sw=3.5, rx=3)
    d.rect(34, 100, 60, 10, d.shade("#a8743f"), sw=3.5, rx=3)
    d.path("M42 28 C42 52 60 56 60 64 C60 72 42 76 42 100 L86 100 C86 76 68 72 68 64 C68 56 86 52 86 28 Z",
           "#dff6ff", sw=3.5, opacity=0.9)
    d.path("M48 34 L80 34 C78 48 66 54 64 62 C62 54 50 48 48 34 Z", "#f2c040", sw=0)
    d.path("M64 70 L64 88 M46 96 C52 84 76 84 82 96 Z", "#f2c040", sw=0, extra=' stroke="#f2c040" stroke-width="3"')


def web_cloak(d):
    d.path("M64 18 C44 24 30 50 26 104 L102 104 C98 50 84 24 64 18 Z", d.shade("#5a4a7a"), sw=4)
    for a in range(50, 131, 20):
        d.line([(64, 24), polar(64, 24, 80, a)], "#e8e4f0", 1.6, opacity=0.8)
    for r in (30, 52, 74):
        d.path("M%s %s Q64 %s %s %s" % (f(64 - r * 0.45), f(24 + r), f(24 + r * 1.12), f(64 + r * 0.45), f(24 + r)),
               None, sw=0, extra=' stroke="#e8e4f0" stroke-width="1.6" opacity="0.8"')
    d.circle(64, 30, 6, "#c8a040", sw=2.5)


def hunting_horn(d):
    d.path("M22 84 C40 92 70 86 92 52 L104 40 L110 62 L98 62 C80 96 44 108 22 96 Z", d.shade("#e8dcc0"), sw=4)
    d.ellipse(104, 51, 6, 12, "#8a6a4a", sw=3)
    for x in (48, 70):
        d.line([(x, 84 if x == 48 else 74), (x + 6, 98 if x == 48 else 90)], "#a8743f", 5)
    d.path("M26 70 C34 40 60 30 84 36", None, sw=0, extra=' stroke="#6b4a2e" stroke-width="3"')


def artisan_cog(d):
    d.poly(star_points(64, 64, 44, 34, 10, turn=0), d.shade("#c8962a"), sw=4)
    d.circle(64, 64, 20, "#f4ecd8", sw=4)
    d.circle(64, 64, 8, "#8a6a4a", sw=3)
    d.poly(star_points(96, 98, 16, 11, 7), d.shade("#9aa4b4"), sw=3)


def giants_belt(d):
    d.path("M14 52 C40 62 88 62 114 52 L114 78 C88 88 40 88 14 78 Z", d.shade("#8a5a2a"), sw=4)
    d.rect(44, 46, 40, 44, "#f2c040", sw=4, rx=6)
    d.rect(54, 56, 20, 24, dark("#8a5a2a", 0.1), sw=3, rx=3)
    d.line([(64, 68), (84, 68)], "#c8ccd8", 5)
    for x in (24, 104):
        d.circle(x, 66, 4, "#f2c040", sw=2)


def storm_eye(d):
    for r, o in ((46, 0.6), (34, 0.8)):
        d.path("M%s 64 A%s %s 0 1 1 64 %s" % (f(64 - r), f(r), f(r), f(64 - r)), None, sw=0,
               extra=' stroke="#bfe8ff" stroke-width="6" stroke-linecap="round" opacity="%s"' % f(o))
    d.ellipse(64, 64, 30, 18, "#f4ecd8", sw=4)
    d.circle(64, 64, 13, d.shade("#4a6ad8"), sw=3)
    d.circle(64, 64, 5, OUTLINE, sw=0)
    d.line([(92, 22), (80, 42), (94, 44), (82, 62)], "#fff06a", 4)


def shattered_crown(d):
    d.path("M22 92 L26 42 L44 62 L58 30 L64 52 L74 28 L86 60 L104 40 L106 92 Z", d.shade("#f2c040"), sw=4)
    d.line([(58, 30), (64, 64), (56, 92)], OUTLINE, 3)
    d.rect(22, 86, 84, 12, "#c8962a", sw=4, rx=3)
    d.circle(40, 92, 4, "#e0413a", sw=2)
    d.circle(86, 92, 4, "#4a9bea", sw=2)
    d.poly([(96, 104), (104, 98), (110, 108)], "#f2c040", sw=2.5)


def phoenix_feather(d):
    d.path("M28 108 C40 80 50 40 92 18 C96 42 86 80 28 108 Z", d.shade("#ff7a2a"), sw=4)
    d.path("M40 96 C54 76 70 50 90 24", None, sw=0, extra=' stroke="#fff06a" stroke-width="3" stroke-linecap="round"')
    for t in (0.3, 0.5, 0.7):
        x, y = 40 + 50 * t, 96 - 72 * t
        d.line([(x, y), (x + 16, y + 4)], "#e0413a", 3)
    d.circle(92, 22, 12, d.glow("#fff06a", 0.9), sw=0)


def star_compass(d):
    d.circle(64, 64, 42, d.shade("#3a3a7a"), sw=4)
    d.circle(64, 64, 34, None, sw=0, extra=' stroke="#f2c040" stroke-width="3"')
    d.poly(star_points(64, 64, 32, 8, 4), "#f4ecd8", sw=2.5)
    d.poly([(64, 32), (70, 64), (64, 64)], "#e0413a", sw=0)
    for x, y in ((36, 38), (94, 44), (40, 94)):
        d.poly(star_points(x, y, 5, 2, 4), "#fff6a0", sw=0)


def chrono_sand(d):
    d.path("M40 30 L88 30 L84 40 C84 52 70 58 70 64 C70 70 84 76 84 88 L88 98 L40 98 L44 88 C44 76 58 70 58 64 "
           "C58 58 44 52 44 40 Z", "#e8dcff", sw=4, opacity=0.9)
    d.path("M48 88 C54 78 74 78 80 88 L82 94 L46 94 Z", "#c87aff", sw=0)
    d.path("M50 40 L78 40 C76 50 66 54 64 60 C62 54 52 50 50 40 Z", "#c87aff", sw=0)
    for r, a in ((50, 30), (50, 160), (50, 250)):
        x, y = polar(64, 64, r, a)
        d.poly(star_points(x, y, 7, 2.5, 4), "#f2c040", sw=1.5)
    d.path("M16 64 A48 48 0 0 1 64 16", None, sw=0, extra=' stroke="#f2c040" stroke-width="3" stroke-dasharray="6 6"')


RELICS = {1: worn_shield, 2: lucky_coin, 3: leather_gloves, 4: stone_charm, 5: whetstone, 6: hourglass,
          7: web_cloak, 8: hunting_horn, 9: artisan_cog, 10: giants_belt, 11: storm_eye, 12: shattered_crown,
          13: phoenix_feather, 14: star_compass, 15: chrono_sand}


def relic_icon(idx):
    # On a clear ground: the screens set it on its rarity's colour, the book tints it black until found.
    d = Doc(ICON, ICON)
    RELICS[idx](d)
    return d.svg()


# ---------------------------------------------------------------------------------------- sword forces
# Fifty-three looks in five families of shape, each family through its own run of colours; the later
# a look comes, the more points, layers, rings and sparkle it has.
FORCE_COUNT = 53


def _hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def _crescent(d, c, grand):
    d.path("M18 %s C36 %s 84 18 114 %s C86 34 58 60 46 112 Z" % (f(104 - grand * 4), f(40 - grand * 12), f(20 + grand * 2)),
           d.shade(c), sw=4)
    d.path("M30 92 C44 54 76 34 100 28 C80 42 60 66 48 98 Z", light(c, 0.55), sw=0)


def _flame(d, c, grand):
    tails = 2 + int(grand * 3)
    for k in range(tails):
        dy = (k - (tails - 1) / 2) * 12
        d.path("M16 %s C40 %s 60 %s 70 %s" % (f(64 + dy * 1.6), f(60 + dy), f(64 + dy * 0.5), f(64)), None, sw=0,
               extra=' stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.8"' % (light(c, 0.2), f(8 - k)))
    d.path("M24 64 C34 36 70 30 110 64 C70 98 34 92 24 64 Z", d.shade(c), sw=4)
    d.path("M52 64 C58 50 80 50 98 64 C80 78 58 78 52 64 Z", light(c, 0.6), sw=0)


def _bolt(d, c, grand):
    d.poly([(14, 72), (54, 44), (52, 60), (90, 36), (80, 56), (114, 58), (60, 84), (64, 70), (26, 92)], d.shade(c), sw=4)
    d.line([(30, 80), (56, 62), (84, 52)], light(c, 0.6), 3)
    for k in range(int(grand * 4)):
        x, y = polar(64, 64, 50, 200 + k * 45)
        d.poly(star_points(x, y, 5, 2, 4), light(c, 0.5), sw=0)


def _shard(d, c, grand):
    count = 1 + int(grand * 3)
    for k in range(count):
        off = (k - (count - 1) / 2) * 16
        d.poly([(18 + abs(off) * 0.6, 64 + off), (72, 52 + off * 0.6), (114 - abs(off) * 0.8, 64 + off * 0.3),
                (72, 76 + off * 0.6)], d.shade(mix(c, "#ffffff", 0.15 * k)), sw=4)
    d.line([(30, 64), (104, 64)], light(c, 0.7), 3)


def _star(d, c, grand):
    points = 4 + int(grand * 4)
    d.path("M10 64 C30 58 50 58 62 64 C50 70 30 70 10 64 Z", light(c, 0.3), sw=0, opacity=0.8)
    d.poly(star_points(76, 64, 40, 16 + grand * 4, points, turn=0), d.shade(c), sw=4)
    d.circle(76, 64, 12 + grand * 4, light(c, 0.65), sw=2.5)


FAMILIES = [_crescent, _flame, _bolt, _shard, _star]


def force_look(n):
    """Look n (1-based): family by n's place in the cycle of five, grandeur by how far along n is."""
    family = FAMILIES[(n - 1) % len(FAMILIES)]
    grand = (n - 1) / (FORCE_COUNT - 1)
    # Each round of five turns every family's hue a step further, so no two looks share shape and colour.
    hue = [0.58, 0.06, 0.14, 0.5, 0.78][(n - 1) % 5] + 0.095 * ((n - 1) // 5)
    colour = _hsv(hue, 0.55 + 0.35 * grand, 0.95 - 0.1 * grand)
    d = Doc(ICON, ICON)
    if grand > 0.15:
        d.circle(64, 64, 44 + 16 * grand, d.glow(light(colour, 0.3), 0.3 + 0.5 * grand), sw=0)
    rings = int(grand * 3.2)
    for k in range(rings):
        d.circle(64, 64, 54 - k * 5, None, sw=0,
                 extra=' stroke="%s" stroke-width="2.5" stroke-dasharray="%d 7" opacity="0.8"' %
                 (light(colour, 0.4 + 0.15 * k), 10 + 6 * k))
    family(d, colour, grand)
    sparkles = int(grand * 7)
    for k in range(sparkles):
        x, y = polar(64, 64, 52, 15 + k * 360.0 / max(1, sparkles))
        d.poly(star_points(x, y, 6, 2.2, 4), "#fff6d8", sw=1.5)
    if n >= 40:
        d.poly(star_points(64, 18, 10, 4, 5), "#ffe27a", sw=2)
    return d.svg()


# ------------------------------------------------------------------------------------------------ skills

def skill_icon(n):
    d = Doc(ICON, ICON)
    back = ["#f2b134", "#4a9bea", "#8ac8e8", "#a66ce6"][n - 1]
    _backdrop(d, back)
    if n == 1:  # clones: three archers' hoods
        for x, s in ((40, 0.8), (88, 0.8), (64, 1.0)):
            d.push("translate(%s 70) scale(%s)" % (f(x), f(s)))
            d.path("M-22 40 C-24 0 -14 -26 0 -30 C14 -26 24 0 22 40 Z", d.shade("#c43d3d"), sw=4)
            d.circle(0, -4, 12, "#f2c8a0", sw=3)
            d.path("M-14 -6 C-14 -24 14 -24 14 -6 C6 -14 -6 -14 -14 -6 Z", "#8a5a2a", sw=3)
            d.pop()
    elif n == 2:  # meteor
        for k in range(3):
            d.circle(84 + k * 10, 40 - k * 12, 14 - k * 3, "#ffb02a", sw=0, opacity=0.8 - k * 0.2)
        d.circle(62, 66, 30, d.glow("#ff7a2a", 0.9), sw=0)
        d.poly([polar(62, 66, 24 if k % 2 else 20, k * 40) for k in range(9)], d.shade("#6a4a3a"), sw=4)
        d.line([(52, 58), (62, 68), (60, 80)], "#ff7a2a", 4)
    elif n == 3:  # waterfall
        d.path("M44 18 L84 18 L88 96 L40 96 Z", d.vgrad([(0, "#dff6ff"), (1, "#2f7ad0")]), sw=4)
        for x in (54, 64, 74):
            d.line([(x, 24), (x + 2, 88)], "#ffffff", 3, opacity=0.7)
        d.ellipse(64, 100, 40, 10, "#5ab0ff", sw=4)
        for x in (30, 98):
            d.circle(x, 92, 7, "#bfe8ff", sw=3)
    else:  # electric bugs
        d.line([(30, 90), (52, 62), (44, 58), (70, 30)], "#fff06a", 5)
        for x, y in ((40, 40), (86, 56), (66, 90)):
            d.ellipse(x - 7, y - 9, 9, 12, "#dff6ff", sw=2.5, opacity=0.9)
            d.ellipse(x + 7, y - 9, 9, 12, "#dff6ff", sw=2.5, opacity=0.9)
            d.ellipse(x, y, 12, 9, d.shade("#3a6aa0"), sw=3)
            d.circle(x + 4, y + 1, 4, "#fff06a", sw=0)
    return d.svg()


# -------------------------------------------------------------------------------------------------- lock

def lock_icon():
    """The padlock on whatever the player cannot use yet: a locked skill's panel and its battle button."""
    d = Doc(ICON, ICON)
    d.path("M40 60 L40 44 C40 16 88 16 88 44 L88 60", None, sw=0,
           extra=' stroke="%s" stroke-width="18" stroke-linecap="round"' % OUTLINE)
    d.path("M40 60 L40 44 C40 16 88 16 88 44 L88 60", None, sw=0,
           extra=' stroke="#c8ccd8" stroke-width="10" stroke-linecap="round"')
    d.rect(26, 56, 76, 58, d.shade("#f2c040"), sw=4, rx=12)
    d.circle(64, 80, 9, OUTLINE, sw=0)
    d.rect(60, 82, 8, 18, OUTLINE, sw=0, rx=3)
    return d.svg()


# ------------------------------------------------------------------------------------------------ lobby menu

def _menu_weapon(d):
    d.push("rotate(45 64 64)")
    d.path("M58 18 L64 8 L70 18 L70 78 L58 78 Z", d.vgrad([(0, "#ffffff"), (1, "#aebccc")]), sw=4)
    d.line([(64, 16), (64, 74)], "#8a98aa", 2.5)
    d.rect(42, 76, 44, 10, d.shade("#d8a23a"), sw=4, rx=4)
    d.rect(59, 86, 10, 22, d.shade("#7a4a2a"), sw=3.5, rx=3)
    d.circle(64, 112, 6, "#d8a23a", sw=3)
    d.pop()


def _menu_relic(d):
    d.path("M40 22 C40 50 88 50 88 22", None, sw=0, extra=' stroke="#e8c870" stroke-width="5"')
    d.poly([(64, 44), (92, 66), (64, 108), (36, 66)], d.shade("#46c6b8"), sw=4)
    d.poly([(64, 44), (76, 66), (64, 108), (52, 66)], "#8ae8dc", sw=0, opacity=0.7)
    d.line([(36, 66), (92, 66)], "#2a8a80", 2.5)
    d.circle(64, 44, 7, d.shade("#e8c870"), sw=3)
    d.poly(star_points(86, 44, 8, 3, 4), "#ffffff", sw=1.5)


def _menu_trap(d):
    d.ellipse(64, 92, 44, 14, d.shade("#6a6f7a"), sw=4)
    for k in range(7):
        x = 30 + k * 11.3
        d.poly([(x - 6, 90), (x, 44 + (k % 2) * 12), (x + 6, 90)], d.vgrad([(0, "#ffffff"), (1, "#9aa4b4")]), sw=3)
    d.rect(22, 86, 84, 12, d.shade("#8a5a2a"), sw=3.5, rx=5)


def _menu_skill(d):
    d.poly(star_points(64, 62, 40, 17, 4, turn=-90), d.shade("#ffe27a"), sw=4)
    d.line([(48, 100), (58, 80), (50, 78), (62, 56)], "#ffffff", 5)
    for x, y in ((30, 30), (98, 94)):
        d.poly(star_points(x, y, 9, 3.5, 4), "#fff6c0", sw=1.5)


def _menu_info(d):
    d.rect(28, 20, 72, 90, d.shade("#f3e7c4"), sw=4, rx=8)
    for k, (w, c) in enumerate(((40, "#e05a4a"), (28, "#4a9bea"), (48, "#6fc04a"), (20, "#f2b134"))):
        y = 34 + k * 18
        d.circle(40, y + 5, 4, OUTLINE, sw=0)
        d.rect(50, y, w, 10, c, sw=2.5, rx=4)


def _menu_stat_tree(d):
    nodes = [(64, 98), (40, 68), (88, 68), (28, 34), (56, 34), (100, 34)]
    for a, b in ((0, 1), (0, 2), (1, 3), (1, 4), (2, 5)):
        d.line([nodes[a], nodes[b]], OUTLINE, 6)
        d.line([nodes[a], nodes[b]], "#e8c870", 3)
    for k, (x, y) in enumerate(nodes):
        d.circle(x, y, 11 if k == 0 else 9, d.shade(["#6fc04a", "#4a9bea", "#e05a4a"][k % 3]), sw=3.5)


def _menu_book(d):
    d.path("M64 36 C50 26 34 26 18 30 L18 100 C34 96 50 96 64 106 Z", d.shade("#f3e7c4"), sw=4)
    d.path("M64 36 C78 26 94 26 110 30 L110 100 C94 96 78 96 64 106 Z", d.shade("#e8dab0"), sw=4)
    for k in range(3):
        y = 48 + k * 14
        d.line([(28, y), (54, y + 4)], "#a8946a", 3)
        d.line([(74, y + 4), (100, y)], "#a8946a", 3)
    d.rect(58, 20, 12, 30, "#e05a4a", sw=3, rx=2)


def _menu_shop(d):
    d.path("M30 50 L98 50 L92 108 L36 108 Z", d.shade("#c8843a"), sw=4)
    d.path("M48 52 C48 22 80 22 80 52", None, sw=0, extra=' stroke="%s" stroke-width="6"' % OUTLINE)
    d.circle(64, 80, 16, d.shade("#f6c443"), sw=3.5)
    d.line([(64, 72), (64, 88)], "#c8962a", 3)


def _menu_setting(d):
    outer = []
    for k in range(8):
        base = k * 45
        outer += [polar(64, 64, 32, base - 14), polar(64, 64, 44, base - 9), polar(64, 64, 44, base + 9),
                  polar(64, 64, 32, base + 14)]
    d.poly(outer, d.shade("#9aa4b4"), sw=4)
    d.circle(64, 64, 14, "#4a5060", sw=4)


def _menu_achievement(d):
    d.path("M40 24 L88 24 L86 56 C84 74 72 80 64 80 C56 80 44 74 42 56 Z", d.shade("#f6c443"), sw=4)
    for side in (-1, 1):
        x = 64 + side * 24
        d.path("M%s 32 C%s 32 %s 56 %s 60" % (f(x), f(x + side * 18), f(x + side * 18), f(x + side * 2)), None,
               sw=0, extra=' stroke="%s" stroke-width="5"' % OUTLINE)
    d.rect(58, 80, 12, 14, d.shade("#c8962a"), sw=3)
    d.rect(42, 94, 44, 14, d.shade("#7a4a2a"), sw=4, rx=3)
    d.poly(star_points(64, 50, 12, 5, 5), "#ffffff", sw=2)


def _menu_leaderboard(d):
    for x, h, c, n in ((22, 34, "#b8c4d0", "2"), (50, 54, "#f6c443", "1"), (78, 24, "#d8904a", "3")):
        d.rect(x, 108 - h, 28, h, d.shade(c), sw=4, rx=3)
        d.text(x + 14, 108 - h + 20, 16, n, "#ffffff")
    d.poly(star_points(64, 34, 12, 5, 5), "#fff6a0", sw=2.5)


MENU_ICONS = {
    "MenuWeapon": ("#e0823a", _menu_weapon),
    "MenuRelic": ("#3a9a8e", _menu_relic),
    "MenuTrap": ("#8a7058", _menu_trap),
    "MenuSkill": ("#a66ce6", _menu_skill),
    "MenuInfo": ("#4a9bea", _menu_info),
    "MenuStatTree": ("#5aa84a", _menu_stat_tree),
    "MenuBook": ("#c4563d", _menu_book),
    "MenuShop": ("#e8a838", _menu_shop),
    "MenuSetting": ("#6a7486", _menu_setting),
    "MenuAchievement": ("#d8a23a", _menu_achievement),
    "MenuLeaderboard": ("#4a6ad0", _menu_leaderboard),
}


def menu_icon(name):
    d = Doc(ICON, ICON)
    back, draw = MENU_ICONS[name]
    _backdrop(d, back)
    draw(d)
    return d.svg()


# ------------------------------------------------------------------------------------------------ shop boxes

def _box_sword(d, cx, cy):
    d.push("rotate(45 %s %s)" % (f(cx), f(cy)))
    d.rect(cx - 4, cy - 20, 8, 30, d.vgrad([(0, "#ffffff"), (1, "#aebccc")]), sw=3, rx=2)
    d.rect(cx - 11, cy + 8, 22, 6, "#d8a23a", sw=2.5, rx=2)
    d.rect(cx - 3, cy + 14, 6, 9, "#7a4a2a", sw=2.5, rx=2)
    d.pop()


def _box_gem(d, cx, cy):
    d.poly([(cx, cy - 16), (cx + 15, cy - 2), (cx, cy + 18), (cx - 15, cy - 2)], d.shade("#46c6b8"), sw=3)
    d.line([(cx - 15, cy - 2), (cx + 15, cy - 2)], "#2a8a80", 2)


def _box_spikes(d, cx, cy):
    for k in range(4):
        x = cx - 15 + k * 10
        d.poly([(x - 5, cy + 12), (x, cy - 14 + (k % 2) * 8), (x + 5, cy + 12)], "#dde2ea", sw=2.5)
    d.rect(cx - 20, cy + 10, 40, 7, d.shade("#8a5a2a"), sw=2.5, rx=3)


# One chest per box: wood and iron for the first tier, gold-bound violet for the second, with the
# emblem of its kind on the lid.
BOX_ICONS = {
    "BoxWeapon1": ("#8a5a2a", "#9aa4b4", _box_sword),
    "BoxWeapon2": ("#6a3aa0", "#f6c443", _box_sword),
    "BoxRelic1": ("#8a5a2a", "#9aa4b4", _box_gem),
    "BoxRelic2": ("#6a3aa0", "#f6c443", _box_gem),
    "BoxTrap1": ("#8a5a2a", "#9aa4b4", _box_spikes),
    "BoxTrap2": ("#6a3aa0", "#f6c443", _box_spikes),
}


def box_icon(name):
    wood, metal, emblem = BOX_ICONS[name]
    d = Doc(ICON, ICON)
    d.ellipse(64, 112, 46, 8, "#000000", sw=0, opacity=0.25)
    d.rect(16, 62, 96, 46, d.shade(wood), sw=4, rx=6)
    d.path("M16 64 L16 46 C16 24 112 24 112 46 L112 64 Z", d.shade(light(wood, 0.15)), sw=4)
    for x in (30, 90):
        d.rect(x, 30, 10, 78, d.shade(metal), sw=3, rx=2)
    d.rect(16, 58, 96, 8, d.shade(metal), sw=3, rx=2)
    d.rect(54, 70, 20, 20, d.shade(metal), sw=3, rx=4)
    d.circle(64, 79, 4, OUTLINE, sw=0)
    d.circle(64, 42, 18, d.glow("#ffffff", 0.5), sw=0)
    emblem(d, 64, 42)
    return d.svg()


def write(out):
    for idx in indices("relics"):
        out("relic_icons/%d.svg" % idx, relic_icon(idx))
    for n in range(1, FORCE_COUNT + 1):
        out("force_icons/%d.svg" % n, force_look(n))
    for n in range(1, 5):
        out("ui_icons/Skill%d.svg" % n, skill_icon(n))
    out("ui_icons/Lock.svg", lock_icon())
    for name in MENU_ICONS:
        out("ui_icons/%s.svg" % name, menu_icon(name))
    for name in BOX_ICONS:
        out("ui_icons/%s.svg" % name, box_icon(name))
