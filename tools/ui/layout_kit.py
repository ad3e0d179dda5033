"""Components shared by the layout scripts of this folder. Each writes only the fields it is given, in
the order the layouts keep them, so the files these build stay as they are."""


def rect(pos=None, size=None, amin=None, amax=None, pivot=None):
    """A RectTransform; what is left out keeps its default (centred anchors and pivot)."""
    r = {"type": "RectTransform"}
    for key, value in (("anchorMin", amin), ("anchorMax", amax), ("pivot", pivot), ("anchoredPosition", pos),
                       ("sizeDelta", size)):
        if value is not None:
            r[key] = value
    return r


def at(x, y, w, h):
    """A rect placed by its top-left corner inside its parent."""
    return rect([x, y], [w, h], [0, 0], [0, 0], [0, 0])


def centred(w, h, x=0, y=0):
    """A rect whose centre stands `x`, `y` from its parent's centre."""
    return rect(pos=[x, y], size=[w, h])


def stretch(inset=0):
    """A rect filling its parent, `inset` in from each side (outwards when negative)."""
    return rect(amin=[0, 0], amax=[1, 1], size=[-2 * inset, -2 * inset])


def image(sprite=None, color=None, raycast=None, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color is not None:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    if aspect:
        c["preserveAspect"] = True
    return c


def text(t, size, color, align=None, valign=None):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color}
    if align:
        c["alignment"] = align
    if valign:
        c["verticalAlignment"] = valign
    return c
