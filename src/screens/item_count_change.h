#pragma once
// Lets a layout bind a control to the number of rows of a list (OnChangeItemCount).

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace velkora {

class ScrollList;

class ItemCountChange final : public Component {
  VELKORA_COMPONENT(ItemCountChange)

 public:
  Ref<ScrollList> targetScrollView;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  // The target list's Setup(count): a negative count gives no rows. With no target, a log line.
  void OnChangeItemCount(int count);
};

}  // namespace velkora
