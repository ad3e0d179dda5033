/*
 * A burst runs in two stages: Burst places the object, stores the damage and restarts the clip,
 * then the clip calls the two operations registered here. The damage therefore falls at the clip's
 * blast frame, on whatever stands in the area then, not at the moment of impact.
 */
#include "battle/enemy_explosion.h"

#include "battle/enemy_behaviour.h"
#include "battle/i_damagable_behaviour.h"
#include "platform/physics/area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <vector>

namespace velkora {

void EnemyExplosion::Fields(FieldVisitor& v) {
  v("targetingCollider", targetingCollider, FieldFlags::Required);
  v("damage", damage);
}

void EnemyExplosion::Operations(OperationList& ops) {
  ops.Add("OnThrowDamage", &EnemyExplosion::OnThrowDamage);
  ops.Add("OnExplosionEnd", &EnemyExplosion::OnExplosionEnd);
}

void EnemyExplosion::InitData(float throwDamage) { damage = throwDamage; }

void EnemyExplosion::Burst(Vec2 position, float throwDamage) {
  GameObject& object = gameObject();
  if (object.Parent()) object.SetParent(nullptr, true);
  object.transform().SetPosition(position);
  damage = throwDamage;
  // Showing it again starts its clip from the blast's beginning.
  object.SetActive(false);
  object.SetActive(true);
}

void EnemyExplosion::OnThrowDamage() {
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  const Area2D* area = targetingCollider.Get();
  if (!world || !area) return;
  // Handles are collected before any damage is dealt, because OnTakeDamage may destroy an object
  // further down the list; its handle then reads as null and is skipped.
  std::vector<Ref<Area2D>> hits;
  for (Area2D* hit : world->OverlapArea(*area, EnemyBehaviour::kDamagableLayerMask)) hits.emplace_back(hit);
  for (const Ref<Area2D>& hit : hits) {
    if (!hit) continue;
    if (IDamagableBehaviour* damagable = IDamagableBehaviour::Find(hit->gameObject())) damagable->OnTakeDamage(damage);
  }
}

void EnemyExplosion::OnExplosionEnd() { gameObject().SetActive(false); }

}  // namespace velkora
