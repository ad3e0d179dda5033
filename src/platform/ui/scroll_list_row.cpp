/*
 * Remembers which list and which index a row is showing.
 */
#include "platform/ui/scroll_list_row.h"

#include "platform/ui/scroll_list.h"

namespace velkora {

void ScrollListRow::Reload(ScrollList& list, int index) {
  list_ = &list;
  index_ = index;
}

}  // namespace velkora
