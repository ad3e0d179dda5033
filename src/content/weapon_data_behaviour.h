#pragma once
// A weapon template of the catalogue. The first stat line is the weapon's damage line: every owned
// weapon adds it to the sheet's damage, and only the equipped one adds its other lines.

#include "content/stat_type.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

// Worth statPoint + statAddPoint x (min(maxLevel, grade) - 1) at an item grade.
struct WeaponStatData {
  StatType statType = StatType::damage;
  float statPoint = 5;
  float statAddPoint = 5;
  int64_t maxLevel = 50;

  void Fields(FieldVisitor& v) {
    v("statType", statType, kStatTypeNames, FieldFlags::Required);
    v("statPoint", statPoint);
    v("statAddPoint", statAddPoint);
    v("maxLevel", maxLevel);
  }
  bool operator==(const WeaponStatData&) const = default;
};

class WeaponDataBehaviour : public Component {
  VELKORA_COMPONENT(WeaponDataBehaviour)

 public:
  int32_t idx = 0;
  std::string displayName;  // shown as it stands, without a localisation lookup
  int32_t rarity = 1;       // higher is rarer
  std::vector<WeaponStatData> baseStats;

  void Fields(FieldVisitor& v) override;
};

}  // namespace velkora
