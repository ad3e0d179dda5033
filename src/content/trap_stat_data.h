#pragma once
// A trap template's stat line, as the catalogue's formulas and stat sheet read it and the battle's traps
// take their strength from it.

#include "content/stat_type.h"
#include "platform/scene/fields.h"

#include <cstdint>

namespace velkora {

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

}  // namespace velkora
