"""The 24 weapons: the visual in the archer's front hand (80x80, the grip in the middle, shooting to the
right) and the collection icon drawn from the same shapes."""

from svgkit import OUTLINE, Doc, dark, f, light, star_points

SIZE = 80


def _arc(d, top, bottom, bulge, colour, width):
    path = "M%s %s Q%s 0 %s %s" % (f(top[0]), f(top[1]), f(bulge), f(bottom[0]), f(bottom[1]))
    d.path(path, None, sw=0, extra=' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (OUTLINE, f(width + 4)))
    d.path(path, None, sw=0, extra=' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (colour, f(width)))


def bow(d, half=30, wood="#a8743f", tip="#e8e0c8", width=5, string="#f4ecd8", arrows=1, arrow_tip="#c8ccd8",
        recurve=False, deco=None):
    top, bottom = (-4, -half), (-4, half)
    _arc(d, top, bottom, half * 0.75, wood, width)
    if recurve:
        for y in (-half, half):
            d.path("M-4 %s q-8 %s -2 %s" % (f(y), f(-4 if y < 0 else 4), f(-10 if y < 0 else 10)), None, sw=0,
                   extra=' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (tip, f(width - 1)))
    d.line([top, bottom], string, 1.6)
    for i in range(arrows):
        dy = (i - (arrows - 1) / 2) * 8
        d.line([(-8, dy), (28, dy)], OUTLINE, 4.5)
        d.line([(-8, dy), (28, dy)], "#d8c8a0", 2.2)
        d.poly([(26, dy - 4), (34, dy), (26, dy + 4)], arrow_tip, sw=1.8)
    d.rect(6, -6, 7, 12, dark(wood, 0.3), sw=2, rx=2)
    for y in (-half, half):
        d.circle(-4, y, 3, tip, sw=1.8)
    if deco:
        deco(d)


def crossbow(d, stock="#8a5a2a", limb="#6f7886", magazine=None, deco=None, span=28):
    d.rect(-30, -4, 56, 8, d.shade(stock), sw=2.5, rx=3)
    d.rect(-30, 0, 14, 12, dark(stock, 0.2), sw=2.5, rx=3)
    _arc(d, (14, -span), (14, span), 28, limb, 4)
    d.line([(14, -span), (0, 0), (14, span)], "#f4ecd8", 1.5)
    d.line([(-2, -2), (30, -2)], OUTLINE, 4)
    d.line([(-2, -2), (30, -2)], "#d8c8a0", 2)
    d.poly([(28, -6), (36, -2), (28, 2)], "#c8ccd8", sw=1.8)
    if magazine:
        d.rect(-10, -18, 16, 14, d.shade(magazine), sw=2.5, rx=2)
        for x in (-6, -1, 4):
            d.line([(x, -18), (x, -24)], "#d8c8a0", 2)
    if deco:
        deco(d)


def sling(d):
    d.line([(-24, -24), (-4, 0), (-24, 24)], OUTLINE, 5)
    d.line([(-24, -24), (-4, 0), (-24, 24)], "#8a6a4a", 3)
    d.path("M-4 -8 C8 -8 14 -4 14 0 C14 4 8 8 -4 8 Z", "#6b4a2e", sw=2.5)
    d.circle(6, 0, 6, d.shade("#9a968e"), sw=2.5)
    d.circle(-24, -24, 3, "#d8b878", sw=1.5)


def harpoon(d):
    d.rect(-34, -4, 56, 8, d.shade("#4a6a8a"), sw=2.5, rx=3)
    d.rect(-34, 0, 12, 12, "#2f4f6a", sw=2.5, rx=3)
    d.rect(-4, -9, 14, 18, "#7a8a9a", sw=2.5, rx=4)
    d.line([(10, 0), (30, 0)], OUTLINE, 5)
    d.line([(10, 0), (30, 0)], "#c8ccd8", 3)
    d.poly([(28, -8), (38, 0), (28, 8), (31, 0)], "#e8f0f8", sw=2)
    d.path("M-20 -6 C-14 -16 -2 -16 4 -8", None, sw=0, extra=' stroke="#5ac8e8" stroke-width="3" stroke-linecap="round"')
    for x, y in ((-26, -14), (-8, 14), (16, 12)):
        d.circle(x, y, 2.5, "#9ae8ff", sw=1)


def _sparkles(colour, points):
    def deco(d):
        for x, y, r in points:
            d.poly(star_points(x, y, r, r * 0.4, 4), colour, sw=1.5)
    return deco


def _frost(d):
    for x, y in ((-2, -32), (-2, 32)):
        d.poly([(x - 5, y), (x, y - 8 if y < 0 else y + 8), (x + 5, y)], "#dff6ff", sw=1.8)
    _sparkles("#dff6ff", ((14, -20, 4), (16, 22, 3.5)))(d)


def _fork(d):
    d.line([(28, 0), (34, -6)], OUTLINE, 3)
    d.line([(28, 0), (34, 6)], OUTLINE, 3)
    d.poly([(33, -9), (39, -7), (34, -3)], "#c8ccd8", sw=1.5)
    d.poly([(33, 9), (39, 7), (34, 3)], "#c8ccd8", sw=1.5)


def _lightning(colour):
    def deco(d):
        d.line([(10, -30), (4, -18), (12, -16), (6, -4)], colour, 3)
        d.line([(10, 30), (4, 18), (12, 16), (6, 4)], colour, 3)
    return deco


def _eye(d):
    d.ellipse(4, 0, 8, 5, "#fff6d8", sw=2)
    d.circle(5, 0, 3, "#3a8a4a", sw=0)
    d.circle(5, 0, 1.3, OUTLINE, sw=0)


def _bone(d):
    for y in (-20, -4, 12):
        d.circle(16, y, 3.5, "#f4ecd8", sw=1.8)
    d.circle(-4, -34, 5, "#f4ecd8", sw=2)
    d.circle(-4, 34, 5, "#f4ecd8", sw=2)


def _iron(d):
    for y in (-24, 24):
        d.rect(6, y - 4, 12, 8, "#4a4450", sw=2, rx=1)
        d.poly([(18, y - 4), (26, y), (18, y + 4)], "#9aa4b4", sw=1.5)


def _meteor(d):
    d.circle(34, -10, 8, d.glow("#ff9a2a", 0.9), sw=0)
    d.circle(34, -10, 4.5, "#ffb84a", sw=1.8)
    d.line([(22, -4), (30, -8)], "#ff7a2a", 2.5)


def _crown(d):
    d.poly([(-10, -38), (-6, -46), (-2, -40), (2, -48), (6, -40), (10, -46), (12, -36)], "#f2c040", sw=2)
    _frost(d)


def _sun(d):
    d.circle(2, 0, 12, d.glow("#ffd25a", 0.9), sw=0)
    d.poly(star_points(2, 0, 9, 5, 8), "#ffcf3a", sw=2)


def _sky(d):
    for dy in (-12, 12):
        d.path("M-24 %s C-16 %s -6 %s 0 %s" % (f(dy), f(dy - 8), f(dy - 8), f(dy)), None, sw=0,
               extra=' stroke="#bfe8ff" stroke-width="3" stroke-linecap="round"')
    _lightning("#fff6a0")(d)


def _judgement(d):
    d.circle(-20, -14, 9, d.glow("#fff6d8", 0.9), sw=0)
    d.poly([(-24, -12), (-20, -22), (-16, -12), (-20, -8)], "#fff6d8", sw=1.8)
    d.rect(-20, 4, 30, 3, "#f2c040", sw=0)


def _stars(d):
    _sparkles("#fff6a0", ((12, -26, 5), (20, 18, 4), (-14, -10, 3.5), (-14, 16, 3)))(d)


DESIGNS = {
    1: lambda d: bow(d, half=26),
    2: sling,
    3: lambda d: bow(d, half=22, wood="#8a5a2a", recurve=True),
    4: lambda d: crossbow(d),
    5: lambda d: bow(d, half=34, wood="#b8844a", width=6),
    6: lambda d: bow(d, half=28, wood="#a86a3a", arrows=2),
    7: lambda d: bow(d, half=28, wood="#7aa8c8", tip="#dff6ff", arrow_tip="#bff4ff", deco=_frost),
    8: lambda d: bow(d, half=28, wood="#9a7a4a", deco=_fork),
    9: lambda d: bow(d, half=30, wood="#7a8494", tip="#c8ccd8", width=6),
    10: lambda d: crossbow(d, stock="#6b4a2e", limb="#8a8a9a", magazine="#5a6a4a"),
    11: lambda d: bow(d, half=30, wood="#4a5a9a", tip="#fff6a0", deco=_lightning("#fff6a0")),
    12: harpoon,
    13: lambda d: bow(d, half=32, wood="#3f7a4a", tip="#f2c040", recurve=True, deco=_eye),
    14: lambda d: crossbow(d, stock="#3a4a6a", limb="#9aa4b4", magazine="#6a7a9a", deco=_lightning("#bfe8ff")),
    15: lambda d: bow(d, half=36, wood="#a8d8f0", tip="#ffffff", width=6, arrow_tip="#dff6ff", deco=_frost),
    16: lambda d: bow(d, half=30, wood="#5a3a8a", tip="#fff6a0", arrows=3, deco=_lightning("#fff6a0")),
    17: lambda d: bow(d, half=32, wood="#e8dcc0", tip="#6affa0", width=6, recurve=True, deco=_bone),
    18: lambda d: crossbow(d, stock="#4a4450", limb="#3a3440", deco=_iron, span=32),
    19: lambda d: crossbow(d, stock="#6a2a2a", limb="#c8783a", deco=_meteor),
    20: lambda d: bow(d, half=34, wood="#dff6ff", tip="#bff4ff", width=6, recurve=True, deco=_crown),
    21: lambda d: bow(d, half=34, wood="#e8a82a", tip="#fff6a0", width=6, recurve=True, deco=_sun),
    22: lambda d: crossbow(d, stock="#3a6a9a", limb="#e8f0f8", magazine="#bfe8ff", deco=_sky),
    23: lambda d: crossbow(d, stock="#e8e0d0", limb="#f2c040", deco=_judgement, span=30),
    24: lambda d: bow(d, half=36, wood="#3a3a7a", tip="#fff6a0", width=6, recurve=True, deco=_stars),
}

def visual(idx):
    d = Doc(SIZE, SIZE)
    d.push("translate(40 40)")
    DESIGNS[idx](d)
    d.pop()
    return d.svg()


def icon(idx):
    # On a clear ground: the screens set it on its rarity's colour, the book tints it black until found.
    d = Doc(128, 128)
    d.push("translate(64 64) rotate(-40) scale(1.35)")
    DESIGNS[idx](d)
    d.pop()
    return d.svg()


def write(out):
    for idx in DESIGNS:
        out("weapons/w%d.svg" % idx, visual(idx))
        out("weapon_icons/%d.svg" % idx, icon(idx))
