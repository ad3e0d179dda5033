"""The sixteen enemy kinds: each one rig drawn in a pose, and the poses of its Idle, Move, Attack and Die
frames. Enemies walk to the left, so every rig faces left; (0, 0) is the middle of its feet."""

from dataclasses import dataclass, replace

from svgkit import OUTLINE, Doc, dark, f, light, mix, star_points


@dataclass
class Pose:
    step: float = 0.0  # legs: -1 .. 1 through a stride
    bob: float = 0.0  # body lift in px (negative is up)
    arm: float = 10.0  # weapon arm, degrees forward from hanging down
    lean: float = 0.0  # whole body forward (negative x) in px
    jaw: float = 0.0  # mouth open 0 .. 1
    wing: float = 0.0  # wing beat -1 .. 1
    glow: float = 0.0  # attack glow 0 .. 1


IDLE = [Pose(bob=0, arm=8), Pose(bob=-2, arm=14, wing=0.6)]
MOVE = [Pose(step=1, bob=0, arm=20, wing=-1), Pose(step=0, bob=-4, arm=8, wing=0),
        Pose(step=-1, bob=0, arm=-4, wing=1), Pose(step=0, bob=-4, arm=8, wing=0)]
ATTACK = [Pose(arm=-130, lean=5, jaw=0.2, wing=-1, glow=0.3), Pose(arm=-40, lean=-2, jaw=0.6, wing=0, glow=0.7),
          Pose(arm=75, lean=-10, jaw=1.0, wing=1, glow=1.0)]


# ---------------------------------------------------------------------------------------------- helpers

def biped_legs(d, p, hip_y, length, width, colour, spread=10, foot=None):
    for side, sign in ((1, 1), (-1, -1)):
        col = colour if side == 1 else dark(colour, 0.18)
        d.limb(sign * spread * 0.5, hip_y + p.bob, length - p.bob * 0, width, 28 * p.step * sign, col)
        if foot:
            fx = sign * spread * 0.5 - (length) * 0.47 * p.step * sign
            d.ellipse(fx - 4, -width * 0.3, width * 0.8, width * 0.45, foot, sw=2.5)


def quad_legs(d, p, xs, hip_y, length, width, colour, hoof=None):
    for i, x in enumerate(xs):
        sign = 1 if i % 2 == 0 else -1
        col = dark(colour, 0.2) if i >= len(xs) // 2 else colour
        d.limb(x, hip_y + p.bob, length, width, 30 * p.step * sign, col)
        if hoof:
            fx = x - length * 0.5 * p.step * sign
            d.rect(fx - width * 0.55, -width * 0.7, width * 1.1, width * 0.7, hoof, sw=2, rx=2)


def spikes(d, base_points, height, colour, sw=2.5):
    for (x1, y1), (x2, y2) in zip(base_points, base_points[1:]):
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        d.poly([(x1, y1), (mx + 2, my - height), (x2, y2)], colour, sw=sw)


def flame(d, x, y, w, h, outer, inner, flick=0.0):
    d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" %
           (f(x - w / 2), f(y), f(x - w / 2), f(y - h * 0.5), f(x - w * 0.1 + flick), f(y - h * 0.6),
            f(x + flick), f(y - h), f(x + w * 0.2 + flick), f(y - h * 0.6), f(x + w / 2), f(y - h * 0.5), f(x + w / 2),
            f(y)), outer, sw=2.5)
    d.path("M%s %s C%s %s %s %s %s %s Z" %
           (f(x - w * 0.25), f(y), f(x - w * 0.25), f(y - h * 0.35), f(x + flick * 0.5), f(y - h * 0.6),
            f(x + w * 0.25), f(y)), inner, sw=0)


def blade(d, x, y, length, deg, colour="#d8dee8", width=7, hilt="#6b4a2e"):
    d.push("translate(%s %s) rotate(%s)" % (f(x), f(y), f(deg)))
    d.path("M%s 0 L%s %s L0 %s L%s %s Z" % (f(-width / 2), f(-width / 2), f(length * 0.85), f(length), f(width / 2),
                                            f(length * 0.85)), colour, sw=2.5)
    d.line([(0, 2), (0, length * 0.8)], light(colour, 0.6), 1.5, opacity=0.8)
    d.rect(-width, -3, width * 2, 5, hilt, sw=2, rx=2)
    d.pop()


# ---------------------------------------------------------------------------------------------- the rigs

def rat_scout(d, p):
    fur, belly = "#8a6a4a", "#d9b48c"
    d.path("M14 %s C36 %s 44 %s 40 %s" % (f(-30 + p.bob), f(-28 + p.bob), f(-50), f(-62 - p.step * 4)), None, sw=0)
    d.line([(14, -28 + p.bob), (34, -30 + p.bob), (42, -48), (38 + p.step * 3, -62)], OUTLINE, 7)
    d.line([(14, -28 + p.bob), (34, -30 + p.bob), (42, -48), (38 + p.step * 3, -62)], "#d8909a", 3.5)
    biped_legs(d, p, -30, 26, 9, dark(fur, 0.1), spread=12, foot="#d8909a")
    d.push("translate(%s 0)" % f(p.lean))
    d.ellipse(0, -46 + p.bob, 20, 24, d.shade(fur))
    d.ellipse(-5, -42 + p.bob, 11, 15, belly, sw=0)
    d.limb(10, -56 + p.bob, 18, 7, 20, dark(fur, 0.15))
    head = -74 + p.bob
    d.ellipse(8, head - 14, 9, 12, "#d8909a")
    d.ellipse(8, head - 14, 5, 8, "#f2c0c8", sw=0)
    d.path("M14 %s C10 %s -8 %s -22 %s C-8 %s 10 %s 14 %s Z" %
           (f(head - 8), f(head - 14), f(head - 6), f(head + 2 + p.jaw * 2), f(head + 12), f(head + 12), f(head + 6)),
           d.shade(fur))
    d.circle(-22, head + 1 + p.jaw * 2, 3.5, "#3a2a2a", sw=1.5)
    d.eye(-4, head - 2, 4.5)
    d.line([(-16, head + 4), (-28, head + 1)], OUTLINE, 1.2)
    d.line([(-16, head + 6), (-28, head + 8)], OUTLINE, 1.2)
    d.path("M2 %s L-6 %s L10 %s Z" % (f(head - 9), f(head - 16), f(head - 15)), "#c43d3d", sw=2)
    blade(d, -8, -54 + p.bob, 24, 180 + p.arm * 0.9, width=6)
    d.limb(-8, -56 + p.bob, 16, 7, p.arm, fur)
    d.pop()


def mud_golem(d, p):
    mud, moss = "#7a5a3a", "#6f9a4a"
    biped_legs(d, p, -30, 28, 18, dark(mud, 0.1), spread=26)
    d.push("translate(%s 0)" % f(p.lean))
    d.limb(22, -82 + p.bob, 40, 20, -10 + p.arm * 0.2, dark(mud, 0.2))
    d.path("M-34 %s C-40 %s -26 %s 0 %s C28 %s 40 %s 34 %s C30 %s -30 %s -34 %s Z" %
           (f(-36 + p.bob), f(-80 + p.bob), f(-112 + p.bob), f(-114 + p.bob), f(-112 + p.bob), f(-80 + p.bob),
            f(-36 + p.bob), f(-22 + p.bob), f(-22 + p.bob), f(-36 + p.bob)), d.shade(mud))
    d.path("M-26 %s C-14 %s 10 %s 26 %s C18 %s 8 %s 0 %s C-8 %s -18 %s -26 %s Z" %
           (f(-96 + p.bob), f(-112 + p.bob), f(-114 + p.bob), f(-98 + p.bob), f(-92 + p.bob), f(-98 + p.bob),
            f(-90 + p.bob), f(-98 + p.bob), f(-90 + p.bob), f(-96 + p.bob)), moss, sw=2.5)
    for x, y, r in ((-14, -60, 5), (12, -48, 4), (18, -74, 3)):
        d.circle(x, y + p.bob, r, dark(mud, 0.25), sw=0)
    d.ellipse(-16, -86 + p.bob, 6, 5, "#ffd25a", sw=2)
    d.ellipse(2, -88 + p.bob, 6, 5, "#ffd25a", sw=2)
    d.path("M-20 %s Q-8 %s 4 %s" % (f(-72 + p.bob), f(-70 + p.bob + p.jaw * 8), f(-72 + p.bob)), None, sw=3.5)
    d.limb(-26, -82 + p.bob, 36, 20, p.arm, mud)
    d.pop()


def quadruped(d, p, body, head_fn, length=64, height=38, leg=26, legw=10, hoof=None, tail=None, back=None):
    hip = -leg - 4
    half = length / 2
    quad_legs(d, p, [-half + 10, half - 10, -half + 18, half - 2], hip + 6, leg, legw, dark(body, 0.05), hoof)
    d.push("translate(%s 0)" % f(p.lean))
    if tail:
        tail(d, half, hip - height * 0.5 + p.bob)
    top = hip - height + p.bob
    d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" %
           (f(-half), f(hip + p.bob), f(-half - 6), f(top), f(half + 6), f(top - 4), f(half), f(hip - height * 0.4 + p.bob),
            f(half + 4), f(hip + p.bob + 6), f(-half), f(hip + p.bob + 8), f(-half), f(hip + p.bob)), d.shade(body))
    if back:
        back(d, half, top, hip)
    head_fn(d, -half, hip - height * 0.6 + p.bob)
    d.pop()


def thorn_boar(d, p):
    hide = "#6b3b3b"

    def head(d, x, y):
        d.path("M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z" %
               (f(x + 14), f(y - 18), f(x - 4), f(y - 22), f(x - 24), f(y - 4), f(x - 30), f(y + 8), f(x - 30),
                f(y + 18), f(x - 14), f(y + 22 + p.jaw * 3), f(x + 8), f(y + 22), f(x + 16), f(y + 6)), d.shade(hide))
        d.ellipse(x - 30, y + 13, 6, 7, "#c98a7a", sw=2.5)
        d.circle(x - 31, y + 11, 1.5, OUTLINE, sw=0)
        d.path("M%s %s C%s %s %s %s %s %s" % (f(x - 22), f(y + 18), f(x - 30), f(y + 18), f(x - 34), f(y + 8),
                                              f(x - 32), f(y + 2 - p.jaw * 4)), None, sw=6)
        d.path("M%s %s C%s %s %s %s %s %s" % (f(x - 22), f(y + 18), f(x - 30), f(y + 18), f(x - 34), f(y + 8),
                                              f(x - 32), f(y + 2 - p.jaw * 4)), None, sw=0,
               extra=' stroke="#f4ecd8" stroke-width="3" stroke-linecap="round"')
        d.eye(x - 10, y + 2, 4, iris="#c42020")
        d.poly([(x + 4, y - 16), (x + 14, y - 30), (x + 14, y - 12)], dark(hide, 0.2), sw=2.5)

    def back(d, half, top, hip):
        base = [(-half + 4 + i * (half * 2 - 8) / 6, top + 6 + abs(3 - i) * 2) for i in range(7)]
        spikes(d, base, 14, "#7fae4a")

    def tail(d, x, y):
        d.line([(x - 2, y), (x + 10, y - 6), (x + 8, y + 4)], OUTLINE, 4)

    quadruped(d, p, hide, head, length=70, height=40, leg=22, legw=11, hoof="#3a2a2a", tail=tail, back=back)


def bog_archer(d, p):
    skin, hood = "#9bbf6a", "#3f6b4a"
    biped_legs(d, p, -32, 28, 10, "#5a4a3a", spread=12, foot="#3a2e26")
    d.push("translate(%s 0)" % f(p.lean))
    d.path("M-18 %s L-22 %s C-20 %s 20 %s 20 %s L18 %s Z" %
           (f(-30 + p.bob), f(-72 + p.bob), f(-84 + p.bob), f(-84 + p.bob), f(-72 + p.bob), f(-30 + p.bob)), d.shade(hood))
    d.rect(-18, -42 + p.bob, 36, 6, "#7a5a3a", sw=2)
    d.rect(10, -84 + p.bob, 10, 40, "#8a6a4a", sw=2.5, rx=3)
    for i in range(3):
        d.line([(12 + i * 3, -84 + p.bob), (12 + i * 3, -94 + p.bob)], "#b8d86a", 3)
    head = -96 + p.bob
    d.ellipse(0, head, 17, 16, d.shade(skin))
    d.poly([(-14, head - 4), (-30, head - 10), (-14, head + 4)], skin, sw=2.5)
    d.path("M-20 %s C-22 %s 0 %s 22 %s C22 %s 16 %s 14 %s C4 %s -12 %s -20 %s Z" %
           (f(head - 2), f(head - 26), f(head - 32), f(head - 10), f(head + 6), f(head + 14), f(head + 4),
            f(head - 12), f(head - 10), f(head - 2)), hood)
    d.eye(-8, head + 2, 4, iris="#e8d020")
    d.path("M-12 %s Q-6 %s 0 %s" % (f(head + 10), f(head + 12 + p.jaw * 3), f(head + 10)), None, sw=2)
    draw = max(0.0, min(1.0, (p.arm + 130) / 200))
    d.push("translate(-20 %s)" % f(-66 + p.bob))
    d.path("M0 -30 Q-14 0 0 30", None, sw=0, extra=' stroke="%s" stroke-width="9" stroke-linecap="round"' % OUTLINE)
    d.path("M0 -30 Q-14 0 0 30", None, sw=0, extra=' stroke="#8a5a2a" stroke-width="5" stroke-linecap="round"')
    d.line([(0, -30), (10 - draw * 10, 0), (0, 30)], "#e8e0c8", 1.5)
    d.pop()
    d.limb(6, -70 + p.bob, 22, 8, 70 + (1 - draw) * 20, skin)
    d.limb(-6, -70 + p.bob, 14, 8, 80, skin)
    d.pop()


def ash_wolf(d, p):
    fur = "#8d8f9a"

    def head(d, x, y):
        d.path("M%s %s C%s %s %s %s %s %s L%s %s C%s %s %s %s %s %s Z" %
               (f(x + 14), f(y - 16), f(x + 2), f(y - 20), f(x - 16), f(y - 8), f(x - 34), f(y + 4), f(x - 32),
                f(y + 10 + p.jaw * 6), f(x - 20), f(y + 14 + p.jaw * 4), f(x + 4), f(y + 16), f(x + 16), f(y + 6)),
               d.shade(fur))
        if p.jaw > 0.3:
            d.poly([(x - 30, y + 8), (x - 22, y + 10 + p.jaw * 4), (x - 14, y + 9)], "#f4ecd8", sw=1.5)
        d.circle(x - 33, y + 3, 2.5, OUTLINE, sw=0)
        d.poly([(x + 2, y - 16), (x + 6, y - 34), (x + 14, y - 14)], dark(fur, 0.15), sw=2.5)
        d.poly([(x + 5, y - 17), (x + 7, y - 28), (x + 11, y - 16)], "#e0a080", sw=0)
        d.eye(x - 12, y - 4, 3.5, iris="#ff8a2a")

    def tail(d, x, y):
        d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" %
               (f(x - 4), f(y - 4), f(x + 20), f(y - 20 + p.step * 4), f(x + 34), f(y - 10), f(x + 36), f(y + 4 + p.step * 3),
                f(x + 24), f(y - 2), f(x + 12), f(y + 6), f(x - 2), f(y + 6)), light(fur, 0.15))

    def back(d, half, top, hip):
        d.path("M%s %s C%s %s %s %s %s %s" % (f(-half + 6), f(top + 8), f(-half + 20), f(top + 2), f(half - 20),
                                              f(top + 2), f(half - 6), f(top + 10)), None, sw=0,
               extra=' stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.8"' % "#c86a4a")

    quadruped(d, p, fur, head, length=66, height=32, leg=30, legw=8, tail=tail, back=back)


def stoneshell_tortoise(d, p):
    skin, shell = "#6aa08a", "#6f7f8f"
    quad_legs(d, p, [-26, 26, -14, 16], -18, 16, 14, dark(skin, 0.1))
    d.push("translate(%s 0)" % f(p.lean))
    head_x = -44 - p.jaw * 6
    d.limb(-30, -30 + p.bob, 18, 14, 70 + p.jaw * 10, skin)
    d.ellipse(head_x, -36 + p.bob, 14, 11, d.shade(skin))
    d.eye(head_x - 2, -40 + p.bob, 3.5)
    d.path("M%s %s Q%s %s %s %s" % (f(head_x - 12), f(-31 + p.bob), f(head_x - 6), f(-29 + p.bob),
                                    f(head_x), f(-31 + p.bob)), None, sw=2)
    d.path("M-44 %s C-44 %s 44 %s 44 %s Z" % (f(-22 + p.bob), f(-104 + p.bob), f(-104 + p.bob), f(-22 + p.bob)),
           d.shade(shell))
    d.rect(-46, -28 + p.bob, 92, 10, dark(shell, 0.25), sw=2.5, rx=5)
    for cx, cy, r in ((-18, -44, 12), (10, -46, 13), (-4, -68, 11), (28, -34, 8), (-32, -34, 7)):
        d.poly(star_points(cx, cy + p.bob, r, r * 0.86, 6, turn=0), light(shell, 0.2), sw=2)
    d.path("M-10 %s l6 10 l-4 8" % f(-80 + p.bob), None, sw=2)
    d.pop()


def ember_imp(d, p):
    skin = "#d8483a"
    hover = -22 + p.bob * 1.5 + p.wing * 3
    d.shadow(0, -2, 22)
    for sign in (1, -1):
        d.path("M%s %s C%s %s %s %s %s %s L%s %s L%s %s Z" %
               (f(6 * sign + 4), f(hover - 40), f(30 * sign + 4), f(hover - 66 + p.wing * 10), f(40 * sign + 4),
                f(hover - 44 + p.wing * 12), f(36 * sign + 4), f(hover - 30 + p.wing * 8), f(24 * sign + 4),
                f(hover - 36), f(14 * sign + 4), f(hover - 26)), "#7a2a3a" if sign == 1 else "#5a1e2e", sw=2.5)
    d.push("translate(%s 0)" % f(p.lean))
    d.line([(10, hover - 20), (26, hover - 10), (30, hover - 20)], OUTLINE, 5)
    d.poly([(28, hover - 24), (36, hover - 22), (30, hover - 16)], skin, sw=2)
    d.limb(-6, hover - 20, 16, 7, 20 + p.step * 10, dark(skin, 0.2))
    d.limb(6, hover - 20, 16, 7, -10 - p.step * 10, dark(skin, 0.2))
    d.ellipse(0, hover - 34, 17, 20, d.shade(skin))
    flame(d, 2, hover - 58, 26, 34 + p.glow * 10, "#ff9a2a", "#ffe27a", flick=-4 + p.wing * 3)
    d.ellipse(0, hover - 54, 16, 12, skin, sw=2.5)
    d.poly([(-12, hover - 60), (-16, hover - 72), (-6, hover - 62)], "#f4ecd8", sw=2)
    d.poly([(8, hover - 62), (10, hover - 74), (14, hover - 60)], "#f4ecd8", sw=2)
    d.eye(-7, hover - 54, 3.5, iris="#ffd23a", white="#2a1018")
    d.path("M-12 %s Q-6 %s 2 %s" % (f(hover - 46), f(hover - 42 + p.jaw * 4), f(hover - 46)), None, sw=2)
    d.push("translate(-14 %s)" % f(hover - 34))
    d.limb(0, 0, 16, 7, p.arm, skin)
    d.pop()
    if p.glow > 0.5:
        d.circle(-14 - 14 * (p.arm > 0), hover - 30 - 10 * (p.arm < 0), 8 * p.glow, d.glow("#ffb02a"), sw=0)
    d.pop()


def frost_wraith(d, p):
    ice = "#bfe8ff"
    hover = -28 + p.bob * 1.5 + p.wing * 2
    d.shadow(0, -2, 24, opacity=0.15)
    d.push("translate(%s 0)" % f(p.lean))
    sway = p.step * 6
    d.path("M-24 %s C-30 %s -16 %s 0 %s C18 %s 28 %s 24 %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" %
           (f(hover - 50), f(hover - 96), f(hover - 108), f(hover - 108), f(hover - 108), f(hover - 92), f(hover - 50),
            f(26 + sway), f(hover), f(14), f(hover - 12), f(4 + sway), f(hover + 2), f(-8), f(hover - 12),
            f(-22 + sway), f(hover)), d.shade(ice, 0.35), opacity=0.92)
    d.path("M-16 %s C-18 %s 0 %s 14 %s" % (f(hover - 60), f(hover - 92), f(hover - 100), f(hover - 96)), None, sw=0,
           extra=' stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"')
    d.ellipse(-6, hover - 80, 16, 12, "#1e2a44", sw=2)
    d.ellipse(-11, hover - 81, 4, 5, "#7ae8ff", sw=0)
    d.ellipse(3, hover - 81, 4, 5, "#7ae8ff", sw=0)
    d.ellipse(-4, hover - 72, 5, 2 + p.jaw * 4, "#7ae8ff", sw=0, opacity=0.8)
    d.push("translate(-20 %s) rotate(%s)" % (f(hover - 60), f(p.arm)))
    d.path("M-4 0 C-8 12 -4 22 0 28 C4 22 8 12 4 0 Z", light(ice, 0.2), sw=2.5)
    for dx in (-5, 0, 5):
        d.poly([(dx - 2, 26), (dx, 38), (dx + 2, 26)], "#e8f8ff", sw=1.5)
    d.pop()
    for i, (x, y) in enumerate(((18, -70), (-28, -40), (22, -30))):
        d.poly(star_points(x, hover + y, 4, 1.5, 4, turn=i * 20), "#ffffff", sw=0, opacity=0.8)
    d.pop()


def ironclad_knight(d, p):
    steel, plume = "#9aa4b4", "#2f4f9a"
    biped_legs(d, p, -36, 32, 13, dark(steel, 0.15), spread=14, foot=dark(steel, 0.3))
    d.push("translate(%s 0)" % f(p.lean))
    blade(d, 18, -70 + p.bob, 10, 180, width=5)
    d.path("M-20 %s L-22 %s C-22 %s 22 %s 22 %s L20 %s Z" %
           (f(-34 + p.bob), f(-76 + p.bob), f(-88 + p.bob), f(-88 + p.bob), f(-76 + p.bob), f(-34 + p.bob)),
           d.shade(steel))
    d.rect(-20, -44 + p.bob, 40, 7, "#6b4a2e", sw=2)
    d.circle(0, -41 + p.bob, 4, "#e8c040", sw=2)
    head = -100 + p.bob
    d.path("M-16 %s C-16 %s 16 %s 16 %s L16 %s L-16 %s Z" % (f(head + 14), f(head - 22), f(head - 22), f(head + 14),
                                                             f(head + 14), f(head + 14)), d.shade(steel))
    d.rect(-18, head - 2, 18, 5, OUTLINE, sw=0, rx=2)
    d.line([(-14, head + 6), (-2, head + 6)], dark(steel, 0.4), 2)
    d.path("M4 %s C10 %s 24 %s 30 %s C22 %s 12 %s 4 %s Z" % (f(head - 18), f(head - 34), f(head - 34), f(head - 18),
                                                             f(head - 26), f(head - 24), f(head - 18)), plume)
    blade(d, -10, -70 + p.bob, 40, 180 + p.arm, width=8)
    d.limb(-10, -72 + p.bob, 18, 10, p.arm, steel)
    d.path("M-34 %s L-14 %s L-14 %s C-14 %s -24 %s -24 %s C-24 %s -34 %s -34 %s Z" %
           (f(-82 + p.bob), f(-82 + p.bob), f(-58 + p.bob), f(-44 + p.bob), f(-38 + p.bob), f(-38 + p.bob),
            f(-38 + p.bob), f(-44 + p.bob), f(-58 + p.bob)), d.shade(plume))
    d.path("M-24 %s L-24 %s M-32 %s L-16 %s" % (f(-78 + p.bob), f(-44 + p.bob), f(-66 + p.bob), f(-66 + p.bob)), None,
           sw=0, extra=' stroke="#e8c040" stroke-width="3" stroke-linecap="round"')
    d.pop()


def toadstool_shaman(d, p):
    stem, cap = "#e8dcc0", "#8e4fb5"
    biped_legs(d, p, -28, 24, 10, dark(stem, 0.2), spread=14, foot="#6b4a2e")
    d.push("translate(%s 0)" % f(p.lean))
    d.line([(14, -26), (20, -96 + p.bob)], OUTLINE, 7)
    d.line([(14, -26), (20, -96 + p.bob)], "#7a5a3a", 4)
    d.path("M-16 %s C-20 %s 20 %s 16 %s Z" % (f(-26 + p.bob), f(-78 + p.bob), f(-78 + p.bob), f(-26 + p.bob)),
           d.shade(stem))
    d.path("M-16 %s L16 %s L12 %s L-12 %s Z" % (f(-40 + p.bob), f(-40 + p.bob), f(-30 + p.bob), f(-30 + p.bob)),
           "#5a7a3a", sw=2)
    d.eye(-7, -62 + p.bob, 3.5, iris="#3a1a4a")
    d.path("M-12 %s Q-6 %s 0 %s" % (f(-52 + p.bob), f(-50 + p.bob + p.jaw * 4), f(-52 + p.bob)), None, sw=2)
    d.path("M-38 %s C-38 %s -16 %s 4 %s C26 %s 38 %s 38 %s C24 %s -22 %s -38 %s Z" %
           (f(-70 + p.bob), f(-96 + p.bob), f(-112 + p.bob), f(-112 + p.bob), f(-112 + p.bob), f(-96 + p.bob),
            f(-70 + p.bob), f(-76 + p.bob), f(-78 + p.bob), f(-70 + p.bob)), d.shade(cap))
    for x, y, r in ((-20, -88, 5), (2, -100, 6), (22, -86, 4.5), (-4, -82, 3)):
        d.circle(x, y + p.bob, r, "#f4ecd8", sw=1.5)
    orb = (-24 - 8 * (p.arm > 0), -76 + p.bob - 6 * p.glow)
    d.limb(-10, -62 + p.bob, 16, 7, 60 + p.arm * 0.3, stem)
    d.circle(orb[0], orb[1], 6 + 8 * p.glow, d.glow("#c87aff"), sw=0)
    d.circle(orb[0], orb[1], 5, "#d8a0ff", sw=2)
    d.pop()


def storm_crow(d, p):
    feather = "#3a3f6b"
    hover = -46 + p.bob * 1.5
    d.shadow(0, -2, 20, opacity=0.15)
    d.push("translate(%s 0)" % f(p.lean))
    d.path("M14 %s L40 %s L34 %s L42 %s L14 %s Z" % (f(hover - 2), f(hover - 8), f(hover), f(hover + 8), f(hover + 6)),
           dark(feather, 0.2))
    d.line([(-4, hover + 10), (-8, hover + 26)], "#e8b82a", 3)
    d.line([(6, hover + 10), (4, hover + 26)], "#e8b82a", 3)
    d.ellipse(0, hover, 24, 16, d.shade(feather))
    d.path("M-8 %s l8 -4 l-2 6 l8 -2" % f(hover + 2), None, sw=0,
           extra=' stroke="#ffe24a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"')
    d.circle(-22, hover - 12, 13, d.shade(feather))
    d.poly([(-32, hover - 16 - p.jaw * 2), (-50, hover - 10), (-32, hover - 8)], "#e8b82a", sw=2.5)
    if p.jaw > 0.3:
        d.poly([(-32, hover - 8), (-46, hover - 4 + p.jaw * 4), (-32, hover - 4)], "#c89a1a", sw=2)
    d.eye(-24, hover - 15, 4, iris="#2a2438", white="#ffe24a")
    d.poly([(-16, hover - 24), (-8, hover - 34), (-10, hover - 22)], dark(feather, 0.2), sw=2)
    wing_y = -p.wing * 22 + 8 * p.glow
    d.path("M-6 %s C4 %s 24 %s 44 %s L34 %s L40 %s L26 %s L28 %s L14 %s Z" %
           (f(hover - 6), f(hover - 20 + wing_y), f(hover - 36 + wing_y * 1.6), f(hover - 30 + wing_y * 2),
            f(hover - 22 + wing_y * 1.6), f(hover - 16 + wing_y * 1.4), f(hover - 14 + wing_y), f(hover - 6 + wing_y * 0.6),
            f(hover - 2)), light(feather, 0.12))
    if p.glow > 0.6:
        d.path("M-44 %s l10 -8 l-2 8 l10 -8" % f(hover - 26), None, sw=0,
               extra=' stroke="#ffe24a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"')
    d.pop()


def granite_giant(d, p):
    stone, crystal = "#8a8580", "#5ac8e8"
    biped_legs(d, p, -52, 48, 26, dark(stone, 0.12), spread=36)
    d.push("translate(%s 0)" % f(p.lean))
    d.limb(40, -140 + p.bob, 64, 26, -8 + p.arm * 0.15, dark(stone, 0.22))
    d.path("M-46 %s L-54 %s L-30 %s L24 %s L52 %s L46 %s L28 %s L-30 %s Z" %
           (f(-56 + p.bob), f(-128 + p.bob), f(-156 + p.bob), f(-160 + p.bob), f(-132 + p.bob), f(-60 + p.bob),
            f(-46 + p.bob), f(-46 + p.bob)), d.shade(stone))
    for pts_ in (((-30, -140), (-18, -120), (-26, -100)), ((14, -150), (22, -120), (10, -96)), ((30, -80), (38, -66))):
        d.line([(x, y + p.bob) for x, y in pts_], dark(stone, 0.35), 2.5)
    for x, y, h in ((4, -158, 18), (18, -159, 26), (34, -150, 16)):
        d.poly([(x - 6, y + p.bob), (x, y - h + p.bob), (x + 6, y + p.bob)], crystal, sw=2.5)
    head = -168 + p.bob
    d.path("M-40 %s L-38 %s L-14 %s L-4 %s L-8 %s L-30 %s Z" % (f(head + 26), f(head), f(head - 8), f(head + 2),
                                                                f(head + 24), f(head + 30)), d.shade(stone))
    d.rect(-36, head + 6, 16, 6, OUTLINE, sw=0, rx=2)
    d.circle(-30, head + 9, 3 + p.glow * 2, crystal, sw=0)
    d.line([(-36, head + 20), (-18, head + 20 + p.jaw * 5)], OUTLINE, 3)
    d.limb(-36, -136 + p.bob, 60, 28, p.arm * 0.9, stone)
    d.pop()


def shadow_cutthroat(d, p):
    cloak = "#3b2d4f"
    biped_legs(d, p, -36, 34, 8, "#261c34", spread=12, foot="#1a1424")
    d.push("translate(%s 0)" % f(p.lean))
    blade(d, 12, -66 + p.bob, 26, 200 - p.arm * 0.5, colour="#b8c0d8", width=6, hilt="#8a2a3a")
    d.limb(12, -72 + p.bob, 16, 6, 20 - p.arm * 0.5, dark(cloak, 0.2))
    d.path("M-14 %s L-8 %s L12 %s L24 %s L18 %s L10 %s L-6 %s Z" %
           (f(-36 + p.bob), f(-86 + p.bob), f(-86 + p.bob), f(-30 + p.bob + p.step * 3), f(-40 + p.bob),
            f(-34 + p.bob), f(-40 + p.bob)), d.shade(cloak))
    head = -96 + p.bob
    d.path("M-12 %s C-14 %s 12 %s 14 %s L18 %s L8 %s L-12 %s Z" % (f(head + 10), f(head - 20), f(head - 20), f(head),
                                                                   f(head + 16), f(head + 10), f(head + 10)), cloak)
    d.rect(-12, head - 2, 18, 8, "#120c1a", sw=2, rx=3)
    d.circle(-6, head + 2, 2, "#ff3a4a", sw=0)
    d.circle(1, head + 2, 2, "#ff3a4a", sw=0)
    d.path("M-8 %s L26 %s L30 %s L22 %s" % (f(head + 12), f(head + 10 + p.step * 4), f(head + 20 + p.step * 4),
                                            f(head + 16)), "#a02a3a", sw=2.5)
    blade(d, -8, -72 + p.bob, 28, 180 + p.arm, colour="#b8c0d8", width=6, hilt="#8a2a3a")
    d.limb(-8, -74 + p.bob, 16, 6, p.arm, cloak)
    d.pop()


def lava_slinger(d, p):
    rock, lava = "#4a3a3a", "#ff7a2a"
    biped_legs(d, p, -30, 28, 12, dark(rock, 0.1), spread=16, foot=dark(rock, 0.3))
    d.push("translate(%s 0)" % f(p.lean))
    d.path("M-20 %s L-24 %s L-8 %s L14 %s L24 %s L20 %s Z" %
           (f(-30 + p.bob), f(-74 + p.bob), f(-86 + p.bob), f(-86 + p.bob), f(-70 + p.bob), f(-30 + p.bob)),
           d.shade(rock))
    for seg in (((-14, -76), (-6, -60), (-12, -44)), ((6, -80), (10, -62), (2, -50), (8, -36))):
        d.line([(x, y + p.bob) for x, y in seg], OUTLINE, 5)
        d.line([(x, y + p.bob) for x, y in seg], lava, 2.5)
    head = -98 + p.bob
    d.path("M-16 %s L-18 %s L-4 %s L12 %s L14 %s Z" % (f(head + 12), f(head - 6), f(head - 16), f(head - 10),
                                                       f(head + 12)), rock)
    flame(d, 0, head - 10, 18, 16 + p.glow * 6, "#ff5a1a", "#ffd25a")
    d.rect(-16, head - 2, 14, 5, lava, sw=2, rx=2)
    d.line([(-14, head + 7), (-6, head + 8 + p.jaw * 3)], OUTLINE, 2)
    swing = p.arm
    d.push("translate(-10 %s) rotate(%s)" % (f(-72 + p.bob), f(swing)))
    d.rect(-4, -4, 8, 22, rock, sw=3, rx=4)
    d.line([(0, 18), (-4, 36), (4, 36), (0, 18)], "#8a6a4a", 2)
    d.circle(0, 40, 7, lava, sw=2.5)
    d.circle(-2, 38, 2.5, "#ffe27a", sw=0)
    d.pop()
    d.pop()


def bone_drake(d, p):
    bone, fire = "#e8e0c8", "#6affa0"
    hip = -50
    quad_legs(d, p, [-30, 34, -18, 46], hip + 6, 44, 12, dark(bone, 0.15), hoof=dark(bone, 0.35))
    d.push("translate(%s 0)" % f(p.lean))
    d.line([(48, hip - 10 + p.bob), (76, hip - 18 + p.bob), (96, hip - 6 + p.bob + p.step * 4)], OUTLINE, 9)
    d.line([(48, hip - 10 + p.bob), (76, hip - 18 + p.bob), (96, hip - 6 + p.bob + p.step * 4)], bone, 5)
    wing_y = -p.wing * 16
    d.path("M0 %s L30 %s L70 %s L56 %s L44 %s L32 %s L18 %s Z" %
           (f(hip - 30 + p.bob), f(hip - 92 + wing_y + p.bob), f(hip - 84 + wing_y + p.bob), f(hip - 56 + wing_y * 0.5 + p.bob),
            f(hip - 64 + wing_y * 0.6 + p.bob), f(hip - 44 + p.bob), f(hip - 48 + p.bob)), "#5a6a5a", sw=2.5,
           opacity=0.85)
    d.line([(0, hip - 30 + p.bob), (30, hip - 92 + wing_y + p.bob), (70, hip - 84 + wing_y + p.bob)], bone, 4)
    d.ellipse(8, hip - 16 + p.bob, 44, 22, "#2f3a34")
    for i in range(6):
        x = -26 + i * 11
        d.path("M%s %s C%s %s %s %s %s %s" % (f(x), f(hip - 34 + p.bob), f(x - 6), f(hip - 20 + p.bob), f(x - 4),
                                              f(hip - 4 + p.bob), f(x + 2), f(hip + 2 + p.bob)), None, sw=0,
               extra=' stroke="%s" stroke-width="5" stroke-linecap="round"' % bone)
    d.circle(8, hip - 16 + p.bob, 6 + 4 * p.glow, d.glow(fire), sw=0)
    d.line([(-34, hip - 30 + p.bob), (-48, hip - 60 + p.bob), (-56, hip - 78 + p.bob)], OUTLINE, 12)
    d.line([(-34, hip - 30 + p.bob), (-48, hip - 60 + p.bob), (-56, hip - 78 + p.bob)], bone, 7)
    head = hip - 84 + p.bob
    d.path("M-48 %s L-84 %s L-86 %s L-64 %s L-44 %s Z" % (f(head - 10), f(head - 2), f(head + 6), f(head + 6),
                                                          f(head + 8)), d.shade(bone))
    d.path("M-50 %s L-82 %s L-76 %s L-48 %s Z" % (f(head + 8), f(head + 10 + p.jaw * 12), f(head + 16 + p.jaw * 12),
                                                  f(head + 14)), dark(bone, 0.1))
    d.ellipse(-58, head - 2, 6, 5, "#1a1424", sw=1.5)
    d.circle(-58, head - 2, 2.5, fire, sw=0)
    d.poly([(-46, head - 8), (-30, head - 22), (-40, head - 4)], bone, sw=2.5)
    if p.jaw > 0.5:
        d.circle(-92, head + 10, 10 * p.glow, d.glow(fire), sw=0)
    d.pop()


def abyss_warlord(d, p):
    armour, glow = "#2f2440", "#e04fd0"
    biped_legs(d, p, -56, 52, 20, dark(armour, 0.05), spread=30, foot="#1a1424")
    d.push("translate(%s 0)" % f(p.lean))
    d.path("M20 %s C50 %s 60 %s 56 %s L24 %s Z" % (f(-150 + p.bob), f(-130 + p.bob), f(-70 + p.bob), f(-40 + p.bob),
                                                  f(-60 + p.bob)), "#4a1a3a", sw=3)
    d.path("M-34 %s L-40 %s L-20 %s L24 %s L40 %s L34 %s Z" %
           (f(-54 + p.bob), f(-134 + p.bob), f(-150 + p.bob), f(-150 + p.bob), f(-132 + p.bob), f(-54 + p.bob)),
           d.shade(armour, 0.35))
    d.path("M-30 %s L0 %s L30 %s" % (f(-128 + p.bob), f(-100 + p.bob), f(-128 + p.bob)), None, sw=0,
           extra=' stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"' % glow)
    d.circle(0, -108 + p.bob, 7 + p.glow * 3, d.glow(glow), sw=0)
    d.circle(0, -108 + p.bob, 5, glow, sw=2)
    for sign in (-1, 1):
        d.path("M%s %s C%s %s %s %s %s %s Z" % (f(sign * 26), f(-150 + p.bob), f(sign * 48), f(-160 + p.bob),
                                                f(sign * 50), f(-136 + p.bob), f(sign * 40), f(-128 + p.bob)),
               dark(armour, 0.1) if sign > 0 else armour, sw=3)
    head = -168 + p.bob
    d.path("M-18 %s C-20 %s 18 %s 18 %s L14 %s L-14 %s Z" % (f(head + 20), f(head - 12), f(head - 12), f(head + 20),
                                                             f(head + 24), f(head + 24)), d.shade(armour, 0.3))
    for sign in (-1, 1):
        d.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" %
               (f(sign * 14), f(head - 2), f(sign * 30), f(head - 8), f(sign * 34), f(head - 24), f(sign * 28),
                f(head - 36), f(sign * 26), f(head - 22), f(sign * 20), f(head - 14), f(sign * 12), f(head - 10)),
               "#d8d0c0", sw=2.5)
    d.rect(-16, head + 4, 22, 5, glow, sw=1.5, rx=2)
    d.push("translate(-30 %s) rotate(%s)" % (f(-126 + p.bob), f(p.arm)))
    d.rect(-4, -30, 8, 94, "#4a3a2a", sw=3, rx=3)
    d.path("M0 56 C-26 50 -40 64 -40 84 C-26 78 -10 80 0 86 Z", d.shade("#8a8aa0"), sw=3)
    d.path("M-4 62 C-18 60 -28 68 -32 78", None, sw=0, extra=' stroke="%s" stroke-width="2.5" stroke-linecap="round"'
           % glow)
    d.pop()
    d.limb(-30, -128 + p.bob, 26, 16, p.arm, armour)
    d.pop()


# idx: (rig, canvas width, canvas height)
KINDS = {
    1: (rat_scout, 140, 120), 2: (mud_golem, 150, 140), 3: (thorn_boar, 160, 120), 4: (bog_archer, 140, 140),
    5: (ash_wolf, 160, 120), 6: (stoneshell_tortoise, 150, 120), 7: (ember_imp, 140, 140), 8: (frost_wraith, 140, 160),
    9: (ironclad_knight, 140, 150), 10: (toadstool_shaman, 140, 140), 11: (storm_crow, 150, 130),
    12: (granite_giant, 190, 200), 13: (shadow_cutthroat, 140, 140), 14: (lava_slinger, 140, 140),
    15: (bone_drake, 210, 180), 16: (abyss_warlord, 190, 220),
}
GROUND = 10  # px from the canvas bottom to the feet


def frame(idx, pose, die=None):
    rig, w, h = KINDS[idx]
    d = Doc(w, h)
    fx, fy = w / 2, h - GROUND
    spread = w * 0.3
    if die is None:
        d.shadow(fx, fy, spread * (1 - 0.04 * (pose.bob < 0)))
        d.push("translate(%s %s)" % (f(fx), f(fy)))
        rig(d, pose)
        d.pop()
        return d.svg()
    # Die: struck, knocked over backwards, then flattened into smoke.
    tilt, squash, fade = ((12, 1.0, 1.0), (34, 0.82, 0.7), (20, 0.4, 0.35))[die]
    d.shadow(fx, fy, spread * (1 - 0.2 * die), opacity=0.2 * fade)
    d.push("translate(%s %s) rotate(%s) scale(1 %s)" % (f(fx + die * 6), f(fy), f(tilt), f(squash)), opacity=fade)
    rig(d, replace(pose, jaw=1.0, arm=-30))
    d.pop()
    if die == 0:
        d.push("translate(%s %s)" % (f(fx), f(fy)))
        d.poly(star_points(-w * 0.12, -h * 0.45, 16, 6, 8), "#ffffff", sw=0, opacity=0.85)
        d.pop()
    else:
        for i, (ox, oy, r) in enumerate(((-0.22, -0.12, 12), (0.05, -0.2, 15), (0.24, -0.1, 11), (-0.05, -0.34, 9))):
            grow = 1 + 0.5 * (die - 1)
            d.circle(fx + ox * w * grow, fy + oy * h * grow, r * grow, "#d8d4e0", sw=2, opacity=0.45 + 0.2 * (die - 1))
    return d.svg()


PROJECTILES = {
    4: "bog_arrow", 7: "fireball", 10: "spore", 14: "lava_rock", 15: "ghost_flame",
}


def projectile(idx):
    kind = PROJECTILES[idx]
    d = Doc(56, 28) if kind == "bog_arrow" else Doc(48, 48)
    if kind == "bog_arrow":
        d.line([(8, 14), (48, 14)], OUTLINE, 6)
        d.line([(8, 14), (48, 14)], "#8a6a4a", 3)
        d.poly([(2, 14), (14, 7), (12, 14), (14, 21)], "#6aa04a", sw=2.5)
        d.poly([(42, 14), (54, 6), (50, 14), (54, 22)], "#b8d86a", sw=2)
    elif kind == "fireball":
        d.circle(26, 24, 20, d.glow("#ff9a2a", 0.6), sw=0)
        d.path("M8 24 C8 14 16 8 24 8 C30 8 36 4 46 6 C40 10 42 14 46 18 C40 18 40 22 44 28 C38 28 36 40 24 40 "
               "C16 40 8 34 8 24 Z", "#ff6a2a", sw=2.5)
        d.circle(20, 24, 8, "#ffe27a", sw=0)
    elif kind == "spore":
        d.circle(24, 24, 20, d.glow("#c87aff", 0.7), sw=0)
        d.circle(24, 24, 11, d.shade("#9a5ad0"), sw=2.5)
        for x, y in ((20, 20), (28, 26), (22, 29)):
            d.circle(x, y, 2, "#f4ecd8", sw=0)
        for x, y, r in ((40, 16, 3), (42, 32, 2.5), (34, 8, 2)):
            d.circle(x, y, r, "#d8a0ff", sw=1.5)
    elif kind == "lava_rock":
        d.circle(24, 24, 20, d.glow("#ff7a2a", 0.6), sw=0)
        d.poly([(10, 22), (16, 10), (30, 8), (40, 18), (38, 34), (24, 40), (12, 34)], d.shade("#4a3a3a"))
        d.line([(16, 18), (24, 24), (22, 32)], "#ff7a2a", 3)
        d.line([(24, 24), (34, 20)], "#ffd25a", 2.5)
    elif kind == "ghost_flame":
        d.circle(24, 24, 22, d.glow("#6affa0", 0.6), sw=0)
        d.path("M6 24 C6 14 14 10 22 10 C30 10 34 6 46 8 C38 14 42 18 46 22 C40 24 42 30 46 36 C34 36 30 40 22 40 "
               "C14 40 6 34 6 24 Z", "#3ad880", sw=2.5)
        d.circle(19, 24, 7, "#d8ffe8", sw=0)
    return d.svg()


def icon(idx):
    """The collection icon: the idle pose fitted into 128x128 on a clear ground, so a tint of black makes
    the collection book's silhouette of an enemy not met yet."""
    rig, w, h = KINDS[idx]
    d = Doc(128, 128)
    scale = min(112.0 / w, 112.0 / (h - GROUND)) * (1.0 if h <= 150 else 1.05)
    d.push("translate(64 114) scale(%s)" % f(scale))
    rig(d, IDLE[0])
    d.pop()
    return d.svg()


def write(out):
    for idx in KINDS:
        for n, pose in enumerate(IDLE):
            out("enemies/e%d_idle_%d.svg" % (idx, n), frame(idx, pose))
        for n, pose in enumerate(MOVE):
            out("enemies/e%d_move_%d.svg" % (idx, n), frame(idx, pose))
        for n, pose in enumerate(ATTACK):
            out("enemies/e%d_attack_%d.svg" % (idx, n), frame(idx, pose))
        for n in range(3):
            out("enemies/e%d_die_%d.svg" % (idx, n), frame(idx, IDLE[0], die=n))
        if idx in PROJECTILES:
            out("enemies/e%d_projectile.svg" % idx, projectile(idx))
        out("unit_icons/%d.svg" % idx, icon(idx))
