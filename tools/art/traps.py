"""The thirteen trap kinds, their attack frames (the strike at frame 1) and the shots of the shooting ones.
Traps face right, towards the enemies; (0, 0) is the middle of the trap's base."""

from svgkit import OUTLINE, Doc, dark, f, light, polar, star_points

W, H, GROUND = 100, 100, 8
WOOD, STONE, IRON = "#a8743f", "#9a968e", "#6f7886"

# (wind-up, strike) per frame: idle, then the three attack frames.
IDLE = (0.0, 0.0)
ATTACK = [(1.0, 0.0), (0.0, 1.0), (0.0, 0.45)]


def stakes(d, wind, hit):
    d.rect(-40, -12, 80, 12, dark(WOOD, 0.25), rx=4)
    for i, x in enumerate((-30, -12, 6)):
        push = hit * 12 - wind * 4
        angle = 20 + i * 4
        d.push("translate(%s -6) rotate(%s)" % (f(x + push * 0.3), f(angle - hit * 8)))
        d.path("M-6 0 L-6 -44 L0 %s L6 -44 L6 0 Z" % f(-58 - push), d.shade(WOOD))
        d.line([(-2, -8), (-2, -40)], light(WOOD, 0.4), 2, opacity=0.6)
        d.pop()
    d.line([(-36, -8), (34, -18)], "#6b4a2e", 4)


def stone_wall(d, wind, hit):
    jolt = hit * 2
    rows = [(-78, 3), (-56, 4), (-34, 3), (-12, 4)]
    for r, (y, n) in enumerate(rows):
        width = 84 / n
        offset = -42 + (width / 2 if r % 2 else 0) - (width / 2 if r % 2 else 0)
        for i in range(n):
            x = offset + i * width
            d.rect(x + jolt * (r % 2), y, width - 2, 21, d.shade(STONE if (i + r) % 3 else dark(STONE, 0.1)), rx=4)
    d.rect(-44, -84, 88, 8, dark(STONE, 0.2), rx=3)
    d.path("M-20 -70 l6 8 l-4 6", None, sw=2)
    if hit > 0.5:
        for x in (-46, 46):
            d.circle(x, -6, 7, "#d8d0c0", sw=0, opacity=0.6)


def snare(d, wind, hit):
    d.rect(-6, -34, 8, 34, d.shade(WOOD), rx=3)
    d.circle(-2, -34, 5, dark(WOOD, 0.2), sw=2.5)
    lift = hit * 30 + wind * 4
    tight = 1 - hit * 0.6
    d.line([(-2, -30), (10, -12 - lift * 0.5), (22, -8 - lift)], OUTLINE, 5)
    d.line([(-2, -30), (10, -12 - lift * 0.5), (22, -8 - lift)], "#d8b878", 3)
    d.ellipse(26, -8 - lift, 18 * tight, 6 + hit * 6, None, sw=0,
              extra=' stroke="%s" stroke-width="5"' % OUTLINE)
    d.ellipse(26, -8 - lift, 18 * tight, 6 + hit * 6, None, sw=0, extra=' stroke="#d8b878" stroke-width="3"')
    for x in (-30, -20, 38):
        d.poly([(x - 4, 0), (x, -8), (x + 4, 0)], "#6f9a4a", sw=2)


def ballista(d, wind, hit):
    d.rect(-30, -14, 60, 10, dark(WOOD, 0.2), rx=3)
    for x in (-22, 22):
        d.circle(x, -6, 8, "#5a4a3a", sw=3)
    d.rect(-10, -38, 20, 26, d.shade(WOOD), rx=2)
    draw = wind * 12 + (1 - hit) * 0
    d.push("translate(-14 -44) rotate(-6)")
    d.rect(-24, -5, 62, 10, d.shade(WOOD), rx=3)
    d.path("M30 0 C38 -14 36 -32 26 -40", None, sw=0, extra=' stroke="%s" stroke-width="8" stroke-linecap="round"' % OUTLINE)
    d.path("M30 0 C38 -14 36 -32 26 -40", None, sw=0, extra=' stroke="%s" stroke-width="4" stroke-linecap="round"' % IRON)
    d.path("M30 0 C38 14 36 32 26 40", None, sw=0, extra=' stroke="%s" stroke-width="8" stroke-linecap="round"' % OUTLINE)
    d.path("M30 0 C38 14 36 32 26 40", None, sw=0, extra=' stroke="%s" stroke-width="4" stroke-linecap="round"' % IRON)
    string_x = 26 - draw * 2.4 - (0 if hit else 0)
    d.line([(26, -40), (string_x - draw * 1.5 - 4, 0), (26, 40)], "#e8e0c8", 2)
    if hit < 0.5:
        bx = string_x - draw * 1.5 - 4
        d.rect(bx, -3, 50, 6, "#5a4a3a", sw=2, rx=2)
        d.poly([(bx + 50, -7), (bx + 62, 0), (bx + 50, 7)], "#c8ccd8", sw=2)
    else:
        d.line([(40, -10), (56, -12)], "#ffffff", 2, opacity=0.8)
        d.line([(40, 10), (56, 12)], "#ffffff", 2, opacity=0.8)
    d.pop()


def thorn_thicket(d, wind, hit):
    leaf = "#3f7a3a"
    for cx, cy, r in ((-22, -22, 20), (18, -24, 22), (-2, -40, 24), (30, -12, 14), (-34, -10, 12)):
        d.circle(cx, cy, r + wind * 2, d.shade(leaf))
    reach = 8 + hit * 18 - wind * 4
    for deg in (-80, -50, -20, 10, -110, -140, 30):
        x1, y1 = polar(0, -26, 22, deg)
        x2, y2 = polar(0, -26, 22 + reach, deg)
        d.poly([polar(x1, y1, 4, deg + 90), (x2, y2), polar(x1, y1, 4, deg - 90)], "#d8c890", sw=2)
    for x, y in ((-10, -44), (14, -30), (-20, -18)):
        d.circle(x, y, 3.5, "#d83a5a", sw=1.5)


def iron_barricade(d, wind, hit):
    for x, lean in ((-26, -14), (4, -14), (30, -14)):
        d.push("translate(%s 0) rotate(%s)" % (f(x), f(lean + hit * 3)))
        d.rect(-5, -62, 10, 62, d.shade(IRON), rx=2)
        d.poly([(-5, -62), (0, -78), (5, -62)], light(IRON, 0.3), sw=2.5)
        d.pop()
    for y in (-44, -20):
        d.rect(-42, y, 84, 10, d.shade(dark(IRON, 0.1)), rx=3)
        for x in (-34, -6, 22):
            d.circle(x + 6, y + 5, 2.2, light(IRON, 0.5), sw=1)
    if hit > 0.5:
        d.poly(star_points(36, -52, 10, 4, 5), "#ffe27a", sw=2)


def flame_vent(d, wind, hit):
    height = 8 + wind * 10 + hit * 62
    if height > 12:
        d.circle(0, -height * 0.5, height * 0.45, d.glow("#ff7a2a", 0.5), sw=0)
        d.path("M-16 -10 C-22 %s -6 %s 0 %s C6 %s 22 %s 16 -10 Z" %
               (f(-height * 0.6), f(-height * 0.8), f(-height - 8), f(-height * 0.8), f(-height * 0.6)),
               "#ff7a2a", sw=2.5)
        d.path("M-8 -10 C-10 %s -2 %s 0 %s C2 %s 10 %s 8 -10 Z" %
               (f(-height * 0.4), f(-height * 0.6), f(-height * 0.8), f(-height * 0.6), f(-height * 0.4)),
               "#ffe27a", sw=0)
    d.path("M-38 0 L-30 -16 L30 -16 L38 0 Z", d.shade(STONE))
    d.rect(-22, -20, 44, 8, "#3a3030", rx=2)
    for x in (-14, -4, 6, 16):
        d.line([(x, -19), (x - 2, -13)], "#ff9a3a" if wind + hit > 0 else "#8a5a3a", 2.5)
    for x, y in ((-24, -2), (22, -4)):
        d.circle(x, y - 6, 2.5, dark(STONE, 0.3), sw=0)


def catapult(d, wind, hit):
    d.rect(-36, -16, 64, 10, dark(WOOD, 0.15), rx=3)
    for x in (-26, 18):
        d.circle(x, -6, 8, "#5a4a3a", sw=3)
    d.poly([(-4, -14), (4, -48), (12, -14)], d.shade(WOOD))
    angle = 195 + wind * 10 + hit * 80
    d.push("translate(4 -40) rotate(%s)" % f(angle))
    d.rect(-4, -4, 50, 8, d.shade(WOOD), rx=3)
    d.path("M40 4 C40 16 54 16 54 4 Z", "#6b4a2e", sw=2.5)
    if hit < 0.5:
        d.circle(47, 12, 8, d.shade("#8a8580"))
    d.pop()
    d.rect(-2, -44, 12, 8, IRON, sw=2, rx=2)


def frost_rune(d, wind, hit):
    glow = 0.35 + wind * 0.3 + hit * 0.65
    d.ellipse(0, -10, 44, 12, d.glow("#7ae8ff", min(1.0, glow)), sw=0)
    d.ellipse(0, -8, 40, 10, d.shade("#5a6a80"))
    d.ellipse(0, -10, 30, 7, None, sw=0, extra=' stroke="#bff4ff" stroke-width="2.5" opacity="%s"' % f(min(1, glow + 0.2)))
    for deg in range(0, 360, 60):
        x, y = polar(0, -10, 30, deg)
        d.line([(x, y), (x * 0.5, -10 + (y + 10) * 0.5)], "#bff4ff", 2, opacity=min(1.0, glow + 0.2))
    spike = hit * 44 + wind * 8
    if spike > 4:
        for x, h in ((-18, 0.7), (0, 1.0), (16, 0.8), (30, 0.5), (-30, 0.45)):
            d.poly([(x - 6, -10), (x, -10 - spike * h), (x + 6, -10)], light("#7ae8ff", 0.4), sw=2.5)
    d.rect(-8, -18, 16, 10, "#7ae8ff", sw=2, rx=2, opacity=0.9)


def lightning_tower(d, wind, hit):
    d.push("scale(0.88)")
    _tower(d, wind, hit)
    d.pop()


def _tower(d, wind, hit):
    d.path("M-20 0 L-14 -56 L14 -56 L20 0 Z", d.shade(STONE))
    for y in (-16, -36):
        d.line([(-18, y), (18, y)], dark(STONE, 0.3), 2)
    d.rect(-18, -62, 36, 8, dark(STONE, 0.15), rx=2)
    for i in range(4):
        d.ellipse(0, -66 - i * 6, 10 - i, 3, "#c8783a", sw=2)
    charge = 0.4 + wind * 0.6 + hit
    d.circle(0, -92, 10 + 8 * charge, d.glow("#9ae8ff", min(1.0, 0.5 * charge + 0.3)), sw=0)
    d.circle(0, -90, 8, d.shade("#bfeaff"), sw=2.5)
    if wind + hit > 0:
        for deg in (-30, 20, 160, 200):
            x, y = polar(0, -90, 12, deg)
            x2, y2 = polar(0, -90, 20 + 6 * hit, deg + 10)
            d.line([(x, y), ((x + x2) / 2 + 3, (y + y2) / 2 - 2), (x2, y2)], "#ffffff", 2)
    if hit > 0.5:
        d.line([(8, -92), (22, -84), (18, -78), (34, -70)], "#fff6a0", 3)


def guardian_statue(d, wind, hit):
    d.rect(-26, -14, 52, 14, d.shade(dark(STONE, 0.1)), rx=2)
    d.path("M-16 -14 L-18 -62 C-18 -70 18 -70 18 -62 L16 -14 Z", d.shade(STONE))
    d.circle(0, -76, 12, d.shade(STONE))
    d.rect(-10, -80, 20, 5, OUTLINE, sw=0, rx=2)
    eye = "#ffe27a" if hit > 0.5 else ("#bfa860" if wind else "#6a665e")
    d.circle(-4, -78, 2, eye, sw=0)
    d.circle(4, -78, 2, eye, sw=0)
    d.path("M10 -70 L26 -70 L26 -40 C26 -30 18 -24 18 -24 C18 -24 10 -30 10 -40 Z", d.shade(light(STONE, 0.1)))
    d.line([(18, -66), (18, -30)], dark(STONE, 0.3), 2)
    d.line([(-22, -60), (-24, -4)], OUTLINE, 5)
    d.poly([(-28, -60), (-22, -76), (-16, -60)], light(STONE, 0.2), sw=2.5)
    d.path("M-10 -40 l6 6 l-2 8", None, sw=1.5)
    if hit > 0.5:
        d.circle(18, -48, 22, d.glow("#ffe27a", 0.6), sw=0)


def dragons_furnace(d, wind, hit):
    iron = "#4a4450"
    d.push("translate(-8 0)")
    d.rect(-34, -40, 50, 40, d.shade(iron), rx=6)
    d.rect(-26, -30, 30, 22, "#2a1a1a", rx=4)
    glow = 0.4 + wind * 0.4 + hit * 0.6
    d.ellipse(-11, -18, 12, 8, "#ff7a2a", sw=0, opacity=min(1.0, glow))
    d.path("M4 -40 C10 -62 30 -66 40 -56 L46 -44 L30 -42 L34 -34 L16 -30 Z", d.shade("#8a3a2a"))
    d.poly([(14, -58), (10, -74), (22, -60)], "#e8dcc0", sw=2)
    d.circle(28, -54, 3, "#ffe27a" if glow > 0.6 else "#c8783a", sw=1.5)
    d.line([(36, -44), (44, -44)], OUTLINE, 2)
    breath = hit * 1.0 + wind * 0.15
    if breath > 0.1:
        length = 34 * breath
        d.path("M44 -48 C%s -62 %s -56 %s -46 C%s -36 %s -30 44 -40 Z" %
               (f(44 + length * 0.4), f(44 + length), f(48 + length), f(44 + length), f(44 + length * 0.4)),
               "#ff7a2a", sw=2.5)
        d.path("M44 -46 C%s -52 %s -50 %s -45 C%s -40 %s -38 44 -42 Z" %
               (f(44 + length * 0.3), f(44 + length * 0.6), f(46 + length * 0.7), f(44 + length * 0.6),
                f(44 + length * 0.3)), "#ffe27a", sw=0)
    for x in (-30, 10):
        d.rect(x, -4, 10, 4, "#2a2438", sw=0)
    d.pop()


def bell_of_reckoning(d, wind, hit):
    d.line([(-30, 0), (-24, -78), (24, -78), (30, 0)], OUTLINE, 8)
    d.line([(-30, 0), (-24, -78), (24, -78), (30, 0)], dark(WOOD, 0.2), 5)
    d.rect(-30, -84, 60, 8, d.shade(WOOD), rx=3)
    swing = -wind * 18 + hit * 14
    d.push("translate(0 -76) rotate(%s)" % f(swing))
    d.path("M-6 0 L-6 6 C-16 8 -18 20 -18 34 C-18 42 -24 44 -26 50 L26 50 C24 44 18 42 18 34 C18 20 16 8 6 6 L6 0 Z",
           d.shade("#e8b82a"))
    d.rect(-26, 46, 52, 6, dark("#e8b82a", 0.2), rx=3)
    d.circle(0, 56, 5, "#8a6a2a", sw=2.5)
    d.line([(-8, 20), (-10, 40)], light("#e8b82a", 0.6), 3, opacity=0.7)
    d.pop()
    if hit > 0.3:
        for r, o in ((34, 0.8), (46, 0.5)):
            d.path("M%s %s A%s %s 0 0 1 %s %s" % (f(r * 0.4), f(-40 - r * 0.6), f(r), f(r), f(r * 0.4), f(-40 + r * 0.6)),
                   None, sw=0, extra=' stroke="#fff0a0" stroke-width="4" stroke-linecap="round" opacity="%s"' % f(o * hit))


KINDS = {1: stakes, 2: stone_wall, 3: snare, 4: ballista, 5: thorn_thicket, 6: iron_barricade, 7: flame_vent,
         8: catapult, 9: frost_rune, 10: lightning_tower, 11: guardian_statue, 12: dragons_furnace,
         13: bell_of_reckoning}


def frame(idx, wind, hit):
    d = Doc(W, H)
    d.shadow(W / 2, H - GROUND, 40)
    d.push("translate(%s %s)" % (f(W / 2), f(H - GROUND)))
    KINDS[idx](d, wind, hit)
    d.pop()
    return d.svg()


def projectile(idx):
    if idx == 4:
        d = Doc(60, 20)
        d.rect(2, 7, 46, 6, "#5a4a3a", sw=2, rx=2)
        d.poly([(2, 4), (12, 10), (2, 16)], "#d8d0c0", sw=2)
        d.poly([(44, 3), (58, 10), (44, 17)], "#c8ccd8", sw=2.5)
    elif idx == 8:
        d = Doc(48, 48)
        d.poly([(8, 26), (12, 12), (26, 6), (40, 12), (42, 30), (30, 42), (14, 40)], d.shade("#8a8580"))
        d.line([(18, 18), (26, 24), (24, 32)], dark("#8a8580", 0.4), 2)
    else:
        d = Doc(52, 40)
        d.ellipse(30, 20, 22, 18, d.glow("#9ae8ff", 0.8), sw=0)
        d.circle(32, 20, 9, d.shade("#bfeaff"), sw=2.5)
        d.line([(2, 20), (10, 14), (14, 24), (22, 18)], "#fff6a0", 3)
        d.line([(36, 14), (30, 22), (36, 26)], "#ffffff", 2)
    return d.svg()


def icon(idx):
    # On a clear ground: the screens set it on its rarity's colour, the book tints it black until found.
    d = Doc(128, 128)
    d.push("translate(64 110) scale(1.15)")
    # Vents and runes lie flat when idle; their icon shows them at work.
    pose = ATTACK[1] if idx in (7, 9) else IDLE
    KINDS[idx](d, *pose)
    d.pop()
    return d.svg()


def write(out):
    for idx in KINDS:
        out("traps/t%d.svg" % idx, frame(idx, *IDLE))
        for n, (wind, hit) in enumerate(ATTACK):
            out("traps/t%d_attack_%d.svg" % (idx, n), frame(idx, wind, hit))
        if idx in (4, 8, 10):
            out("traps/t%d_projectile.svg" % idx, projectile(idx))
        out("trap_icons/%d.svg" % idx, icon(idx))
