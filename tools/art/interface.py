"""Interface pieces: panel, buttons in three states, the rarity frame and card (drawn light so a rarity
colour tints them), the grid card's selection rim and equipped badge, the sort tab, the
material icon, the stage-clear banner (its words come from the layout, in the player's language) and the
pause icon.
Images stretch to their rects, so borders stay thin and corners soft."""

from svgkit import OUTLINE, Doc, dark, f, light, star_points

WARM = "#f2b134"
# Deep enough under the layouts' white labels to read.
BUTTON = "#d8782a"


def panel():
    d = Doc(400, 300)
    d.rect(3, 3, 394, 294, d.vgrad([(0, "#3a4360"), (1, "#262c40")]), sw=5, rx=22)
    d.rect(14, 14, 372, 272, None, sw=0, rx=14, extra=' stroke="#d9c48a" stroke-width="3" opacity="0.8"')
    d.rect(20, 20, 360, 40, "#ffffff", sw=0, rx=10, opacity=0.06)
    return d.svg()


def button(state):
    d = Doc(240, 80)
    base = {"normal": BUTTON, "pressed": dark(BUTTON, 0.2), "disabled": "#8a8894"}[state]
    drop = 0 if state == "pressed" else 6
    d.rect(3, 9, 234, 68, dark(base, 0.45), sw=4, rx=20)
    d.rect(3, 9 - drop, 234, 62 + (6 - drop) * 0.2, d.vgrad([(0, light(base, 0.18)), (1, base)]), sw=4, rx=20)
    if state != "disabled":
        d.rect(16, 14 - drop, 208, 12, "#ffffff", sw=0, rx=6, opacity=0.25)
    return d.svg()


def corner_sparks(d, inset, outer, inner, fill, sw):
    """Four-pointed sparks on the four corners of a square sprite, `inset` from its edges."""
    far = d.width - inset
    for x, y in ((inset, inset), (far, inset), (inset, far), (far, far)):
        d.poly(star_points(x, y, outer, inner, 4), fill, sw=sw)


def rarity_frame():
    d = Doc(128, 128)
    d.rect(3, 3, 122, 122, d.vgrad([(0, "#ffffff"), (1, "#c8c8d0")]), sw=4, rx=18)
    d.rect(11, 11, 106, 106, None, sw=0, rx=12, extra=' stroke="#ffffff" stroke-width="3" opacity="0.9"')
    corner_sparks(d, 14, 6, 2.5, "#ffffff", 1.5)
    return d.svg()


def card():
    d = Doc(160, 220)
    d.rect(3, 3, 154, 214, d.vgrad([(0, "#fff8ec"), (1, "#e8dcc8")]), sw=4, rx=16)
    d.rect(12, 12, 136, 136, "#ffffff", sw=0, rx=12, opacity=0.6)
    d.rect(12, 158, 136, 48, dark("#e8dcc8", 0.08), sw=0, rx=10)
    return d.svg()


def stage_clear():
    d = Doc(720, 240)
    ribbon = "#c43d3d"
    for sign in (-1, 1):
        cx = 360 + sign * 300
        d.poly([(cx - sign * 60, 110), (cx + sign * 56, 110), (cx + sign * 30, 150), (cx + sign * 56, 190),
                (cx - sign * 60, 190)], dark(ribbon, 0.25), sw=4)
    d.path("M80 90 C240 70 480 70 640 90 L640 180 C480 160 240 160 80 180 Z", d.vgrad([(0, light(ribbon, 0.2)),
                                                                                       (1, dark(ribbon, 0.15))]), sw=5)
    d.path("M96 102 C240 84 480 84 624 102", None, sw=0, extra=' stroke="#ffd8a0" stroke-width="3" opacity="0.7"')
    for x, y, r in ((240, 50, 26), (360, 34, 38), (480, 50, 26)):
        d.poly(star_points(x, y, r, r * 0.45, 5), d.vgrad([(0, "#fff6a0"), (1, "#f2b134")]), sw=4)
    for x, y in ((120, 40), (600, 40), (60, 210), (660, 210)):
        d.poly(star_points(x, y, 10, 4, 4), "#fff6a0", sw=2)
    return d.svg()


def pause():
    d = Doc(96, 96)
    d.circle(48, 51, 42, dark(WARM, 0.45), sw=4)
    d.circle(48, 46, 42, d.vgrad([(0, light(WARM, 0.3)), (1, WARM)]), sw=4)
    for x in (34, 54):
        d.rect(x, 28, 10, 36, "#fff8ec", sw=3, rx=3)
    return d.svg()


def select_mark():
    """A warm glowing rim with corner sparks around the selected card."""
    d = Doc(136, 136)
    d.rect(4, 4, 128, 128, None, sw=0, rx=20, extra=' stroke="%s" stroke-width="7"' % WARM)
    d.rect(9, 9, 118, 118, None, sw=0, rx=16, extra=' stroke="#fff3c0" stroke-width="2.5" opacity="0.9"')
    corner_sparks(d, 10, 11, 3.5, "#fff6a0", 2)
    return d.svg()


def equipped_badge():
    """A round shield with a tick: the weapon the archer carries."""
    d = Doc(64, 64)
    shield = "#3c9a5f"
    d.path("M32 4 L56 12 L54 34 C52 48 42 56 32 60 C22 56 12 48 10 34 L8 12 Z", dark(shield, 0.35), sw=4)
    d.path("M32 8 L52 15 L50 34 C48 45 40 52 32 55 C24 52 16 45 14 34 L12 15 Z",
           d.vgrad([(0, light(shield, 0.3)), (1, shield)]), sw=0)
    d.line([(21, 32), (29, 41), (44, 22)], "#ffffff", 6)
    return d.svg()


def tab():
    """A sort button: light so the layout's grey and white tints mark the chosen order."""
    d = Doc(200, 64)
    d.rect(3, 7, 194, 54, "#6b5a3a", sw=4, rx=16)
    d.rect(3, 3, 194, 52, d.vgrad([(0, "#fff1cf"), (1, "#e0b867")]), sw=4, rx=16)
    d.rect(14, 8, 172, 10, "#ffffff", sw=0, rx=5, opacity=0.35)
    return d.svg()


def material():
    """Copies of an item kept as upgrade material: three stacked cards with a star."""
    d = Doc(64, 64)
    for i, c in enumerate(("#8a7fb0", "#b0a5d6", "#e8e0ff")):
        d.rect(10 + i * 6, 14 - i * 4, 34, 42, c, sw=3, rx=6)
    d.poly(star_points(39, 27, 10, 4.5, 5), WARM, sw=2)
    return d.svg()


def write(out):
    out("ui/panel.svg", panel())
    for state, name in (("normal", "button"), ("pressed", "button_pressed"), ("disabled", "button_disabled")):
        out("ui/%s.svg" % name, button(state))
    out("ui/rarity_frame.svg", rarity_frame())
    out("ui/card.svg", card())
    out("ui/stage_clear.svg", stage_clear())
    out("ui/pause.svg", pause())
    out("ui/select_mark.svg", select_mark())
    out("ui/equipped_badge.svg", equipped_badge())
    out("ui/tab.svg", tab())
    out("ui/material.svg", material())
