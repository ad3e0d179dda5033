#pragma once
// One row of a card grid in a ScrollList: the list knows rows only, the row owns a fixed set of cards.
// When the list hands the row an index, card p of row i shows entry i * ChildItemCount() + p + 1 of
// the screen's list (counted from 1), so the list's rows and the screen's entries stay in step while
// the same few row objects are reused.

#include "platform/scene/handle.h"
#include "platform/ui/scroll_list.h"  // complete, as ScrollListRow::List() reads its handle inline
#include "platform/ui/scroll_list_row.h"

#include <vector>

namespace velkora {

class InfinityBaseItemGridChild;

class InfinityBaseItemGridParent final : public ScrollListRow {
  VELKORA_COMPONENT(InfinityBaseItemGridParent)

 public:
  // Set with the layout, or collected from the row's tree at first use when left empty.
  std::vector<Ref<InfinityBaseItemGridChild>> childs;

  void Fields(FieldVisitor& v) override;

  // Lets layouts name "InfinityBaseItemGridParent", "InfinityBaseItemGridChild" and "ItemCountChange".
  static void RegisterComponentTypes();

  // Cards per row. An empty `childs` is first filled with every card on the row's object and below it,
  // hidden ones included, in depth-first order; once filled it is kept for the object's life.
  int ChildItemCount();
  // The rows a list of `entries` needs in rows like this one, the last one rounded up (ten entries in
  // rows of four: three). A row without cards cannot show any entry: no rows, and a log line.
  int RowCountFor(int entries);

  // The grid refresh every card screen does: `list` gets the rows its row template needs for `entries`,
  // and every live row reloads. A list whose template is no row of cards shows nothing, with a log line.
  static void RefreshGrid(ScrollList& list, int entries);

  void Reload(ScrollList& list, int index) override;
  // A row keeps its cards' places, and the cards fill themselves from the screen's list.
  void SelfReload() override {}
};

}  // namespace velkora
