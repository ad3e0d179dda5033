/*
 * Looks stats up by turning the sparse StatType number into a dense array position; both
 * subscripts go through Find and throw where it returns null.
 */
#include "content/stat_sheet.h"

#include <stdexcept>
#include <string>

namespace velkora {

namespace {

[[noreturn]] void NoSuchStat(StatType key) {
  throw std::out_of_range("the stat sheet has no stat " + std::to_string(static_cast<int32_t>(key)));
}

}  // namespace

float& StatSheet::operator[](StatType key) {
  if (float* value = Find(key)) return *value;
  NoSuchStat(key);
}

float StatSheet::operator[](StatType key) const {
  if (const float* value = Find(key)) return *value;
  NoSuchStat(key);
}

float* StatSheet::Find(StatType key) {
  const std::optional<size_t> index = StatTypeIndex(key);
  // castleHp, number 300, lands at position 22; a number such as 18 has no position and gives
  // null.
  return index ? &values_[*index] : nullptr;
}

const float* StatSheet::Find(StatType key) const {
  const std::optional<size_t> index = StatTypeIndex(key);
  return index ? &values_[*index] : nullptr;
}

}  // namespace velkora
