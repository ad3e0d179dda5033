#pragma once
// A card of the relic grid.

#include "screens/item_content_child.h"
#include "screens/relic_view.h"

namespace velkora {

class RelicContentChild final : public ItemContentChild<RelicView> {
  VELKORA_COMPONENT(RelicContentChild)
};

}  // namespace velkora
