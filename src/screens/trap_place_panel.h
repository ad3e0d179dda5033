#pragma once
// The lobby's panel of the ten trap slots in front of the castle: each slot button shows the icon of
// the trap placed there and opens the trap screen for its slot. The battle puts each placed trap at the
// world point under its slot's button.

#include "platform/geometry.h"
#include "screens/base_view_static.h"

#include <cstdint>

namespace velkora {

class TrapPlacePanel final : public BaseViewStatic<TrapPlacePanel> {
  VELKORA_COMPONENT(TrapPlacePanel)

 public:
  // Child i is the button of slot i + 1; its first child carries the image of the placed trap's icon.
  Ref<GameObject> buttonsRoot;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void RefreshView();
  void ButtonSelect(int32_t num);

  // The world point under slot button `slot` (counted from 0), through the main camera.
  Vec2 SlotWorldPosition(int32_t slot) const;
};

}  // namespace velkora
