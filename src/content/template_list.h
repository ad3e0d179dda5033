#pragma once
// The catalogue's template lists are handles to components: how they are sorted, searched and resolved,
// for whichever template class a list holds (the class must be complete where these are used).

#include "platform/scene/handle.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace velkora {

// Rarest first, then the higher idx first: the order of the item lists.
inline int32_t CompareRarityThenIdx(int32_t rarityA, int32_t idxA, int32_t rarityB, int32_t idxB) {
  if (rarityA != rarityB) return rarityA > rarityB ? -1 : 1;
  if (idxA != idxB) return idxA > idxB ? -1 : 1;
  return 0;
}

// Sorts template handles with a catalogue comparator; a template that is gone sorts last.
template <class T>
void SortTemplates(std::vector<Ref<T>>& list, int32_t (*compare)(const T&, const T&)) {
  std::sort(list.begin(), list.end(), [compare](const Ref<T>& a, const Ref<T>& b) {
    const T* x = a.Get();
    const T* y = b.Get();
    if (!x || !y) return x && !y;
    return compare(*x, *y) < 0;
  });
}

// The first template in list order with that idx, or null.
template <class T>
T* FindByIdx(const std::vector<Ref<T>>& list, int32_t idx) {
  for (const Ref<T>& ref : list) {
    T* item = ref.Get();
    if (item && item->idx == idx) return item;
  }
  return nullptr;
}

// One template list resolved once per sheet: every owned item is then found among plain numbers instead
// of resolving each handle again. Finds what FindByIdx finds, the first in list order.
template <class T>
class ResolvedTemplates {
 public:
  explicit ResolvedTemplates(const std::vector<Ref<T>>& list) {
    items_.reserve(list.size());
    for (const Ref<T>& ref : list) {
      if (const T* item = ref.Get()) items_.push_back({item->idx, item});
    }
  }

  const T* Find(int32_t idx) const {
    for (const auto& [itemIdx, item] : items_) {
      if (itemIdx == idx) return item;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<int32_t, const T*>> items_;
};

}  // namespace velkora
