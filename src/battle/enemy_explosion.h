#pragma once
// The burst of an exploding enemy's projectile: one reusable object per enemy, shown where the
// projectile struck. Its clip deals the damage at the blast frame to every castle or trap collider
// inside its area (an object with two colliders there is hit twice) and hides it at its end.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class Area2D;

class EnemyExplosion final : public Component {
  VELKORA_COMPONENT(EnemyExplosion)

 public:
  Ref<Area2D> targetingCollider;  // the blast's reach
  float damage = 0;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void InitData(float damage);
  // Shows the blast at `position` with `damage`, from the start of its clip even while one still plays;
  // it stands loose of the enemy's object, so a walking or dying enemy does not drag it along.
  void Burst(Vec2 position, float damage);

  void OnThrowDamage();
  void OnExplosionEnd();
};

}  // namespace velkora
