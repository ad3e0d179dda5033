#pragma once
// A list field of a stored record. It grows exactly as the .NET list the stored format comes from: the
// first Add makes room for 4, then the room doubles, and every Add counts one change. The room and the
// change count are written into the record, so a record read from the store keeps them and is written
// back byte for byte.
//
// Elements live in a deque: a reference to an entry (FindWeaponData) stays valid when later entries are
// added, as it does for the objects of the original game.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace velkora {

template <class T>
class RecordList {
 public:
  using value_type = T;
  using iterator = typename std::deque<T>::iterator;
  using const_iterator = typename std::deque<T>::const_iterator;

  // The largest room a stored list may claim. A player's lists hold hundreds of entries at most; the
  // bound keeps a hostile text from making the writer fill gigabytes of empty slots.
  static constexpr int32_t kMaxStoredCapacity = 1 << 20;

  RecordList() = default;

  // A list as stored: its elements, the length of its backing array and its change count (any value: it
  // wraps around). Throws std::invalid_argument when the room is smaller than the elements or larger
  // than kMaxStoredCapacity.
  template <class Range>
  static RecordList Restore(Range&& items, int32_t capacity, int32_t version) {
    RecordList list;
    if (capacity > kMaxStoredCapacity) {
      throw std::invalid_argument("a list's room of " + std::to_string(capacity) + " is more than the " +
                                  std::to_string(kMaxStoredCapacity) + " a record may hold");
    }
    for (auto&& item : items) list.items_.push_back(std::forward<decltype(item)>(item));
    if (capacity < 0 || static_cast<size_t>(capacity) < list.items_.size()) {
      throw std::invalid_argument("a list's room of " + std::to_string(capacity) + " is below its " +
                                  std::to_string(list.items_.size()) + " elements");
    }
    list.capacity_ = capacity;
    list.version_ = version;
    return list;
  }

  // The room a new list has after `count` Adds: 0, then 4, 8, 16 ...
  static int32_t CapacityAfterAdds(size_t count) {
    int64_t capacity = 0;
    while (static_cast<size_t>(capacity) < count) capacity = NextCapacity(capacity, static_cast<size_t>(capacity) + 1);
    return static_cast<int32_t>(capacity);
  }

  T& Add(T item) {
    if (items_.size() == static_cast<size_t>(capacity_)) {
      capacity_ = static_cast<int32_t>(NextCapacity(capacity_, items_.size() + 1));
    }
    version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
    items_.push_back(std::move(item));
    return items_.back();
  }

  bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  // Length of the backing array the stored form writes: at least size().
  int32_t Capacity() const { return capacity_; }
  // Changes made since the list was new.
  int32_t Version() const { return version_; }

  friend bool operator==(const RecordList& a, const RecordList& b) {
    return a.capacity_ == b.capacity_ && a.version_ == b.version_ && a.items_ == b.items_;
  }

 private:
  // The largest array .NET allocates for a list.
  static constexpr int64_t kMaxCapacity = 0x7FFFFFC7;

  static int64_t NextCapacity(int64_t capacity, size_t needed) {
    int64_t next = capacity == 0 ? 4 : capacity * 2;
    next = std::min(next, kMaxCapacity);
    if (static_cast<size_t>(next) < needed) next = static_cast<int64_t>(needed);
    if (next > std::numeric_limits<int32_t>::max()) throw std::length_error("a record list cannot grow further");
    return next;
  }

  std::deque<T> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

}  // namespace velkora
