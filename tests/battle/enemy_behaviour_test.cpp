// The enemy's set-up from its stage, its state choice and its status effects, on copies of the real
// templates.

#include "enemy_test_support.h"
#include "platform/ui/text.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Checks how an enemy is built from its stage and how it then reacts, step by step.
// InitBattleState turns stage, reach and speeds into hit points, damage and tint. The OnTake calls
// only record a hit or an effect, with its cue and mark, and the state changes when the next step
// runs OnStateCheck. The chosen state starts a clip, whose events deal the damage, end the attack
// or destroy the enemy. Tests share the battle view, the recorded cues and the global random
// generator, so stage, labels and seed must be set before the call that reads them.
struct HpCase {
  const char* name;
  int32_t stage;
  bool isMiddleBoss;
  float maxHp;
};

class EnemyHitPoints : public EnemyTest, public ::testing::WithParamInterface<HpCase> {};

TEST_P(EnemyHitPoints, ComeFromTheStageAloneAndFillTheBar) {
  battleView->curStageIdx = GetParam().stage;
  // Template 12 serves for every row, so the differences in hit points can come only from the
  // stage and the middle boss flag.
  EnemyBehaviour* enemy = Spawn(12, {2, -2.6f}, GetParam().isMiddleBoss);
  EXPECT_FLOAT_EQ(enemy->maxHp, GetParam().maxHp);
  EXPECT_FLOAT_EQ(enemy->hp, GetParam().maxHp);
  EXPECT_EQ(enemy->hpBarTrans->transform().LocalScale(), (Vec2{1, 1}));
}

// A middle boss has one and a half times the hit points of a plain enemy of its stage: 10 becomes
// 15 at stage 1, and 235 becomes 352.5 at stage 10.
INSTANTIATE_TEST_SUITE_P(Stages, EnemyHitPoints,
                         ::testing::Values(HpCase{"Stage1", 1, false, 10}, HpCase{"Stage1Boss", 1, true, 15},
                                           HpCase{"Stage2", 2, false, 15}, HpCase{"Stage3", 3, false, 25},
                                           HpCase{"Stage10", 10, false, 235}, HpCase{"Stage10Boss", 10, true, 352.5f},
                                           HpCase{"Stage300", 300, false, 224260}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
  const char* name;
  int32_t stage;
  float reach;
  // Seconds between two attacks, not a rate: a smaller value means quicker attacks.
  float attackSpeed;
  float moveSpeed;
  bool isMiddleBoss;
  float damage;
};

class EnemyDamage : public EnemyTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EnemyDamage, FallsWithReachSpeedAndQuickAttacks) {
  const DamageCase& c = GetParam();
  battleView->curStageIdx = c.stage;
  // The template is copied and changed before InitBattleState runs, because damage is worked out
  // there from the speeds and the width of the targeting area. Values set afterwards would not
  // reach it.
  EnemyBehaviour* enemy = Copy(1);
  enemy->attackSpeed = c.attackSpeed;
  enemy->moveSpeed = c.moveSpeed;
  enemy->gameObject().FindChild("TargetingArea")->GetComponent<BoxArea2D>()->SetSize({c.reach, 1});
  enemy->InitBattleState(c.isMiddleBoss);
  EXPECT_FLOAT_EQ(enemy->damage, c.damage);
}

// Each row after the first changes one input of the Stage1 row, which gives 1.0. Stage 9 still
// gives 1.0 and stage 10 gives 2.0, so damage rises in tiers and not with every stage. Doubling
// the walking speed or halving the attack interval halves the damage of a hit, and so does
// widening the reach from 1.8 to 3.8.
INSTANTIATE_TEST_SUITE_P(Formula, EnemyDamage,
                         ::testing::Values(DamageCase{"Stage1", 1, 1.8f, 2, 1, false, 1.0f},
                                           DamageCase{"Stage9SameTier", 9, 1.8f, 2, 1, false, 1.0f},
                                           DamageCase{"Stage10Doubles", 10, 1.8f, 2, 1, false, 2.0f},
                                           DamageCase{"MiddleBoss", 1, 1.8f, 2, 1, true, 1.25f},
                                           DamageCase{"LongReach", 1, 3.8f, 2, 1, false, 0.5f},
                                           DamageCase{"FastWalker", 1, 1.8f, 2, 2, false, 0.5f},
                                           DamageCase{"QuickAttacks", 1, 1.8f, 1, 1, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AMiddleBossGrowsAndReachesFartherButItsDamageKeepsTheUnscaledReach) {
  EnemyBehaviour* boss = Spawn(4, {2, -2.6f}, true);
  EnemyBehaviour* plain = Spawn(4, {2, -1.0f}, false);
  // The plain enemy's box gives the unscaled reach that both enemies are measured against.
  const float reach = plain->gameObject().FindChild("TargetingArea")->GetComponent<BoxArea2D>()->Size().x;
  EXPECT_FLOAT_EQ(plain->projectileMoveDistanceX, reach);
  EXPECT_FLOAT_EQ(boss->projectileMoveDistanceX, reach * 1.2f);
  EXPECT_FLOAT_EQ(boss->transform().LocalScale().x, 1.2f);
  EXPECT_FLOAT_EQ(boss->transform().LocalScale().y, 1.2f);
  EXPECT_EQ(plain->transform().LocalScale(), (Vec2{1, 1}));
  // The ratio is exactly the middle boss bonus of 1.25. Had damage been taken from the reach after
  // its growth by 1.2, the longer reach would have lowered it and the ratio would be smaller.
  EXPECT_FLOAT_EQ(boss->damage, plain->damage * 1.25f);
}

struct TintCase {
  const char* name;
  float knockBackRegist, slowRegist, stunRegist;
  bool isMiddleBoss;
  Color tint;
};

class EnemyTint : public EnemyTest, public ::testing::WithParamInterface<TintCase> {};

// Resistances are looked at in the order knock-back, slow, stun, and a later one above 0 replaces
// the colour of an earlier one. The result is kept in startColor as well as on the sprite, since
// the flash after a hit has to find its way back to it.
TEST_P(EnemyTint, ShowsTheLastResistanceOfAMiddleBoss) {
  const TintCase& c = GetParam();
  EnemyBehaviour* enemy = Copy(1);
  enemy->knockBackRegist = c.knockBackRegist;
  enemy->slowRegist = c.slowRegist;
  enemy->stunRegist = c.stunRegist;
  enemy->InitBattleState(c.isMiddleBoss);
  EXPECT_EQ(enemy->startColor, c.tint);
  EXPECT_EQ(enemy->spriteRenderer->color, c.tint);
}

// PlainEnemy has all three resistances at 50 and still stays white, because only a middle boss is
// tinted. StunAlone shows that the stun colour does not depend on the other two being set.
INSTANTIATE_TEST_SUITE_P(Resistances, EnemyTint,
                         ::testing::Values(TintCase{"PlainEnemy", 50, 50, 50, false, Color::White()},
                                           TintCase{"BossWithout", 0, 0, 0, true, Color::White()},
                                           TintCase{"KnockBack", 10, 0, 0, true, {0, 1, 0, 1}},
                                           TintCase{"SlowOverKnockBack", 10, 10, 0, true, {0, 1, 1, 1}},
                                           TintCase{"StunOverAll", 10, 10, 10, true, {1, 235.0f / 255, 4.0f / 255, 1}},
                                           TintCase{"StunAlone", 0, 0, 5, true, {1, 235.0f / 255, 4.0f / 255, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, SpawningEntersTheEnemyInTheCollectionBook) {
  // Checked before the spawn as well, so that an entry already in the book cannot make the test
  // pass.
  EXPECT_FALSE(UserInfoDataBase::Inst().IsCollected(BookType::Enemy, 9));
  Spawn(9);
  EXPECT_TRUE(UserInfoDataBase::Inst().IsCollected(BookType::Enemy, 9));
}

struct ChoiceCase {
  const char* name;
  float hp;
  bool stunned;
  bool knockedBack;
  EnemyStateType current;
  bool target;
  bool coolDownOver;
  EnemyStateType chosen;
  std::string clip;  // the state the Animator plays after the step
};

class EnemyStateChoice : public EnemyTest, public ::testing::WithParamInterface<ChoiceCase> {};

// The rules run in a fixed order: death, stun, knock-back, an attack under way, no target,
// cool-down over, and last of all waiting. Each row makes one rule hold, often with later ones
// holding too, to show which wins.
TEST_P(EnemyStateChoice, TakesTheFirstRuleThatHolds) {
  const ChoiceCase& c = GetParam();
  EnemyBehaviour* enemy = Spawn(1);
  GameObject* wall = scene.CreateObject("Wall");
  // The target is handed over directly, so the choice is tested without a physics step.
  if (c.target) enemy->AddInAreaTargets(*wall);
  enemy->hp = c.hp;
  if (c.stunned) enemy->OnTakeStun(5);
  if (c.knockedBack) enemy->OnTakeKnockBack(500);
  // Both fields get the same value, and only after the effects were applied, so the enemy counts
  // as already settled in the current state when the check begins.
  enemy->curState = enemy->prevState = c.current;
  // Elapsed time equal to attackSpeed already counts as cooled down; the comparison includes the
  // limit.
  enemy->curElapsedAttackCoolTime = c.coolDownOver ? enemy->attackSpeed : 0;
  // Starts a clip other than the expected one, so the later clip check passes only if OnStateCheck
  // itself changed it.
  enemy->anim->Play(c.clip == "Idle" ? "Move" : "Idle");

  enemy->OnStateCheck();
  EXPECT_EQ(enemy->curState, c.chosen);
  EXPECT_EQ(enemy->prevState, c.chosen);
  // A state that stays the same does not restart its clip, so there is nothing to compare. The
  // AnAttackRunsOnWithoutTarget row leaves its clip empty for that reason.
  if (c.chosen != c.current) {
    EXPECT_EQ(enemy->anim->CurrentState(), c.clip);
  }
}

using S = EnemyStateType;
// DeadBeatsStun has 0 hit points along with a stun, a knock-back, a target and a finished
// cool-down, and still ends in Dead. An attack gives way to a knock-back but not to the loss of
// its target.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnemyStateChoice,
    ::testing::Values(
        ChoiceCase{"DeadBeatsStun", 0, true, true, S::Idle, true, true, S::Dead, "Die"},
        ChoiceCase{"StunBeatsKnockBack", 5, true, true, S::Move, true, true, S::Stun, "Idle"},
        ChoiceCase{"KnockBackBreaksAnAttack", 5, false, true, S::Attack, true, true, S::KnockBack, "Idle"},
        ChoiceCase{"AnAttackRunsOnWithoutTarget", 5, false, false, S::Attack, false, false, S::Attack, ""},
        ChoiceCase{"NoTargetWalks", 5, false, false, S::Idle, false, true, S::Move, "Move"},
        ChoiceCase{"TargetAndCoolDownAttacks", 5, false, false, S::Move, true, true, S::Attack, "Attack"},
        ChoiceCase{"TargetCoolingDownWaits", 5, false, false, S::Move, true, false, S::Idle, "Idle"},
        ChoiceCase{"AfterAStunItWalksAgain", 5, false, false, S::Stun, false, false, S::Move, "Move"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, TheFirstStepThatFindsATargetAttacksAtOnceWithTheMeleeCue) {
  EnemyBehaviour* enemy = Spawn(1, {-4.0f, -2.6f});
  Target("Castle", kCastleLayer, {-4.3f, -2.6f});
  Physics();
  // Without a target found by the physics step, the enemy would walk and the checks below would
  // say nothing about attacking.
  ASSERT_EQ(enemy->curTargetList.size(), 1u);

  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::Attack);
  EXPECT_EQ(enemy->anim->CurrentState(), "Attack");
  // Starting the attack sets the cool-down back to 0 and the same step then counts its own time,
  // which leaves exactly one step. A fresh enemy therefore begins with its cool-down already over.
  EXPECT_FLOAT_EQ(enemy->curElapsedAttackCoolTime, kStep);
  EXPECT_THAT(Cues(), ElementsAre(sound->enemyAttackSound));
  EXPECT_FLOAT_EQ(CueVolume(sound->enemyAttackSound), 0.6f);
}

TEST_F(EnemyTest, ARangedEnemyStartsItsAttackWithTheProjectileCue) {
  EnemyBehaviour* enemy = Spawn(4, {-4.0f, -2.6f});
  Target("Castle", kCastleLayer, {-5.0f, -2.6f});
  Physics();
  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::Attack);
  EXPECT_THAT(Cues(), ElementsAre(sound->enemyProjectileAttackSound));
}

TEST_F(EnemyTest, TheAttackClipHitsAtItsHitFrameAndItsEndLetsTheNextStepChooseAgain) {
  EnemyBehaviour* enemy = Spawn(1, {-4.0f, -2.6f});
  GameObject* castle = Target("Castle", kCastleLayer, {-4.3f, -2.6f});
  Physics();
  Step({enemy});
  const float length = enemy->anim->ClipLength("Attack");
  // The clip has to end before the cool-down does; otherwise the step after it could attack again
  // instead of waiting in Idle.
  ASSERT_LT(length, enemy->attackSpeed);

  // The first half of the clip must pass without a hit. The second half reaches both the hit event
  // and the end event, so damage and the return to Idle show up together.
  enemy->anim->Advance(length * 0.5);
  EXPECT_TRUE(Taken(castle).empty());
  enemy->anim->Advance(length * 0.5);
  EXPECT_THAT(Taken(castle), ElementsAre(enemy->damage));
  EXPECT_EQ(enemy->curState, EnemyStateType::Idle);
  // prevState still says Attack, which lets the next step see Idle as a new state and start its
  // clip.
  EXPECT_EQ(enemy->prevState, EnemyStateType::Attack);

  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::Idle);
  EXPECT_EQ(enemy->anim->CurrentState(), "Idle");
}

TEST_F(EnemyTest, WalksLeftAtItsSpeedEveryStep) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  Step({enemy}, 10);
  EXPECT_EQ(enemy->curState, EnemyStateType::Move);
  // At a speed of 1.2, for example, ten steps of 0.02 s cover 0.24 units, from 2 to 1.76.
  EXPECT_NEAR(enemy->transform().Position().x, 2 - 10 * enemy->moveSpeed * kStep, 1e-5);
  EXPECT_FLOAT_EQ(enemy->transform().Position().y, -2.6f);
}

TEST_F(EnemyTest, AKnockBackOfPower100GlidesOneUnitToTheRight) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  enemy->OnTakeKnockBack(100);
  EXPECT_THAT(Cues(), ElementsAre(sound->knockBackSound));

  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::KnockBack);
  // The first step covers a fifth of the way from 2 to 3.
  EXPECT_NEAR(enemy->transform().Position().x, 2.2f, 1e-5);
  int steps = 1;
  // The limit of 100 steps keeps a glide that never ends from hanging the test; the flag check
  // below then fails.
  while (enemy->isKnockBack && steps < 100) {
    Step({enemy});
    ++steps;
  }
  // At a steady 0.2 units a step the glide would be over after five steps. Taking longer shows
  // that it slows down towards its goal, and the exact position below shows that it still lands on
  // it.
  EXPECT_GT(steps, 5);
  EXPECT_FALSE(enemy->isKnockBack);
  EXPECT_EQ(enemy->transform().Position(), (Vec2{3, -2.6f}));
  EXPECT_EQ(enemy->knockBackPos, (Vec2{0, 0}));
  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::Move);
}

TEST_F(EnemyTest, AKnockBackDuringAGlideStartsANewOneFromWhereTheEnemyIs) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  enemy->OnTakeKnockBack(100);
  Step({enemy}, 3);
  const float x = enemy->transform().Position().x;
  enemy->OnTakeKnockBack(100);
  // The new goal is one unit from the current place, between 2 and 3, and not one unit beyond the
  // old goal, which would be 4. The rest of the first glide is dropped.
  EXPECT_FLOAT_EQ(enemy->knockBackPos.x, x + 1);
}

TEST_F(EnemyTest, TheSameSourceSlowingAgainRefreshesItsOwnEntry) {
  EnemyBehaviour* enemy = Spawn(1);
  enemy->OnTakeSlow(7, 30, 2);
  Step({enemy}, 5);
  // Source 7 is already listed, so its entry takes the new power and time and starts counting from
  // 0 again. A second entry would leave two slows from one source.
  enemy->OnTakeSlow(7, 40, 3);
  ASSERT_EQ(enemy->slowEffectDatas.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->slowEffectDatas[0].power, 40);
  EXPECT_FLOAT_EQ(enemy->slowEffectDatas[0].time, 3);
  EXPECT_FLOAT_EQ(enemy->slowEffectDatas[0].curElapsedTime, 0);
  EXPECT_TRUE(enemy->slowObj->ActiveSelf());
  EXPECT_THAT(Cues(), Contains(sound->slowSound));
}

TEST_F(EnemyTest, OfTwoSlowsOnlyTheStrongestActsUntilItRunsOut) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  enemy->OnTakeSlow(1, 20, 1);
  enemy->OnTakeSlow(2, 50, 0.1f);
  ASSERT_EQ(enemy->slowEffectDatas.size(), 2u);
  // The list keeps the strongest slow in front, even though it arrived second, and the front entry
  // alone sets the speed.
  EXPECT_EQ(enemy->slowEffectDatas[0].hashCode, 2);

  float x = enemy->transform().Position().x;
  Step({enemy});
  // Power is a percentage taken off the speed: 50 leaves a factor of 0.5. Adding the 20 of the
  // other slow would leave 0.3.
  EXPECT_NEAR(x - enemy->transform().Position().x, enemy->moveSpeed * kStep * 0.5f, 1e-5);

  Step({enemy}, 6);  // the 0.1 s slow has run out and gone
  ASSERT_EQ(enemy->slowEffectDatas.size(), 1u);
  EXPECT_EQ(enemy->slowEffectDatas[0].hashCode, 1);
  x = enemy->transform().Position().x;
  Step({enemy});
  EXPECT_NEAR(x - enemy->transform().Position().x, enemy->moveSpeed * kStep * 0.8f, 1e-5);
}

TEST_F(EnemyTest, ASlowOfPower100StopsWalkingAndTheCoolDown) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  enemy->OnTakeSlow(1, 100, 5);
  // A slow acts on the cool-down as well as on walking, so at full strength the elapsed time must
  // stand still too.
  const float coolDown = enemy->curElapsedAttackCoolTime;
  Step({enemy}, 10);
  EXPECT_FLOAT_EQ(enemy->transform().Position().x, 2);
  EXPECT_FLOAT_EQ(enemy->curElapsedAttackCoolTime, coolDown);
}

TEST_F(EnemyTest, ASlowAboveAHundredPercentStopsTheEnemyWithoutWalkingItBack) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  // Unlimited, a power of 150 would give a factor of 1 - 1.5 = -0.5, walking the enemy to the
  // right and turning its cool-down back. The factor stops at 0.
  enemy->OnTakeSlow(1, 150, 5);
  const float coolDown = enemy->curElapsedAttackCoolTime;
  Step({enemy}, 10);
  EXPECT_FLOAT_EQ(enemy->transform().Position().x, 2);
  EXPECT_FLOAT_EQ(enemy->curElapsedAttackCoolTime, coolDown);
}

TEST_F(EnemyTest, WhenEverySlowIsOverTheMarkHidesAndTheEnemyWalksAtFullSpeed) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  enemy->OnTakeSlow(1, 50, 0.1f);
  // Eight steps are 0.16 s, comfortably past the 0.1 s of the slow.
  Step({enemy}, 8);
  EXPECT_TRUE(enemy->slowEffectDatas.empty());
  EXPECT_FALSE(enemy->isSlowed);
  EXPECT_FALSE(enemy->slowObj->ActiveSelf());
  const float x = enemy->transform().Position().x;
  Step({enemy});
  EXPECT_NEAR(x - enemy->transform().Position().x, enemy->moveSpeed * kStep, 1e-5);
}

struct StunCase {
  const char* name;
  float secondStun;
  bool restarts;
};

class EnemyStun : public EnemyTest, public ::testing::WithParamInterface<StunCase> {};

TEST_P(EnemyStun, AShorterStunNeverCutsALongerOne) {
  EnemyBehaviour* enemy = Spawn(1);
  enemy->OnTakeStun(3);
  Step({enemy}, 50);  // 1 s in: 2 s remain
  const float elapsed = enemy->curStunElapsedTime;
  ASSERT_NEAR(elapsed, 1.0f, 1e-4);
  // The new stun is weighed against the time left, not against the full length of the first one.
  enemy->OnTakeStun(GetParam().secondStun);
  if (GetParam().restarts) {
    EXPECT_FLOAT_EQ(enemy->stunTime, GetParam().secondStun);
    EXPECT_FLOAT_EQ(enemy->curStunElapsedTime, 0);
  } else {
    EXPECT_FLOAT_EQ(enemy->stunTime, 3);
    EXPECT_FLOAT_EQ(enemy->curStunElapsedTime, elapsed);
  }
}

// With 2 s left, stuns of 1 and 1.9 s change nothing. One of 3 s is no longer than the first stun
// was, but it outlasts the rest, so it replaces the length and restarts the count.
INSTANTIATE_TEST_SUITE_P(Lengths, EnemyStun,
                         ::testing::Values(StunCase{"Shorter", 1, false}, StunCase{"AlmostTheRest", 1.9f, false},
                                           StunCase{"Longer", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, AStunHoldsTheEnemyAndItsMarkUntilItRunsOut) {
  EnemyBehaviour* enemy = Spawn(1, {2, -2.6f});
  enemy->OnTakeStun(0.2f);
  EXPECT_TRUE(enemy->stunObj->ActiveSelf());
  EXPECT_THAT(Cues(), ElementsAre(sound->stunSound));
  Step({enemy}, 5);
  EXPECT_EQ(enemy->curState, EnemyStateType::Stun);
  EXPECT_FLOAT_EQ(enemy->transform().Position().x, 2);
  // The stun of 0.2 s lasts ten steps, so fifteen in all take the enemy past its end and back to
  // walking.
  Step({enemy}, 10);
  EXPECT_FALSE(enemy->isStuned);
  EXPECT_FALSE(enemy->stunObj->ActiveSelf());
  EXPECT_FLOAT_EQ(enemy->stunTime, 0);
  EXPECT_EQ(enemy->curState, EnemyStateType::Move);
}

enum class Effect { KnockBack, Slow, Stun };

struct ResistCase {
  const char* name;
  bool isMiddleBoss;
  float regist;
  uint64_t seed;
  bool ignored;
};

class EnemyResistance : public EnemyTest, public ::testing::WithParamInterface<ResistCase> {
 protected:
  // Applies one effect and reports whether it took hold. The flags are set inside the OnTake
  // calls, so no step is needed in between.
  static bool Applied(EnemyBehaviour& enemy, Effect effect) {
    switch (effect) {
      case Effect::KnockBack:
        enemy.OnTakeKnockBack(100);
        return enemy.isKnockBack;
      case Effect::Slow:
        enemy.OnTakeSlow(1, 50, 1);
        return enemy.isSlowed;
      case Effect::Stun:
        enemy.OnTakeStun(1);
        return enemy.isStuned;
    }
    return false;
  }
};

TEST_P(EnemyResistance, CountsForMiddleBossesOnlyAndIncludesARollOfZero) {
  const ResistCase& c = GetParam();
  for (Effect effect : {Effect::KnockBack, Effect::Slow, Effect::Stun}) {
    // A fresh copy for each effect keeps flags left by the previous one out of the result.
    EnemyBehaviour* enemy = Copy(1);
    enemy->knockBackRegist = enemy->slowRegist = enemy->stunRegist = c.regist;
    enemy->InitBattleState(c.isMiddleBoss);
    const size_t cuesBefore = recorder->Cues().size();
    // Seeded last, right before the effect, so that its roll is the first number drawn and is the
    // same for all three effects.
    Random::Shared().Seed(c.seed);
    EXPECT_EQ(Applied(*enemy, effect), !c.ignored) << static_cast<int>(effect);
    EXPECT_EQ(recorder->Cues().size() > cuesBefore, !c.ignored) << static_cast<int>(effect);
  }
}

// A roll equal to the resistance is still resisted, so a middle boss with resistance 0 ignores an
// effect when it rolls 0. A plain enemy takes the effect even at resistance 100.
INSTANTIATE_TEST_SUITE_P(Rolls, EnemyResistance,
                         ::testing::Values(ResistCase{"PlainEnemyIgnoresItsResistance", false, 100, 1, false},
                                           ResistCase{"FullResistance", true, 100, 1, true},
                                           ResistCase{"NoResistanceOnARollOfZero", true, 0, kSeedRollingZero, true},
                                           ResistCase{"NoResistanceOtherwise", true, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, APlainEnemyDrawsNoRandomNumberForItsEffects) {
  EnemyBehaviour* enemy = Spawn(16);
  Random::Shared().Seed(5);
  enemy->OnTakeKnockBack(10);
  enemy->OnTakeSlow(1, 10, 1);
  enemy->OnTakeStun(1);
  // A second generator with the same seed shows what the next number would be if nothing had been
  // drawn. One roll inside the three effects would put the shared generator ahead of it.
  Random expected(5);
  EXPECT_EQ(Random::Shared().NextUInt32(), expected.NextUInt32());
}

TEST_F(EnemyTest, AHitCuesFlashesForThreeStepsAndShortensTheBar) {
  EnemyBehaviour* enemy = Spawn(1);
  enemy->OnTakeDamage(2.5f);
  EXPECT_FLOAT_EQ(enemy->hp, 7.5f);
  EXPECT_THAT(Cues(), ElementsAre(sound->damagedSound));
  EXPECT_FLOAT_EQ(CueVolume(sound->damagedSound), 0.6f);
  EXPECT_FLOAT_EQ(enemy->hpBarTrans->transform().LocalScale().x, 0.75f);
  EXPECT_FLOAT_EQ(enemy->hpBarTrans->transform().LocalScale().y, 1);
  for (int step = 0; step < 2; ++step) {
    Step({enemy});
    EXPECT_EQ(enemy->spriteRenderer->color, (Color{1, 0, 0, 1})) << step;
  }
  // Two of the three red steps are used up here. Without the restart, the first of the next two
  // steps would already bring the old colour back.
  enemy->OnTakeDamage(1);  // a new hit restarts the flash
  Step({enemy}, 2);
  EXPECT_EQ(enemy->spriteRenderer->color, (Color{1, 0, 0, 1}));
  Step({enemy});
  EXPECT_EQ(enemy->spriteRenderer->color, Color::White());
}

TEST_F(EnemyTest, AMiddleBossReturnsToItsOwnTintAfterAHit) {
  EnemyBehaviour* boss = Copy(1);
  boss->stunRegist = 10;
  boss->InitBattleState(true);
  boss->OnTakeDamage(1);
  Step({boss}, 3);
  EXPECT_EQ(boss->spriteRenderer->color, boss->startColor);
  // Makes sure the tint differs from white, or a flash that simply ended in white would pass the
  // check above.
  EXPECT_NE(boss->startColor, Color::White());
}

TEST_F(EnemyTest, AKillingHitIsSilentAndTheEnemyDiesOnItsNextStep) {
  EnemyBehaviour* enemy = Spawn(1);
  enemy->OnTakeDamage(25);
  EXPECT_FLOAT_EQ(enemy->hp, 0);
  // Damage only brings the hit points down to 0, never below. Dying itself is left to the next
  // state check, which sets the flag, the clip and the cue.
  EXPECT_FALSE(enemy->isDead);
  EXPECT_THAT(Cues(), Not(Contains(sound->damagedSound)));
  EXPECT_FLOAT_EQ(enemy->hpBarTrans->transform().LocalScale().x, 0);
  EXPECT_EQ(enemy->spriteRenderer->color, (Color{1, 0, 0, 1}));

  enemy->OnTakeDamage(3);  // before its step: stays at 0, still silent
  EXPECT_FLOAT_EQ(enemy->hp, 0);
  EXPECT_THAT(Cues(), Not(Contains(sound->damagedSound)));

  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::Dead);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(enemy->anim->CurrentState(), "Die");
  EXPECT_THAT(Cues(), ElementsAre(sound->dieSound));
  EXPECT_FLOAT_EQ(CueVolume(sound->dieSound), 0.8f);
}

TEST_F(EnemyTest, AnEnemyLeavesTheControllersListOnTheStepItDies) {
  EnemyBehaviour* dying = Spawn(1);
  EnemyBehaviour* other = Spawn(2, {3, -1.5f});
  battleView->enemyList = {dying, other};
  dying->OnTakeDamage(100);
  // The hit alone must not shorten the list; the enemy is taken off when its step enters Dead.
  EXPECT_EQ(battleView->enemyList.size(), 2u);
  Step({dying});
  EXPECT_THAT(battleView->enemyList, ElementsAre(Ref<EnemyBehaviour>(other)));
  EXPECT_EQ(battleView->curBattleStateType, BattleStateType::Play);
}

struct DamageTextCase {
  const char* name;
  float damage;
  std::string text;
};

class EnemyDamageText : public EnemyTest, public ::testing::WithParamInterface<DamageTextCase> {};

TEST_P(EnemyDamageText, ShowsTheDamageRoundedDownHalfAUnitAboveTheEnemy) {
  GameObject* root = scene.CreateObject("DamageTextRoot");
  GameObject* label = scene.CreateObject("DamageText", root);
  label->AddComponent<Text>();
  // The hidden label is the pattern to copy. Being inactive, it also shows that the copy was
  // switched on by the code under test.
  label->SetActive(false);
  battleView->damageTextRootTrans = root;
  battleView->damageTextObj = label;
  EnemyBehaviour* enemy = Spawn(16, {1.5f, -2});

  enemy->OnTakeDamage(GetParam().damage);
  ASSERT_EQ(root->ChildCount(), 2u);
  // Child 0 is the pattern, so the copy made for this hit is child 1.
  const GameObject* shown = root->Child(1);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(shown->GetComponent<Text>()->text, GetParam().text);
  EXPECT_EQ(shown->transform().Position(), (Vec2{1.5f, -1.5f}));
}

// Fractions are cut off, not rounded: 2.7 shows 2 and 0.4 shows 0. Large numbers keep all their
// digits, and a killing hit shows its full 500 rather than the hit points that were left.
INSTANTIATE_TEST_SUITE_P(Numbers, EnemyDamageText,
                         ::testing::Values(DamageTextCase{"Fraction", 2.7f, "2"}, DamageTextCase{"BelowOne", 0.4f, "0"},
                                           DamageTextCase{"Large", 1234567.0f, "1234567"},
                                           DamageTextCase{"Killing", 500, "500"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, TheEndOfTheDieClipDestroysTheEnemy) {
  EnemyBehaviour* enemy = Spawn(1);
  // Held separately because the enemy pointer must not be used once its object is gone; the Ref
  // turns false instead.
  Ref<GameObject> object = &enemy->gameObject();
  enemy->OnTakeDamage(100);
  Step({enemy});
  enemy->anim->Advance(enemy->anim->ClipLength("Die"));
  // Destruction takes effect at this flush, so the reference is tested only after it.
  scene.FlushDestroyed();
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace velkora::test
