/*
 * Follows a projectile from its damage sum through flight, timed removal and hits to the three
 * case shots it may release. Most tests take a shot from Fire and hand enemies straight to
 * OnHitEnemy, which returns its rolls, or nothing when the shot is already spent; the enemy's log
 * keeps the damage taken. Stats, snacks and skill levels are shared state that the tests set
 * before the hit. Only the last fixture adds a physics world, where shots find enemies by contact.
 */
#include "battle/player_projectile.h"

#include "content/game_data_base.h"
#include "platform/physics/physics_layers.h"
#include "player_test_support.h"
#include "shell/common_methods.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace velkora {
namespace {

using test::ArcherTest;
using test::DamageLog;
using ::testing::ElementsAre;
using ::testing::FloatEq;

class ProjectileTest : public ArcherTest {
 protected:
  void SetUp() override {
    ArcherTest::SetUp();
    // The archer's own gauge stays out of the way.
    Stats()[StatType::attackSpeed] = 0;
    templateScale = archer->projectileObj->transform().LocalScale().x;
  }
  std::vector<PlayerProjectile*> CaseShots() const {
    std::vector<PlayerProjectile*> shots = Projectiles();
    std::erase_if(shots, [](PlayerProjectile* p) { return !p->isCaseShot; });
    return shots;
  }

  float templateScale = 1;
};

// Damage and bonus values are percentages. Critical damage is added on top, so 50 turns 10 into
// 15, while split and case shot damage are shares of the whole, so 40 turns 10 into 4.
struct DamageFactorCase {
  const char* name;
  bool clone;
  int32_t skill1Level;
  bool critical;
  float criticalDamage;
  bool attackPowerSnack;
  bool split;
  float threeSplitDamage;
  bool caseShot;
  float caseShotDamage;
  float expected;  // of an owner's damage of 10
};

// The factors multiply: a critical case shot with the snack deals 10 * 2 * 1.5 * 0.25 = 7.5. A
// clone's share is the power of skill 1 at its current level. Every input is written anew for each
// case, so none carries over.
TEST_F(ProjectileTest, DamageAppliesTheOwnersFactorsInOrder) {
  const float skillPower1 = static_cast<float>(GameDataBase::CalculateSkillPower(1, 1)) * 0.01f;
  const float skillPower30 = static_cast<float>(GameDataBase::CalculateSkillPower(1, 30)) * 0.01f;
  const DamageFactorCase cases[] = {
      {"plain", false, 1, false, 0, false, false, 0, false, 0, 10},
      {"clone level 1", true, 1, false, 0, false, false, 0, false, 0, 10 * skillPower1},
      {"clone level 30", true, 30, false, 0, false, false, 0, false, 0, 10 * skillPower30},
      {"critical", false, 1, true, 50, false, false, 0, false, 0, 15},
      {"critical with no bonus", false, 1, true, 0, false, false, 0, false, 0, 10},
      {"snack", false, 1, false, 0, true, false, 0, false, 0, 15},
      {"split", false, 1, false, 0, false, true, 40, false, 0, 4},
      {"case shot", false, 1, false, 0, false, false, 0, true, 30, 3},
      {"every factor", true, 1, true, 100, true, true, 50, false, 0, 10 * skillPower1 * 2 * 1.5f * 0.5f},
      {"critical case shot", false, 1, true, 100, true, false, 0, true, 25, 10 * 2 * 1.5f * 0.25f},
  };
  for (const DamageFactorCase& c : cases) {
    SCOPED_TRACE(c.name);
    UserBattleDataBase::Inst().skill1Level = c.skill1Level;
    Stats()[StatType::criticalDamage] = c.criticalDamage;
    Stats()[StatType::threeSplitDamage] = c.threeSplitDamage;
    Stats()[StatType::caseShotDamage] = c.caseShotDamage;
    view->activedPotion1 = c.attackPowerSnack;
    archer->isClone = c.clone;
    archer->damage = 10;
    PlayerProjectile& shot = Fire(c.critical, c.split);
    shot.isCaseShot = c.caseShot;
    EXPECT_FLOAT_EQ(shot.CalculateDamage(), c.expected);
  }
}

// The offset (3, 4) has length 5, so the direction is (0.6, 0.8): the distance of the touch must
// not affect the speed. While paused the position has to stay exactly equal.
TEST_F(ProjectileTest, FliesAlongItsOwnRightOnlyWhileTheBattlePlays) {
  archer->SetFireDirection(archer->projectileFirePosition + Vec2{3, 4});
  PlayerProjectile& shot = Fire();
  const Vec2 start = shot.transform().Position();
  Steps(10);
  const Vec2 flown = shot.transform().Position() - start;
  const float distance = shot.moveSpeed * Time::kFixedDeltaTime * 10;
  EXPECT_NEAR(flown.x, distance * 0.6f, 1e-4f);
  EXPECT_NEAR(flown.y, distance * 0.8f, 1e-4f);
  EXPECT_VEC2_NEAR(shot.moveDir, Vec2(0.6f, 0.8f));

  view->curBattleStateType = BattleStateType::Pause;
  const Vec2 paused = shot.transform().Position();
  Steps(10);
  EXPECT_EQ(shot.transform().Position(), paused);
}

TEST_F(ProjectileTest, RemovalTimersRunOnWhilePaused) {
  const Ref<GameObject> normal = &Fire().gameObject();
  Stats()[StatType::caseShotPercent] = 100;
  // Keeps the parent in the scene after its hit, since its two lifetimes are read further down.
  Stats()[StatType::penetratePercent] = 100;
  PlayerProjectile& parent = Fire();
  parent.OnHitEnemy(AddEnemy({0, 0}));
  const Ref<GameObject> caseShot = &CaseShots().front()->gameObject();
  view->curBattleStateType = BattleStateType::Pause;

  // The checks fall 0.1 s either side of each lifetime: first the case shot's, then the normal
  // shot's. The third wait takes off 0.2 s because the clock already stands 0.1 s past the first
  // lifetime and must stop 0.1 s short of the second.
  Seconds(parent.caseShotDestroyTime - 0.1);
  EXPECT_TRUE(caseShot);
  Seconds(0.2);
  EXPECT_FALSE(caseShot);
  Seconds(parent.destroyTime - parent.caseShotDestroyTime - 0.2);
  EXPECT_TRUE(normal);
  Seconds(0.2);
  EXPECT_FALSE(normal);
}

// An area without an enemy, a child area whose enemy sits on the parent, and a dead enemy are all
// ignored. They must not use up the shot either, as the last contact still deals the full 10.
TEST_F(ProjectileTest, OnlyALiveEnemyOnTheCollidersOwnObjectCounts) {
  PlayerProjectile& shot = Fire();
  DamageLog& enemy = AddEnemy({0, 0});

  GameObject* plain = scene.CreateObject("Wall");
  shot.OnTriggerEnter2D(*plain->AddComponent<CircleArea2D>());
  // The enemy's range is a child area: its enemy sits on the parent.
  GameObject* range = scene.CreateObject("TargetingArea", &enemy.gameObject());
  shot.OnTriggerEnter2D(*range->AddComponent<CircleArea2D>());
  EXPECT_TRUE(enemy.damages.empty());

  enemy.isDead = true;
  shot.OnTriggerEnter2D(*enemy.gameObject().GetComponent<Area2D>());
  EXPECT_TRUE(enemy.damages.empty());

  enemy.isDead = false;
  shot.OnTriggerEnter2D(*enemy.gameObject().GetComponent<Area2D>());
  EXPECT_THAT(enemy.damages, ElementsAre(FloatEq(10)));
}

// The knock-back, slow and stun rolls are made even though the shot fails to penetrate. Its object
// stays until the step ends, so the shot itself has to refuse further hits in that time, which it
// reports by returning no rolls.
TEST_F(ProjectileTest, FailedPenetrationRemovesTheShotAfterItsEffectRollsAndItHitsNoMore) {
  Stats()[StatType::penetratePercent] = 0;
  for (StatType effect : {StatType::knockBackPercent, StatType::slowPercent, StatType::stunPercent}) {
    Stats()[effect] = 100;
  }
  PlayerProjectile& shot = Fire();
  const Ref<GameObject> object = &shot.gameObject();
  DamageLog& first = AddEnemy({0, 0});
  DamageLog& second = AddEnemy({0.1f, 0});

  const std::optional<PlayerProjectileHitRolls> rolls = shot.OnHitEnemy(first);
  ASSERT_TRUE(rolls);
  EXPECT_EQ(*rolls, (PlayerProjectileHitRolls{false, false, true, true, true}));
  EXPECT_FALSE(shot.OnHitEnemy(second)) << "removed in this step, it meets no one else";
  EXPECT_TRUE(second.damages.empty());
  EXPECT_TRUE(object);
  Steps(1);
  EXPECT_FALSE(object);
}

// Forty hits at 50 percent give about 20 knock-backs. The wide bounds of 5 and 35 are there to
// catch one roll reused for all hits, which would give 0 or 40.
TEST_F(ProjectileTest, PenetratingShotFliesOnAndRollsAnewOnEveryHit) {
  Stats()[StatType::penetratePercent] = 100;
  Stats()[StatType::knockBackPercent] = 50;
  PlayerProjectile& shot = Fire();
  const Ref<GameObject> object = &shot.gameObject();
  int knockBacks = 0;
  for (int i = 0; i < 40; ++i) {
    DamageLog& enemy = AddEnemy({static_cast<float>(i), 0});
    const std::optional<PlayerProjectileHitRolls> rolls = shot.OnHitEnemy(enemy);
    ASSERT_TRUE(rolls);
    EXPECT_TRUE(rolls->penetrate);
    knockBacks += rolls->knockBack;
    EXPECT_EQ(enemy.damages.size(), 1u);
  }
  Steps(1);
  EXPECT_TRUE(object);
  EXPECT_GT(knockBacks, 5);
  EXPECT_LT(knockBacks, 35);
}

struct CaseShotCase {
  const char* name;
  bool critical;
  float scale;  // of the template's
};

// A critical parent brings in the factor 1.4 twice, so its case shots measure 1.4 * 1.4 * 0.6 =
// 1.176 of the template against 0.6 otherwise. The angles lie from -60 to 59 even though the
// parent is aimed down and to the left.
TEST_F(ProjectileTest, CaseShotIsReleasedOnceAsThreeSmallShotsAtWholeDegrees) {
  const CaseShotCase cases[] = {{"normal parent", false, 0.6f}, {"critical parent", true, 1.4f * 1.4f * 0.6f}};
  Stats()[StatType::caseShotPercent] = 100;
  Stats()[StatType::penetratePercent] = 100;
  for (const CaseShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (PlayerProjectile* p : Projectiles()) scene.Destroy(&p->gameObject());
    Steps(1);
    archer->SetFireDirection(archer->projectileFirePosition + Vec2{-1, -1});
    PlayerProjectile& parent = Fire(c.critical);
    // Moved away from the fire point, so the positions checked below show that case shots start
    // where the parent is.
    parent.transform().SetPosition({1.5f, -2});
    ASSERT_TRUE(parent.OnHitEnemy(AddEnemy({1.5f, -2})));
    EXPECT_TRUE(parent.caseShotCreated);
    std::vector<PlayerProjectile*> shots = CaseShots();
    ASSERT_EQ(shots.size(), 3u);
    for (PlayerProjectile* shot : shots) {
      EXPECT_EQ(shot->owner.Get(), archer);
      EXPECT_EQ(shot->isCritical, c.critical);
      EXPECT_FALSE(shot->isThreeSplit);
      EXPECT_EQ(shot->transform().Position(), Vec2(1.5f, -2));
      EXPECT_NEAR(shot->transform().LocalScale().x, templateScale * c.scale, 1e-5f);
      const float angle = shot->transform().Rotation();
      EXPECT_EQ(angle, std::round(angle));
      EXPECT_GE(angle, -60);
      EXPECT_LE(angle, 59);
    }
    parent.OnHitEnemy(AddEnemy({1.5f, -2}));
    EXPECT_EQ(CaseShots().size(), 3u) << "at most once per projectile";
  }
}

// The 200 rounds draw 600 angles for 120 possible values, about five for each, so both ends should
// turn up. Destroying each round's case shots keeps them from being counted again.
TEST_F(ProjectileTest, CaseShotAnglesCoverTheWholeFan) {
  Stats()[StatType::caseShotPercent] = 100;
  Stats()[StatType::penetratePercent] = 100;
  std::set<int> angles;
  for (int i = 0; i < 200; ++i) {
    Fire().OnHitEnemy(AddEnemy({0, 0}));
    for (PlayerProjectile* shot : CaseShots()) {
      angles.insert(static_cast<int>(shot->transform().Rotation()));
      scene.Destroy(&shot->gameObject());
    }
    Steps(1);
  }
  EXPECT_EQ(*angles.begin(), -60);
  EXPECT_EQ(*angles.rbegin(), 59);
  EXPECT_GT(angles.size(), 100u);
}

// A case shot skips the penetration roll, so it flies on even at 0 percent. Each hit deals 40
// percent of 10, and the result holds rolls that are all false, which differs from the empty
// result of a spent shot.
TEST_F(ProjectileTest, CaseShotOnlyHurtsAndPassesThrough) {
  for (StatType stat :
       {StatType::caseShotPercent, StatType::knockBackPercent, StatType::slowPercent, StatType::stunPercent}) {
    Stats()[stat] = 100;
  }
  Stats()[StatType::penetratePercent] = 0;
  Stats()[StatType::caseShotDamage] = 40;
  Fire().OnHitEnemy(AddEnemy({0, 0}));
  PlayerProjectile* shot = CaseShots().front();
  const Ref<GameObject> object = &shot->gameObject();
  for (int i = 0; i < 3; ++i) {
    DamageLog& enemy = AddEnemy({static_cast<float>(i), 0});
    EXPECT_EQ(shot->OnHitEnemy(enemy), PlayerProjectileHitRolls{}) << "no further rolls";
    EXPECT_THAT(enemy.damages, ElementsAre(FloatEq(4)));
  }
  Steps(1);
  EXPECT_TRUE(object) << "not removed by a hit";
  EXPECT_EQ(CaseShots().size(), 3u) << "a case shot releases none of its own";
}

// The shot's reference to its owner is empty by the time it hits, yet both the clone's damage of
// 20 and the clone's share must still count.
TEST_F(ProjectileTest, AClonesShotsStillCountAfterTheCloneIsGone) {
  GameObject* copy = scene.Instantiate(archer->gameObject(), nullptr);
  auto* clone = copy->GetComponent<PlayerBehaviour>();
  clone->InitBehaviour();
  clone->InitBattleState(true, {-8, 3});
  // Set after InitBattleState, which works out the damage anew from the stats.
  clone->damage = 20;
  clone->OnThrowProjectile();
  PlayerProjectile* shot = Projectiles().back();
  scene.Destroy(copy);
  Steps(1);
  ASSERT_FALSE(shot->owner);
  DamageLog& enemy = AddEnemy({0, 0});
  shot->OnHitEnemy(enemy);
  const float power = static_cast<float>(GameDataBase::CalculateSkillPower(1, UserBattleDataBase::Inst().skill1Level));
  EXPECT_THAT(enemy.damages, ElementsAre(FloatEq(20 * power * 0.01f)));
}

// The template as archer.json makes it, in a world with the game's layers: its area meets the enemies'
// own bodies and nothing else of theirs.
class ProjectilePhysicsTest : public ProjectileTest {
 protected:
  // As a member it is built before SetUp runs, and it is destroyed before the scene it refers to,
  // which belongs to a base class.
  PhysicsWorld world{scene, PhysicsLayers::Load(test::DataDir() + "/physics.json")};
};

// The bodies have radius 0.3 at distances 3 and 4, so they do not overlap and the shot reaches the
// first one alone. The castle at 1 and the range, which spans 1 to 5, lie in the same lane and
// must neither stop the shot nor add a hit.
TEST_F(ProjectilePhysicsTest, ShotMeetsTheFirstEnemyBodyInItsPathAndStopsThere) {
  const Vec2 lane = archer->projectileFirePosition;
  DamageLog& first = AddEnemy(lane + Vec2{3, 0});
  DamageLog& behind = AddEnemy(lane + Vec2{4, 0});
  for (DamageLog* enemy : {&first, &behind}) enemy->gameObject().GetComponent<CircleArea2D>()->SetRadius(0.3f);
  // An enemy's range reaches out in front of it; the shot flies through it.
  GameObject* range = scene.CreateObject("TargetingArea", &first.gameObject());
  range->SetLayer(10);
  auto* rangeArea = range->AddComponent<CircleArea2D>();
  rangeArea->SetIsTrigger(true);
  rangeArea->SetRadius(2);
  GameObject* stranger = scene.CreateObject("Castle");
  stranger->SetLayer(8);
  stranger->transform().SetPosition(lane + Vec2{1, 0});
  stranger->AddComponent<CircleArea2D>()->SetRadius(0.3f);

  const Ref<GameObject> shot = &Fire().gameObject();
  for (int step = 0; step < 100 && shot; ++step) Steps(1);
  EXPECT_FALSE(shot) << "removed by its failed penetration";
  EXPECT_EQ(first.damages.size(), 1u);
  EXPECT_TRUE(behind.damages.empty());
}

}  // namespace
}  // namespace velkora
