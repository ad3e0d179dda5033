/*
 * Pairs the owned weapons with their templates and remembers the equipped one as the selection.
 * Combine makes each entry for both the full rebuild and the single add, so the two leave out the
 * same weapons. The selection is set once the list is built, because it is looked up there.
 */
#include "screens/weapon_view.h"

#include "content/game_data_base.h"
#include "platform/log.h"

#include <optional>

namespace velkora {

namespace {

// The entry of an owned weapon, or none (with a log line) when the content has no template for it.
std::optional<WeaponDataContainer> Combine(UserInventoryDataBase::UserWeaponData& userData) {
  const GameDataBase* catalogue = GameDataBase::Inst();
  WeaponDataBehaviour* gameData = catalogue ? catalogue->FindWeaponData(userData.idx) : nullptr;
  if (!gameData) {
    Log::Format("WeaponView: owned weapon {} has no template in the content; it is not listed", userData.idx);
    return std::nullopt;
  }
  return WeaponDataContainer{gameData, &userData};
}

}  // namespace

void WeaponView::Fields(FieldVisitor& v) { BaseViewEscapeStatic::Fields(v); }

void WeaponView::Operations(OperationList& ops) { BaseViewEscapeStatic::Operations(ops); }

void WeaponView::LateStart() {
  // Without a loaded inventory the list and the selection stay as they are.
  if (!UserInventoryDataBase::IsLoaded()) return;
  RefreshCombineData();
  const int32_t equipped = UserInventoryDataBase::Inst().curEquipedWeaponIdx;
  // Copies the entry, so a later rebuild of the list does not touch the selection. An equipped
  // weapon that is not listed leaves the selection unchanged.
  if (const WeaponDataContainer* found = FindWeaponData(equipped)) curSelectWeaponData = *found;
}

void WeaponView::RefreshCombineData() {
  combineDatas.clear();
  for (UserInventoryDataBase::UserWeaponData& owned : UserInventoryDataBase::Inst().weaponList) {
    if (std::optional<WeaponDataContainer> entry = Combine(owned)) combineDatas.push_back(*entry);
  }
}

void WeaponView::AddCombineData(UserInventoryDataBase::UserWeaponData& userData) {
  if (FindWeaponData(userData.idx)) return;
  if (std::optional<WeaponDataContainer> entry = Combine(userData)) combineDatas.push_back(*entry);
}

// The pointer leads into combineDatas, so adding or rebuilding may invalidate it.
WeaponDataContainer* WeaponView::FindWeaponData(int32_t idx) {
  for (WeaponDataContainer& entry : combineDatas) {
    if (entry.userData && entry.userData->idx == idx) return &entry;
  }
  return nullptr;
}

}  // namespace velkora
