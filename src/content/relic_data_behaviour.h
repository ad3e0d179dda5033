#pragma once
// A relic template of the catalogue. Every line of every owned relic counts on the stat sheet; relics
// are not equipped.

#include "content/stat_type.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

// Worth statBasePoint + statAddPoint x (min(maxLevel, grade) - 1) at an item grade.
struct RelicStatData {
  StatType statType = StatType::damage;
  float statBasePoint = 5;
  float statAddPoint = 5;
  int64_t maxLevel = 50;

  void Fields(FieldVisitor& v) {
    v("statType", statType, kStatTypeNames, FieldFlags::Required);
    v("statBasePoint", statBasePoint);
    v("statAddPoint", statAddPoint);
    v("maxLevel", maxLevel);
  }
  bool operator==(const RelicStatData&) const = default;
};

class RelicDataBehaviour : public Component {
  VELKORA_COMPONENT(RelicDataBehaviour)

 public:
  int32_t idx = 0;
  std::string displayName;  // shown as it stands, without a localisation lookup
  int32_t rarity = 1;       // higher is rarer
  std::vector<RelicStatData> baseStats;

  void Fields(FieldVisitor& v) override;
};

}  // namespace velkora
