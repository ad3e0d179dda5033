// The content check's demands on enemy templates, each broken on a copy of the game's data.

#include "template_breakage.h"

#include <gmock/gmock.h>

#include <string>

namespace velkora {
namespace {

// Proves that the content check notices each kind of damage to the enemy data. A row names a data
// file, a piece of its text, the text to put in its place and a part of the message that must come
// back. Some rows break the templates, with their child objects, layers and speeds, and others
// break the clips whose events drive attacks, deaths and blasts.
class EnemyContentCheck : public ::testing::TestWithParam<Breakage> {};

// One row breaks one thing, so a refusal can be traced to a single demand.
TEST_P(EnemyContentCheck, RefusesTheBrokenTemplate) { ExpectRefused(GetParam()); }

constexpr const char* kEnemies = "content/enemies.json";
constexpr const char* kClips = "anim/enemies.json";

// The text to replace has to match the data file character for character, spaces included, so a
// change to the layout or to a value such as 1.6 must be repeated here. The messages name the
// enemy that the edit hits: enemy 4 for the projectile, enemy 7 for the explosion. The clip rows
// swap one operation for another known one, which keeps the clip readable but leaves the needed
// event out. AttackEndsEarly only moves the event from 0.6 to 0.5 s, ahead of the clip's end.
INSTANTIATE_TEST_SUITE_P(
    Templates, EnemyContentCheck,
    ::testing::Values(
        Breakage{"MissingHpBar", kEnemies, R"({"name": "HpBar", )", R"({"name": "HpBars", )",
                 R"(enemy 1: no child "HpBar")"},
        Breakage{"RangeNotATrigger", kEnemies, R"("isTrigger": true, "offset")", R"("isTrigger": false, "offset")",
                 R"(enemy 1: "TargetingArea" needs a trigger BoxArea2D)"},
        Breakage{"RangeOnAnotherLayer", kEnemies, R"({"name": "TargetingArea", "layer": 10)",
                 R"({"name": "TargetingArea", "layer": 11)", "enemy 1: \"TargetingArea\" is on layer 11"},
        Breakage{"RangeWithoutReporter", kEnemies, R"({"type": "TargetingArea"}, )", "",
                 "enemy 1: \"TargetingArea\" has no TargetingArea"},
        Breakage{"BodyIsATrigger", kEnemies, R"({"type": "BoxArea2D", "size")",
                 R"({"type": "BoxArea2D", "isTrigger": true, "size")", "enemy 1: no solid body area"},
        Breakage{"BodyOnAnotherLayer", kEnemies, R"({"name": "Enemy1", "layer": 13)",
                 R"({"name": "Enemy1", "layer": 0)", "enemy 1: the enemy's object is on layer 0, not Enemy (13)"},
        Breakage{"ZeroMoveSpeed", kEnemies, R"("moveSpeed": 1.2)", R"("moveSpeed": 0)",
                 "enemy 1: moveSpeed must be above 0"},
        Breakage{"AttackShorterThanItsClip", kEnemies, R"("attackSpeed": 1.6)", R"("attackSpeed": 0.5)",
                 "enemy 1: attackSpeed 0.5 is not longer than its clip"},
        Breakage{"ProjectileOnAnotherLayer", kEnemies, R"({"name": "Projectile", "active": false, "layer": 11)",
                 R"({"name": "Projectile", "active": false, "layer": 10)", "enemy 4: the projectile is on layer 10"},
        Breakage{"ProjectileShownAtSpawn", kEnemies, R"({"name": "Projectile", "active": false)",
                 R"({"name": "Projectile", "active": true)", "enemy 4: the projectile must start hidden"},
        Breakage{"ExplosionWithoutProjectile", kEnemies, R"("projectileObj": "Projectile", "explosionObj")",
                 R"("explosionObj")", "enemy 7: explosionObj without projectileObj"},
        Breakage{"AttackNeverHits", kClips, R"("operation": "OnThrowDamage")", R"("operation": "OnAttackEnd")",
                 R"(enemy 1: clip "Enemy1Attack" never calls OnThrowDamage)"},
        Breakage{"DieNeverEnds", kClips, R"("operation": "OnDieEnd")", R"("operation": "OnAttackEnd")",
                 R"(enemy 1: clip "Enemy1Die" never calls OnDieEnd)"},
        Breakage{"AttackEndsEarly", kClips, R"({"time": 0.6, "operation": "OnAttackEnd"})",
                 R"({"time": 0.5, "operation": "OnAttackEnd"})", "calls OnAttackEnd at 0.5 s, before its end"},
        Breakage{"BlastNeverEnds", kClips, R"("operation": "OnExplosionEnd")", R"("operation": "OnThrowDamage")",
                 R"(enemy 7: clip "EnemyExplosion" never calls OnExplosionEnd)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
