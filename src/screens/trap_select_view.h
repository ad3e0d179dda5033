#pragma once
// An escape view with no content of its own: a layout may hang a panel under it that the back key
// closes. Opening it only shows it.

#include "screens/base_view_escape_static.h"

namespace velkora {

class TrapSelectView final : public BaseViewEscapeStatic<TrapSelectView> {
  VELKORA_COMPONENT(TrapSelectView)

 public:
  static void Operations(OperationList& ops) {
    BaseViewEscapeStatic::Operations(ops);
    ops.Add("RefreshView", &TrapSelectView::RefreshView);
  }

  void RefreshView() {}
};

}  // namespace velkora
