#!/usr/bin/env python3
"""Writes the layouts of the skill screen with its list of sword-force looks, the stats summary, the
stat-tree screen and the collection book with its detail screen (data/ui/skill_view.json, info_view.json,
stat_tree_view.json, book_view.json, book_info_view.json). Edit the plan here and run

    python3 tools/ui/progress_screens.py           # rewrite the five layouts
    python3 tools/ui/progress_screens.py --check   # exit 1 when a layout differs from what this writes
"""

import json
import sys

from layout_files import write_or_check
from layout_kit import at, image, rect, text

INK = "#F2EEE4"
DARK = "#1C2233"
PANEL = "#2B3245"
SUB = "#363E55"
GOLD = "#F2D16B"
DIM = [0.02, 0.03, 0.06, 0.72]


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    """A rect with every field written, as this script's layouts keep them."""
    return rect(pos, size, amin, amax or amin, pivot)


def stretch(inset=0):
    return rt((0, 0), (-inset, -inset), (0, 0), (1, 1))


def node(name, *comps, children=None, active=True):
    n = {"name": name}
    if not active: n["active"] = False
    if comps: n["components"] = list(comps)
    if children: n["children"] = children
    return n


def bind(component, operation, arg=None, target=""):
    """target "" is the file's root object; None the button's own object."""
    b = {"component": component, "operation": operation}
    if target is not None: b = {"target": target, **b}
    if arg is not None: b["intArg"] = arg
    return b


def button(*bindings):
    """A button that clicks as it is pressed."""
    return [{"type": "Button", "onClick": list(bindings)}, {"type": "ButtonSound"}]


def label_button(name, place, label, *bindings, size=26):
    return node(name, place, image("ui/button"), *button(*bindings),
                children=[node("Label", stretch(), text(label, size, DARK))])


def close_button(view, place, target=""):
    return label_button("ButtonClose", place, "닫기", bind(view, "Close", target=target))


def view(name, comp, panel_size, panel_children):
    """Panels sit 30 below the middle, clear of the wallet at the top right."""
    root = node("RootView", children=[node("Dimmer", image(color=DIM)),
                                      node("Panel", rt((0, 30), panel_size), image("ui/panel", PANEL), children=panel_children)])
    return node(name, comp, children=[root])


def title(t, width):
    return node("Title", at(20, 16, width - 40, 52), text(t, 36, INK))


# Every view's panel, as its component's fields name it, and the close button at its top right.
P = "RootView/Panel/"
CLOSE = rt((-20, 16), (160, 56), (1, 0), (1, 0), (1, 0))


def skill_view():
    """The skill screen, with the list of looks in the same file, drawn above it."""
    W, H = 1220, 640
    def skill_panel(n):
        y = 76 + (n - 1) * 138
        return node("Skill%d" % n, at(440, y, 756, 130), image("ui/panel", SUB), children=[
            node("IconBack", at(14, 15, 100, 100), image("ui/rarity_frame", "#4A5472"),
                 children=[node("Icon", rt(size=(84, 84)), image("ui_icons/Skill%d" % n, aspect=True, raycast=False))]),
            node("TextName", at(130, 8, 420, 34), text("", 26, GOLD, "Left")),
            node("TextPrev", at(130, 44, 190, 86), text("", 18, INK, "Left", "Top")),
            node("Arrow", at(322, 60, 30, 40), text("▶", 22, "#8A93AD")),
            node("TextNext", at(356, 44, 190, 86), text("", 18, "#B8F0B0", "Left", "Top")),
            node("ButtonUpgrade", at(570, 26, 172, 78), image("ui/button"), *button(bind("SkillView", "ButtonUpgradeSkill", n)),
                 children=[node("Label", at(0, 4, 172, 30), text("강화", 24, DARK)),
                           node("GemIcon", at(34, 36, 26, 26), image("Gem_Violet", aspect=True, raycast=False)),
                           node("TextCost", at(62, 33, 100, 30), text("", 22, DARK, "Left"))]),
            node("ImageBlind", stretch(), image("ui/panel", [0.05, 0.06, 0.1, 0.88], raycast=True), children=[
                node("Lock", at(24, 27, 76, 76), image("ui_icons/Lock", aspect=True, raycast=False)),
                node("TextUnlock", at(120, 0, 620, 130), text("", 26, "#E8ECF4")),
            ]),
        ])

    force = node("SwordForce", at(24, 76, 396, 544), image("ui/panel", SUB), children=[
        node("IconBack", at(138, 16, 120, 120), image("ui/rarity_frame", "#4A5472"),
             children=[node("Icon", rt(size=(104, 104)), image("force_icons/1", aspect=True, raycast=False))]),
        node("DisplayName", at(16, 144, 364, 40), text("", 30, GOLD)),
        node("ExpBar", at(48, 192, 300, 30), image(color="#151A28"), children=[
            node("Fill", rt((0, 0), (0, 0), (0, 0), (1, 1), (0, 0.5)), image(color="#E0A93A", raycast=False)),
            node("ExpText", stretch(), text("", 20, INK)),
        ]),
        node("PrevLabel", at(16, 240, 170, 28), text("현재", 20, "#8A93AD")),
        node("NextLabel", at(210, 240, 170, 28), text("다음", 20, "#8A93AD")),
        node("PrevDamage", at(16, 270, 170, 70), text("", 20, INK)),
        node("Arrow", at(183, 286, 30, 40), text("▶", 22, "#8A93AD")),
        node("NextDamage", at(210, 270, 170, 70), text("", 20, "#B8F0B0")),
        node("ButtonForceUpgrade", at(78, 360, 240, 90), image("ui/button"), *button(bind("SkillView", "ButtonForceUpgrade")),
             children=[node("Label", at(0, 6, 240, 34), text("검기 강화", 26, DARK)),
                       node("GemIcon", at(62, 42, 28, 28), image("Gem_Yellow", aspect=True, raycast=False)),
                       node("Cost", at(94, 39, 130, 32), text("", 24, DARK, "Left"))]),
        node("ButtonForceSkin", at(78, 456, 240, 76), image("ui/button"), *button(bind("ForceSkinView", "Open", target="ForceSkinView")),
             children=[node("Label", stretch(), text("검기 외형", 26, DARK))]),
    ])

    F = P + "SwordForce/"
    comp = {"type": "SkillView",
            "displayNameText": F + "DisplayName", "iconImage": F + "IconBack/Icon",
            "expPercentText": F + "ExpBar/ExpText", "expPercentImage": F + "ExpBar/Fill",
            "prevDamageText": F + "PrevDamage", "nextDamageText": F + "NextDamage",
            "upgradeCostText": F + "ButtonForceUpgrade/Cost",
            "skillInfoRoots": [P + "Skill%d" % n for n in range(1, 5)]}
    tree = view("SkillView", comp, (W, H), [title("스킬", W), force] + [skill_panel(n) for n in range(1, 5)] +
                [close_button("SkillView", CLOSE)])

    # The list of looks lies in the skill screen's file, drawn above it, so the screen's button reaches it.
    CARD, GAP, PER_ROW = 118, 14, 8
    ROW = "ForceSkinView/RootView/Panel/List/Row/"
    def skin_card(i):
        card = ROW + "Card%d" % (i + 1)
        return node("Card%d" % (i + 1), at(i * (CARD + GAP), 0, CARD, CARD), image("ui/rarity_frame"),
                    *button(bind("ForceSkinContentChild", "ButtonSelect", target=None)),
                    {"type": "ForceSkinContentChild", "iconImage": card + "/Icon", "iconBackImage": card,
                     "equipedObj": card + "/Equiped", "lockText": card + "/Lock"},
                    children=[node("Icon", rt(size=(96, 96)), image(aspect=True, raycast=False)),
                              node("Lock", at(6, 24, CARD - 12, 70), text("", 20, "#2A2438")),
                              node("Equiped", at(0, 0, CARD, CARD), image("ui/rarity_frame", [1, 0.85, 0.3, 0.35], raycast=False),
                                   children=[node("Tag", at(14, 86, 90, 28), image(color="#E0A93A", raycast=False),
                                                  children=[node("Label", stretch(), text("장착", 18, DARK))])])])
    row_w = PER_ROW * CARD + (PER_ROW - 1) * GAP
    SW, SH = row_w + 80, 640
    SP = "ForceSkinView/RootView/Panel/"
    skins = view("ForceSkinView", {"type": "ForceSkinView", "scrollView": SP + "List"}, (SW, SH), [
        title("검기 외형", SW),
        node("List", at(40, 84, row_w, SH - 110), {"type": "ScrollList", "rowTemplate": SP + "List/Row", "spacing": GAP,
                                                    "paddingTop": 4, "paddingBottom": 4},
             children=[node("Row", rt((0, 0), (0, CARD), (0, 0), (1, 0), (0.5, 0)), {"type": "InfinityBaseItemGridParent"},
                            children=[skin_card(i) for i in range(PER_ROW)], active=False)]),
        close_button("ForceSkinView", CLOSE, "ForceSkinView"),
    ])
    tree["children"].append(skins)
    return tree


def info_view():
    """The stats summary: 24 rows in two columns, one more than the sheet's 23 stats."""
    W, H = 1060, 640
    rows = []
    for i in range(24):
        col, r = divmod(i, 12)
        rows.append(node("Row%d" % (i + 1), at(col * 500, r * 42, 480, 38), image(color="#363E55" if r % 2 == 0 else "#30374C", raycast=False),
                         children=[node("Text", at(16, 0, 456, 38), text("", 22, INK, "Left"))]))
    return view("InfoView", {"type": "InfoView", "statsRootTrans": P + "Stats"}, (W, H), [
        title("능력치", W),
        node("Stats", at(40, 90, 980, 520), children=rows),
        close_button("InfoView", CLOSE),
    ])


def stat_tree_view():
    """The stat tree: nothing to learn yet, and its reset button."""
    W, H = 720, 420
    return view("StatTreeView", {"type": "StatTreeView", "purchaseButton": P + "ButtonPurchase",
                                                               "statResetText": P + "ButtonReset/Label"}, (W, H), [
        title("특성", W),
        node("Note", at(40, 110, W - 80, 120), text("아직 배울 수 있는 특성이 없습니다.", 26, "#B8BED0")),
        label_button("ButtonReset", at(W // 2 - 130, 270, 260, 80), "특성 초기화", bind("StatTreeView", "ButtonResetStatTree")),
        label_button("ButtonPurchase", at(W // 2 - 130, 180, 260, 80), "구매", bind("StatTreeView", "Close")),
        close_button("StatTreeView", CLOSE),
    ])


def book_view():
    """The book: four tabs over a grid of seven cards a row."""
    W, H = 1200, 640
    CARD, GAP, PER_ROW = 132, 16, 7
    row_w = PER_ROW * CARD + (PER_ROW - 1) * GAP
    ROW = P + "List/Row/"
    def book_card(i):
        card = ROW + "Card%d" % (i + 1)
        return node("Card%d" % (i + 1), at(i * (CARD + GAP), 0, CARD, CARD), image("ui/rarity_frame"),
                    *button(bind("BookContentChild", "ButtonSelect", target=None)),
                    {"type": "BookContentChild", "backImage": card, "iconImage": card + "/Icon"},
                    children=[node("Icon", rt(size=(108, 108)), image(aspect=True, raycast=False))])
    tabs = []
    for n, label in enumerate(["무기", "유물", "함정", "몬스터"], 1):
        tabs.append(node("Tab%d" % n, at(40 + (n - 1) * 200, 80, 184, 64), image("ui/button"),
                         *button(bind("BookView", "ButtonChangeSortType", n)),
                         children=[node("Label", stretch(), text(label, 26, DARK))]))
    return view("BookView", {"type": "BookView", "sortButtons": [P + "Tabs/Tab%d" % n for n in range(1, 5)],
                                                      "scrollView": P + "List"}, (W, H), [
        title("도감", W),
        node("Tabs", at(0, 0, W, H), children=tabs),
        node("List", at((W - row_w) // 2, 164, row_w, H - 190),
             {"type": "ScrollList", "rowTemplate": P + "List/Row", "spacing": GAP, "paddingTop": 4, "paddingBottom": 4},
             children=[node("Row", rt((0, 0), (0, CARD), (0, 0), (1, 0), (0.5, 0)), {"type": "InfinityBaseItemGridParent"},
                            children=[book_card(i) for i in range(PER_ROW)], active=False)]),
        close_button("BookView", CLOSE),
    ])


def book_info_view():
    """The detail of one entry: six line objects, one more than any item's stat lines."""
    W, H = 660, 600
    lines = [node("Line%d" % (i + 1), at(0, i * 44, 520, 40), text("", 24, INK)) for i in range(6)]
    return view("BookInfoView", {"type": "BookInfoView", "displayNameText": P + "Name",
                                                               "iconImage": P + "IconBack/Icon", "iconBackImage": P + "IconBack",
                                                               "rarityText": P + "Rarity", "statsRoot": P + "Stats"}, (W, H), [
        node("Name", at(30, 20, W - 220, 52), text("", 34, GOLD, "Left")),
        node("IconBack", at(40, 90, 150, 150), image("ui/rarity_frame"),
             children=[node("Icon", rt(size=(124, 124)), image(aspect=True, raycast=False))]),
        node("Rarity", at(220, 110, 410, 110), text("", 24, "#D8DCE8", "Left")),
        node("Stats", at(70, 270, 520, 270), children=lines),
        close_button("BookInfoView", CLOSE),
    ])


LAYOUTS = {"skill_view.json": skill_view, "info_view.json": info_view, "stat_tree_view.json": stat_tree_view,
           "book_view.json": book_view, "book_info_view.json": book_info_view}


if __name__ == "__main__":
    sys.exit(write_or_check(LAYOUTS, lambda tree: json.dumps(tree, ensure_ascii=False, indent=1), "progress_screens.py"))
