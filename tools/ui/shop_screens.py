#!/usr/bin/env python3
"""Writes the layouts of the shop, its reward view and the settings screen (data/ui/shop_view.json,
purchase_reward_view.json, setting_view.json). Edit the plan here and run

    python3 tools/ui/shop_screens.py           # rewrite the three layouts
    python3 tools/ui/shop_screens.py --check   # exit 1 when a layout differs from what this writes

Positions are canvas units from the parent's centre, y downwards; every panel starts below the wallet,
which is drawn above the screens.
"""

import json
import sys

from layout_files import write_or_check
from layout_kit import rect, stretch, text


def to_text(value, level=0):
    """JSON with one value a line where the value does not fit on the line, as the layouts are kept."""
    one = json.dumps(value, ensure_ascii=False)
    if len(one) + level * 2 <= 112:
        return one
    pad = "  " * (level + 1)
    end = "  " * level
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {to_text(v, level + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + end + "}"
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + to_text(v, level + 1) for v in value) + "\n" + end + "]"
    return one


def image(color=None, sprite=None, raycast=None, aspect=False):
    """An Image; these layouts keep preserveAspect before raycastTarget."""
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    if color is not None:
        i["color"] = color
    if aspect:
        i["preserveAspect"] = True
    if raycast is not None:
        i["raycastTarget"] = raycast
    return i


def button(component, op, **arg):
    """A Button calling `component`.`op` on its own object, with at most one of intArg, stringArg, boolArg."""
    binding = {"target": "", "component": component, "operation": op}
    binding.update(arg)
    return {"type": "Button", "onClick": [binding]}


def node(name, components=None, children=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def label(t, size=24, color="#1C2233"):
    """A button's caption, filling it with a margin."""
    return node("Text", [stretch(6), text(t, size, color)])


def panel(size):
    """A panel's components (a gold frame, centred 30 below the canvas's middle so that it starts below
    the wallet, which is drawn above the screens) and its fill, the panel's first child."""
    return [rect(pos=[0, 30], size=size), image("#D9C48A")], node("Fill", [stretch(3), image("#2B3245")])


def dimmer(alpha, view=None):
    """The dark cover behind a panel; with `view`, a click on it closes that view."""
    parts = [image([0.02, 0.03, 0.06, alpha])]
    if view:
        parts.append(button(view, "Close"))
    return node("Dimmer", parts)


def setting_view():
    """The settings screen: music, effects, language, the place of the cloud buttons, the links."""
    V = "SettingView"

    def choice(name, x, y, caption, op, w=160, **arg):
        return node(name, [rect(pos=[x, y], size=[w, 58]), image(sprite="ui/button"), button(V, op, **arg),
                           {"type": "ButtonSound"}], [label(caption, 24)])

    def row_label(caption):
        return node("Label", [rect(pos=[-250, 0], size=[200, 58]), text(caption, 28, "#D9C48A", align="Left")])

    COLS = [-55, 120, 295]

    music = node("Music", [rect(pos=[0, -190], size=[760, 58])], [
        row_label("배경음"),
        choice("ButtonOn", COLS[0], 0, "켜기", "ButtonBgmOnOff", boolArg=True),
        choice("ButtonOff", COLS[1], 0, "끄기", "ButtonBgmOnOff", boolArg=False),
    ])
    effects = node("Effects", [rect(pos=[0, -115], size=[760, 58])], [
        row_label("효과음"),
        choice("ButtonOn", COLS[0], 0, "켜기", "ButtonSoundFxOnOff", boolArg=True),
        choice("ButtonOff", COLS[1], 0, "끄기", "ButtonSoundFxOnOff", boolArg=False),
    ])
    language = node("Language", [rect(pos=[0, -40], size=[760, 58])], [
        row_label("언어"),
        choice("ButtonKorean", COLS[0], 0, "한국어", "ButtonLanguage", intArg=23),
        choice("ButtonEnglish", COLS[1], 0, "English", "ButtonLanguage", intArg=10),
        choice("ButtonJapanese", COLS[2], 0, "日本語", "ButtonLanguage", intArg=22),
    ])
    # The game service's cloud save and load; the load button's caption is the cool-down's countdown.
    cloud = node("CloudArea", [rect(pos=[0, 62], size=[720, 110]), image("#222838", raycast=False)], [
        node("Label", [rect(pos=[-250, 0], size=[180, 58]), text("클라우드", 28, "#D9C48A", align="Left")]),
        node("ButtonCloudSave", [rect(pos=[-15, 0], size=[260, 84]), image(sprite="ui/button"),
                                 button(V, "ButtonCloudSave"), {"type": "ButtonSound"}], [label("저장하기", 24)]),
        node("ButtonCloudLoad", [rect(pos=[245, 0], size=[260, 84]), image(sprite="ui/button"),
                                 button(V, "ButtonCloudLoad"), {"type": "ButtonSound"}], [label("불러오기\n(5h)", 22)]),
    ])
    links = node("Links", [rect(pos=[0, 168], size=[760, 56])], [
        node("ButtonTermsOfUse", [rect(pos=[-185, 0], size=[330, 56]), image("#3A4560"),
                                  button(V, "ButtonTermsOfUse"), {"type": "ButtonSound"}],
             [label("이용약관", 24, "#E6E0D0")]),
        node("ButtonPrivacyPolicy", [rect(pos=[185, 0], size=[330, 56]), image("#3A4560"),
                                     button(V, "ButtonPrivacyPolicy"), {"type": "ButtonSound"}],
             [label("개인정보 처리방침", 24, "#E6E0D0")]),
    ])
    close = node("ButtonClose", [rect(pos=[0, 250], size=[240, 62]), image("#4E9A55"), button(V, "Close"),
                                 {"type": "ButtonSound"}], [label("닫기", 26, "#FFFFFF")])

    panel_comps, fill = panel([820, 620])
    P = "RootView/Panel/"
    tree = node(V, [
        {"type": V,
         "bgmOnOffButtons": [P + "Music/ButtonOn", P + "Music/ButtonOff"],
         "soundFxOnOffButtons": [P + "Effects/ButtonOn", P + "Effects/ButtonOff"],
         "languageButtons": [P + "Language/ButtonKorean", P + "Language/ButtonEnglish", P + "Language/ButtonJapanese"],
         "cloudLoadImage": P + "CloudArea/ButtonCloudLoad",
         "cloudLoadText": P + "CloudArea/ButtonCloudLoad/Text"},
    ], [node("RootView", None, [
        dimmer(0.72, V),
        node("Panel", panel_comps, [
            fill,
            node("Title", [rect(pos=[0, -262], size=[760, 56]), text("설정", 38, "#F3E7C4")]),
            music, effects, language, cloud, links, close,
        ]),
    ])])
    return tree


def shop_view():
    """The shop: two tabs, the yellow-gem packs and the six boxes."""
    V = "ShopView"

    def price_button(product, price, x=0, y=0, w=200):
        return node("ButtonBuy", [rect(pos=[x, y], size=[w, 56]), image("#4E9A55"),
                                  button(V, "PuchasceGemItem", stringArg=product), {"type": "ButtonSound"}], [
            node("GemIcon", [rect(pos=[-w / 2 + 30, 0], size=[38, 38]),
                             image(sprite="Gem_Violet", aspect=True, raycast=False)]),
            node("Price", [rect(pos=[16, 0], size=[w - 70, 50]), text(f"{price:,}", 26, "#FFFFFF")]),
        ])

    def pack_card(name, product, price, gems_icon_size):
        return node(name, [rect(pos=[-200 if name.endswith("1") else 200, 0], size=[360, 400]), image("#1C2233")], [
            node("Icon", [rect(pos=[0, -70], size=[gems_icon_size, gems_icon_size]),
                          image(sprite="Gem_Yellow", aspect=True, raycast=False)]),
            node("GoldRewardPointText", [rect(pos=[0, 70], size=[340, 50]), text("", 28, "#F2D16B")]),
            price_button(product, price, y=140, w=220),
        ])

    # Each box shows its chest (tools/art/icons.py): wood for the first tier, violet and gold for the second.
    BOXES = [
        ("WeaponBox1", "weapon1", 200, "무기 상자 I", "희귀도 1~3", "ui_icons/BoxWeapon1", -310, -105),
        ("RelicBox1", "relic1", 300, "유물 상자 I", "희귀도 1~3", "ui_icons/BoxRelic1", 0, -105),
        ("TrapBox1", "trap1", 200, "함정 상자 I", "희귀도 1~3", "ui_icons/BoxTrap1", 310, -105),
        ("WeaponBox2", "weapon2", 500, "무기 상자 II", "희귀도 3~6", "ui_icons/BoxWeapon2", -310, 115),
        ("RelicBox2", "relic2", 750, "유물 상자 II", "희귀도 3~5", "ui_icons/BoxRelic2", 0, 115),
        ("TrapBox2", "trap2", 500, "함정 상자 II", "희귀도 3~5", "ui_icons/BoxTrap2", 310, 115),
    ]

    def box_card(name, product, price, title, band, icon, x, y):
        return node(name, [rect(pos=[x, y], size=[290, 210]), image("#1C2233")], [
            node("Icon", [rect(pos=[-80, -30], size=[100, 100]), image(sprite=icon, aspect=True, raycast=False)]),
            node("Title", [rect(pos=[55, -62], size=[170, 40]), text(title, 24, "#F3E7C4", align="Left")]),
            node("Band", [rect(pos=[55, -25], size=[170, 32]), text(band, 20, "#D9C48A", align="Left")]),
            node("Draws", [rect(pos=[55, 8], size=[170, 32]), text("10회 뽑기, 각 10개", 17, "#B8BCC8", align="Left")]),
            price_button(product, price, y=70, w=220),
        ])

    def tab(name, caption, num, x):
        return node(name, [rect(pos=[x, -212], size=[250, 56]), image(sprite="ui/button"),
                           button(V, "ButtonSelectToggle", intArg=num), {"type": "ButtonSound"}], [label(caption, 24)])

    panel_comps, fill = panel([1000, 620])
    P = "RootView/Panel/"
    tree = node(V, [
        {"type": V,
         "toggleButtons": [P + "TabYellowGems", P + "TabBoxes"],
         "toggleViews": [P + "YellowGemPage", P + "BoxPage"],
         "goldRewardPointText1": P + "YellowGemPage/YellowGem1/GoldRewardPointText",
         "goldRewardPointText2": P + "YellowGemPage/YellowGem2/GoldRewardPointText"},
    ], [node("RootView", None, [
        dimmer(0.72),
        node("Panel", panel_comps, [
            fill,
            node("Title", [rect(pos=[0, -278], size=[900, 56]), text("상점", 38, "#F3E7C4")]),
            tab("TabYellowGems", "노란색 보석", 1, -135),
            tab("TabBoxes", "아이템 상자", 2, 135),
            node("YellowGemPage", [rect(pos=[0, 55], size=[960, 440])], [
                pack_card("YellowGem1", "yellow_gem1", 100, 130),
                pack_card("YellowGem2", "yellow_gem2", 1000, 170),
            ]),
            node("BoxPage", [rect(pos=[0, 55], size=[960, 440])], [box_card(*b) for b in BOXES], active=False),
            node("ButtonClose", [rect(pos=[420, -278], size=[110, 50]), image("#8A3B3B"), button(V, "Close"),
                                 {"type": "ButtonSound"}], [label("닫기", 22, "#FFFFFF")]),
        ]),
    ])])
    return tree


def purchase_reward_view():
    """What a box gave: ten cells in two rows of five. The view opens over the box page, so its button
    stands between the rows of that page's buy buttons and the panel covers them all: a hasty second tap
    that closes the view buys no second box."""
    R = "PurchaseRewardView"
    cells = []
    for i in range(10):
        col, row = i % 5, i // 5
        cells.append(node(f"Cell{i + 1}", [rect(pos=[-340 + col * 170, -105 + row * 160], size=[150, 140]),
                                            image("#FFFFFF", raycast=False)], [
            node("Inner", [stretch(5), image("#242A3A", raycast=False)]),
            node("ImageIcon", [rect(pos=[0, -14], size=[90, 90]), image(aspect=True, raycast=False)]),
            node("Text", [rect(pos=[0, 44], size=[140, 30]), text("", 24, "#F2EEE4")]),
        ]))
    rpanel, rfill = panel([920, 540])
    reward = node(R, [{"type": R, "childsRootTrans": "RootView/Panel/Cells"}], [node("RootView", None, [
        dimmer(0.78, R),
        node("Panel", rpanel, [
            rfill,
            node("Title", [rect(pos=[0, -230], size=[860, 56]), text("구매 보상", 36, "#F3E7C4")]),
            node("Cells", [rect(pos=[0, 0], size=[860, 380])], cells),
            node("ButtonClose", [rect(pos=[0, 180], size=[250, 52]), image("#4E9A55"), button(R, "Close"),
                                 {"type": "ButtonSound"}], [label("확인", 24, "#FFFFFF")]),
        ]),
    ])])
    return reward


LAYOUTS = {
    "shop_view.json": shop_view,
    "purchase_reward_view.json": purchase_reward_view,
    "setting_view.json": setting_view,
}


if __name__ == "__main__":
    sys.exit(write_or_check(LAYOUTS, to_text, "shop_screens.py"))
