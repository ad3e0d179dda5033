/*
 * Forwards a row count from a control bound in the layout to the target list's Setup.
 */
#include "screens/item_count_change.h"

#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/scroll_list.h"

namespace velkora {

void ItemCountChange::Fields(FieldVisitor& v) { v("targetScrollView", targetScrollView); }

void ItemCountChange::Operations(OperationList& ops) {
  ops.Add("OnChangeItemCount", &ItemCountChange::OnChangeItemCount);
}

void ItemCountChange::OnChangeItemCount(int count) {
  // The handle is resolved on every call, so an unset target ends in the log line below instead of
  // a null dereference.
  ScrollList* list = targetScrollView.Get();
  if (!list) {
    Log::Format("{}.ItemCountChange: no target list; {} rows asked for are not shown", gameObject().Path(), count);
    return;
  }
  list->Setup(count);
}

}  // namespace velkora
