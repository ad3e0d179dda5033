/*
 * Activation and InitData together prepare a shot, FixedUpdate flies it towards endPos, and hiding
 * the object ends it. The first activation must come before the first InitData, since it records
 * the launch offset that InitData turns into a world position.
 */
#include "battle/enemy_projectile.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/enemy_explosion.h"
#include "battle/i_damagable_behaviour.h"
#include "platform/physics/area_2d.h"
#include "platform/scene/game_object.h"

namespace velkora {

void EnemyProjectile::Fields(FieldVisitor& v) { v("moveSpeed", moveSpeed); }

void EnemyProjectile::OnEnable() {
  // Only the first activation sees a position relative to the enemy. Recording it again after the
  // detach would store a world position and misplace every later launch.
  if (detached_) return;
  detached_ = true;
  createLocalPosition = transform().LocalPosition();
  gameObject().SetParent(nullptr, true);
}

void EnemyProjectile::InitData(EnemyBehaviour& shooter, float throwDamage, float moveDist) {
  owner = &shooter;
  damage = throwDamage;
  battleView = BattleView::Inst();
  const Vec2 launch = shooter.transform().TransformPoint(createLocalPosition);
  transform().SetPosition(launch);
  endPos = {launch.x - moveDist, launch.y};
}

void EnemyProjectile::FixedUpdate() {
  if (!battleView || battleView->curBattleStateType != BattleStateType::Play) return;
  const Vec2 position = transform().Position();
  const Vec2 toEnd = endPos - position;
  const float distance = toEnd.Length();
  // Snapping within one step prevents overshoot and a division by zero. At moveSpeed 0.2, a
  // distance of 0.5 shrinks to 0.3, then 0.1, and the third step lands on endPos and hides the
  // projectile.
  if (distance <= moveSpeed) {
    transform().SetPosition(endPos);
  } else {
    transform().SetPosition(position + toEnd * (moveSpeed / distance));
  }
  if (Vec2::Distance(transform().Position(), endPos) <= kArrivedDistance) {
    transform().SetPosition(endPos);
    gameObject().SetActive(false);
  }
}

void EnemyProjectile::OnTriggerEnter2D(Area2D& other) {
  // Contacts found in the same step as the first hit still arrive; one projectile hits one object.
  if (!gameObject().ActiveInHierarchy()) return;
  IDamagableBehaviour* damagable = IDamagableBehaviour::Find(other.gameObject());
  if (!damagable) return;
  EnemyBehaviour* shooter = owner.Get();
  EnemyExplosion* explosion = nullptr;
  if (shooter && shooter->explosionObj) explosion = shooter->explosionObj->GetComponent<EnemyExplosion>();
  // With an explosion the touched object takes no direct damage here; the blast deals it later.
  if (explosion) {
    explosion->Burst(transform().Position(), damage);
  } else {
    damagable->OnTakeDamage(damage);
  }
  gameObject().SetActive(false);
}

}  // namespace velkora
