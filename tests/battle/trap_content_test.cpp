// The content check's demands on trap templates, each broken on a copy of the game's data.

#include "template_breakage.h"

#include <gmock/gmock.h>

#include <string>

namespace velkora {
namespace {

// Each row changes one piece of text in a fresh copy, so rows cannot affect each other.
class TrapContentCheck : public ::testing::TestWithParam<Breakage> {};

// The text to replace must match the data exactly, spaces included. Reformatting the JSON or
// changing a quoted value stops the row at its replacement, before the check runs.
TEST_P(TrapContentCheck, RefusesTheBrokenTemplate) { ExpectRefused(GetParam()); }

// The unbroken data is the counterpart to the rows below: without it, a check that refused
// everything would pass them. Only lines holding "trap " count, so problems in other content do
// not fail this test, and a reworded message prefix would leave it checking nothing.
TEST(TrapContentCheckGame, TheGamesTrapsPass) {
  ContentDataCopy data;
  ContentChecker checker(data.Dir().string());
  checker.Run();
  for (const ContentProblem& problem : checker.Problems())
    EXPECT_THAT(problem.Line(), ::testing::Not(::testing::HasSubstr("trap ")));
}

constexpr const char* kTraps = "content/traps.json";
constexpr const char* kClips = "anim/traps.json";

// The replacements keep the JSON well formed, so the refusal comes from the trap rule and not from
// parsing. The explosion row matches two neighbouring keys and drops the first, which leaves an
// explosion without its projectile. The clip rows swap or move an event: with OnDieEnd at 0.4 of
// 0.5 seconds, the last 0.1 would be cut off.
INSTANTIATE_TEST_SUITE_P(
    Templates, TrapContentCheck,
    ::testing::Values(
        Breakage{"MissingHpBar", kTraps, R"({"name": "HpBar", )", R"({"name": "HpBars", )",
                 R"(trap 1: no child "HpBar")"},
        Breakage{"BlockingTrapOffTheTrapLayer", kTraps, R"({"name": "Trap2", "layer": 9)",
                 R"({"name": "Trap2", "layer": 0)", "trap 2: a blocking trap needs a solid body on layer Trap"},
        Breakage{"TriggerPadOnTheTrapLayer", kTraps, R"({"name": "Trap3", "layer": 15)",
                 R"({"name": "Trap3", "layer": 9)", "trap 3: a trigger trap needs a trigger area on layer TrapTrigger"},
        Breakage{"AttackingTrapWithoutRange", kTraps, R"("targetingColiders": ["TargetingArea1"]})",
                 R"("targetingColiders": []})", "trap 1: an attacking trap needs targetingColiders"},
        Breakage{"ProjectileOnAnotherLayer", kTraps, R"("name": "Projectile", "active": false, "layer": 14)",
                 R"("name": "Projectile", "active": false, "layer": 11)",
                 "trap 4: the projectile needs a trigger area on layer TrapProjectile"},
        Breakage{"ExplosionWithoutProjectile", kTraps, R"("projectileObj": "Projectile", "projectileExplosionObj")",
                 R"("projectileExplosionObj")", "trap 8: projectileExplosionObj without projectileObj"},
        Breakage{"AttackNeverHits", kClips, R"({"time": 0.12, "operation": "OnThrowDamage"})",
                 R"({"time": 0.12, "operation": "OnDieEnd"})",
                 R"(trap 1: clip "Trap1Attack" never calls OnThrowDamage)"},
        Breakage{"DieEndsEarly", kClips, R"({"time": 0.5, "operation": "OnDieEnd"})",
                 R"({"time": 0.4, "operation": "OnDieEnd"})",
                 R"(trap 1: clip "Trap1Die" calls OnDieEnd at 0.4 s, before its end at 0.5 s)"},
        Breakage{"BlastNeverEnds", kClips, R"("operation": "OnExplosionEnd")", R"("operation": "OnThrowDamage")",
                 R"(trap 8: clip "TrapExplosion" never calls OnExplosionEnd)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
