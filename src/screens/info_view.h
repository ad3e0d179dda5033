#pragma once
// The stats summary: every stat of the player's combined sheet, one row each, "name : value" with the
// stat's name in the player's language. Rebuilt at every opening; it does not follow later changes
// while it stays open. Rows beyond the sheet's 23 stats are hidden.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"

namespace velkora {

class InfoView final : public BaseViewEscapeStatic<InfoView> {
  VELKORA_COMPONENT(InfoView)

 public:
  // Each child is one row holding a Text.
  Ref<GameObject> statsRootTrans;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  void Open() override;
  void RefreshView();
};

}  // namespace velkora
