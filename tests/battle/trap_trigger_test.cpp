// Trigger traps: the enemy that steps on the pad gets the trap's effects at once, and the strike that
// follows deals the damage, at the clip's hit frame, to every enemy in the trap's range.

#include "trap_field_test_support.h"

#include <string>
#include <vector>

namespace velkora::test {
namespace {

struct Touch {
  double after;  // seconds after the previous touch
  bool strikes;
};

struct CoolDownCase {
  const char* name;
  int32_t trap;
  std::vector<Touch> touches;
};
void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << c.name; }

// Whether the trap's effect reached `enemy`: trap 3 stuns, trap 9 slows.
bool Struck(const EnemyBehaviour& enemy) { return enemy.isStuned || !enemy.slowEffectDatas.empty(); }

class TrapTouches : public TrapFieldTest, public ::testing::WithParamInterface<CoolDownCase> {};

TEST_P(TrapTouches, ATouchStrikesUnlessTheCoolDownRuns) {
  const CoolDownCase& c = GetParam();
  TrapBehaviour& pad = Place(c.trap, {0, 0});
  for (const Touch& touch : c.touches) {
    Physics(static_cast<int>(touch.after / kStep + 0.5));
    EnemyBehaviour* enemy = Spawn(1, {0, 0});
    Physics();
    EXPECT_EQ(Struck(*enemy), touch.strikes) << "touch after " << touch.after << " s";
    EXPECT_FLOAT_EQ(enemy->hp, enemy->maxHp) << "the touch itself deals no damage";
    if (touch.strikes) {
      EXPECT_EQ(pad.anim->CurrentState(), TrapBehaviour::attackAniName);
      if (pad.attackCoolTime > 0) {
        EXPECT_FLOAT_EQ(pad.curElapsedAttackTime, 0) << "the cool-down counts anew";
      }
    }
  }
  EXPECT_FLOAT_EQ(CueVolume(sound->enemyAttackSound), 0.6f);
}

// Trap 3 has no cool-down; trap 9 waits 1 s between strikes.
INSTANTIATE_TEST_SUITE_P(
    Pads, TrapTouches,
    ::testing::Values(CoolDownCase{"NoCoolDownStrikesEveryTouch", 3, {{0, true}, {0.02, true}, {0.3, true}}},
                      CoolDownCase{"TouchesDuringTheCoolDownAreIgnored",
                                   9,
                                   {{0, true}, {0.3, false}, {0.6, false}, {0.2, true}, {0.5, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapFieldTest, TheStrikeHurtsEveryEnemyInRangeAndGivesTheEffectsAgain) {
  // Trap 9: a pad 0.8 wide inside a range 1.2 wide.
  TrapBehaviour& pad = Place(9, {0, 0});
  EnemyBehaviour* toucher = Spawn(1, {0, 0});
  EnemyBehaviour* beside = Spawn(1, {0.885f, 0});
  EnemyBehaviour* away = Spawn(1, {2, 0});
  Physics();
  ASSERT_EQ(toucher->slowEffectDatas.size(), 1u);
  EXPECT_FLOAT_EQ(toucher->slowEffectDatas[0].power, pad.slowPower);
  EXPECT_TRUE(beside->slowEffectDatas.empty()) << "beside the pad, not on it";
  EXPECT_FLOAT_EQ(toucher->hp, toucher->maxHp);

  Frames(0.1);
  EXPECT_FLOAT_EQ(toucher->hp, toucher->maxHp) << "before the hit frame";
  Frames(0.1);
  for (EnemyBehaviour* enemy : {toucher, beside}) {
    EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, kTrapDamage);
    ASSERT_EQ(enemy->slowEffectDatas.size(), 1u) << "the trap's one entry";
    EXPECT_FLOAT_EQ(enemy->slowEffectDatas[0].time, pad.slowTime);
  }
  EXPECT_FLOAT_EQ(away->hp, away->maxHp);
  EXPECT_TRUE(away->slowEffectDatas.empty());
}

}  // namespace
}  // namespace velkora::test
