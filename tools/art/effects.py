"""Effects: blasts, the slow and stun overlays, the three skill areas (meteor, waterfall, electric bugs),
the two snack auras and the clone's puff."""

import math
import random

from svgkit import OUTLINE, Doc, dark, f, light, polar, star_points


def _burst(d, cx, cy, r, spikes, colours, turn=0.0, sw=3):
    for k, colour in enumerate(colours):
        scale = 1 - k * 0.28
        d.poly(star_points(cx, cy, r * scale, r * scale * 0.62, spikes, turn=turn + k * 11), colour, sw=sw if k == 0 else 0)


def _smoke(d, cx, cy, r, count, seed, colour="#8a8494", opacity=0.8):
    rng = random.Random(seed)
    for i in range(count):
        a = i * 360.0 / count + rng.uniform(-15, 15)
        x, y = polar(cx, cy, r * rng.uniform(0.45, 0.8), a)
        d.circle(x, y, r * rng.uniform(0.3, 0.45), light(colour, rng.uniform(0, 0.2)), sw=2.5, opacity=opacity)


def blast(n):
    d = Doc(200, 200)
    c = 100
    if n == 0:
        d.circle(c, c, 40, d.glow("#fff6d8", 1.0), sw=0)
        _burst(d, c, c, 34, 8, ["#ffe27a", "#ffffff"])
    elif n == 1:
        d.circle(c, c, 96, d.glow("#ff9a2a", 0.8), sw=0)
        _burst(d, c, c, 88, 12, ["#ff6a2a", "#ffb02a", "#ffe27a", "#ffffff"], turn=8)
    elif n == 2:
        _smoke(d, c, c, 80, 9, 3, "#6a6070")
        d.circle(c, c, 52, "#ff8a2a", sw=3)
        d.circle(c, c, 32, "#ffd25a", sw=0)
    elif n == 3:
        _smoke(d, c, c - 8, 88, 10, 4, "#7a7484", opacity=0.7)
        d.circle(c, c, 24, "#ff9a3a", sw=0, opacity=0.7)
    else:
        _smoke(d, c, c - 18, 92, 8, 5, "#9a94a4", opacity=0.4)
    return d.svg()


def slow():
    d = Doc(120, 60)
    d.ellipse(60, 40, 56, 16, d.glow("#7ae8ff", 0.8), sw=0)
    d.ellipse(60, 40, 48, 12, None, sw=0, extra=' stroke="#bff4ff" stroke-width="4" opacity="0.9"')
    for x, y, r in ((18, 28, 8), (60, 16, 10), (100, 28, 8), (40, 46, 6), (82, 46, 6)):
        for k in range(3):
            a = k * 60
            p1, p2 = polar(x, y, r, a), polar(x, y, r, a + 180)
            d.line([p1, p2], OUTLINE, 4)
            d.line([p1, p2], "#e8faff", 2)
    return d.svg()


def stun(n):
    d = Doc(100, 44)
    d.ellipse(50, 24, 40, 12, None, sw=0, extra=' stroke="#fff6a0" stroke-width="2" opacity="0.7"')
    for k in range(3):
        a = n * 60 + k * 120
        x, y = 50 + math.cos(math.radians(a)) * 38, 24 + math.sin(math.radians(a)) * 11
        r = 10 if math.sin(math.radians(a)) > 0 else 7
        d.poly(star_points(x, y, r, r * 0.45, 5, turn=-90 + n * 36), "#ffe24a", sw=2.5)
    return d.svg()


def meteor(n):
    d = Doc(400, 400)
    ground = 330
    if n <= 2:
        t = [0.15, 0.5, 0.85][n]
        x, y = 340 - 160 * t, 20 + (ground - 60) * t
        r = 26 + 16 * t
        for k in range(4):
            tx, ty = x + (k + 1) * 26, y - (k + 1) * 36
            d.circle(tx, ty, r * (0.8 - k * 0.16), "#ff9a2a" if k < 2 else "#ffd25a", sw=0, opacity=0.7 - k * 0.14)
        d.circle(x, y, r * 1.6, d.glow("#ff7a2a", 0.8), sw=0)
        d.poly([polar(x, y, r * (1 if k % 2 else 0.85), k * 40 + 10) for k in range(9)], d.shade("#6a4a3a"))
        d.line([(x - r * 0.4, y - r * 0.2), (x, y + r * 0.1), (x + r * 0.2, y + r * 0.5)], "#ff7a2a", 4)
        d.ellipse(180, ground, 40 + 60 * t, 10 + 10 * t, "#000000", sw=0, opacity=0.12 + 0.15 * t)
    elif n == 3:
        d.circle(180, ground - 50, 170, d.glow("#ff9a2a", 0.9), sw=0)
        _burst(d, 180, ground - 60, 150, 14, ["#e0413a", "#ff8a2a", "#ffd25a", "#fff6d8"])
        d.ellipse(180, ground, 150, 24, "#3a2a24", sw=3, opacity=0.7)
    elif n == 4:
        _smoke(d, 180, ground - 90, 130, 10, 9, "#6a6070")
        for x in (110, 180, 250):
            d.path("M%d %d C%d %d %d %d %d %d C%d %d %d %d %d %d Z" %
                   (x - 26, ground, x - 30, ground - 50, x - 6, ground - 70, x, ground - 110, x + 6, ground - 70,
                    x + 30, ground - 50, x + 26, ground), "#ff7a2a", sw=3)
        d.ellipse(180, ground, 140, 20, "#3a2a24", sw=3, opacity=0.6)
    else:
        _smoke(d, 180, ground - 120, 120, 8, 10, "#9a94a4", opacity=0.45)
        rng = random.Random(12)
        for _ in range(14):
            d.circle(rng.uniform(80, 280), rng.uniform(ground - 150, ground), rng.uniform(2, 5), "#ffb02a", sw=0)
        d.ellipse(180, ground, 130, 18, "#3a2a24", sw=0, opacity=0.4)
    return d.svg()


def _wavy_edge(x, top, bottom, amp, phase, steps=8):
    points = []
    for k in range(steps + 1):
        y = top + (bottom - top) * k / steps
        points.append((x + amp * math.sin(phase + k * 1.3), y))
    return points


def waterfall(n):
    """A torrent poured from a rift in the air: it grows (0-1), crashes (2), pours (3), crashes again (4) and
    runs dry (5)."""
    d = Doc(300, 400)
    ground = 370
    width = [46, 104, 118, 104, 126, 60][n]
    top = [30, 30, 30, 30, 30, 150][n]
    bottom = [170, ground, ground, ground, ground, ground][n]
    phase = n * 1.1
    if n < 5:
        d.ellipse(150, 30, 78, 22, d.glow("#9ad8ff", 0.8), sw=0)
        d.ellipse(150, 30, 64, 16, d.shade("#3a5a9a"), sw=3)
        d.ellipse(150, 28, 44, 9, "#bfe8ff", sw=0, opacity=0.8)
    left = _wavy_edge(150 - width / 2, top, bottom, 5, phase)
    right = _wavy_edge(150 + width / 2, top, bottom, 5, phase + 2.0)
    body = d.vgrad([(0, "#dff6ff"), (0.45, "#5ab0ff"), (1, "#2f7ad0")])
    d.poly(left + right[::-1], body, sw=3, opacity=0.88)
    for k in range(4):
        x = 150 - width / 2 + width * (0.2 + 0.2 * k)
        streak = _wavy_edge(x, top + 8, bottom - 14, 3, phase + k)
        d.line(streak[(n + k) % 3:], "#ffffff", 3, opacity=0.55)
    if bottom >= ground:
        crash = n in (2, 4)
        splash = 70 + (40 if crash else 0)
        d.ellipse(150, ground - 20, splash + 40, 44, d.glow("#dff6ff", 0.7 if crash else 0.45), sw=0)
        d.ellipse(150, ground, splash + 30, 18, "#5ab0ff", sw=3, opacity=0.85)
        d.ellipse(150, ground - 2, splash, 10, "#e8f8ff", sw=0, opacity=0.8)
        rng = random.Random(40 + n)
        for k in range(9 if crash else 6):
            a = 195 + k * (150 / (8 if crash else 5))
            x, y = polar(150, ground - 6, splash * rng.uniform(0.7, 1.05), a)
            d.circle(x, y, rng.uniform(6, 13 if crash else 9), "#bfe8ff", sw=2.5, opacity=0.9)
    return d.svg()


def bugs(n):
    d = Doc(300, 300)
    rng = random.Random(20 + n)
    count = [5, 9, 12, 12, 10, 6][n]
    spread = [60, 90, 110, 110, 120, 140][n]
    d.circle(150, 160, spread + 20, d.glow("#9ae8ff", 0.35 if n != 2 else 0.7), sw=0)
    bugs_at = []
    for i in range(count):
        a = rng.uniform(0, 360)
        x, y = polar(150, 160, rng.uniform(0.2, 1.0) * spread, a)
        bugs_at.append((x, y))
    if n in (2, 4):
        for (x1, y1), (x2, y2) in zip(bugs_at, bugs_at[1:]):
            mx, my = (x1 + x2) / 2 + rng.uniform(-10, 10), (y1 + y2) / 2 + rng.uniform(-10, 10)
            d.line([(x1, y1), (mx, my), (x2, y2)], "#fff6a0", 3)
        d.poly(star_points(150, 160, 40, 16, 8), "#fff6a0", sw=2, opacity=0.8)
    for x, y in bugs_at:
        wing = 10 if (n + int(x)) % 2 else 6
        d.ellipse(x - 5, y - 6, 7, wing, "#dff6ff", sw=1.5, opacity=0.8)
        d.ellipse(x + 5, y - 6, 7, wing, "#dff6ff", sw=1.5, opacity=0.8)
        d.ellipse(x, y, 8, 6, d.shade("#3a6aa0"), sw=2)
        d.circle(x + 3, y + 1, 3, "#fff6a0", sw=0)
        d.line([(x - 6, y - 3), (x - 10, y - 8)], OUTLINE, 1.5)
    return d.svg()


def aura(colour, symbol):
    d = Doc(200, 200)
    d.circle(100, 100, 96, d.glow(colour, 0.55), sw=0)
    d.ellipse(100, 160, 70, 20, None, sw=0, extra=' stroke="%s" stroke-width="6" opacity="0.8"' % light(colour, 0.3))
    d.ellipse(100, 160, 70, 20, None, sw=0, extra=' stroke="#ffffff" stroke-width="2" opacity="0.7"')
    rng = random.Random(len(symbol))
    for _ in range(8):
        x, y = rng.uniform(40, 160), rng.uniform(30, 150)
        if symbol == "up":
            d.poly([(x - 7, y + 4), (x, y - 8), (x + 7, y + 4)], light(colour, 0.4), sw=2)
        else:
            d.line([(x - 8, y + 6), (x + 8, y - 6)], light(colour, 0.5), 3)
            d.line([(x - 4, y + 10), (x + 10, y - 2)], light(colour, 0.3), 2)
    return d.svg()


def clone_puff():
    d = Doc(150, 150)
    d.circle(75, 75, 70, d.glow("#fff6d8", 0.7), sw=0)
    _smoke(d, 75, 80, 62, 9, 30, "#e8e4f0", opacity=0.9)
    for x, y in ((40, 40), (112, 52), (70, 20), (118, 110)):
        d.poly(star_points(x, y, 8, 3, 4), "#ffe27a", sw=1.5)
    return d.svg()


def write(out):
    for n in range(5):
        out("effects/blast_%d.svg" % n, blast(n))
    out("effects/slow.svg", slow())
    for n in range(2):
        out("effects/stun_%d.svg" % n, stun(n))
    for n in range(6):
        out("effects/meteor_%d.svg" % n, meteor(n))
        out("effects/waterfall_%d.svg" % n, waterfall(n))
        out("effects/bugs_%d.svg" % n, bugs(n))
    out("effects/potion1_aura.svg", aura("#e0413a", "up"))
    out("effects/potion2_aura.svg", aura("#4a9bea", "speed"))
    out("effects/clone_puff.svg", clone_puff())
