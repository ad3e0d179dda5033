// The burst of a shooting trap's shot: whom its blast finds, with which strength, and its end.

#include "battle/trap_explosion.h"

#include "trap_field_test_support.h"

#include <string>

namespace velkora::test {
namespace {

// Trap 8's blast: a circle of 0.9 around the burst, striking 0.08 s into a clip of 0.4 s.
constexpr Vec2 kBurstAt{2, 0};
// Far above, so the trap finds nobody to shoot at itself.
constexpr Vec2 kTrapAt{-3, 4};

enum class Bystander { LiveBody, DeadBody, OnlyItsRangeInside, BodyMadeATrigger, BodyOnTheTrapLayer };

struct BlastCase {
  const char* name;
  Bystander bystander;
  bool hit;
};
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

class TrapBlastTargets : public TrapFieldTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(TrapBlastTargets, TheBlastFindsLiveEnemiesBodiesOnTheEnemyLayer) {
  const BlastCase& c = GetParam();
  TrapBehaviour& catapult = Place(8, kTrapAt);
  // Enemy 1's body is 0.77 wide; its range reaches 0.7 to its left.
  const bool outside = c.bystander == Bystander::OnlyItsRangeInside;
  EnemyBehaviour* enemy = Spawn(1, kBurstAt + Vec2{outside ? 1.5f : 0.5f, 0});
  if (c.bystander == Bystander::DeadBody) enemy->isDead = true;
  if (c.bystander == Bystander::BodyMadeATrigger) Body(*enemy)->SetIsTrigger(true);
  if (c.bystander == Bystander::BodyOnTheTrapLayer) enemy->gameObject().SetLayer(kTrapLayer);
  Burst(catapult, kBurstAt);
  Physics();
  Frames(0.1);

  EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, c.hit ? kTrapDamage : 0);
  EXPECT_EQ(enemy->isKnockBack, c.hit) << "with the trap's knock-back";
}

INSTANTIATE_TEST_SUITE_P(Bystanders, TrapBlastTargets,
                         ::testing::Values(BlastCase{"LiveEnemy", Bystander::LiveBody, true},
                                           BlastCase{"DeadEnemy", Bystander::DeadBody, false},
                                           BlastCase{"RangeReachingIn", Bystander::OnlyItsRangeInside, false},
                                           BlastCase{"TriggerOnTheEnemyLayer", Bystander::BodyMadeATrigger, false},
                                           BlastCase{"BodyOnAnotherLayer", Bystander::BodyOnTheTrapLayer, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StrengthCase {
  const char* name;
  float damageAfterBurst;  // the trap's damage set between the burst and the blast
  bool trapGone;
  float dealt;
};
void PrintTo(const StrengthCase& c, std::ostream* os) { *os << c.name; }

class TrapBlastStrength : public TrapFieldTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(TrapBlastStrength, TheBlastStrikesOnceWithItsTrapsDamageAtTheBlastFrameAndEnds) {
  const StrengthCase& c = GetParam();
  TrapBehaviour& catapult = Place(8, kTrapAt);
  EnemyBehaviour* near = Spawn(1, kBurstAt + Vec2{-0.4f, 0.3f});
  EnemyBehaviour* far = Spawn(1, kBurstAt + Vec2{0.5f, -0.2f});
  const Ref<GameObject> blast = &Burst(catapult, kBurstAt).gameObject();
  catapult.damage = c.damageAfterBurst;
  if (c.trapGone) scene.Destroy(&catapult.gameObject());
  Frames(0.05);
  EXPECT_FLOAT_EQ(near->hp, near->maxHp) << "before the blast frame";
  Frames(0.05);
  for (EnemyBehaviour* enemy : {near, far}) EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, c.dealt);
  ASSERT_TRUE(blast);
  Frames(0.32);
  EXPECT_FALSE(blast) << "removed at its clip's end";
  EXPECT_FLOAT_EQ(far->maxHp - far->hp, c.dealt) << "one blast, one hit";
}

INSTANTIATE_TEST_SUITE_P(Owners, TrapBlastStrength,
                         ::testing::Values(StrengthCase{"TheTrapsCurrentDamage", 25, false, 25},
                                           StrengthCase{"TheDamageAtTheBurstOnceTheTrapIsGone", 25, true, kTrapDamage}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora::test
