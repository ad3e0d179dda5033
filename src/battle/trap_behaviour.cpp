#include "battle/trap_behaviour.h"

#include "platform/scene/game_object.h"

namespace velkora {

void TrapBehaviour::Fields(FieldVisitor& v) {
  v("idx", idx, FieldFlags::Required);
  v("displayName", displayName, FieldFlags::Required);
  v("rarity", rarity);
  v("maxPlaceCount", maxPlaceCount);
  v("baseStats", baseStats, FieldFlags::Required);
  v("projectileObj", projectileObj);
  v("projectileExplosionObj", projectileExplosionObj);
  v("isTriggerDamage", isTriggerDamage);
  v("isOnlyInRangeTargetsAllAttack", isOnlyInRangeTargetsAllAttack);
  v("attackCoolTime", attackCoolTime);
  v("targetingLayer", targetingLayer);
}

void TrapBehaviour::Operations(OperationList& ops) {
  (void)ops;
}

void TrapBehaviour::InitBattleState() {
}

void TrapBehaviour::FixedUpdate() {
}

void TrapBehaviour::OnTriggerEnter2D(Area2D& other) {
  (void)other;
}

void TrapBehaviour::OnThrowDamage() {
}

void TrapBehaviour::OnTakeDamage(float damage) {
  (void)damage;
}

void TrapBehaviour::OnDieEnd() {
}

}  // namespace velkora
