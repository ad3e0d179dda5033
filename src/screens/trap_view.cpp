#include "screens/trap_view.h"

#include <type_traits>

namespace velkora {

void TrapView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
}

void TrapView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
}

void TrapView::LateStart() {
}

void TrapView::RefreshCombineData() {
}

void TrapView::AddCombineData(UserInventoryDataBase::UserTrapData& userData) {
  (void)userData;
}

TrapDataContainer* TrapView::FindTrapData(int32_t idx) {
  (void)idx;
  return nullptr;
}

}  // namespace velkora
