#!/usr/bin/env python3
"""Writes the layouts of the weapon, relic and trap screens (data/ui/weapon_view.json, relic_view.json,
trap_view.json). The three share one plan: a card grid under four sort buttons on the left and the
selected item's panel on the right; each adds its own controls. Edit the plan here and run

    python3 tools/ui/item_screens.py           # rewrite the three layouts
    python3 tools/ui/item_screens.py --check   # exit 1 when a layout differs from what this writes
"""

import json
import sys

from layout_files import write_or_check
from layout_kit import at, centred, image, stretch, text


CREAM = "#F3E7C4"
WHITE = "#FFFFFF"
GOLD = "#FFE066"
DEEP = "#1C2233"
COLUMNS = 5
CARD = 124
CARD_PITCH = 140
ROW_HEIGHT = 136
# The selected item's panel, right of the grid.
INFO_W = 452
INFO_H = 548
STATS_Y = 142
LINE_PITCH = 46


def node(name, *components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = children
    return n


def button(view, operation, int_arg=None):
    binding = {"target": "", "component": view, "operation": operation}
    if int_arg is not None:
        binding["intArg"] = int_arg
    return [{"type": "Button", "onClick": [binding]}, {"type": "ButtonSound"}]


def label_button(name, view, operation, key, x, y, w=190, h=70, size=26, int_arg=None, sprite="ui/button"):
    return node(name, at(x, y, w, h), image(sprite), *button(view, operation, int_arg),
                children=[node("Label", stretch(), text(key, size, WHITE))])


class Plan:
    """One screen's tree, with the paths its view's fields name."""

    def __init__(self, view, card, title, scroll_field, count_field, material_field, stat_lines=5):
        self.view = view
        self.stat_lines = stat_lines
        self.card = card
        self.title = title
        self.scroll_field = scroll_field
        self.count_field = count_field
        self.material_field = material_field
        self.fields = {}

    PANEL = "RootView/Panel"
    INFO = "RootView/Panel/Info"

    def grid(self):
        path = self.PANEL + "/Grid"
        row_path = path + "/Row"
        cards = []
        for i in range(COLUMNS):
            card_path = "%s/Card%d" % (row_path, i + 1)
            fields = {"type": self.card.name, "rarityImage": card_path, "iconImage": card_path + "/Icon",
                      "selectObj": card_path + "/Select", "gradeText": card_path + "/GradeBack/Grade"}
            children = [
                node("Icon", centred(96, 96), image(aspect=True, raycast=False)),
                node("GradeBack", at(CARD - 62, CARD - 30, 56, 24), image(color=[0.05, 0.06, 0.1, 0.75],
                                                                                raycast=False),
                     children=[node("Grade", stretch(), text("", 17, CREAM))]),
                node("Select", stretch(-4), image("ui/select_mark", raycast=False)),
            ]
            if self.card.equipped:
                fields["equipedObj"] = card_path + "/Equipped"
                children.append(node("Equipped", at(-6, -6, 44, 44), image("ui/equipped_badge", raycast=False)))
            cards.append(node("Card%d" % (i + 1), at(10 + i * CARD_PITCH, 6, CARD, CARD),
                              image("ui/rarity_frame"), fields,
                              {"type": "Button", "onClick": [{"component": self.card.name, "operation": "ButtonSelect"}]},
                              {"type": "ButtonSound"}, children=children))
        row = node("Row", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                           "sizeDelta": [0, ROW_HEIGHT]}, {"type": "InfinityBaseItemGridParent"},
                   children=cards, active=False)
        self.fields[self.scroll_field] = path
        return node("Grid", at(24, 140, 12 + COLUMNS * CARD_PITCH, 470), image(color=DEEP),
                    {"type": "ScrollList", "rowTemplate": row_path, "paddingTop": 6, "paddingBottom": 6},
                    children=[row])

    def sort_buttons(self):
        keys = ["획득순", "희귀도순", "등급순", "재료순"]
        buttons = []
        for i, key in enumerate(keys):
            buttons.append(label_button("Sort%d" % (i + 1), self.view, "ButtonChangeSortType", key,
                                        24 + i * 176, 76, w=164, h=54, size=22, int_arg=i + 1, sprite="ui/tab"))
        self.fields["sortButtons"] = ["%s/SortButtons/Sort%d" % (self.PANEL, i + 1) for i in range(4)]
        return node("SortButtons", stretch(), children=buttons)

    def info(self, own):
        info = self.INFO
        self.fields.update({
            "displayNameText": info + "/Name", "iconImage": info + "/IconBack/Icon",
            "iconBackImage": info + "/IconBack", "rarityText": info + "/Rarity", "gradeText": info + "/Grade",
            self.count_field: info + "/Material", "statsRoot": info + "/Stats",
        })
        # A line long enough to wrap (English stat names) keeps both its rows inside its own pitch.
        stats = [node("Line%d" % (i + 1), at(0, i * LINE_PITCH, 410, LINE_PITCH - 2), text("", 18, WHITE, "Left"))
                 for i in range(self.stat_lines)]
        stats_h = self.stat_lines * LINE_PITCH
        children = [
            node("IconBack", at(16, 14, 116, 116), image("ui/rarity_frame"),
                 children=[node("Icon", centred(92, 92), image(aspect=True))]),
            node("Name", at(146, 8, 290, 44), text("", 28, CREAM, "Left")),
            node("Rarity", at(146, 52, 290, 26), text("", 20, WHITE, "Left")),
            node("Grade", at(146, 78, 290, 26), text("", 20, WHITE, "Left")),
            node("Material", at(146, 104, 290, 26), text("", 20, WHITE, "Left")),
            node("StatsBack", at(12, STATS_Y - 4, 428, stats_h + 8), image(color="#151A28")),
            node("Stats", at(22, STATS_Y, 410, stats_h), children=stats),
        ] + own
        return node("Info", at(760, 76, INFO_W, INFO_H), image(color="#232A3D"), children=children)

    def upgrade(self, y):
        """The upgrade costs over the upgrade button; returns the group."""
        group = self.INFO + "/Upgrade"
        self.fields.update({"upgradeCostText": group + "/GoldCost", self.material_field: group + "/MaterialCost",
                            "upgradeButtonBackImage": group + "/ButtonUpgrade"})
        return node("Upgrade", at(16, y, INFO_W - 32, INFO_H - y), children=[
            node("GoldIcon", at(4, 4, 36, 36), image("ui_icons/Gem_Yellow", aspect=True)),
            node("GoldCost", at(46, 0, 150, 44), text("", 26, GOLD, "Left")),
            node("MaterialIcon", at(210, 4, 36, 36), image("ui/material", aspect=True)),
            node("MaterialCost", at(252, 0, 150, 44), text("", 26, WHITE, "Left")),
            label_button("ButtonUpgrade", self.view, "ButtonUpgrade", "강화", 0, 54),
        ])

    def close(self):
        return label_button("ButtonClose", self.view, "Close", "닫기", 1092, 14, w=130, h=54, size=24)

    def tree(self, own_info):
        panel = node("Panel", centred(1240, 640, 0, 30), image("ui/panel"), children=[
            node("Title", at(52, 34, 400, 40), text(self.title, 34, CREAM, "Left")),
            self.close(),
            self.sort_buttons(),
            self.grid(),
            self.info(own_info),
        ])
        fields = {"type": self.view}
        fields.update(self.fields)
        return node(self.view, fields, children=[node("RootView", children=[
            node("Dimmer", stretch(), image(color=[0.02, 0.03, 0.06, 0.72])),
            panel,
        ])])


class Card:
    def __init__(self, name, equipped):
        self.name = name
        self.equipped = equipped


def weapon():
    plan = Plan("WeaponView", Card("WeaponContentChild", True), "무기", "weaponsScrollView", "materialCountText",
                "upgradeCostMaterilCountText")
    group = plan.INFO + "/Upgrade"
    upgrade = plan.upgrade(420)
    upgrade["children"] += [
        label_button("ButtonEquipment", "WeaponView", "ButtonEquipment", "장착", 222, 54),
        node("Equipped", at(222, 54, 190, 70), image("ui/button_disabled"),
             children=[node("Label", stretch(), text("장착 중", 26, WHITE))]),
    ]
    plan.fields.update({"equipButtonObj": group + "/ButtonEquipment", "unequipButtonObj": group + "/Equipped"})
    return plan.tree([upgrade])


def relic():
    plan = Plan("RelicView", Card("RelicContentChild", False), "유물", "scrollView", "countText",
                "upgradeMaterialCostText")
    return plan.tree([plan.upgrade(420)])


def trap():
    # Traps carry at most four stat lines, which leaves room for the place count below them.
    plan = Plan("TrapView", Card("TrapContentChild", False), "함정", "scrollView", "countText",
                "upgradeMaterialCostText", stat_lines=4)
    info = plan.INFO
    count_add = node("CountAdd", at(16, 336, 420, 72), children=[
        node("Label", at(4, 0, 200, 36), text("배치 가능 수", 21, CREAM, "Left")),
        node("PlaceCount", at(4, 36, 200, 40), text("", 28, WHITE, "Left")),
        node("ButtonUpgradePlaceCount", at(222, 0, 190, 70), image("ui/button"),
             *button("TrapView", "ButtonUpgradePlaceCount"), children=[
                 node("Label", at(0, 4, 190, 30), text("배치 +1", 22, WHITE)),
                 node("GemIcon", at(40, 36, 28, 28), image("ui_icons/Gem_Violet", aspect=True)),
                 node("Cost", at(72, 32, 110, 34), text("", 22, WHITE, "Left")),
             ]),
    ])
    placed = node("PlacedCount", at(16, 336, 420, 72), children=[
        node("Label", at(4, 0, 200, 36), text("배치 수", 21, CREAM, "Left")),
        node("Value", at(4, 36, 200, 40), text("", 28, WHITE, "Left")),
    ])
    # Taking off shows the place button: the two stand apart, so a hasty second tap on "해제" does not put
    # the trap straight back.
    slot_buttons = node("SlotButtons", at(16, 474, 420, 70), children=[
        label_button("ButtonPlaceTrap", "TrapView", "ButtonPlaceTrap", "배치", 222, 0),
        label_button("ButtonUnplaceTrap", "TrapView", "ButtonUnplaceTrap", "해제", 0, 0),
    ])
    upgrade = plan.upgrade(420)
    plan.fields.update({
        "countAddButtonObj": info + "/CountAdd", "placeCountText": info + "/CountAdd/PlaceCount",
        "placeCountUpgradeCostText": info + "/CountAdd/ButtonUpgradePlaceCount/Cost",
        "upgradeButtonObj": info + "/Upgrade", "placedCountTextObj": info + "/PlacedCount",
        "placeButtonObj": info + "/SlotButtons/ButtonPlaceTrap",
        "unplaceButtonObj": info + "/SlotButtons/ButtonUnplaceTrap",
    })
    return plan.tree([count_add, placed, upgrade, slot_buttons])


LAYOUTS = {"weapon_view.json": weapon, "relic_view.json": relic, "trap_view.json": trap}


if __name__ == "__main__":
    sys.exit(write_or_check(LAYOUTS, lambda tree: json.dumps(tree, ensure_ascii=False, indent=1), "item_screens.py"))
