/*
 * Presents an enemy template's content values to a field visitor by name.
 */
#include "content/enemy_behaviour.h"

#include "platform/scene/game_object.h"

namespace velkora {

// Only idx and displayName are Required; isMiddleBoss is not visited, so content cannot set it
// here.
void EnemyBehaviour::Fields(FieldVisitor& v) {
  v("idx", idx, FieldFlags::Required);
  v("displayName", displayName, FieldFlags::Required);
  v("projectileObj", projectileObj);
  v("explosionObj", explosionObj);
  v("attackSpeed", attackSpeed);
  v("moveSpeed", moveSpeed);
  v("knockBackRegist", knockBackRegist);
  v("slowRegist", slowRegist);
  v("stunRegist", stunRegist);
}

}  // namespace velkora
