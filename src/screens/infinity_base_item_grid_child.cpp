/*
 * Hands a grid card its place and redraws it, again on each reload of its row.
 */
#include "screens/infinity_base_item_grid_child.h"

#include "platform/scene/game_object.h"
#include "screens/infinity_base_item_grid_parent.h"

#include <string>

namespace velkora {

void InfinityBaseItemGridChild::Fields(FieldVisitor& v) {
  v("gridParent", gridParent);
  v("idx", idx);
}

void InfinityBaseItemGridChild::Init(InfinityBaseItemGridParent& parent, int place) {
  gridParent = &parent;
  idx = place;
  gameObject().SetName(std::to_string(idx));
  // Comes last because a derived card's Refresh relies on idx being set.
  Refresh();
}

}  // namespace velkora
