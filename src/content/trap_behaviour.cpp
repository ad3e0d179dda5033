/*
 * Hands a trap template's fields to a visitor by name; only idx, displayName and baseStats are
 * flagged Required.
 */
#include "content/trap_behaviour.h"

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
  // Visited as a plain 32-bit mask, without a name table; it starts as 1 << 13, which is 8192.
  v("targetingLayer", targetingLayer);
}

}  // namespace velkora
