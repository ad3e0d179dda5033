#pragma once
// The list of the sword force's looks, opened from the skill screen: all 53 as cards, those the sword
// force has not reached yet grey and inert, the chosen one marked. The archer fires the chosen look.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"

namespace velkora {

class ScrollList;

class ForceSkinView final : public BaseViewEscapeStatic<ForceSkinView> {
  VELKORA_COMPONENT(ForceSkinView)

 public:
  Ref<ScrollList> scrollView;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void RefreshScrollView();

  // The battle's archer takes the chosen look for its next shots; a scene without a battle has none.
  static void RefreshArcherProjectile();
};

}  // namespace velkora
