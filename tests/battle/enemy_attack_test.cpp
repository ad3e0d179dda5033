// What an enemy reaches and hits: its range's contacts, the melee blow, the projectile's flight and
// the explosion's blast, and the companions that go with a destroyed enemy.

#include "battle/enemy_explosion.h"
#include "battle/enemy_projectile.h"
#include "enemy_test_support.h"
#include "platform/physics/circle_area_2d.h"

#include <gmock/gmock.h>

namespace velkora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// An enemy of kind 1 (melee, reach 0.7 to its left) standing at x 0 of the lane.
constexpr Vec2 kMeleeAt{0, -2.6f};
// 0.3 to the left of the enemy at x 0, well inside its reach of 0.7.
constexpr Vec2 kInReach{-0.3f, -2.6f};

// Keeps the list's order and its repeats, so a test can check both who is in range and how often.
std::vector<GameObject*> Listed(const EnemyBehaviour& enemy) {
  std::vector<GameObject*> objects;
  for (const Ref<GameObject>& target : enemy.curTargetList) objects.push_back(target.Get());
  return objects;
}

TEST_F(EnemyTest, TheRangeListsCastleAndTrapsInTheOrderTheyEnterAndAnObjectPerCollider) {
  EnemyBehaviour* enemy = Spawn(1, kMeleeAt);
  GameObject* castle = Target("Castle", kCastleLayer, kInReach);
  // Stepping here lets the castle enter before the trap exists. If both entered in one step, the
  // test could not tell which should come first.
  Physics();
  GameObject* trap = Target("Trap", kTrapLayer, kInReach);
  // A second collider on the same object enters the range on its own account, so the trap is
  // listed twice.
  trap->AddComponent<BoxArea2D>()->SetSize({0.2f, 0.2f});
  Physics();
  EXPECT_THAT(Listed(*enemy), ElementsAre(castle, trap, trap));

  // Both colliders leave with the object, and both entries have to go. One left over would keep
  // the enemy attacking a trap that is out of reach.
  trap->transform().SetPosition({5, -2.6f});
  Physics();
  EXPECT_THAT(Listed(*enemy), ElementsAre(castle));
}

struct LayerCase {
  const char* name;
  int layer;
  bool enters;
};

// Each case puts one object at the same place in reach and varies its layer alone, so the size of
// the list shows whether that layer is let in.
class EnemyRangeLayers : public EnemyTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(EnemyRangeLayers, OnlyTheCastleAndTheTrapsEnterTheRange) {
  EnemyBehaviour* enemy = Spawn(1, kMeleeAt);
  Target("Other", GetParam().layer, kInReach);
  Physics();
  EXPECT_EQ(enemy->curTargetList.size(), GetParam().enters ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Layers, EnemyRangeLayers,
                         ::testing::Values(LayerCase{"Castle", kCastleLayer, true}, LayerCase{"Trap", kTrapLayer, true},
                                           LayerCase{"Enemy", kEnemyLayer, false},
                                           LayerCase{"PlayerProjectile", 12, false}, LayerCase{"Default", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Removal { Destroy, Hide, DisableArea };

// The three ways a target can vanish without moving away. Each must still take it off the list, or
// the enemy would stand and strike at nothing.
class EnemyRangeRemoval : public EnemyTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(EnemyRangeRemoval, ATrapGoneInsideTheRangeLeavesTheListAndTheEnemyWalksOn) {
  EnemyBehaviour* enemy = Spawn(1, kMeleeAt);
  GameObject* trap = Target("Trap", kTrapLayer, kInReach);
  Physics();
  Step({enemy});
  ASSERT_EQ(enemy->curState, EnemyStateType::Attack);
  // The attack is ended by hand before the trap goes, so the later Step chooses the next state by
  // what is in range.
  enemy->OnAttackEnd();

  switch (GetParam()) {
    case Removal::Destroy:
      scene.Destroy(trap);
      break;
    case Removal::Hide:
      trap->SetActive(false);
      break;
    case Removal::DisableArea:
      trap->GetComponent<BoxArea2D>()->SetEnabled(false);
      break;
  }
  // The list is checked after a physics step, which gives the range the chance to notice that the
  // contact ended.
  Physics();
  EXPECT_THAT(enemy->curTargetList, IsEmpty());
  Step({enemy});
  EXPECT_EQ(enemy->curState, EnemyStateType::Move);
}

INSTANTIATE_TEST_SUITE_P(Ways, EnemyRangeRemoval,
                         ::testing::Values(Removal::Destroy, Removal::Hide, Removal::DisableArea),
                         [](const auto& info) -> std::string {
                           switch (info.param) {
                             case Removal::Destroy:
                               return "Destroyed";
                             case Removal::Hide:
                               return "Hidden";
                             case Removal::DisableArea:
                               return "AreaDisabled";
                           }
                           // The switch returns for all three ways; this covers a value outside
                           // the enumeration, so the function does not run off its end.
                           return "Unknown";
                         });

TEST_F(EnemyTest, AMeleeBlowHitsEveryDamageableTargetInRange) {
  EnemyBehaviour* enemy = Spawn(1, kMeleeAt);
  GameObject* castle = Target("Castle", kCastleLayer, kInReach);
  // The last argument makes the post something that cannot be hurt. Its layer still gets it into
  // the list, so the blow has to pass over it.
  GameObject* post = Target("Post", kCastleLayer, kInReach, {0.3f, 0.3f}, false);
  GameObject* trap1 = Target("Trap1", kTrapLayer, {-0.2f, -2.4f});
  GameObject* trap2 = Target("Trap2", kTrapLayer, {-0.4f, -2.8f});
  trap1->GetComponent<DamageRecorder>()->hideOnHit = true;  // falls, and leaves the list, mid-blow
  Physics();
  ASSERT_EQ(enemy->curTargetList.size(), 4u);
  ASSERT_NE(post, nullptr);

  // The first trap drops off the list while the blow is going through it. A plain walk over the
  // shrinking list could skip the next entry or use a dead iterator; the second trap taking
  // exactly one hit shows that neither happens.
  enemy->OnThrowDamage();
  EXPECT_THAT(Taken(castle), ElementsAre(enemy->damage));
  EXPECT_THAT(Taken(trap1), ElementsAre(enemy->damage));
  EXPECT_THAT(Taken(trap2), ElementsAre(enemy->damage));
  // All four entered in the same physics step, so their order is not fixed and is not compared.
  EXPECT_THAT(Listed(*enemy), UnorderedElementsAre(castle, post, trap2));
}

struct FlightCase {
  const char* name;
  bool isMiddleBoss;
  float reachFactor;
};

class EnemyProjectileFlight : public EnemyTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(EnemyProjectileFlight, AMissStopsItsReachToTheLeftOfTheLaunchPointAndVanishes) {
  EnemyBehaviour* enemy = Spawn(4, {4, -2.6f}, GetParam().isMiddleBoss);
  // The width of the targeting box is the distance the projectile may fly, multiplied by 1.2 for a
  // middle boss: a box 5 wide would give a flight of 6.
  const float reach = enemy->gameObject().FindChild("TargetingArea")->GetComponent<BoxArea2D>()->Size().x;
  GameObject* projectile = enemy->projectileObj.Get();
  // Read before firing, because firing takes the projectile off its parent and its local position
  // then no longer relates to the enemy.
  const Vec2 local = projectile->transform().LocalPosition();

  enemy->OnThrowDamage();
  EXPECT_EQ(projectile->Parent(), nullptr);
  EXPECT_TRUE(projectile->ActiveSelf());
  const Vec2 launch = enemy->transform().TransformPoint(local);
  EXPECT_NEAR(projectile->transform().Position().x, launch.x, 1e-5);

  int steps = 0;
  // The cap of 500 keeps a projectile that fails to vanish from hanging the test.
  while (projectile->ActiveSelf() && steps < 500) {
    Physics();
    ++steps;
  }
  // More than three steps shows that it flew the distance and did not jump to the end.
  EXPECT_GT(steps, 3);
  EXPECT_FALSE(projectile->ActiveSelf());
  // The tolerance is tight, so the last step must be cut to the exact reach and not overshoot it.
  EXPECT_NEAR(projectile->transform().Position().x, launch.x - reach * GetParam().reachFactor, 1e-4);
  EXPECT_FLOAT_EQ(projectile->transform().Position().y, launch.y);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyProjectileFlight,
                         ::testing::Values(FlightCase{"Plain", false, 1.0f}, FlightCase{"MiddleBoss", true, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTest, TheProjectileStandsStillWhileTheBattleIsNotInPlay) {
  EnemyBehaviour* enemy = Spawn(4, {4, -2.6f});
  enemy->OnThrowDamage();
  const Vec2 launch = enemy->projectileObj->transform().Position();
  for (BattleStateType state : {BattleStateType::Wait, BattleStateType::Pause, BattleStateType::End}) {
    battleView->curBattleStateType = state;
    Physics(5);
    // Compared exactly, as a stopped projectile must not drift at all over the five steps in each
    // state.
    EXPECT_EQ(enemy->projectileObj->transform().Position(), launch) << static_cast<int>(state);
  }
  battleView->curBattleStateType = BattleStateType::Play;
  Physics();
  EXPECT_LT(enemy->projectileObj->transform().Position().x, launch.x);
}

TEST_F(EnemyTest, FiringAgainInFlightRestartsTheProjectileFromItsLaunchPoint) {
  EnemyBehaviour* enemy = Spawn(4, {4, -2.6f});
  enemy->OnThrowDamage();
  const Vec2 launch = enemy->projectileObj->transform().Position();
  Physics(5);
  // The projectile is loose and away from the enemy at this point, so its launch point must come
  // from the enemy again and not from where the projectile is.
  enemy->OnThrowDamage();
  EXPECT_EQ(enemy->projectileObj->transform().Position(), launch);
}

TEST_F(EnemyTest, EveryShotAndBurstReusesTheEnemysOneProjectileAndExplosion) {
  EnemyBehaviour* enemy = Spawn(7, {2, -2.6f});
  Target("Castle", kCastleLayer, {-1, -2.6f}, {0.4f, 1});
  enemy->OnThrowDamage();
  Physics(40);
  // Counted after one complete shot, so anything the first shot sets up is already included. The
  // five that follow must add no object.
  const size_t objects = scene.ObjectCount();
  for (int shot = 0; shot < 5; ++shot) {
    enemy->OnThrowDamage();
    Physics(40);
  }
  EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(EnemyTest, TheProjectileFliesThroughWhatCannotBeHurtAndHitsOneDamageableObject) {
  EnemyBehaviour* enemy = Spawn(4, {2, -2.6f});
  // Worked out before the shot, while the projectile still hangs on the enemy; the targets are
  // then placed relative to it.
  const Vec2 launch = enemy->gameObject().transform().TransformPoint(enemy->projectileObj->transform().LocalPosition());
  GameObject* post = Target("Post", kCastleLayer, {launch.x - 0.8f, launch.y}, {0.4f, 1}, false);
  // Trap and castle share one place and size, so the projectile meets both at once and has to
  // settle for one.
  GameObject* trap = Target("Trap", kTrapLayer, {launch.x - 2.0f, launch.y}, {0.4f, 1});
  GameObject* castle = Target("Castle", kCastleLayer, {launch.x - 2.0f, launch.y}, {0.4f, 1});
  ASSERT_NE(post, nullptr);

  enemy->OnThrowDamage();
  Physics(60);
  EXPECT_FALSE(enemy->projectileObj->ActiveSelf());
  EXPECT_EQ(Taken(trap).size() + Taken(castle).size(), 1u);
  // Which of the two is hit is not fixed, so the test takes whichever recorded something.
  const std::vector<float> hit = Taken(trap).empty() ? Taken(castle) : Taken(trap);
  EXPECT_THAT(hit, ElementsAre(enemy->damage));
  // The far edge of the post lies 1.0 from the launch point, so ending beyond 1.2 shows that the
  // projectile went through it.
  EXPECT_LT(enemy->projectileObj->transform().Position().x, launch.x - 1.2f);
}

TEST_F(EnemyTest, AnExplodingProjectileBurstsWhereItStrikesAndTheBlastHitsEachColliderOfCastleAndTraps) {
  EnemyBehaviour* enemy = Spawn(7, {2, -2.6f});
  const Vec2 launch = enemy->gameObject().transform().TransformPoint(enemy->projectileObj->transform().LocalPosition());
  const Vec2 strike{launch.x - 1.5f, launch.y};
  GameObject* castle = Target("Castle", kCastleLayer, strike, {0.4f, 1});
  // With two colliders in the blast the castle is hit twice, which is what the pair of damages
  // below checks.
  castle->AddComponent<BoxArea2D>()->SetSize({0.2f, 0.2f});
  GameObject* trap = Target("Trap", kTrapLayer, {strike.x + 0.3f, strike.y});
  GameObject* otherEnemy = Target("OtherEnemy", kEnemyLayer, strike);
  GameObject* triggerTrap = Target("TriggerTrap", kTrapLayer, strike);
  // A trigger collider is left out of the blast, although this trap stands right at the strike.
  triggerTrap->GetComponent<BoxArea2D>()->SetIsTrigger(true);
  // Three units from the strike, outside the blast.
  GameObject* far = Target("FarTrap", kTrapLayer, {strike.x - 3, strike.y});

  enemy->OnThrowDamage();
  int steps = 0;
  while (enemy->projectileObj->ActiveSelf() && steps < 100) {
    Physics();
    ++steps;
  }
  GameObject* explosion = enemy->explosionObj.Get();
  ASSERT_TRUE(explosion->ActiveSelf());
  EXPECT_EQ(explosion->Parent(), nullptr);
  EXPECT_NEAR(explosion->transform().Position().x, enemy->projectileObj->transform().Position().x, 1e-5);
  EXPECT_FLOAT_EQ(explosion->GetComponent<EnemyExplosion>()->damage, enemy->damage);
  EXPECT_THAT(Taken(castle), IsEmpty());  // the blast, not the projectile, deals the damage

  auto* animator = explosion->GetComponent<Animator>();
  // Playing the clip through to its end brings both the moment that deals the damage and the end
  // that hides the explosion.
  animator->Advance(animator->ClipLength(animator->CurrentState()));
  EXPECT_THAT(Taken(castle), ElementsAre(enemy->damage, enemy->damage));
  EXPECT_THAT(Taken(trap), ElementsAre(enemy->damage));
  EXPECT_THAT(Taken(otherEnemy), IsEmpty());
  EXPECT_THAT(Taken(triggerTrap), IsEmpty());
  EXPECT_THAT(Taken(far), IsEmpty());
  EXPECT_FALSE(explosion->ActiveSelf());
}

TEST_F(EnemyTest, ABurstWhileTheBlastStillPlaysStartsItAgainWithTheNewDamage) {
  EnemyBehaviour* enemy = Spawn(7, {2, -2.6f});
  auto* blast = enemy->explosionObj->GetComponent<EnemyExplosion>();
  GameObject* castle = Target("Castle", kCastleLayer, {-3, -2.6f});
  blast->Burst({-3, -2.6f}, 2);
  auto* animator = enemy->explosionObj->GetComponent<Animator>();
  const float length = animator->ClipLength(animator->CurrentState());
  // At nine tenths the clip has dealt its damage but has not finished, so the explosion is still
  // showing.
  animator->Advance(length * 0.9);
  ASSERT_THAT(Taken(castle), ElementsAre(2));
  blast->Burst({-3, -2.6f}, 5);
  // A restarted clip stands at 0.5 here, past its damage again but short of its end. Had it run
  // on, 0.9 + 0.5 would have taken it past the end and hidden the explosion.
  animator->Advance(length * 0.5);
  EXPECT_THAT(Taken(castle), ElementsAre(2, 5));
  EXPECT_TRUE(enemy->explosionObj->ActiveSelf());
}

TEST_F(EnemyTest, ADestroyedEnemyTakesItsLooseProjectileAndExplosionAlong) {
  EnemyBehaviour* enemy = Spawn(7, {2, -2.6f});
  // These references turn empty once their objects are gone, so they can be asked after the
  // destruction.
  Ref<GameObject> projectile = enemy->projectileObj;
  Ref<GameObject> explosion = enemy->explosionObj;
  enemy->OnThrowDamage();
  explosion->GetComponent<EnemyExplosion>()->Burst({-1, -2.6f}, 1);
  // Both must be loose for the test to mean anything: as children they would simply go with the
  // enemy.
  ASSERT_EQ(projectile->Parent(), nullptr);
  ASSERT_EQ(explosion->Parent(), nullptr);

  scene.Destroy(&enemy->gameObject());
  // The enemy goes first. Its loose companions can be marked for destruction as it goes, so a
  // second flush gives them their turn.
  scene.FlushDestroyed();
  scene.FlushDestroyed();
  EXPECT_FALSE(projectile);
  EXPECT_FALSE(explosion);
}

// Without a shot both companions still hang on the enemy, so one flush takes all three.
TEST_F(EnemyTest, AnEnemyDestroyedBeforeItEverFiredLeavesNothingBehind) {
  EnemyBehaviour* enemy = Spawn(14, {2, -2.6f});
  Ref<GameObject> projectile = enemy->projectileObj;
  Ref<GameObject> explosion = enemy->explosionObj;
  scene.Destroy(&enemy->gameObject());
  scene.FlushDestroyed();
  EXPECT_FALSE(projectile);
  EXPECT_FALSE(explosion);
}

}  // namespace
}  // namespace velkora::test
