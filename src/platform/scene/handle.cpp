#include "platform/scene/handle.h"

#include <cassert>
#include <limits>

namespace velkora {

HandleId HandleTable::Acquire(Handled* owner) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].owner = owner;
  return {index, slots_[index].generation};
}

void HandleTable::Release(HandleId id) {
  assert(id.index < slots_.size() && slots_[id.index].generation == id.generation && "releasing a dead handle");
  Slot& slot = slots_[id.index];
  slot.owner = nullptr;
  // A slot whose generation would wrap is retired, so an ancient handle can never match again.
  if (slot.generation == std::numeric_limits<uint32_t>::max()) return;
  ++slot.generation;
  free_.push_back(id.index);
}

}  // namespace velkora
