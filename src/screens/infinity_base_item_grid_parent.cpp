/*
 * Lays a flat list of entries out as rows of numbered cards. RefreshGrid asks the list's template
 * row how many cards a row has and sets the number of rows from that; each row's Reload then
 * numbers its own cards from its row index. The template and the rows must therefore hold the same
 * number of cards, or entries would be skipped or repeated.
 */
#include "screens/infinity_base_item_grid_parent.h"

#include "platform/log.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "screens/infinity_base_item_grid_child.h"
#include "screens/item_count_change.h"

namespace velkora {

void InfinityBaseItemGridParent::Fields(FieldVisitor& v) { v("childs", childs); }

void InfinityBaseItemGridParent::RegisterComponentTypes() {
  ComponentRegistry::Register<InfinityBaseItemGridParent>();
  ComponentRegistry::Register<InfinityBaseItemGridChild>();
  ComponentRegistry::Register<ItemCountChange>();
}

int InfinityBaseItemGridParent::ChildItemCount() {
  // The cards are collected only while the list is empty, so cards set by the layout keep their
  // order. Destroyed cards still count, which keeps the numbering of the others stable.
  if (childs.empty()) {
    for (InfinityBaseItemGridChild* child : gameObject().GetComponentsInChildren<InfinityBaseItemGridChild>(true)) {
      childs.emplace_back(child);
    }
  }
  return static_cast<int>(childs.size());
}

int InfinityBaseItemGridParent::RowCountFor(int entries) {
  const int count = ChildItemCount();
  if (count == 0) {
    Log::Format("{}.InfinityBaseItemGridParent: a row without cards shows none of {} entries", gameObject().Path(),
                entries);
    return 0;
  }
  if (entries <= 0) return 0;
  // Rounds up: with 5 cards a row, 50 entries need 10 rows and 53 need 11.
  return entries / count + (entries % count != 0 ? 1 : 0);
}

void InfinityBaseItemGridParent::RefreshGrid(ScrollList& list, int entries) {
  GameObject* rowTemplate = list.rowTemplate.Get();
  auto* row = rowTemplate ? rowTemplate->GetComponent<InfinityBaseItemGridParent>() : nullptr;
  if (!row) {
    Log::Format("{}: the list's row template is no row of cards", list.gameObject().Path());
    list.Setup(0);
    return;
  }
  list.Setup(row->RowCountFor(entries));
  // Different entries can need the same number of rows, so the reload is requested as well as the
  // new count.
  list.InternalReload();
}

void InfinityBaseItemGridParent::Reload(ScrollList& list, int index) {
  ScrollListRow::Reload(list, index);
  const int count = ChildItemCount();
  // Row 2 with 5 cards numbers them 11 to 15. Numbers past the last entry are given out too;
  // hiding those cards is left to their Refresh.
  for (int p = 0; p < count; ++p) {
    // A card destroyed since keeps its place empty; the others keep theirs.
    if (InfinityBaseItemGridChild* child = childs[static_cast<size_t>(p)].Get())
      child->Init(*this, index * count + p + 1);
  }
}

}  // namespace velkora
