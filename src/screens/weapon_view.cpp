#include "screens/weapon_view.h"

#include <type_traits>

namespace velkora {

void WeaponView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
}

void WeaponView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
}

void WeaponView::LateStart() {
}

void WeaponView::RefreshCombineData() {
}

void WeaponView::AddCombineData(UserInventoryDataBase::UserWeaponData& userData) {
  (void)userData;
}

WeaponDataContainer* WeaponView::FindWeaponData(int32_t idx) {
  (void)idx;
  return nullptr;
}

}  // namespace velkora
