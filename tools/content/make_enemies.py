#!/usr/bin/env python3
"""Writes data/content/enemies.json and data/anim/enemies.json from the table below.

Every enemy shares one tree (body, range, hp bar, slow and stun marks, and for ranged kinds a projectile
and an explosion); only the numbers differ, so they live here once. Run it after changing the table:
    python3 tools/content/make_enemies.py
"""

import json
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]

ENEMY_LAYER = 13
RANGE_LAYER = 10
PROJECTILE_LAYER = 11
SORT_ENEMIES = 20
SORT_PROJECTILES = 30
SORT_EFFECTS = 40

# idx, name, attackSpeed, moveSpeed, (knockBack, slow, stun) resistances, reach (the range box's width),
# projectile speed per fixed step (None: melee), blast radius (None: no explosion). The body, the hp bar
# and the marks follow the size of the enemy's drawing.
ENEMIES = [
    (1, "들쥐 척후병", 1.6, 1.2, (0, 0, 0), 0.7, None, None),
    (2, "진흙 골렘", 2.4, 0.6, (30, 0, 0), 1.0, None, None),
    (3, "가시 멧돼지", 1.8, 1.5, (10, 0, 0), 0.8, None, None),
    (4, "늪지 궁수", 2.2, 0.9, (0, 0, 10), 3.5, 0.15, None),
    (5, "잿빛 늑대", 1.2, 1.8, (0, 10, 0), 0.7, None, None),
    (6, "돌껍질 거북", 2.8, 0.5, (50, 20, 0), 0.9, None, None),
    (7, "불씨 도깨비", 2.6, 1.0, (0, 20, 0), 3.0, 0.12, 0.7),
    (8, "서리 망령", 2.0, 1.1, (0, 50, 10), 1.1, None, None),
    (9, "철갑 기사", 2.2, 0.8, (40, 0, 30), 0.9, None, None),
    (10, "독버섯 주술사", 2.4, 0.8, (0, 20, 20), 3.8, 0.14, None),
    (11, "폭풍 까마귀", 1.4, 2.0, (0, 0, 20), 0.8, None, None),
    (12, "화강암 거인", 3.0, 0.45, (60, 30, 40), 1.2, None, None),
    (13, "그림자 자객", 1.0, 1.7, (0, 20, 50), 0.7, None, None),
    (14, "용암 투석병", 2.8, 0.7, (30, 0, 0), 4.2, 0.12, 0.9),
    (15, "뼈 드레이크", 3.0, 0.6, (50, 50, 50), 4.5, 0.16, 1.0),
    (16, "심연의 군주", 2.6, 0.7, (70, 60, 70), 1.3, None, None),
]
PIXELS_PER_UNIT = 100

IDLE_FRAME = 0.4
MOVE_FRAME = 0.15
DIE_FRAME = 0.2
BLAST_FRAME = 0.08
STUN_FRAME = 0.25


def attack_length(attack_speed):
    # The clip must end before the next attack may start, or the enemy stays in Attack for good.
    return round(min(0.6, attack_speed * 0.5), 3)


def sprite(name, layer, order=0):
    return {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}


def regists(values):
    out = {}
    for key, value in zip(("knockBackRegist", "slowRegist", "stunRegist"), values):
        if value:
            out[key] = value
    return out


def drawing_size(idx):
    """The enemy's idle drawing in world units: its SVG's width and height over 100 pixels a unit."""
    svg = (ROOT / f"data/art/enemies/e{idx}_idle_0.svg").read_text(encoding="utf-8")
    found = re.search(r'<svg[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)"', svg)
    return float(found.group(1)) / PIXELS_PER_UNIT, float(found.group(2)) / PIXELS_PER_UNIT


def template(idx, name, attack_speed, move_speed, resist, reach, projectile_speed, blast):
    width, height = drawing_size(idx)
    # The drawing leaves room around the figure; the body is the figure itself.
    body = (round(width * 0.55, 3), round(height * 0.8, 3))
    behaviour = {"type": "EnemyBehaviour", "idx": idx, "displayName": name}
    if projectile_speed is not None:
        behaviour["projectileObj"] = "Projectile"
    if blast is not None:
        behaviour["explosionObj"] = "Explosion"
    behaviour.update({"attackSpeed": attack_speed, "moveSpeed": move_speed})
    behaviour.update(regists(resist))

    states = [{"name": state, "clip": f"Enemy{idx}{state}"} for state in ("Idle", "Move", "Attack", "Die")]
    half_h = height / 2
    bar_y = round(half_h + 0.08, 3)
    children = [
        {"name": "SlowEffect", "active": False, "position": [0, round(-half_h + 0.15, 3)],
         "components": [sprite("effects/slow", SORT_EFFECTS)]},
        {"name": "StunEffect", "active": False, "position": [0, round(bar_y + 0.3, 3)],
         "components": [sprite("effects/stun_0", SORT_EFFECTS), {"type": "Animator", "clips": ["EnemyStun"]}]},
        {"name": "HpBarBack", "position": [0, bar_y], "components": [sprite("world/hp_bar_back", SORT_ENEMIES, 10)]},
        {"name": "HpBar", "position": [0, bar_y], "components": [sprite("world/hp_bar_fill", SORT_ENEMIES, 11)]},
        # The range reaches from the enemy's middle to the left, where it walks.
        {"name": "TargetingArea", "layer": RANGE_LAYER, "components": [
            {"type": "TargetingArea"},
            {"type": "BoxArea2D", "isTrigger": True, "offset": [round(-reach / 2, 3), 0], "size": [reach, 1.0]},
        ]},
    ]
    if projectile_speed is not None:
        children.append({"name": "Projectile", "active": False, "layer": PROJECTILE_LAYER,
                         "position": [round(-body[0] / 2, 3), round(height * 0.1, 3)], "components": [
                             {"type": "EnemyProjectile", "moveSpeed": projectile_speed},
                             {"type": "BoxArea2D", "isTrigger": True, "size": [0.4, 0.2]},
                             sprite(f"enemies/e{idx}_projectile", SORT_PROJECTILES),
                         ]})
    if blast is not None:
        # The blast's area only answers the explosion's own query, so it never stands in the world.
        children.append({"name": "Explosion", "active": False, "layer": PROJECTILE_LAYER, "components": [
            {"type": "EnemyExplosion", "targetingCollider": "Explosion"},
            {"type": "CircleArea2D", "enabled": False, "isTrigger": True, "radius": blast},
            sprite("effects/blast_0", SORT_EFFECTS),
            {"type": "Animator", "clips": ["EnemyExplosion"]},
        ]})
    return {
        "name": f"Enemy{idx}",
        "layer": ENEMY_LAYER,
        "components": [
            behaviour,
            sprite(f"enemies/e{idx}_idle_0", SORT_ENEMIES),
            {"type": "Animator", "clips": [s["clip"] for s in states], "states": states, "defaultState": "Idle"},
            {"type": "BoxArea2D", "size": list(body)},
        ],
        "children": children,
    }


def frames(prefix, count, step):
    return [{"time": round(i * step, 3), "value": f"{prefix}{i}"} for i in range(count)]


def clips(idx, attack_speed):
    attack = attack_length(attack_speed)
    attack_frame = round(attack / 3, 3)
    die = DIE_FRAME * 3
    e = f"enemies/e{idx}_"
    return [
        {"name": f"Enemy{idx}Idle", "length": IDLE_FRAME * 2, "loop": True,
         "tracks": {"sprite": frames(e + "idle_", 2, IDLE_FRAME)}},
        {"name": f"Enemy{idx}Move", "length": round(MOVE_FRAME * 4, 3), "loop": True,
         "tracks": {"sprite": frames(e + "move_", 4, MOVE_FRAME)}},
        {"name": f"Enemy{idx}Attack", "length": attack,
         "events": [{"time": round(attack_frame * 2, 3), "operation": "OnThrowDamage"},
                    {"time": attack, "operation": "OnAttackEnd"}],
         "tracks": {"sprite": frames(e + "attack_", 3, attack_frame)}},
        {"name": f"Enemy{idx}Die", "length": round(die, 3),
         "events": [{"time": round(die, 3), "operation": "OnDieEnd"}],
         "tracks": {"sprite": frames(e + "die_", 3, DIE_FRAME),
                    "tint": [{"time": round(DIE_FRAME * 2, 3), "value": [1, 1, 1, 1]},
                             {"time": round(die, 3), "value": [1, 1, 1, 0]}]}},
    ]


def shared_clips():
    blast = BLAST_FRAME * 5
    return [
        {"name": "EnemyExplosion", "length": round(blast, 3),
         "events": [{"time": BLAST_FRAME, "operation": "OnThrowDamage"},
                    {"time": round(blast, 3), "operation": "OnExplosionEnd"}],
         "tracks": {"sprite": frames("effects/blast_", 5, BLAST_FRAME)}},
        {"name": "EnemyStun", "length": STUN_FRAME * 2, "loop": True,
         "tracks": {"sprite": frames("effects/stun_", 2, STUN_FRAME)}},
    ]


def write(path, text):
    path.write_text(text, encoding="utf-8")
    print("wrote", path.relative_to(ROOT))


def main():
    templates = [template(*row) for row in ENEMIES]
    write(ROOT / "data/content/enemies.json",
          "[\n" + ",\n".join("  " + json.dumps(t, ensure_ascii=False) for t in templates) + "\n]\n")
    all_clips = [clip for row in ENEMIES for clip in clips(row[0], row[2])] + shared_clips()
    write(ROOT / "data/anim/enemies.json",
          '{\n  "clips": [\n' + ",\n".join("    " + json.dumps(c, ensure_ascii=False) for c in all_clips) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
