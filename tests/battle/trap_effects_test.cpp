// A trap's effects on a real enemy: certain, with no chance rolled by the trap, keyed by the trap for
// slows, and still subject to a middle boss's own resistance.

#include "trap_field_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace velkora::test {
namespace {

// Trap 12 strikes with a knock-back of 20 at grade 1, trap 13 stuns and slows.
constexpr Vec2 kTrapAt{0, 0};
// Within reach of traps 5, 12 and 13 when they stand at kTrapAt, and the start of the knock-back
// measured below.
constexpr Vec2 kInRange{0.8f, 0};

// A point of power moves the enemy 0.01 units, so a power of 20 takes it from 0.8 to 1.0. The loop
// is bounded so that a glide that never ends fails the test instead of hanging it.
TEST_F(TrapFieldTest, AKnockBackMovesTheEnemyByItsPower) {
  TrapBehaviour& ram = Place(12, kTrapAt);
  EnemyBehaviour* enemy = Spawn(1, kInRange);
  ram.OnThrowDamage();
  ASSERT_TRUE(enemy->isKnockBack);
  for (int step = 0; step < 200 && enemy->isKnockBack; ++step) Step({enemy});
  EXPECT_FALSE(enemy->isKnockBack) << "the glide ends";
  EXPECT_NEAR(enemy->transform().Position().x, kInRange.x + ram.knockBackPower * 0.01f, 1e-4f);
  EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, ram.damage);
}

// The first run stops a step short of the stun's end, where the enemy must still be held. Five
// more steps carry it past the end with room for rounding.
TEST_F(TrapFieldTest, AStunHoldsTheEnemyForTheTrapsTime) {
  TrapBehaviour& bell = Place(13, kTrapAt);
  EnemyBehaviour* enemy = Spawn(1, kInRange);
  bell.OnThrowDamage();
  ASSERT_TRUE(enemy->isStuned);
  EXPECT_FLOAT_EQ(enemy->stunTime, bell.stunTime);
  const Vec2 at = enemy->transform().Position();
  Step({enemy}, static_cast<int>(bell.stunTime / kStep) - 1);
  EXPECT_TRUE(enemy->isStuned);
  EXPECT_EQ(enemy->transform().Position(), at) << "a stunned enemy stands";
  Step({enemy}, 5);
  EXPECT_FALSE(enemy->isStuned);
}

// `entries` is the number of different traps among the strikers, not the number of strikes: {0, 1,
// 0} leaves 2.
struct SlowCase {
  const char* name;
  std::vector<int> strikers;  // which of two slowing traps strike, in turn
  size_t entries;
};
// googletest finds this through the namespace of the type and prints the row's name in place of
// its raw bytes.
void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class TrapSlows : public TrapFieldTest, public ::testing::WithParamInterface<SlowCase> {};

// Both traps share a template and a place, so only their identity can keep their entries apart.
TEST_P(TrapSlows, EachTrapKeepsOneSlowEntryThatItsNextHitRefreshes) {
  TrapBehaviour* traps[] = {&Place(5, kTrapAt), &Place(5, kTrapAt)};
  EnemyBehaviour* enemy = Spawn(1, kInRange);
  for (int striker : GetParam().strikers) {
    // Time passes before each strike, so an older entry has aged and the zero checked below can
    // only come from a refresh. No step may run after the last strike.
    Step({enemy}, 10);
    traps[striker]->OnThrowDamage();
  }
  ASSERT_EQ(enemy->slowEffectDatas.size(), GetParam().entries);
  const int last = GetParam().strikers.back();
  const auto entry = std::find_if(enemy->slowEffectDatas.begin(), enemy->slowEffectDatas.end(),
                                  [&](const SlowEffectData& d) { return d.hashCode == traps[last]->IdentityHash(); });
  ASSERT_NE(entry, enemy->slowEffectDatas.end());
  EXPECT_FLOAT_EQ(entry->curElapsedTime, 0) << "refreshed by the last hit";
  EXPECT_FLOAT_EQ(entry->power, traps[last]->slowPower);
  EXPECT_FLOAT_EQ(entry->time, traps[last]->slowTime);
}

INSTANTIATE_TEST_SUITE_P(Traps, TrapSlows,
                         ::testing::Values(SlowCase{"OneTrap", {0}, 1}, SlowCase{"TheSameTrapTwice", {0, 0}, 1},
                                           SlowCase{"TwoTraps", {0, 1}, 2},
                                           SlowCase{"TwoTrapsAndTheFirstAgain", {0, 1, 0}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ResistCase {
  const char* name;
  bool isMiddleBoss;
  float regist;  // of all three effects
  bool takesEffects;
};
void PrintTo(const ResistCase& c, std::ostream* os) { *os << c.name; }

class TrapEffectsOnResisters : public TrapFieldTest, public ::testing::WithParamInterface<ResistCase> {};

// Resistance counts only for a middle boss: a plain enemy with 100 still takes all three effects.
// The rows use just 0 and 100, where the outcome is certain and needs no fixed random seed.
TEST_P(TrapEffectsOnResisters, OnlyAMiddleBossesResistanceTurnsThemAside) {
  const ResistCase& c = GetParam();
  TrapBehaviour& bell = Place(13, kTrapAt);
  // Trap 13 has no knock-back of its own, so it is given one here to test all three effects with a
  // single strike.
  bell.knockBackPower = 30;
  EnemyBehaviour* enemy = Spawn(1, kInRange, c.isMiddleBoss);
  enemy->knockBackRegist = enemy->slowRegist = enemy->stunRegist = c.regist;
  bell.OnThrowDamage();
  EXPECT_EQ(enemy->isKnockBack, c.takesEffects);
  EXPECT_EQ(enemy->slowEffectDatas.size(), c.takesEffects ? 1u : 0u);
  EXPECT_EQ(enemy->isStuned, c.takesEffects);
  EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, bell.damage) << "the damage is never resisted";
}

INSTANTIATE_TEST_SUITE_P(Enemies, TrapEffectsOnResisters,
                         ::testing::Values(ResistCase{"PlainEnemyWithFullResistance", false, 100, true},
                                           ResistCase{"MiddleBossWithoutResistance", true, 0, true},
                                           ResistCase{"MiddleBossWithFullResistance", true, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora::test
