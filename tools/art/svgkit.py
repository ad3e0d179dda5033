"""Small SVG writing kit shared by the art generators: a document that collects gradient definitions and
shapes, colour arithmetic, and the house outline."""

import math

OUTLINE = "#2a2438"


def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def light(c, t=0.3):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#1a1424", t)


def f(v):
    """Numbers written short: two decimals at most, no trailing zeros."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, outer, inner, count, turn=-90):
    out = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        out.append(polar(cx, cy, r, turn + i * 180.0 / count))
    return out


class Doc:
    """One SVG file. Shapes take a fill (a colour or a gradient made by `shade`) and draw the dark outline
    unless told `sw=0`."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.items = []
        self._ids = 0
        self._stack = []

    def _id(self, prefix):
        self._ids += 1
        return "%s%d" % (prefix, self._ids)

    # Soft shading: lit from the top left, darker towards the bottom right.
    def shade(self, colour, amount=0.28, angle=60):
        gid = self._id("g")
        x2, y2 = polar(0.5, 0.5, 0.5, angle)
        x1, y1 = 1 - x2, 1 - y2
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' %
            (gid, f(x1), f(y1), f(x2), f(y2), light(colour, amount * 0.8), dark(colour, amount)))
        return "url(#%s)" % gid

    def glow(self, colour, opacity=0.8):
        gid = self._id("r")
        self.defs.append(
            '<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, colour, f(opacity), colour))
        return "url(#%s)" % gid

    def vgrad(self, stops):
        gid = self._id("v")
        body = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, body))
        return "url(#%s)" % gid

    def add(self, text):
        self.items.append(text)

    def push(self, transform="", opacity=None):
        attrs = ""
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None and opacity < 1:
            attrs += ' opacity="%s"' % f(opacity)
        self.items.append("<g%s>" % attrs)
        self._stack.append(1)

    def pop(self):
        self._stack.pop()
        self.items.append("</g>")

    @staticmethod
    def _style(fill, sw, opacity, extra):
        s = ' fill="%s"' % (fill or "none")
        if sw:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (OUTLINE, f(sw))
        if opacity is not None and opacity < 1:
            s += ' opacity="%s"' % f(opacity)
        return s + extra

    def path(self, d, fill, sw=3, opacity=None, extra=""):
        self.add('<path d="%s"%s/>' % (d, self._style(fill, sw, opacity, extra)))

    def poly(self, points, fill, sw=3, opacity=None, extra=""):
        self.add('<polygon points="%s"%s/>' % (pts(points), self._style(fill, sw, opacity, extra)))

    def line(self, points, colour, width, opacity=None, extra=""):
        self.add('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round"%s%s/>' % (pts(points), colour, f(width),
                                                     ' opacity="%s"' % f(opacity) if opacity is not None else "", extra))

    def ellipse(self, cx, cy, rx, ry, fill, sw=3, opacity=None, extra=""):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' %
                 (f(cx), f(cy), f(rx), f(ry), self._style(fill, sw, opacity, extra)))

    def circle(self, cx, cy, r, fill, sw=3, opacity=None, extra=""):
        self.ellipse(cx, cy, r, r, fill, sw, opacity, extra)

    def rect(self, x, y, w, h, fill, sw=3, rx=0, opacity=None, extra=""):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' %
                 (f(x), f(y), f(w), f(h), f(rx), self._style(fill, sw, opacity, extra)))

    def text(self, x, y, size, content, fill, weight="bold", anchor="middle"):
        self.add('<text x="%s" y="%s" font-family="DejaVu Sans, Noto Sans, sans-serif" font-size="%s" '
                 'font-weight="%s" text-anchor="%s" fill="%s" stroke="%s" stroke-width="%s" paint-order="stroke">'
                 '%s</text>' % (f(x), f(y), f(size), weight, anchor, fill, OUTLINE, f(size / 8), content))

    # A limb: a rounded bar from (x, y) of `length`, turned `deg` degrees clockwise from hanging down.
    def limb(self, x, y, length, width, deg, fill, sw=3):
        self.push("translate(%s %s) rotate(%s)" % (f(x), f(y), f(deg)))
        self.rect(-width / 2, -width / 2, width, length + width / 2, fill, sw, rx=width / 2)
        self.pop()

    def shadow(self, cx, cy, rx, ry=None, opacity=0.2):
        self.ellipse(cx, cy, rx, ry if ry is not None else rx * 0.18, "#000000", sw=0, opacity=opacity)

    def eye(self, x, y, r, iris=OUTLINE, look=-0.35, white="#ffffff"):
        self.circle(x, y, r, white, sw=max(1.5, r * 0.35))
        self.circle(x + r * look, y + r * 0.1, r * 0.5, iris, sw=0)

    def svg(self):
        assert not self._stack, "unbalanced group"
        defs = "<defs>%s</defs>\n" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n' %
                (self.width, self.height, self.width, self.height, defs, "\n".join(self.items)))
