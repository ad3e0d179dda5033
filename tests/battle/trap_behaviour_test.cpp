// A trap in battle: its kind and strength from its stat lines, when it attacks, whom it hits, and how
// it takes hits and goes.

#include "battle/trap_behaviour.h"

#include "platform/physics/area_2d.h"
#include "trap_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velkora {
namespace {

using test::DamageLog;
using test::TrapTest;

// The timer checks below are multiples of this, so they follow the platform's fixed step and hold
// no literal of their own.
constexpr float kStep = Time::kFixedDeltaTime;

// One row: the trap's index and owned grade, the player's sheet values, then the strength expected
// from them. The rows fill it by position, so a new field must keep this order in step with
// theirs.
struct KindCase {
  const char* name;
  int32_t idx;
  int64_t grade;
  float sheetTrapHp, sheetTrapDamage;
  float maxHp, damage, knockBackPower, slowPower, slowTime, stunTime;
};

class TrapKinds : public TrapTest, public ::testing::WithParamInterface<KindCase> {};

// Strength is base plus growth for each grade above the first, joined with the sheet. Trap 2 at
// grade 3 has 30 + 2 * 10 = 50, plus 5 from the sheet, 55. Trap 7 at grade 11 has 10 + 10 = 20
// percent, so a sheet damage of 10 becomes 12. Trap 13 at grade 81 counts as 80, which is 79
// raises: stun 0.8 + 1.58 = 2.38, slow 40 + 79 = 119 for 2 + 3.95 = 5.95 seconds.
TEST_P(TrapKinds, StatLinesAtTheOwnedGradeDecideKindAndStrength) {
  const KindCase& c = GetParam();
  // The sheet is filled before the trap is placed, because the results are read straight after
  // placing, with no step between.
  view->curAllStats[StatType::trapHp] = c.sheetTrapHp;
  view->curAllStats[StatType::trapDamage] = c.sheetTrapDamage;
  const TrapBehaviour& trap = Place(c.idx, {0, 0}, c.grade);
  EXPECT_FLOAT_EQ(trap.maxHp, c.maxHp);
  EXPECT_FLOAT_EQ(trap.hp, c.maxHp);
  EXPECT_FLOAT_EQ(trap.damage, c.damage);
  EXPECT_FLOAT_EQ(trap.knockBackPower, c.knockBackPower);
  EXPECT_FLOAT_EQ(trap.slowPower, c.slowPower);
  EXPECT_FLOAT_EQ(trap.slowTime, c.slowTime);
  EXPECT_FLOAT_EQ(trap.stunTime, c.stunTime);
  // The timer starts full, so a new trap owes no wait before its first attack.
  EXPECT_FLOAT_EQ(trap.curElapsedAttackTime, trap.attackCoolTime);
  EXPECT_FALSE(trap.isDead);
}

// Trap 2: trapHp 30 + 10 a grade. Trap 7: trapDamagePercent 10 + 1 a grade. Trap 13 caps at grade 80:
// stun 0.8 + 0.02, slow 40 + 1 and 2 + 0.05 a grade. Trap 4: knock-back 20 + 1 a grade.
INSTANTIATE_TEST_SUITE_P(
    Traps, TrapKinds,
    ::testing::Values(KindCase{"BlockingTrapHasOwnPlusSheetHp", 2, 3, 5, 10, 55, 0, 0, 0, 0, 0},
                      KindCase{"AttackingTrapHasNoHp", 1, 2, 5, 10, 0, 10, 0, 0, 0, 0},
                      KindCase{"DamagePercentLineRaisesSheetDamage", 7, 11, 0, 10, 0, 12, 0, 0, 0, 0},
                      KindCase{"SlowLineWithItsTime", 5, 1, 0, 8, 0, 8, 0, 20, 1, 0},
                      KindCase{"GradeAboveTheLevelCap", 13, 81, 0, 10, 0, 10, 0, 119, 5.95f, 2.38f},
                      KindCase{"KnockBackLine", 4, 5, 0, 10, 0, 10, 24, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The enemy stands right beside the wall for 200 steps, so a missing target cannot be why nothing
// happens.
TEST_F(TrapTest, ABlockingTrapNeverAttacks) {
  TrapBehaviour& wall = Place(2, {0, 0});
  DamageLog& enemy = AddEnemy({0.6f, 0});
  Steps(200);
  EXPECT_NE(wall.anim->CurrentState(), TrapBehaviour::attackAniName);
  EXPECT_TRUE(enemy.damages.empty());
  EXPECT_EQ(Cues(sound->enemyAttackSound), 0u);
}

// No enemy is placed: this trap attacks on its timer alone, unlike trap 1 in the next test. The
// full timer is reset by the attack and the same step's time counted, which leaves one step and
// not zero.
TEST_F(TrapTest, TheFirstAttackComesOnTheFirstStep) {
  TrapBehaviour& bell = Place(13, {0, 0});
  Steps(1);
  EXPECT_EQ(bell.anim->CurrentState(), TrapBehaviour::attackAniName);
  EXPECT_FLOAT_EQ(bell.curElapsedAttackTime, kStep) << "the step after an attack counts from it";
  EXPECT_EQ(Cues(sound->enemyAttackSound), 1u);
}

// The timer is not capped at the cool time but runs on past it, here by 50 steps. That is why the
// attack follows on the very first step with an enemy in range. The tolerance allows for rounding
// over 50 additions.
TEST_F(TrapTest, AnInRangeOnlyTrapWaitsForAnEnemyWithItsTimerRunning) {
  TrapBehaviour& stakes = Place(1, {0, 0});
  Steps(50);
  EXPECT_NE(stakes.anim->CurrentState(), TrapBehaviour::attackAniName);
  EXPECT_NEAR(stakes.curElapsedAttackTime, stakes.attackCoolTime + 50 * kStep, 1e-4f);
  AddEnemy({0.5f, 0});
  Steps(1);
  EXPECT_EQ(stakes.anim->CurrentState(), TrapBehaviour::attackAniName);
}

// This trap would attack on its first step in play, so ten paused steps without a clip or a timer
// change show that the pause holds both.
TEST_F(TrapTest, NothingHappensWhileTheBattleIsNotPlaying) {
  TrapBehaviour& bell = Place(13, {0, 0});
  view->curBattleStateType = BattleStateType::Pause;
  Steps(10);
  EXPECT_FLOAT_EQ(bell.curElapsedAttackTime, bell.attackCoolTime);
  EXPECT_NE(bell.anim->CurrentState(), TrapBehaviour::attackAniName);
}

// The strike is called directly, without waiting for the clip, so this covers only the choice of
// targets.
TEST_F(TrapTest, AStrikeHitsEveryLiveEnemyInRangeOnce) {
  TrapBehaviour& stakes = Place(1, {0, 0});
  DamageLog& front = AddEnemy({0.4f, 0});
  DamageLog& overlapping = AddEnemy({0.5f, 0.2f});
  DamageLog& dead = AddEnemy({0.3f, -0.2f});
  // This enemy lies as near as the two that are hit, so only the flag can spare it.
  dead.isDead = true;
  DamageLog& far = AddEnemy({3, 0});
  stakes.OnThrowDamage();
  EXPECT_EQ(front.damages, std::vector<float>{10});
  EXPECT_EQ(overlapping.damages, std::vector<float>{10});
  EXPECT_TRUE(dead.damages.empty());
  EXPECT_TRUE(far.damages.empty());
}

// The clip calls OnThrowDamage at 0.12 seconds, between the two checks at 0.1 and 0.3. The single
// entry also shows that one swing strikes once.
TEST_F(TrapTest, TheAttackClipDealsTheDamageAtItsHitFrame) {
  Place(1, {0, 0});
  DamageLog& enemy = AddEnemy({0.4f, 0});
  Seconds(0.1);
  EXPECT_TRUE(enemy.damages.empty());
  Seconds(0.2);
  EXPECT_EQ(enemy.damages, std::vector<float>{10});
}

// The enemy stands where both areas of trap 12 reach it. Listed twice, it would be open to double
// damage from one strike.
TEST_F(TrapTest, ASearchListsAnEnemyInTwoRangesOnce) {
  TrapBehaviour& hearth = Place(12, {0, 0});
  ASSERT_EQ(hearth.targetingColiders.size(), 2u);
  AddEnemy({0.4f, 0});
  hearth.FindTarget();
  EXPECT_EQ(hearth.targets.size(), 1u);
}

// Both traps share template, grade and place, so the code has to come from the instance. It must
// also stay the same between calls, or an enemy could not tell a repeated hit from a new source.
TEST_F(TrapTest, EachTrapIsItsOwnSlowSource) {
  const TrapBehaviour& first = Place(5, {0, 0});
  const TrapBehaviour& second = Place(5, {0, 0});
  EXPECT_EQ(first.HitEffects().slowHashCode, first.HitEffects().slowHashCode);
  EXPECT_NE(first.HitEffects().slowHashCode, second.HitEffects().slowHashCode);
}

TEST_F(TrapTest, AShootingTrapKeepsItsTargetWhileItStaysInRange) {
  TrapBehaviour& ballista = Place(4, {0, 0});
  DamageLog& far = AddEnemy({5, 0});
  Steps(1);
  ASSERT_EQ(ballista.curProjectileTarget.Get(), far.gameObject().GetComponent<Area2D>());
  DamageLog& near = AddEnemy({1, 0});
  Seconds(ballista.attackCoolTime + 0.05);
  EXPECT_EQ(ballista.curProjectileTarget.Get(), far.gameObject().GetComponent<Area2D>());
  far.transform().SetPosition({20, 0});
  Seconds(ballista.attackCoolTime + 0.05);
  EXPECT_EQ(ballista.curProjectileTarget.Get(), near.gameObject().GetComponent<Area2D>());
  EXPECT_EQ(Cues(sound->enemyProjectileAttackSound), 3u);
  EXPECT_EQ(Cues(sound->enemyAttackSound), 0u);
}

// The nearer enemy is added second, so taking the first one found would fail. The idle steps leave
// the timer full, and one step with enemies is enough to aim.
TEST_F(TrapTest, AShootingTrapTakesTheNearestNewTargetAndWaitsWithoutOne) {
  TrapBehaviour& ballista = Place(4, {0, 0});
  Steps(5);
  EXPECT_FALSE(ballista.curProjectileTarget);
  EXPECT_NE(ballista.anim->CurrentState(), TrapBehaviour::attackAniName);
  AddEnemy({4, 0});
  DamageLog& nearest = AddEnemy({2, 0.3f});
  Steps(1);
  EXPECT_EQ(ballista.curProjectileTarget.Get(), nearest.gameObject().GetComponent<Area2D>());
}

// One blow and what it leaves: `hp` is what remains and `barScale` is that over the maximum. Trap
// 2 with 10 from the sheet has 40, so a blow of 10 leaves 30 and a bar of 0.75.
struct HitCase {
  const char* name;
  int32_t idx;
  float sheetTrapHp;
  float blow;
  float hp;
  bool dead;
  float barScale;
};

class TrapHits : public TrapTest, public ::testing::WithParamInterface<HitCase> {};

// Hit points stop at zero: a blow of 99 against 30 leaves 0, not -69.
TEST_P(TrapHits, AHitTakesHitPointsAndTheLastOneDestroysTheTrap) {
  const HitCase& c = GetParam();
  view->curAllStats[StatType::trapHp] = c.sheetTrapHp;
  TrapBehaviour& trap = Place(c.idx, {0, 0});
  trap.OnTakeDamage(c.blow);
  EXPECT_FLOAT_EQ(trap.hp, c.hp);
  EXPECT_EQ(trap.isDead, c.dead);
  const Vec2 bar = trap.hpBar->transform().LocalScale();
  // An attacking trap has a maximum of 0, where a plain division would give 0 / 0 for the bar.
  EXPECT_FALSE(std::isnan(bar.x));
  EXPECT_FLOAT_EQ(bar.x, c.barScale);
  EXPECT_EQ(trap.anim->CurrentState(), c.dead ? TrapBehaviour::deadAniName : TrapBehaviour::hitAniName);
  // The trap leaves the list with the fatal blow itself, before any step of the die clip has run.
  EXPECT_EQ(std::find(view->trapList.begin(), view->trapList.end(), Ref<TrapBehaviour>(&trap)) == view->trapList.end(),
            c.dead);
  EXPECT_EQ(Cues(sound->dieSound), c.dead ? 1u : 0u);
  EXPECT_EQ(Cues(sound->damagedSound), c.dead ? 0u : 1u);
}

// Trap 2 has 30 hit points at grade 1.
INSTANTIATE_TEST_SUITE_P(Traps, TrapHits,
                         ::testing::Values(HitCase{"BlockingTrapHit", 2, 10, 10, 30, false, 0.75f},
                                           HitCase{"BlockingTrapExactlyDestroyed", 2, 0, 30, 0, true, 0},
                                           HitCase{"BlockingTrapOverkilled", 2, 0, 99, 0, true, 0},
                                           HitCase{"AttackingTrapDiesOnTheFirstHit", 1, 0, 0.5f, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapTest, ADeadTrapTakesNoMoreHitsAndStartsNoAttack) {
  TrapBehaviour& bell = Place(13, {0, 0});
  bell.OnTakeDamage(1);
  ASSERT_TRUE(bell.isDead);
  // The trap is put back by hand so that a second removal would show as an empty list.
  view->trapList.push_back(&bell);
  bell.OnTakeDamage(1);
  EXPECT_EQ(view->trapList.size(), 1u) << "removed once, by the blow that destroyed it";
  EXPECT_EQ(Cues(sound->dieSound), 1u);
  Steps(10);
  EXPECT_EQ(bell.anim->CurrentState(), TrapBehaviour::deadAniName);
}

TEST_F(TrapTest, TheDieClipDestroysTheTrapWithItsTemplates) {
  TrapBehaviour& catapult = Place(8, {0, 0});
  // These references are taken before the blow, since `catapult` itself must not be used once the
  // clip has destroyed the trap. They test false when their objects are gone.
  const Ref<GameObject> trap = &catapult.gameObject();
  const Ref<GameObject> projectile = catapult.projectileObj;
  const Ref<GameObject> explosion = catapult.projectileExplosionObj;
  catapult.OnTakeDamage(1);
  Seconds(1);
  EXPECT_FALSE(trap);
  EXPECT_FALSE(projectile);
  EXPECT_FALSE(explosion);
}

}  // namespace
}  // namespace velkora
