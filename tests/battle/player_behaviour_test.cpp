/*
 * Tests how the archer charges, aims and fires, and how a clone copied from it behaves. Each test
 * gets a loaded archer and a battle view whose stat sheet, state and enemy list it sets by hand.
 * Fixed steps fill the attack gauge and start attacks, while an attack clip releases its volley
 * only as frames run, so Steps() alone shows an attack without the clip's projectiles and
 * Seconds() shows both. The later tests load the game content too, for weapons, skins and a real
 * enemy. Tests that loop over cases undo what the last case left in the scene.
 */
#include "battle/player_behaviour.h"

#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/anim_clip_library.h"
#include "player_test_support.h"
#include "shell/common_methods.h"
#include "shell/sprite_system.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::ArcherTest;

// draw is the random number the percent is held against, given by hand here so the edges can be
// tested without a random source.
struct PercentCase {
  float percent;
  float draw;
  bool holds;
};

// A percent holds when it is at least the draw: 50 against 50 holds, 50 against 50.001 does not. A
// percent of 0 still holds against a draw of exactly 0, and a negative one fails even there.
TEST(PlayerBehaviourPercentTest, HoldsWhenThePercentReachesTheDraw) {
  const PercentCase cases[] = {
      {0, 0, true},   {0, 1e-6f, false},    {100, 100, true},  {99.99f, 100, false},
      {50, 50, true}, {50, 50.001f, false}, {37.5f, 12, true}, {-5, 0, false},
  };
  for (const PercentCase& c : cases) {
    EXPECT_EQ(PlayerBehaviour::PercentHolds(c.percent, c.draw), c.holds) << c.percent << " against " << c.draw;
  }
}

TEST(PlayerBehaviourPercentTest, HundredAlwaysHoldsAndZeroPracticallyNever) {
  // A generator of its own with a fixed seed makes the counts the same on every run.
  Random random(5);
  int hundred = 0, zero = 0, half = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    hundred += PlayerBehaviour::RollPercent(100, random);
    zero += PlayerBehaviour::RollPercent(0, random);
    half += PlayerBehaviour::RollPercent(50, random);
  }
  EXPECT_EQ(hundred, kDraws);
  // Zero could still hold on a draw of exactly 0, but this seed gives none in these draws.
  EXPECT_EQ(zero, 0);
  // Half of 4000 is 2000 and the margin is 400, while the scatter of a fair 50 percent roll has a
  // standard deviation of about 32.
  EXPECT_NEAR(half, kDraws / 2, kDraws / 10);
}

// gauge is the charge before a single fixed step and after the charge behind it; fires tells
// whether that step started an attack.
struct GaugeCase {
  const char* name;
  float gauge;
  float attackSpeed;
  bool attackSpeedSnack;
  BattleStateType state;
  bool fires;
  float after;
};

TEST_F(ArcherTest, GaugeFillsOnTheFixedStepAndFiresOnlyAboveOne) {
  const GaugeCase cases[] = {
      {"exactly full waits", 1.0f, 0, false, BattleStateType::Play, false, 1.0f},
      {"a hair above fires", 1.0f, 1, false, BattleStateType::Play, true, 0},
      {"the excess is dropped", 0.99f, 100, false, BattleStateType::Play, true, 0},
      {"speed 100", 0.5f, 100, false, BattleStateType::Play, false, 0.52f},
      {"speed 150", 0.5f, 150, false, BattleStateType::Play, false, 0.53f},
      {"snack on speed 100", 0.5f, 100, true, BattleStateType::Play, false, 0.53f},
      {"snack on speed 150", 0.5f, 150, true, BattleStateType::Play, false, 0.545f},
      {"paused", 0.99f, 100, false, BattleStateType::Pause, false, 0.99f},
      {"in the lobby", 0.99f, 100, false, BattleStateType::Wait, false, 0.99f},
  };
  for (const GaugeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Past the sound's guard against one clip twice in 0.05 s, with the gauge standing still.
    Stats()[StatType::attackSpeed] = 0;
    Seconds(0.1);
    // Puts the archer back to idle, which the last check compares against. It also sets the gauge
    // to 0.5, so the case's own value has to come after it.
    archer->InitBattleState(false, {});
    archer->curAttackCoolTime = c.gauge;
    Stats()[StatType::attackSpeed] = c.attackSpeed;
    view->activedPotion2 = c.attackSpeedSnack;
    view->curBattleStateType = c.state;
    // The recorder still holds the cues of earlier cases, so only the difference belongs to this
    // step.
    const size_t soundsBefore = AttackSounds();
    Steps(1);
    EXPECT_NEAR(archer->curAttackCoolTime, c.after, 1e-5f);
    EXPECT_EQ(AttackSounds() - soundsBefore, c.fires ? 1u : 0u);
    EXPECT_EQ(archer->anim->CurrentState() != PlayerBehaviour::IdleAniName, c.fires);
  }
}

// seconds is 1 / (attackSpeed / 100), divided by another 1.5 with the snack: speed 150 with it
// gives 1 / 2.25, about 0.444 s.
struct IntervalCase {
  float attackSpeed;
  bool attackSpeedSnack;
  float seconds;  // between two attacks
};

// InitBattleState starts the gauge at 0.5, so the first attack needs only half a fill. The attack
// sets it to 0, so the next one needs a whole fill.
TEST_F(ArcherTest, FirstAttackComesAfterHalfAnIntervalAndTheNextAfterAWholeOne) {
  const IntervalCase cases[] = {
      {100, false, 1.0f}, {150, false, 1 / 1.5f}, {100, true, 1 / 1.5f}, {150, true, 1 / 2.25f}};
  for (const IntervalCase& c : cases) {
    // Adding 1000 marks the snack cases in a failure message: 1150 is speed 150 with the snack.
    SCOPED_TRACE(c.attackSpeed + (c.attackSpeedSnack ? 1000 : 0));
    Stats()[StatType::attackSpeed] = c.attackSpeed;
    view->activedPotion2 = c.attackSpeedSnack;
    archer->InitBattleState(false, {});
    std::vector<int> attackSteps;
    for (int step = 1; attackSteps.size() < 2; ++step) {
      Steps(1);
      // Every step adds to the gauge, so it reads 0 only right after an attack.
      if (archer->curAttackCoolTime == 0) attackSteps.push_back(step);
    }
    // At 0.02 s a step, 1.0 s is 50 steps, so the first attack is due near step 25 and the second
    // 50 steps later. Speed 150 with the snack gives about 22.2 steps, with the first attack near
    // step 11.
    const float steps = c.seconds / Time::kFixedDeltaTime;
    // Float sums reach a whole gauge within one step of the exact count.
    EXPECT_NEAR(attackSteps[0], steps / 2, 1.01f);
    EXPECT_NEAR(attackSteps[1] - attackSteps[0], steps, 1.01f);
  }
}

TEST_F(ArcherTest, AttackPlaysOneOfThreeClipsWithItsSoundAndReleasesAtTheClipsFrame) {
  std::set<int> seen;
  for (int attack = 0; attack < 24; ++attack) {
    // One step at speed 100 adds 0.02, so 0.999 becomes 1.019 and the attack starts on the very
    // next step.
    archer->curAttackCoolTime = 0.999f;
    // Marks the place in the cue log, so CuesAfter returns only what this attack played.
    const uint64_t lastCue = recorder->LastSequence();
    Steps(1);
    const int n = archer->curAttackAniNum;
    seen.insert(n);
    EXPECT_EQ(archer->anim->CurrentState(), "Attack" + std::to_string(n));
    const std::vector<AudioCue> cues = recorder->CuesAfter(lastCue);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].clip, "archer_attack_" + std::to_string(n));
    EXPECT_FLOAT_EQ(cues[0].volume, 0.6f);
    // Past the guard that keeps one clip from sounding twice in 0.05 s.
    Seconds(0.1);
  }
  // Over 24 attacks each of the three numbers has to turn up, and no other.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));

  // Clears the loop's volleys so the counts below start at none. Projectiles() leaves out objects
  // already marked for destruction, so no step is needed in between.
  for (PlayerProjectile* shot : Projectiles()) scene.Destroy(&shot->gameObject());
  // With speed 0 the gauge cannot refill, so the half second below holds this one attack. For the
  // same reason the gauge has to be set above 1 outright.
  Stats()[StatType::attackSpeed] = 0;
  archer->curAttackCoolTime = 1.01f;
  Steps(1);
  EXPECT_TRUE(Projectiles().empty()) << "the volley waits for the release frame";
  Seconds(0.5);
  EXPECT_EQ(Projectiles().size(), 1u);
  EXPECT_EQ(archer->anim->CurrentState(), PlayerBehaviour::IdleAniName) << "back to idle after the clip";
}

// The second volley comes from a fixed step and not from the clip: there is none after the
// attack's own step, and it is there after the next one. With both percents at 100 the double
// attack and its split both hold, so it brings three projectiles, while the sound count stays at
// one.
TEST_F(ArcherTest, DoubleAttackAddsAVolleyTwoStepsLaterWithItsOwnRollsAndNoSound) {
  Stats()[StatType::doubleAttackPercent] = 100;
  Stats()[StatType::threeSplitPercent] = 100;
  archer->curAttackCoolTime = 0.999f;
  Steps(1);
  EXPECT_EQ(AttackSounds(), 1u);
  EXPECT_TRUE(Projectiles().empty());
  Steps(1);
  // No frame ran, so the clip has not released its volley: these three are the double attack's.
  EXPECT_EQ(Projectiles().size(), 3u);
  EXPECT_EQ(AttackSounds(), 1u);
}

// A pending second volley does not advance in a pause: ten steps release nothing, and the first
// step after the pause releases it.
TEST_F(ArcherTest, APauseHoldsTheDoubleAttackUntilTheBattleGoesOn) {
  Stats()[StatType::doubleAttackPercent] = 100;
  archer->curAttackCoolTime = 0.999f;
  Steps(1);
  view->ButtonPuase();
  Steps(10);
  EXPECT_TRUE(Projectiles().empty());
  view->ButtonContinue();
  Steps(1);
  EXPECT_EQ(Projectiles().size(), 1u);
}

// Only fixed steps run here, so the clip never releases its volley and a projectile could come
// only from the double attack.
TEST_F(ArcherTest, DoubleAttackNeedsItsRollAndIsCancelledByANewStage) {
  Stats()[StatType::doubleAttackPercent] = 0;
  archer->curAttackCoolTime = 0.999f;
  Steps(3);
  EXPECT_TRUE(Projectiles().empty());

  Stats()[StatType::doubleAttackPercent] = 100;
  archer->curAttackCoolTime = 0.999f;
  Steps(1);
  // Falls between the attack and the step that would fire the second volley, so InitBattleState
  // has to drop the pending one.
  archer->InitBattleState(false, {});
  Steps(3);
  EXPECT_TRUE(Projectiles().empty());
}

// The first shot flies straight along the aim, 45 degrees here, and the other two are turned away
// from it by at most 20 degrees. All three start at the fire point.
TEST_F(ArcherTest, ThreeWaySplitGivesOneStraightAndTwoTurnedProjectilesEachRollingItsCritical) {
  // Keeps the archer from attacking by itself in the steps between volleys; the volleys here come
  // from direct calls to OnThrowProjectile.
  Stats()[StatType::attackSpeed] = 0;
  Stats()[StatType::threeSplitPercent] = 100;
  Stats()[StatType::criticalPercent] = 50;
  archer->SetFireDirection(archer->projectileFirePosition + Vec2{1, 1});
  // The shots are copies of this template, so its scale is the base that the critical factor of
  // 1.4 multiplies.
  const float template_scale = archer->projectileObj->transform().LocalScale().x;
  int mixedVolleys = 0;
  for (int volley = 0; volley < 20; ++volley) {
    archer->OnThrowProjectile();
    std::vector<PlayerProjectile*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_FALSE(shots[0]->isThreeSplit);
    EXPECT_NEAR(shots[0]->transform().Rotation(), 45, 1e-3f);
    std::set<bool> crits;
    for (PlayerProjectile* shot : shots) {
      crits.insert(shot->isCritical);
      EXPECT_EQ(shot->transform().Position(), archer->projectileFirePosition);
      EXPECT_FLOAT_EQ(shot->transform().LocalScale().x, template_scale * (shot->isCritical ? 1.4f : 1.0f));
    }
    for (PlayerProjectile* shot : {shots[1], shots[2]}) {
      EXPECT_TRUE(shot->isThreeSplit);
      // The extra 0.001 leaves room for float rounding at a full turn of 20 degrees.
      EXPECT_NEAR(shot->transform().Rotation(), 45, 20.001f);
      EXPECT_NE(shot->transform().Rotation(), 45);
    }
    // crits holds two values only if the shots of one volley differed. A roll shared by the volley
    // would leave one value every time, while separate rolls at 50 percent mix about three volleys
    // in four.
    mixedVolleys += crits.size() == 2;
    for (PlayerProjectile* shot : shots) scene.Destroy(&shot->gameObject());
    Steps(1);
  }
  EXPECT_GT(mixedVolleys, 0);

  Stats()[StatType::threeSplitPercent] = 0;
  archer->OnThrowProjectile();
  EXPECT_EQ(Projectiles().size(), 1u);
}

// touchFromFirePoint is the touch as an offset from the fire point, and angle the rotation in
// degrees that the projectile should get.
struct AimCase {
  const char* name;
  Vec2 touchFromFirePoint;
  float angle;
};

// The angle is held within -90 to 90. A touch behind the archer turns to straight up or down by
// the sign of its height: {-3, 0.5} really points at about 170 degrees and gives 90. A height of 0
// behind the archer counts as up.
TEST_F(ArcherTest, AimFollowsTheTouchAndNeverPointsBackwards) {
  const AimCase cases[] = {
      {"right", {5, 0}, 0},
      {"up right", {2, 2}, 45},
      {"down right", {3, -3}, -45},
      {"straight up", {0, 4}, 90},
      {"straight down", {0, -4}, -90},
      {"left above", {-3, 0.5f}, 90},
      {"left below", {-3, -0.5f}, -90},
      {"left level", {-3, 0}, 90},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    archer->SetFireDirection(archer->projectileFirePosition + c.touchFromFirePoint);
    // The stored aim stays the raw offset, neither scaled to unit length nor clamped; the limit
    // shows only in the projectile's rotation.
    EXPECT_VEC2_NEAR(archer->curFireDir, c.touchFromFirePoint);
    PlayerProjectile& shot = Fire();
    EXPECT_NEAR(CommonMethods::WrapAngle(shot.transform().Rotation()), c.angle, 1e-3f);
  }
}

// The aim at {-3, 1} is about 162 degrees and clamps to 90. The split turn of up to 20 degrees is
// added after that, so a shot may reach 110. Clamping after the turn would keep the shots at 90 or
// below, and pastUp would stay false.
TEST_F(ArcherTest, SplitTurnComesAfterTheClampSoItMayPassStraightUp) {
  archer->SetFireDirection(archer->projectileFirePosition + Vec2{-3, 1});
  bool pastUp = false;
  for (int i = 0; i < 40; ++i) {
    const float angle = Fire(false, true).transform().Rotation();
    EXPECT_NEAR(angle, 90, 20.001f);
    pastUp |= angle > 90;
  }
  EXPECT_TRUE(pastUp);
}

// nearest is the index of the expected target within enemies.
struct TargetCase {
  const char* name;
  std::vector<Vec2> enemies;
  int nearest;  // -1: none
};

// In the second case the distances are 9, 5 and about 12, so index 1 wins. The reach ends just
// short of 100: an enemy 100 away is passed over even when it is alone, and one at 99.5 is taken.
TEST_F(ArcherTest, FindNearTargetTakesTheEnemyNearestTheArcherWithinRange) {
  const Vec2 a = archer->transform().Position();
  const Vec2 fire = archer->projectileFirePosition;
  const TargetCase cases[] = {
      {"no enemy", {}, -1},
      {"the nearest", {a + Vec2{9, 0}, a + Vec2{4, -3}, a + Vec2{12, 1}}, 1},
      {"a tie goes to the earlier", {a + Vec2{0, -5}, a + Vec2{5, 0}}, 0},
      // Nearer the fire point, yet farther from the archer itself.
      {"measured from the archer", {fire + Vec2{0.6f, 0}, a + Vec2{-0.9f, 0}}, 1},
      {"out of range", {a + Vec2{100, 0}, a + Vec2{0, 150}}, -1},
      {"just in range", {a + Vec2{100, 0}, a + Vec2{99.5f, 0}}, 1},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the last case's enemies out of the scene before the list is emptied; clearing the list
    // alone would leave their objects standing.
    for (const Ref<EnemyBehaviour>& enemy : view->enemyList) scene.Destroy(&enemy->gameObject());
    Steps(1);
    view->enemyList.clear();
    std::vector<EnemyBehaviour*> added;
    for (Vec2 p : c.enemies) added.push_back(&AddEnemy(p));
    // added keeps the order of the case's enemies, so nearest can index it directly.
    EXPECT_EQ(archer->FindNearTarget(), c.nearest < 0 ? nullptr : added[static_cast<size_t>(c.nearest)]);
  }
}

// The destroyed enemy stays in view->enemyList, and at distance 1 it would win over the one at 8
// if it still counted.
TEST_F(ArcherTest, FindNearTargetSkipsEnemiesThatAreGone) {
  EnemyBehaviour& gone = AddEnemy(archer->transform().Position() + Vec2{1, 0});
  EnemyBehaviour& far = AddEnemy(archer->transform().Position() + Vec2{8, 0});
  scene.Destroy(&gone.gameObject());
  Steps(1);
  EXPECT_EQ(archer->FindNearTarget(), &far);
}

TEST_F(ArcherTest, AutoTargetingAimsAtTheNearestEnemyWhenTheGaugeFires) {
  // With speed 0 an attack comes only when the gauge is set by hand, which happens three times
  // here.
  Stats()[StatType::attackSpeed] = 0;
  const Vec2 enemyAt{2, -2.5f};
  AddEnemy(enemyAt);
  archer->SetFireDirection({-7, 8});
  archer->curAttackCoolTime = 1.01f;
  Steps(1);
  // Without this wait, an attack that drew the same clip again would go unheard and the sound
  // count at the end would fall short of 3.
  Seconds(0.1);
  EXPECT_VEC2_NEAR(archer->curFireDir, Vec2(-7, 8) - archer->projectileFirePosition);  // auto-targeting is off

  UserBattleDataBase::Inst().autoTargeting = true;
  archer->curAttackCoolTime = 1.01f;
  Steps(1);
  Seconds(0.1);
  EXPECT_VEC2_NEAR(archer->curFireDir, enemyAt - archer->projectileFirePosition);

  // The enemy's object still stands in the scene, so this also shows that targets come from the
  // list and not from the scene.
  view->enemyList.clear();
  archer->SetFireDirection({3, 3});
  archer->curAttackCoolTime = 1.01f;
  Steps(1);
  EXPECT_VEC2_NEAR(archer->curFireDir, Vec2(3, 3) - archer->projectileFirePosition);  // no target keeps the aim
  EXPECT_EQ(AttackSounds(), 3u) << "every volley is fired, target or not";
}

// expected is damage * (1 + damagePercent / 100): 40 with 250 percent gives 140, and 8 with -50
// percent gives 4.
struct DamageCase {
  float damage;
  float damagePercent;
  float expected;
};

TEST_F(ArcherTest, InitBattleStateResetsTheGaugeTheAimAndTheDamage) {
  const DamageCase cases[] = {{10, 0, 10}, {10, 50, 15}, {40, 250, 140}, {8, -50, 4}};
  for (const DamageCase& c : cases) {
    Stats()[StatType::damage] = c.damage;
    Stats()[StatType::damagePercent] = c.damagePercent;
    // The values are first moved away from where a battle starts them, so the checks pass only if
    // InitBattleState sets them back.
    archer->curAttackCoolTime = 0.9f;
    archer->curAttackAniNum = 3;
    archer->SetFireDirection({0, 0});
    archer->anim->Play(PlayerBehaviour::AttackAniName2);
    archer->InitBattleState(false, {});
    EXPECT_FLOAT_EQ(archer->damage, c.expected);
    EXPECT_FLOAT_EQ(archer->curAttackCoolTime, 0.5f);
    EXPECT_EQ(archer->curAttackAniNum, 1);
    EXPECT_EQ(archer->curFireDir, Vec2(1, 0));
    EXPECT_EQ(archer->anim->CurrentState(), PlayerBehaviour::IdleAniName);
  }
  EXPECT_EQ(archer->projectileFirePosition, archer->projectileFireTrans->transform().Position());
  // Compares addresses: a stat changed in the view's sheet is the same stat the archer reads, with
  // no second copy to update.
  EXPECT_EQ(archer->statData, &view->curAllStats) << "shared, not copied";
}

// Adds the game content and the sprite system to the archer's scene, for the tests of looks and of
// hits on a real enemy.
class ArcherContentTest : public ArcherTest {
 protected:
  void SetUp() override {
    // Has to come first: it clears the shared clip library, so clips loaded before it would be
    // lost.
    ArcherTest::SetUp();
    GameObject* systems = scene.CreateObject("Systems");
    GameDataBase::RegisterComponentTypes();
    // The enemy and trap templates animate, and their Animators bind to their clips as they load.
    AnimClipLibrary::Shared().LoadFile(test::DataDir() + "/anim/enemies.json");
    AnimClipLibrary::Shared().LoadFile(test::DataDir() + "/anim/traps.json");
    ContentLoader(scene, test::DataDir()).Read(*systems->AddComponent<GameDataBase>());
    systems->AddComponent<SpriteSystem>();
  }
  std::vector<SpriteRenderer*> WeaponSprites(const PlayerBehaviour& who) const {
    return who.curWeaponObj->GetComponentsInChildren<SpriteRenderer>(true);
  }
};

TEST_F(ArcherContentTest, RefreshWeaponPutsACopyOfTheEquippedWeaponInTheHand) {
  // Going back to weapon 1 shows that a weapon already shown once can be put in the hand again.
  for (int32_t idx : {1, 2, 1}) {
    UserInventoryDataBase::Inst().AddWeapon(idx, 0);
    UserInventoryDataBase::Inst().curEquipedWeaponIdx = idx;
    // A Ref turns false once its object is destroyed, so this one tells after the step whether the
    // old visual is gone.
    const Ref<GameObject> before = archer->curWeaponObj;
    archer->RefreshWeapon();
    Steps(1);
    EXPECT_FALSE(before) << "the previous visual is gone";
    ASSERT_TRUE(archer->curWeaponObj);
    EXPECT_EQ(archer->curWeaponObj->Parent(), archer->weaponRoot.Get());
    const GameObject& weaponTemplate = GameDataBase::Inst()->FindWeaponData(idx)->gameObject();
    EXPECT_EQ(archer->curWeaponObj->transform().LocalPosition(), weaponTemplate.transform().LocalPosition());
    const std::vector<SpriteRenderer*> sprites = WeaponSprites(*archer);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->sprite, "weapons/w" + std::to_string(idx));
    EXPECT_EQ(sprites[0]->transform().LocalPosition(), weaponTemplate.Child(0)->transform().LocalPosition());
    EXPECT_EQ(archer->weaponRoot->ChildCount(), 1u);
  }
}

// Weapon 5 is equipped but not owned, so FindEquippedWeapon has to settle on an owned one. The
// test compares with its answer and not with a fixed index, because the hand has to follow the
// same choice as the stats.
TEST_F(ArcherContentTest, AnUnownedEquippedWeaponShowsTheWeaponTheStatsTake) {
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  inventory.weaponList = {};
  inventory.AddWeapon(2, 0);
  inventory.AddWeapon(1, 0);
  inventory.curEquipedWeaponIdx = 5;
  const UserInventoryDataBase::UserWeaponData* statsWeapon = GameDataBase::Inst()->FindEquippedWeapon(inventory);
  ASSERT_NE(statsWeapon, nullptr);
  archer->RefreshWeapon();
  ASSERT_TRUE(archer->curWeaponObj) << "the archer must not stand empty-handed";
  EXPECT_EQ(WeaponSprites(*archer)[0]->sprite, "weapons/w" + std::to_string(statsWeapon->idx));
}

TEST_F(ArcherContentTest, RefreshProjectileDressesTheTemplateInTheChosenSkin) {
  for (int32_t skin : {3, 1, 12}) {
    UserBattleDataBase::Inst().equipedSwordForceSkinIdx = skin;
    // Switched on first, so the check below shows that RefreshProjectile is what turns the
    // template off.
    archer->projectileObj->SetActive(true);
    archer->RefreshProjectile();
    EXPECT_FALSE(archer->projectileObj->ActiveSelf());
    EXPECT_EQ(archer->projectileObj->GetComponent<SpriteRenderer>()->sprite, "force_icons/" + std::to_string(skin));
  }
  // A copy of the template carries the last skin set, 12. Fire() switches its copy on, since the
  // template itself stays off.
  EXPECT_EQ(Fire().gameObject().GetComponent<SpriteRenderer>()->sprite, "force_icons/12");
}

// A clone starts as a copy of the archer's whole object. InitBattleState(true, point) then marks
// it as a clone and gives it its own fire point.
TEST_F(ArcherContentTest, CloneIsGreyFiresFromItsOwnPointAndKeepsTheArchersAim) {
  archer->RefreshWeapon();
  archer->RefreshProjectile();
  archer->SetFireDirection({4, -1});
  GameObject* copy = scene.Instantiate(archer->gameObject(), nullptr);
  copy->transform().SetPosition({-8.0f, 2.6f});
  auto* clone = copy->GetComponent<PlayerBehaviour>();
  const Vec2 clonePoint{-7.5f, 2.9f};
  clone->InitBehaviour();
  clone->InitBattleState(true, clonePoint);
  clone->SetFireDirection(archer->curFireDir);

  EXPECT_TRUE(clone->isClone);
  EXPECT_EQ(clone->projectileFirePosition, clonePoint);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->color, Color::Grey());
  EXPECT_EQ(clone->projectileObj->GetComponent<SpriteRenderer>()->color, Color::Grey());
  // With one template shared by both, greying the clone's projectiles would grey the archer's as
  // well.
  EXPECT_NE(clone->projectileObj, archer->projectileObj);
  for (SpriteRenderer* sprite : WeaponSprites(*clone)) EXPECT_EQ(sprite->color, Color::Grey());
  for (SpriteRenderer* sprite : WeaponSprites(*archer)) EXPECT_EQ(sprite->color, Color::White());
  EXPECT_EQ(archer->gameObject().GetComponent<SpriteRenderer>()->color, Color::White());
  EXPECT_NE(clone->IdentityHash(), archer->IdentityHash()) << "each is its own slow source";

  clone->OnThrowProjectile();
  std::vector<PlayerProjectile*> shots = Projectiles();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->transform().Position(), clonePoint);
  EXPECT_EQ(shots[0]->owner.Get(), clone);
  EXPECT_EQ(shots[0]->gameObject().GetComponent<SpriteRenderer>()->color, Color::Grey());
}

// Shots are handed to the enemy by direct calls, without flight or collision. Knock-back, slow and
// stun are at 100 percent so that the hits bring their effects.
TEST_F(ArcherContentTest, HitsReachARealEnemyAndTheArcherAndEachCloneSlowItApart) {
  Stats()[StatType::penetratePercent] = 0;
  Stats()[StatType::knockBackPercent] = 100;
  Stats()[StatType::knockBackPower] = 50;
  Stats()[StatType::slowPercent] = 100;
  Stats()[StatType::slowPower] = 30;
  Stats()[StatType::slowTime] = 2;
  Stats()[StatType::stunPercent] = 100;
  Stats()[StatType::stunTime] = 1;
  archer->InitBattleState(false, {});
  GameObject* copy = scene.Instantiate(archer->gameObject(), nullptr);
  auto* clone = copy->GetComponent<PlayerBehaviour>();
  clone->InitBehaviour();
  clone->InitBattleState(true, {-7.5f, 2.9f});

  auto* enemy =
      scene.Instantiate(GameDataBase::Inst()->FindEnemyOfIdx(1)->gameObject(), nullptr)->GetComponent<EnemyBehaviour>();
  enemy->InitBattleState(false);
  // Enough health to live through all three hits, so the damage can be read off hp.
  enemy->maxHp = enemy->hp = 1000;

  ASSERT_TRUE(Fire().OnHitEnemy(*enemy));
  clone->OnThrowProjectile();
  // The clone's shot is the newest one; back() relies on Projectiles() listing it last.
  ASSERT_TRUE(Projectiles().back()->OnHitEnemy(*enemy));
  ASSERT_TRUE(Fire().OnHitEnemy(*enemy));

  // CalculateSkillPower gives a percent, so 0.01 turns it into the clone's share of the archer's
  // damage of 10. The three hits then cost 10, 10 * cloneShare and 10.
  const float cloneShare = static_cast<float>(GameDataBase::CalculateSkillPower(1, 1)) * 0.01f;
  EXPECT_FLOAT_EQ(1000 - enemy->hp, 10 + 10 * cloneShare + 10);
  EXPECT_TRUE(enemy->isKnockBack);
  EXPECT_TRUE(enemy->isStuned);
  std::set<int32_t> sources;
  // hashCode is the IdentityHash of whoever fired, so three hits from two sources leave two
  // entries.
  for (const SlowEffectData& slow : enemy->slowEffectDatas) sources.insert(slow.hashCode);
  EXPECT_EQ(enemy->slowEffectDatas.size(), 2u) << "the archer's second hit renews its own slow";
  EXPECT_EQ(sources, (std::set<int32_t>{archer->IdentityHash(), clone->IdentityHash()}));
}

}  // namespace
}  // namespace velkora
