/*
 * Deals the damage of a blast to the enemies inside its area and then removes the blast. InitData
 * comes first and stores the trap with a copy of its hit effects; OnThrowDamage and OnExplosionEnd
 * are registered by name, so that clip events can reach them.
 */
#include "battle/trap_explosion.h"

#include "battle/enemy_behaviour.h"
#include "platform/physics/area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace velkora {

void TrapExplosion::Fields(FieldVisitor& v) {
  v("targetingCollider", targetingCollider);
  v("owner", owner);
  v("targetingLayer", targetingLayer);
}

void TrapExplosion::Validate(std::vector<std::string>& faults) const {
  if (!targetingCollider) faults.push_back("targetingCollider is not set");
}

void TrapExplosion::Operations(OperationList& ops) {
  ops.Add("OnThrowDamage", &TrapExplosion::OnThrowDamage);
  ops.Add("OnExplosionEnd", &TrapExplosion::OnExplosionEnd);
}

void TrapExplosion::InitData(TrapBehaviour* owner) {
  this->owner = owner;
  // The copy keeps the hit usable if the trap is gone before the blast frame.
  if (owner) hit_ = owner->HitEffects();
}

void TrapExplosion::OnThrowDamage() {
  // The trap's strength now, as long as it stands; the one it had at the burst once it is gone.
  if (const TrapBehaviour* trap = owner.Get()) hit_ = trap->HitEffects();
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  const Area2D* area = targetingCollider.Get();
  if (!world || !area) return;
  for (Area2D* collider : world->OverlapArea(*area, static_cast<uint32_t>(targetingLayer))) {
    // Looks upwards from the collider, so an area on a child of the enemy counts as well.
    EnemyBehaviour* enemy = collider->gameObject().GetComponentInParent<EnemyBehaviour>();
    if (enemy && !enemy->isDead) hit_.ApplyHit(*enemy);
  }
}

void TrapExplosion::OnExplosionEnd() { scene().Destroy(&gameObject()); }

}  // namespace velkora
