#!/usr/bin/env python3
"""Writes data/content/traps.json and data/anim/traps.json from the tables below.

Every trap shares one tree (sprite, clips, hit-point bar, range) and differs by its kind: a blocking
trap has a body that enemies stop at and beat on, a trigger trap a pad that strikes who steps on it,
a shooting trap a projectile (and for some a blast), and the others strike everything in their range.
The stat lines and flags are the catalogue's; the shapes and shots are here. Run it after a change:
    python3 tools/content/make_traps.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]

TRAP_LAYER = 9             # blocking bodies: enemies' ranges, projectiles and blasts find them
TRAP_TRIGGER_LAYER = 15    # trigger pads: meet enemies' bodies only, so enemies walk onto them
TRAP_PROJECTILE_LAYER = 14
QUERY_LAYER = 0            # ranges and blast areas are shapes to search with, met by nothing
SORT_TRAPS = 10
SORT_PROJECTILES = 30
SORT_EFFECTS = 40

# The catalogue's part of each template, as it was authored.
BEHAVIOURS = [
    {"idx": 1, "displayName": "나무 말뚝", "rarity": 1, "maxPlaceCount": 3, "baseStats": [{"statType": "trapDamage", "statBasePoint": 5, "statAddPoint": 2, "maxLevel": 30}], "isOnlyInRangeTargetsAllAttack": True, "attackCoolTime": 2},
    {"idx": 2, "displayName": "돌벽", "rarity": 1, "maxPlaceCount": 2, "baseStats": [{"statType": "trapHp", "statBasePoint": 30, "statAddPoint": 10, "maxLevel": 30}]},
    {"idx": 3, "displayName": "올가미 덫", "rarity": 1, "maxPlaceCount": 3, "baseStats": [{"statType": "trapDamage", "statBasePoint": 4, "statAddPoint": 1.5, "maxLevel": 30}, {"statType": "stunTime", "statBasePoint": 0.3, "statAddPoint": 0.02, "maxLevel": 30}], "isTriggerDamage": True, "attackCoolTime": 0},
    {"idx": 4, "displayName": "바리스타", "rarity": 2, "maxPlaceCount": 3, "baseStats": [{"statType": "trapDamage", "statBasePoint": 8, "statAddPoint": 3, "maxLevel": 40}, {"statType": "knockBackPower", "statBasePoint": 20, "statAddPoint": 1, "maxLevel": 40}], "attackCoolTime": 3},
    {"idx": 5, "displayName": "가시 덤불", "rarity": 2, "maxPlaceCount": 3, "baseStats": [{"statType": "trapDamage", "statBasePoint": 6, "statAddPoint": 2, "maxLevel": 40}, {"statType": "slowPower", "statBasePoint": 20, "statAddPoint": 1, "maxLevel": 40}, {"statType": "slowTime", "statBasePoint": 1, "statAddPoint": 0.05, "maxLevel": 40}], "isOnlyInRangeTargetsAllAttack": True, "attackCoolTime": 1.5},
    {"idx": 6, "displayName": "철 방벽", "rarity": 2, "maxPlaceCount": 2, "baseStats": [{"statType": "trapHp", "statBasePoint": 80, "statAddPoint": 20, "maxLevel": 40}]},
    {"idx": 7, "displayName": "화염 분사구", "rarity": 3, "maxPlaceCount": 2, "baseStats": [{"statType": "trapDamage", "statBasePoint": 12, "statAddPoint": 4, "maxLevel": 50}, {"statType": "trapDamagePercent", "statBasePoint": 10, "statAddPoint": 1, "maxLevel": 50}], "isOnlyInRangeTargetsAllAttack": True, "attackCoolTime": 2},
    {"idx": 8, "displayName": "투석기", "rarity": 3, "maxPlaceCount": 2, "baseStats": [{"statType": "trapDamage", "statBasePoint": 14, "statAddPoint": 5, "maxLevel": 50}, {"statType": "knockBackPower", "statBasePoint": 30, "statAddPoint": 1.5, "maxLevel": 50}], "attackCoolTime": 4},
    {"idx": 9, "displayName": "서리 룬", "rarity": 3, "maxPlaceCount": 3, "baseStats": [{"statType": "trapDamage", "statBasePoint": 10, "statAddPoint": 3, "maxLevel": 50}, {"statType": "slowPower", "statBasePoint": 30, "statAddPoint": 1, "maxLevel": 50}, {"statType": "slowTime", "statBasePoint": 1.5, "statAddPoint": 0.05, "maxLevel": 50}], "isTriggerDamage": True, "attackCoolTime": 1},
    {"idx": 10, "displayName": "번개 탑", "rarity": 4, "maxPlaceCount": 2, "baseStats": [{"statType": "trapDamage", "statBasePoint": 20, "statAddPoint": 6, "maxLevel": 60}, {"statType": "stunTime", "statBasePoint": 0.5, "statAddPoint": 0.02, "maxLevel": 60}], "attackCoolTime": 2.5},
    {"idx": 11, "displayName": "수호자 석상", "rarity": 4, "maxPlaceCount": 1, "baseStats": [{"statType": "trapHp", "statBasePoint": 200, "statAddPoint": 40, "maxLevel": 60}]},
    {"idx": 12, "displayName": "용의 아궁이", "rarity": 5, "maxPlaceCount": 2, "baseStats": [{"statType": "trapDamage", "statBasePoint": 35, "statAddPoint": 10, "maxLevel": 80}, {"statType": "trapDamagePercent", "statBasePoint": 20, "statAddPoint": 1.5, "maxLevel": 80}, {"statType": "knockBackPower", "statBasePoint": 20, "statAddPoint": 1, "maxLevel": 80}], "isOnlyInRangeTargetsAllAttack": True, "attackCoolTime": 3},
    {"idx": 13, "displayName": "천벌의 종", "rarity": 5, "maxPlaceCount": 1, "baseStats": [{"statType": "trapDamage", "statBasePoint": 30, "statAddPoint": 9, "maxLevel": 80}, {"statType": "stunTime", "statBasePoint": 0.8, "statAddPoint": 0.02, "maxLevel": 80}, {"statType": "slowPower", "statBasePoint": 40, "statAddPoint": 1, "maxLevel": 80}, {"statType": "slowTime", "statBasePoint": 2, "statAddPoint": 0.05, "maxLevel": 80}], "attackCoolTime": 5},
]

# idx: (body or pad size, range boxes as (offset, size), projectile (speed, destroyTime, radius) or
# None, blast radius or None). Enemies come from the right, so ranges reach that way; a slot row is
# 2 units from the next, so a range 2 tall covers its half of the lane.
SHAPES = {
    1: ((0.8, 0.6), [((0.3, 0), (1.4, 1.6))], None, None),
    2: ((0.8, 1.2), [], None, None),
    3: ((0.8, 1.4), [((0, 0), (0.9, 1.4))], None, None),
    4: ((0.8, 0.8), [((3.5, 0), (7.0, 2.0))], (9.0, 1.0, 0.15), None),
    5: ((0.9, 0.7), [((0.4, 0), (1.8, 1.8))], None, None),
    6: ((0.9, 1.4), [], None, None),
    7: ((0.8, 0.6), [((1.2, 0), (2.4, 1.2))], None, None),
    8: ((0.9, 0.9), [((4.0, 0), (8.0, 2.0))], (6.0, 1.5, 0.2), 0.9),
    9: ((0.8, 1.4), [((0, 0), (1.2, 1.6))], None, None),
    10: ((0.7, 1.0), [((3.0, 0), (6.0, 2.0))], (11.0, 0.7, 0.15), None),
    11: ((1.0, 1.6), [], None, None),
    12: ((1.0, 0.8), [((0.9, 0), (2.2, 1.6)), ((0.2, 0), (0.8, 2.2))], None, None),
    13: ((0.8, 1.0), [((1.0, 0), (3.6, 2.4))], None, None),
}

ATTACK_FRAME = 0.12  # the hit comes with frame 1
HIT_LENGTH = 0.25
DIE_LENGTH = 0.5
BLAST_FRAME = 0.08   # the blast comes with frame 1 of 5


def sprite(name, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}


def box(size, offset=(0, 0), trigger=False, enabled=True):
    area = {"type": "BoxArea2D"}
    if not enabled:
        area["enabled"] = False
    if trigger:
        area["isTrigger"] = True
    if offset != (0, 0):
        area["offset"] = list(offset)
    area["size"] = list(size)
    return area


def kind(behaviour):
    lines = {line["statType"] for line in behaviour["baseStats"]}
    if "trapHp" in lines:
        return "block"
    if behaviour.get("isTriggerDamage"):
        return "trigger"
    return "strike"


def template(behaviour):
    idx = behaviour["idx"]
    body, ranges, projectile, blast = SHAPES[idx]
    trap_kind = kind(behaviour)
    component = {"type": "TrapBehaviour"}
    component.update(behaviour)
    if projectile:
        component["projectileObj"] = "Projectile"
    if blast:
        component["projectileExplosionObj"] = "Explosion"
    component["targetingColiders"] = [f"TargetingArea{i + 1}" for i in range(len(ranges))]

    states = [{"name": state, "clip": f"Trap{idx}{state}"} for state in ("Attack", "Hit", "Die")]
    components = [
        component,
        sprite(f"traps/t{idx}", SORT_TRAPS),
        {"type": "Animator", "clips": ["TrapIdle"] + [s["clip"] for s in states],
         "states": [{"name": "Idle", "clip": "TrapIdle"}] + states, "defaultState": "Idle"},
    ]
    tree = {"name": f"Trap{idx}"}
    if trap_kind == "block":
        tree["layer"] = TRAP_LAYER
        components.append(box(body))
    elif trap_kind == "trigger":
        tree["layer"] = TRAP_TRIGGER_LAYER
        components.append(box(body, trigger=True))
    tree["components"] = components

    bar_y = round(body[1] / 2 + 0.15, 3)
    children = [
        {"name": "HpBarBack", "position": [0, bar_y], "components": [sprite("world/hp_bar_back", SORT_TRAPS, 10)]},
        {"name": "HpBar", "position": [0, bar_y], "components": [sprite("world/hp_bar_fill", SORT_TRAPS, 11)]},
    ]
    for i, (offset, size) in enumerate(ranges):
        children.append({"name": f"TargetingArea{i + 1}", "layer": QUERY_LAYER,
                         "components": [box(size, offset, trigger=True, enabled=False)]})
    if projectile:
        speed, destroy_time, radius = projectile
        children.append({
            "name": "Projectile", "active": False, "layer": TRAP_PROJECTILE_LAYER, "position": [0.3, 0.2],
            "components": [
                {"type": "TrapProjectile", "moveSpeed": speed, "destroyTime": destroy_time},
                {"type": "CircleArea2D", "isTrigger": True, "radius": radius},
                sprite(f"traps/t{idx}_projectile", SORT_PROJECTILES),
            ]})
    if blast:
        children.append({
            "name": "Explosion", "active": False, "layer": QUERY_LAYER,
            "components": [
                {"type": "TrapExplosion", "targetingCollider": "Explosion"},
                {"type": "CircleArea2D", "enabled": False, "isTrigger": True, "radius": blast},
                sprite("effects/blast_0", SORT_EFFECTS),
                {"type": "Animator", "clips": ["TrapExplosion"]},
            ]})
    tree["children"] = children
    return tree


def clips(idx):
    frames = [f"traps/t{idx}_attack_{n}" for n in range(3)]
    attack_length = round(ATTACK_FRAME * 3.5, 3)
    return [
        {"name": f"Trap{idx}Attack", "length": attack_length,
         "events": [{"time": ATTACK_FRAME, "operation": "OnThrowDamage"}],
         "tracks": {"sprite": [{"time": round(ATTACK_FRAME * n, 3), "value": frame} for n, frame in enumerate(frames)]
                    + [{"time": attack_length, "value": f"traps/t{idx}"}]}},
        {"name": f"Trap{idx}Hit", "length": HIT_LENGTH,
         "tracks": {"tint": [{"time": 0, "value": [1, 0.45, 0.45, 1]}, {"time": HIT_LENGTH, "value": [1, 1, 1, 1]}],
                    "scale": [{"time": 0, "value": [1.08, 0.92]}, {"time": HIT_LENGTH, "value": [1, 1]}]}},
        {"name": f"Trap{idx}Die", "length": DIE_LENGTH,
         "events": [{"time": DIE_LENGTH, "operation": "OnDieEnd"}],
         "tracks": {"tint": [{"time": 0, "value": [1, 0.45, 0.45, 1]}, {"time": DIE_LENGTH, "value": [1, 1, 1, 0]}],
                    "scale": [{"time": 0, "value": [1, 1]}, {"time": DIE_LENGTH, "value": [0.6, 0.4]}]}},
    ]


def shared_clips():
    blast_length = round(BLAST_FRAME * 5, 3)
    return [
        # Shows the idle pose the sprite renderer holds, so nothing plays until an attack.
        {"name": "TrapIdle", "length": 1.0, "loop": True},
        {"name": "TrapExplosion", "length": blast_length,
         "events": [{"time": BLAST_FRAME, "operation": "OnThrowDamage"},
                    {"time": blast_length, "operation": "OnExplosionEnd"}],
         "tracks": {"sprite": [{"time": round(BLAST_FRAME * n, 3), "value": f"effects/blast_{n}"} for n in range(5)]}},
    ]


def main():
    templates = [template(b) for b in BEHAVIOURS]
    lines = ",\n".join("  " + json.dumps(t, ensure_ascii=False) for t in templates)
    (ROOT / "data/content/traps.json").write_text("[\n" + lines + "\n]\n", encoding="utf-8")
    all_clips = shared_clips() + [c for b in BEHAVIOURS for c in clips(b["idx"])]
    clip_lines = ",\n".join("    " + json.dumps(c) for c in all_clips)
    (ROOT / "data/anim/traps.json").write_text('{\n  "clips": [\n' + clip_lines + "\n  ]\n}\n", encoding="utf-8")


if __name__ == "__main__":
    main()
