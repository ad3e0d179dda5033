/*
 * Adds equipping to the shared item screen, with the inventory's curEquipedWeaponIdx as the one
 * mark of what is equipped. The first selection, the card order and the choice of button are all
 * worked out from it. ButtonEquipment changes it, then updates the archer and the screen.
 */
#include "screens/weapon_view.h"

#include "battle/battle_view.h"
#include "battle/player_behaviour.h"
#include "screens/item_view_impl.h"

namespace velkora {

template class ItemView<WeaponView, WeaponKind>;

void WeaponView::Fields(FieldVisitor& v) {
  ItemView::Fields(v);
  v("equipButtonObj", equipButtonObj);
  v("unequipButtonObj", unequipButtonObj);
}

void WeaponView::Operations(OperationList& ops) {
  ItemView::Operations(ops);
  ops.Add("ButtonEquipment", &WeaponView::ButtonEquipment);
}

bool WeaponView::IsEquipped(const WeaponDataContainer& data) {
  return data.userData && data.userData->idx == UserInventoryDataBase::Inst().curEquipedWeaponIdx;
}

void WeaponView::SelectAtStart() {
  if (const WeaponDataContainer* found = FindData(UserInventoryDataBase::Inst().curEquipedWeaponIdx))
    curSelectData = *found;
}

void WeaponView::ArrangeSorted() {
  auto equipped = std::find_if(sortCombineDatas.begin(), sortCombineDatas.end(), &WeaponView::IsEquipped);
  // Only the equipped weapon moves, and the rest keep their sorted order: A B C D with C equipped
  // becomes C A B D, where a swap would give C B A D.
  if (equipped != sortCombineDatas.end()) std::rotate(sortCombineDatas.begin(), equipped, equipped + 1);
}

void WeaponView::RefreshOwnInfo(const WeaponDataContainer& data) {
  const bool equipped = IsEquipped(data);
  item_view::SetObjectActive(equipButtonObj, !equipped);
  item_view::SetObjectActive(unequipButtonObj, equipped);
}

void WeaponView::ButtonEquipment() {
  if (!curSelectData.userData) return;
  // Written before the refreshes below, because RefreshView's marks compare against it. Without an
  // archer the weapon still counts as equipped.
  UserInventoryDataBase::Inst().curEquipedWeaponIdx = curSelectData.userData->idx;
  const BattleView* battle = BattleView::Inst();
  if (PlayerBehaviour* archer = battle ? battle->playerBehaviour.Get() : nullptr) {
    archer->RefreshWeapon();
  } else {
    Log::Line("WeaponView: no archer to carry the newly equipped weapon");
  }
  RefreshView();
}

}  // namespace velkora
