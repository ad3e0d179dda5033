#pragma once
// One card of a grid row. Its row gives it its place in the screen's whole list (`idx`, from 1) and the
// card renames its object after it, so a card can be found by the entry it shows. Screens derive their
// cards from this one and fill them in Refresh; a card beyond the end of its list hides itself there.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>

namespace velkora {

class InfinityBaseItemGridParent;

class InfinityBaseItemGridChild : public Component {
  VELKORA_COMPONENT(InfinityBaseItemGridChild)

 public:
  Ref<InfinityBaseItemGridParent> gridParent;
  int32_t idx = 0;

  void Fields(FieldVisitor& v) override;

  // Binds the card to its row and place, names its object `idx` in decimal digits, then refreshes it.
  virtual void Init(InfinityBaseItemGridParent& parent, int place);
  // Shows entry idx - 1 of the screen's list; the base card shows nothing of its own.
  virtual void Refresh() {}
};

}  // namespace velkora
