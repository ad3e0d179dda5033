#pragma once
// The combined stat sheet: a map from StatType to a single-precision value that always holds all 23
// keys, in value order (damage first, castleHp last). It is a plain value, rebuilt whenever it is needed
// and copied freely, so it keeps its values in one fixed array instead of a tree of nodes.

#include "content/stat_type.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace velkora {

class StatSheet {
 public:
  struct Entry {
    StatType key;
    float value;
  };

  class ConstIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    ConstIterator() = default;
    ConstIterator(const StatSheet* sheet, size_t index) : sheet_(sheet), index_(index) {}
    Entry operator*() const { return {static_cast<StatType>(kStatTypeNames[index_].value), sheet_->values_[index_]}; }
    ConstIterator& operator++() {
      ++index_;
      return *this;
    }
    ConstIterator operator++(int) {
      ConstIterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const ConstIterator& a, const ConstIterator& b) { return a.index_ == b.index_; }

   private:
    const StatSheet* sheet_ = nullptr;
    size_t index_ = 0;
  };

  // Every key with the value 0.
  StatSheet() = default;

  static constexpr size_t size() { return kStatTypeCount; }
  // Whether `key` is one of the 23 stats (a number read from data may be any other).
  static bool Contains(StatType key) { return StatTypeIndex(key).has_value(); }

  // The value of a stat; std::out_of_range for a number that is no stat, as the sheet holds only the 23.
  float& operator[](StatType key);
  float operator[](StatType key) const;
  // Null for a number that is no stat.
  float* Find(StatType key);
  const float* Find(StatType key) const;

  ConstIterator begin() const { return {this, 0}; }
  ConstIterator end() const { return {this, kStatTypeCount}; }

  friend bool operator==(const StatSheet&, const StatSheet&) = default;

 private:
  std::array<float, kStatTypeCount> values_{};
};

}  // namespace velkora
