// A shooting trap's shot: its straight flight along its aim, its timer, and what its contacts do.

#include "battle/trap_projectile.h"

#include "platform/physics/box_area_2d.h"
#include "trap_field_test_support.h"

#include <string>

namespace velkora::test {
namespace {

// Trap 4 shoots from 0.3 right and 0.2 up of itself at 9 units a second for 1 s.
constexpr Vec2 kTrapAt{0, 0};
constexpr Vec2 kLaunch{0.3f, 0.2f};

class TrapShotTest : public TrapFieldTest {};

// Moving the enemy off its line after the launch proves two things at once: the shot does not
// home, and with nothing in its way only its timer ends it. The aim point is 0.3 above the enemy's
// position, so from the launch point the aim is (2.7, 1.3), of length about 3.0, and the direction
// about (0.90, 0.43).
TEST_F(TrapShotTest, AShotAimedAboveAnEnemyThatStepsAwayFliesOnUntilItsTime) {
  TrapBehaviour& ballista = Place(4, kTrapAt);
  EnemyBehaviour* enemy = Spawn(1, {3, 1.2f});
  TrapProjectile& shot = Shoot(ballista, *enemy);
  // The handle turns false once the object is destroyed, while `shot` would dangle; after a step
  // that may remove the shot, test this first.
  const Ref<GameObject> flying = &shot.gameObject();
  const Vec2 aim = Vec2{3, 1.5f} - kLaunch;
  EXPECT_NEAR(shot.moveDir.x, aim.x / aim.Length(), 1e-5f);
  EXPECT_NEAR(shot.moveDir.y, aim.y / aim.Length(), 1e-5f);
  EXPECT_FLOAT_EQ(shot.damage, ballista.damage);
  enemy->transform().SetPosition({3, -4});

  // For trap 4 this is 0.9 s, or 27 frames, and about 8.1 units of flight. The tolerance of two
  // fixed steps of travel allows for steps that fall just before or after the end of the span.
  Frames(shot.destroyTime - 0.1, {enemy});
  ASSERT_TRUE(flying);
  const float flown = (shot.transform().Position() - kLaunch).Length();
  EXPECT_NEAR(flown, shot.moveSpeed * (shot.destroyTime - 0.1f), shot.moveSpeed * kStep * 2);
  const Vec2 along = (shot.transform().Position() - kLaunch) / flown;
  EXPECT_NEAR(along.x, shot.moveDir.x, 1e-4f) << "straight along its aim";
  EXPECT_NEAR(along.y, shot.moveDir.y, 1e-4f);
  EXPECT_FLOAT_EQ(enemy->hp, enemy->maxHp);
  // Five more frames bring the clock to about 1.07 s, past the lifetime of 1 s.
  Frames(0.15, {enemy});
  EXPECT_FALSE(flying);
}

TEST_F(TrapShotTest, AShotFliesOnlyWhileTheBattlePlays) {
  TrapBehaviour& ballista = Place(4, kTrapAt);
  // The aim point lies 0.3 above -0.1, level with the launch at 0.2, so the flight is flat and the
  // height can be compared directly.
  EnemyBehaviour* enemy = Spawn(1, {3, -0.1f});
  TrapProjectile& shot = Shoot(ballista, *enemy);
  enemy->transform().SetPosition({3, -4});
  for (BattleStateType state : {BattleStateType::Wait, BattleStateType::Pause, BattleStateType::End}) {
    battleView->curBattleStateType = state;
    Physics(5);
    EXPECT_EQ(shot.transform().Position(), kLaunch) << static_cast<int>(state);
  }
  battleView->curBattleStateType = BattleStateType::Play;
  Physics(5);
  // Only the five steps in Play count; the fifteen steps spent in Wait, Pause and End must leave
  // no distance to catch up.
  EXPECT_NEAR(shot.transform().Position().x, kLaunch.x + 5 * kStep * shot.moveSpeed, 1e-4f);
  EXPECT_FLOAT_EQ(shot.transform().Position().y, kLaunch.y);
}

enum class Touched { Body, DeadBody, ChildOnTheEnemyLayer };

// One shot at one enemy: the trap and what is touched go in, the five flags are what must be seen
// afterwards.
struct ContactCase {
  const char* name;
  int32_t trap;
  Touched touched;
  bool fliesOn;
  bool damaged;
  bool bursts;
  bool knockedBack;
  bool stunned;
};
void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }

class TrapShotContacts : public TrapShotTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(TrapShotContacts, OnlyAnEnemysOwnBodyCounts) {
  const ContactCase& c = GetParam();
  TrapBehaviour& trap = Place(c.trap, kTrapAt);
  // Level with the launch point, so the shot flies flat into it.
  EnemyBehaviour* enemy = Spawn(1, {2, kLaunch.y - 0.3f});
  if (c.touched == Touched::DeadBody) enemy->isDead = true;
  if (c.touched == Touched::ChildOnTheEnemyLayer) {
    GameObject* shield = scene.CreateObject("Shield", &enemy->gameObject());
    shield->SetLayer(kEnemyLayer);
    shield->AddComponent<BoxArea2D>()->SetSize({0.8f, 1});
    // With the enemy's own body off, only the child's box stands in the path. The switched-off
    // body still serves as the target to aim at.
    Body(*enemy)->SetEnabled(false);
  }
  TrapProjectile& shot = Shoot(trap, *enemy);
  const Ref<GameObject> flying = &shot.gameObject();
  // A hit removes the shot, so what the checks need of it is read now.
  const float stepLength = shot.moveSpeed * kStep;
  // Enough steps for a shot that ignores the enemy to cover the 2.7 units from 0.3 to beyond x =
  // 3.
  Physics(20);

  EXPECT_EQ(static_cast<bool>(flying), c.fliesOn);
  if (c.fliesOn) {
    EXPECT_GT(shot.transform().Position().x, 3) << "past the enemy";
  }
  // A bursting shot deals nothing by its own contact, so its cases expect full hit points even on
  // a live enemy.
  EXPECT_FLOAT_EQ(enemy->maxHp - enemy->hp, c.damaged ? kTrapDamage : 0);
  EXPECT_EQ(enemy->isKnockBack, c.knockedBack);
  EXPECT_EQ(enemy->isStuned, c.stunned);
  EXPECT_TRUE(enemy->slowEffectDatas.empty()) << "no slow line, no slow";
  TrapExplosion* blast = Newest<TrapExplosion>();
  ASSERT_EQ(blast != nullptr, c.bursts);
  if (!blast) return;
  EXPECT_EQ(blast->owner.Get(), &trap);
  const Vec2 at = blast->transform().Position();
  EXPECT_LT(at.x, 2) << "where the shot touched the enemy's left side";
  // The body is 0.77 wide, so its left side is at 2 - 0.385 = 1.615. The burst may lie before that
  // by one step of travel plus 0.2.
  EXPECT_GT(at.x, 2 - 0.385f - stepLength - 0.2f);
  EXPECT_FLOAT_EQ(at.y, kLaunch.y);
}

// Trap 4 knocks back, trap 10 stuns, trap 8 bursts its shots.
INSTANTIATE_TEST_SUITE_P(
    Shots, TrapShotContacts,
    ::testing::Values(ContactCase{"LiveEnemyHurtAndKnockedBack", 4, Touched::Body, false, true, false, true, false},
                      ContactCase{"LiveEnemyHurtAndStunned", 10, Touched::Body, false, true, false, false, true},
                      ContactCase{"DeadEnemyIgnored", 4, Touched::DeadBody, true, false, false, false, false},
                      ContactCase{"ChildColliderIgnored", 4, Touched::ChildOnTheEnemyLayer, true, false, false, false,
                                  false},
                      ContactCase{"BurstOnALiveEnemy", 8, Touched::Body, false, false, true, false, false},
                      ContactCase{"BurstOnADeadEnemyToo", 8, Touched::DeadBody, false, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora::test
