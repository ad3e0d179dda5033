#include "screens/relic_view.h"

#include <type_traits>

namespace velkora {

void RelicView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
}

void RelicView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
}

void RelicView::LateStart() {
}

void RelicView::RefreshCombineData() {
}

void RelicView::AddCombineData(UserInventoryDataBase::UserRelicData& userData) {
  (void)userData;
}

RelicDataContainer* RelicView::FindRelicData(int32_t idx) {
  (void)idx;
  return nullptr;
}

}  // namespace velkora
