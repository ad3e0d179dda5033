#pragma once
// A shooting trap's shot: a copy of the trap's inactive "Projectile" child. It flies straight along its
// own right towards the point it was aimed at, without following the enemy, while the battle plays,
// and is removed by its timer or by its hit. A trap with an explosion template bursts its shots on
// the first enemy they touch; any other shot hurts the first live enemy it touches.

#include "battle/trap_behaviour.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class TrapProjectile final : public Component {
  VELKORA_COMPONENT(TrapProjectile)

 public:
  float moveSpeed = 2;    // world units per second
  float destroyTime = 1;  // seconds until the shot is removed
  Vec2 moveDir;
  float damage = 0;
  Ref<TrapBehaviour> owner;

  void Fields(FieldVisitor& v) override;

  void InitProjectile(TrapBehaviour* owner, Vec2 targetPos, float damage);
  void FixedUpdate() override;
  void OnTriggerEnter2D(Area2D& other) override;

 private:
  TrapHitEffects hit_;
  bool bursts_ = false;
  bool removed_ = false;  // a shot that hit may still meet enemies in the same step
};

}  // namespace velkora
