#pragma once
// A ranged enemy's one projectile, reused for every shot. The first time it is shown it leaves the
// enemy's object to fly on its own; each shot starts at the same point relative to the enemy and flies
// straight to the left. It bursts on the first damageable object it touches (through the owner's
// explosion when the owner has one) and vanishes at the end of its flight when it meets none. It stands
// still while the battle is not in Play.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class BattleView;
class EnemyBehaviour;

class EnemyProjectile final : public Component {
  VELKORA_COMPONENT(EnemyProjectile)

 public:
  static constexpr float kArrivedDistance = 0.01f;

  float moveSpeed = 0.2f;  // world units per fixed step
  float damage = 0;
  Vec2 endPos;
  Ref<BattleView> battleView;
  Vec2 createLocalPosition;
  Ref<EnemyBehaviour> owner;

  void Fields(FieldVisitor& v) override;

  // A new shot of `owner` from its launch point, flying `moveDist` to the left.
  void InitData(EnemyBehaviour& owner, float throwDamage, float moveDist);

  void OnEnable() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Area2D& other) override;

 private:
  bool detached_ = false;
};

}  // namespace velkora
