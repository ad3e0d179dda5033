/*
 * Carries one shot from launch to removal: InitProjectile sets rotation, lifetime and size,
 * FixedUpdate moves it along that rotation while the battle is in Play, and a live enemy it
 * touches goes through OnHitEnemy. There the damage comes first, then one set of rolls decides the
 * side effects and whether the shot goes on. What it needs of its shooter is kept in shooter_, so
 * hits still count once the shooter's object is gone.
 */
#include "battle/player_projectile.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "content/game_data_base.h"
#include "platform/physics/area_2d.h"
#include "platform/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/user_battle_data_base.h"
#include "shell/common_methods.h"

#include <cmath>
#include <numbers>

namespace velkora {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

Vec2 Normalised(Vec2 v) {
  const float length = v.Length();
  return length > 0 ? v / length : Vec2{};
}

}  // namespace

void PlayerProjectile::Fields(FieldVisitor& v) {
  v("moveSpeed", moveSpeed);
  v("destroyTime", destroyTime);
  v("caseShotDestroyTime", caseShotDestroyTime);
  v("moveDir", moveDir);
  v("owner", owner);
  v("isThreeSplit", isThreeSplit);
  v("isCaseShot", isCaseShot);
  v("isCritical", isCritical);
  v("caseShotCreated", caseShotCreated);
}

const StatSheet* PlayerProjectile::Stats() const {
  return shooter_.battleView ? &shooter_.battleView->curAllStats : nullptr;
}

void PlayerProjectile::InitProjectile(PlayerBehaviour* owner, bool caseShot, bool critical, bool threeSplit) {
  this->owner = owner;
  // With a null owner the shooter_ already in place is kept. CreateCaseShotProjectile relies on
  // this: it hands shooter_ over first, so case shots released after a clone is gone still know
  // its damage and battle.
  if (owner) shooter_ = {owner->battleView, owner->damage, owner->isClone, owner->IdentityHash()};
  isThreeSplit = threeSplit;
  isCaseShot = caseShot;
  isCritical = critical;

  Transform& t = transform();
  if (!caseShot) {
    moveDir = Normalised(owner ? owner->curFireDir : Vec2{1, 0});
    // An aim of (-1, 1) gives 135 degrees, which the clamp below turns into 90; (-1, -1) gives
    // -135 and becomes -90. A zero aim gives 0, straight right.
    t.SetRotation(std::atan2(moveDir.y, moveDir.x) * kDegreesPerRadian);
    // Never backwards: an aim behind the archer becomes straight up or straight down.
    const float angle = CommonMethods::WrapAngle(t.Rotation());
    if (angle > 90.0f) {
      t.SetRotation(90.0f);
    } else if (angle < -90.0f) {
      t.SetRotation(-90.0f);
    }
    // Added after the clamp, so a side shot of a 90 degree aim lands between 70 and 110.
    if (threeSplit) t.SetRotation(t.Rotation() + Random::Shared().Range(-kSplitTurn, kSplitTurn));
    scene().Destroy(&gameObject(), destroyTime);
  } else {
    t.SetRotation(static_cast<float>(Random::Shared().Range(kCaseShotMinAngle, kCaseShotMaxAngle)));
    scene().Destroy(&gameObject(), caseShotDestroyTime);
  }
  if (critical) t.SetLocalScale(t.LocalScale() * kCriticalScale);
}

void PlayerProjectile::FixedUpdate() {
  const BattleView* view = shooter_.battleView.Get();
  if (!view || view->curBattleStateType != BattleStateType::Play) return;
  // The flight follows the rotation and not moveDir, which holds the aim before the clamp and the
  // split turn.
  const float radians = transform().Rotation() / kDegreesPerRadian;
  transform().Translate(Vec2{std::cos(radians), std::sin(radians)} * (moveSpeed * Time::kFixedDeltaTime));
}

void PlayerProjectile::OnTriggerEnter2D(Area2D& other) {
  // Only the enemy's own body counts, not its range or effects below it.
  EnemyBehaviour* enemy = other.gameObject().GetComponent<EnemyBehaviour>();
  if (!enemy || enemy->isDead) return;
  OnHitEnemy(*enemy);
}

float PlayerProjectile::CalculateDamage() const {
  const StatSheet* stats = Stats();
  if (!stats) return 0;
  float d = shooter_.damage;
  if (shooter_.isClone) {
    d *= static_cast<float>(GameDataBase::CalculateSkillPower(1, UserBattleDataBase::Inst().skill1Level)) * 0.01f;
  }
  // Critical damage is a bonus on top of the whole, while split and case shot damage are shares of
  // it. Damage 100 with 50 critical damage gives 150, the potion makes it 225, and a split share
  // of 40 leaves 90.
  if (isCritical) d *= 1 + (*stats)[StatType::criticalDamage] * 0.01f;
  if (shooter_.battleView->activedPotion1) d *= 1.5f;
  if (isThreeSplit) d *= (*stats)[StatType::threeSplitDamage] * 0.01f;
  if (isCaseShot) d *= (*stats)[StatType::caseShotDamage] * 0.01f;
  return d;
}

PlayerProjectileHitRolls PlayerProjectile::RollHit(const StatSheet& stats) const {
  PlayerProjectileHitRolls rolls;
  // Once a case shot was released the short circuit skips this draw, so the rolls after it take
  // earlier numbers from the shared generator.
  rolls.caseShot = !caseShotCreated && PlayerBehaviour::RollPercent(stats[StatType::caseShotPercent]);
  rolls.penetrate = PlayerBehaviour::RollPercent(stats[StatType::penetratePercent]);
  rolls.knockBack = PlayerBehaviour::RollPercent(stats[StatType::knockBackPercent]);
  rolls.slow = PlayerBehaviour::RollPercent(stats[StatType::slowPercent]);
  rolls.stun = PlayerBehaviour::RollPercent(stats[StatType::stunPercent]);
  return rolls;
}

std::optional<PlayerProjectileHitRolls> PlayerProjectile::OnHitEnemy(EnemyBehaviour& enemy) {
  const StatSheet* stats = Stats();
  // A projectile already taken off by a failed penetration may still meet enemies in the same step;
  // it hit its one enemy and goes.
  if (!stats || removed_) return std::nullopt;
  enemy.OnTakeDamage(CalculateDamage(), isCritical);
  // A case shot stops here: it rolls nothing, so it neither releases more shots nor is removed by
  // a hit, and flies on until its timer ends.
  if (isCaseShot) return PlayerProjectileHitRolls{};

  const PlayerProjectileHitRolls rolls = RollHit(*stats);
  if (rolls.caseShot) {
    caseShotCreated = true;
    for (int32_t i = 0; i < kCaseShotCount; ++i) CreateCaseShotProjectile();
  }
  if (!rolls.penetrate) {
    removed_ = true;
    scene().Destroy(&gameObject());
  }
  if (rolls.knockBack) enemy.OnTakeKnockBack((*stats)[StatType::knockBackPower]);
  if (rolls.slow) enemy.OnTakeSlow(shooter_.hashCode, (*stats)[StatType::slowPower], (*stats)[StatType::slowTime]);
  if (rolls.stun) enemy.OnTakeStun((*stats)[StatType::stunTime]);
  return rolls;
}

void PlayerProjectile::CreateCaseShotProjectile() {
  GameObject* copy = scene().Instantiate(gameObject(), nullptr);
  auto* projectile = copy->GetComponent<PlayerProjectile>();
  projectile->shooter_ = shooter_;
  // Passing false for the split leaves the split share out, even when a side shot releases these.
  projectile->InitProjectile(owner.Get(), true, isCritical, false);
  copy->transform().SetLocalScale(copy->transform().LocalScale() * kCaseShotScale);
}

}  // namespace velkora
