#pragma once
// One shot of the sword force, fired by the archer or a clone: a copy of the archer's projectile
// template. It flies along its own right while the battle plays, hurts the live enemies it touches and
// rolls the owner's chances on each hit: a case shot (three small projectiles fanned out to the
// right), penetration, knock-back, slow and stun. It removes itself by its timer, or when a hit fails
// to penetrate.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <optional>

namespace velkora {

class BattleView;
class EnemyBehaviour;
class PlayerBehaviour;
class StatSheet;

// What one hit of a projectile (not a case shot) does besides its damage, as its rolls decided.
struct PlayerProjectileHitRolls {
  bool caseShot = false;
  bool penetrate = false;
  bool knockBack = false;
  bool slow = false;
  bool stun = false;
  bool operator==(const PlayerProjectileHitRolls&) const = default;
};

class PlayerProjectile : public Component {
  VELKORA_COMPONENT(PlayerProjectile)

 public:
  static constexpr float kCriticalScale = 1.4f;
  static constexpr float kCaseShotScale = 0.6f;
  // The case shot fans out over whole degrees from -60 up to 59, measured from world right.
  static constexpr int32_t kCaseShotMinAngle = -60;
  static constexpr int32_t kCaseShotMaxAngle = 60;
  static constexpr float kSplitTurn = 20.0f;
  static constexpr int32_t kCaseShotCount = 3;

  float moveSpeed = 2;
  float destroyTime = 2.5f;
  float caseShotDestroyTime = 0.7f;
  Vec2 moveDir;
  Ref<PlayerBehaviour> owner;
  bool isThreeSplit = false;
  bool isCaseShot = false;
  bool isCritical = false;
  bool caseShotCreated = false;

  void Fields(FieldVisitor& v) override;

  void FixedUpdate() override;
  void OnTriggerEnter2D(Area2D& other) override;

  void InitProjectile(PlayerBehaviour* owner, bool caseShot, bool critical, bool threeSplit);
  void CreateCaseShotProjectile();

  // The damage one hit deals, the owner's damage with every factor of this projectile applied.
  float CalculateDamage() const;
  // Hurts `enemy` and applies what this hit's rolls give, answering them (none for a case shot, which
  // only hurts). A hit that fails to penetrate removes the projectile, which then ignores any further
  // contact: nullopt, as for a projectile whose battle is gone.
  std::optional<PlayerProjectileHitRolls> OnHitEnemy(EnemyBehaviour& enemy);
  // The rolls of one hit, in their order: case shot (only while none was released), penetration,
  // knock-back, slow, stun.
  PlayerProjectileHitRolls RollHit(const StatSheet& stats) const;

 private:
  // What the projectile keeps of its owner when fired, so a clone's shots still count after the clone
  // is gone.
  struct Shooter {
    Ref<BattleView> battleView;
    float damage = 0;
    bool isClone = false;
    int32_t hashCode = 0;
  };

  const StatSheet* Stats() const;

  Shooter shooter_;
  bool removed_ = false;
};

}  // namespace velkora
