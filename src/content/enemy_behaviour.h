#pragma once
// An enemy template of the catalogue. Every kind differs only by these values, its child objects and its
// clips; hit points and damage come from the stage it walks in. The fields below are the ones the
// content sets; the battle keeps its own state beside them.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <string>

namespace velkora {

class GameObject;

class EnemyBehaviour : public Component {
  VELKORA_COMPONENT(EnemyBehaviour)

 public:
  int32_t idx = 0;                // also the key of its icon and of its collection-book entry
  std::string displayName;        // shown in the collection book as it stands
  Ref<GameObject> projectileObj;  // a ranged enemy's one reusable projectile; none for melee
  Ref<GameObject> explosionObj;   // the burst of a projectile that explodes on impact
  float attackSpeed = 1;          // seconds between the starts of two attacks: larger is slower
  float moveSpeed = 1;            // world units per second
  // Percent chances (0 to 100) of shrugging an effect off; they count for middle bosses only.
  float knockBackRegist = 0;
  float slowRegist = 0;
  float stunRegist = 0;
  // Always false in a template: a stage's enemy list sets it on each spawned copy.
  bool isMiddleBoss = false;

  void Fields(FieldVisitor& v) override;
};

}  // namespace velkora
