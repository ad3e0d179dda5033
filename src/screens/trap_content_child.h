#pragma once
// A card of the trap grid.

#include "battle/trap_behaviour.h"
#include "screens/item_content_child.h"
#include "screens/trap_view.h"

namespace velkora {

class TrapContentChild final : public ItemContentChild<TrapView> {
  VELKORA_COMPONENT(TrapContentChild)
};

}  // namespace velkora
