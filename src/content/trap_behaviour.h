#pragma once
// A trap template of the catalogue, copied onto a slot for each stage. Which stat lines it has decides
// its kind: a trapHp line makes it a blocking trap, otherwise it attacks; knockBackPower, slowPower (with
// slowTime) and stunTime lines give its hits those effects. The fields below are the ones the content
// sets; the battle keeps its own state beside them.

#include "content/stat_type.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

class GameObject;

// Worth statBasePoint + statAddPoint x (min(maxLevel, grade) - 1) at an item grade. Unlike the weapon and
// relic lines, nothing is assumed: base and increment start at 0 and the level cap is 32-bit.
struct TrapStatData {
  StatType statType = StatType::damage;
  float statBasePoint = 0;
  float statAddPoint = 0;
  int32_t maxLevel = 50;

  void Fields(FieldVisitor& v) {
    v("statType", statType, kStatTypeNames, FieldFlags::Required);
    v("statBasePoint", statBasePoint);
    v("statAddPoint", statAddPoint);
    v("maxLevel", maxLevel);
  }
  bool operator==(const TrapStatData&) const = default;
};

class TrapBehaviour : public Component {
  VELKORA_COMPONENT(TrapBehaviour)

 public:
  static constexpr int32_t kEnemyLayerMask = 1 << 13;

  int32_t idx = 0;
  std::string displayName;    // shown as it stands, without a localisation lookup
  int32_t rarity = 1;         // higher is rarer
  int32_t maxPlaceCount = 3;  // the most copies of this trap that may stand on the slots
  std::vector<TrapStatData> baseStats;
  Ref<GameObject> projectileObj;               // a shooting trap's projectile, kept inactive in the template
  Ref<GameObject> projectileExplosionObj;      // the burst of a shooting trap whose projectiles explode
  bool isTriggerDamage = false;                // strikes the enemy that touches the trap itself
  bool isOnlyInRangeTargetsAllAttack = false;  // without a projectile: attacks only with an enemy in range
  float attackCoolTime = 3;                    // seconds between attacks; 0 lets a trigger trap strike every touch
  int32_t targetingLayer = kEnemyLayerMask;    // the layers searched for enemies

  void Fields(FieldVisitor& v) override;
};

}  // namespace velkora
