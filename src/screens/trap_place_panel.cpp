#include "screens/trap_place_panel.h"

#include <type_traits>

namespace velkora {

void TrapPlacePanel::Fields(FieldVisitor& v) {
  BaseViewStatic::Fields(v);
}

void TrapPlacePanel::Validate(std::vector<std::string>& faults) const {
  (void)faults;
}

void TrapPlacePanel::Operations(OperationList& ops) {
  BaseViewStatic::Operations(ops);
}

void TrapPlacePanel::Open() {
}

void TrapPlacePanel::RefreshView() {
}

void TrapPlacePanel::ButtonSelect(int32_t num) {
  (void)num;
}

Vec2 TrapPlacePanel::SlotWorldPosition(int32_t slot) const {
  (void)slot;
  return {};
}

}  // namespace velkora
