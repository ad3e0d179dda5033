#pragma once
// The keys of the stat sheet. The numbers are stored in the content's stat lines, so they never change;
// the gaps group the archer's stats (0-17), the traps' (100-102), the skills' (200) and the castle's (300).

#include "platform/scene/fields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velkora {

enum class StatType : int32_t {
  damage = 0,
  damagePercent = 1,
  attackSpeed = 2,
  penetratePercent = 3,
  doubleAttackPercent = 4,
  threeSplitPercent = 5,
  threeSplitDamage = 6,
  caseShotPercent = 7,
  caseShotDamage = 8,
  criticalPercent = 9,
  criticalDamage = 10,
  knockBackPercent = 11,
  knockBackPower = 12,
  slowPercent = 13,
  slowPower = 14,
  slowTime = 15,
  stunPercent = 16,
  stunTime = 17,
  trapDamage = 100,
  trapDamagePercent = 101,
  trapHp = 102,
  skillCoolTime = 200,
  castleHp = 300,
};

inline constexpr size_t kStatTypeCount = 23;

// Every stat in value order, named as the data and the localisation keys write them.
inline constexpr std::array<EnumName, kStatTypeCount> kStatTypeNames{{
    {"damage", 0},           {"damagePercent", 1},       {"attackSpeed", 2},
    {"penetratePercent", 3}, {"doubleAttackPercent", 4}, {"threeSplitPercent", 5},
    {"threeSplitDamage", 6}, {"caseShotPercent", 7},     {"caseShotDamage", 8},
    {"criticalPercent", 9},  {"criticalDamage", 10},     {"knockBackPercent", 11},
    {"knockBackPower", 12},  {"slowPercent", 13},        {"slowPower", 14},
    {"slowTime", 15},        {"stunPercent", 16},        {"stunTime", 17},
    {"trapDamage", 100},     {"trapDamagePercent", 101}, {"trapHp", 102},
    {"skillCoolTime", 200},  {"castleHp", 300},
}};

// The position of a stat in value order (damage 0, castleHp 22); nullopt for a number no stat has.
constexpr std::optional<size_t> StatTypeIndex(StatType type) {
  const auto value = static_cast<int32_t>(type);
  if (value >= 0 && value <= 17) return static_cast<size_t>(value);
  if (value >= 100 && value <= 102) return static_cast<size_t>(value - 100 + 18);
  if (value == 200) return 21;
  if (value == 300) return 22;
  return std::nullopt;
}

constexpr bool IsStatType(int32_t value) { return StatTypeIndex(static_cast<StatType>(value)).has_value(); }

// "damage" ... "castleHp"; nullopt for a number no stat has.
constexpr std::optional<std::string_view> StatTypeName(StatType type) {
  const std::optional<size_t> index = StatTypeIndex(type);
  if (!index) return std::nullopt;
  return kStatTypeNames[*index].name;
}

}  // namespace velkora
