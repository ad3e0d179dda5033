/*
 * Runs the trap screen's two modes on top of the shared item screen, with curSelectPlaceNum
 * deciding between them. Open(num) sets it, RefreshView brings it into range and selects the
 * slot's trap, and RefreshOwnInfo shows the buttons that suit the mode. Placing and unplacing
 * write the battle record's slots, while raising the place count spends gems and changes the owned
 * trap. Close returns the screen to inventory mode.
 */
#include "screens/trap_view.h"

#include "battle/trap_behaviour.h"
#include "records/user_battle_data_base.h"
#include "screens/item_view_impl.h"
#include "screens/trap_place_panel.h"
#include "screens/widget_text.h"

#include <fmt/format.h>

namespace velkora {

template class ItemView<TrapView, TrapKind>;

void TrapView::Fields(FieldVisitor& v) {
  ItemView::Fields(v);
  v("placeCountUpgradeCostText", placeCountUpgradeCostText);
  v("placeCountText", placeCountText);
  v("countAddButtonObj", countAddButtonObj);
  v("upgradeButtonObj", upgradeButtonObj);
  v("placedCountTextObj", placedCountTextObj);
  v("placeButtonObj", placeButtonObj);
  v("unplaceButtonObj", unplaceButtonObj);
}

void TrapView::Operations(OperationList& ops) {
  // This static function hides the base's one, so without this call the shared screen's operations
  // would be missing from the list.
  ItemView::Operations(ops);
  ops.Add("ButtonPlaceTrap", &TrapView::ButtonPlaceTrap);
  ops.Add("ButtonUnplaceTrap", &TrapView::ButtonUnplaceTrap);
  ops.Add("ButtonUpgradePlaceCount", &TrapView::ButtonUpgradePlaceCount);
}

void TrapView::Open(int32_t num) {
  curSelectPlaceNum = num;
  Open();
}

void TrapView::Close() {
  ItemView::Close();
  curSelectPlaceNum = 0;
  if (TrapPlacePanel* panel = TrapPlacePanel::Inst()) panel->Open();
}

void TrapView::RefreshView() {
  if (curSelectPlaceNum < 0 || curSelectPlaceNum > static_cast<int32_t>(UserBattleDataBase::kTrapSlotCount)) {
    // A slot the record does not have would be read past its end; the screen falls back to the inventory.
    Log::Format("TrapView: there is no trap slot {}; showing the inventory", curSelectPlaceNum);
    curSelectPlaceNum = 0;
  }
  // Done before the base refresh, so that it starts from the slot's own trap. An empty slot, or a
  // trap FindData does not know, leaves the selection as it was.
  if (const int32_t placed = SlotValue(); placed != 0) {
    if (const TrapDataContainer* found = FindData(placed)) curSelectData = *found;
  }
  ItemView::RefreshView();
}

int32_t TrapView::SlotValue() const {
  // Slots count from 1 and the array from 0, so slot 3 reads index 2. An empty slot gives 0 too,
  // the same as inventory mode.
  if (curSelectPlaceNum < 1 || curSelectPlaceNum > static_cast<int32_t>(UserBattleDataBase::kTrapSlotCount)) return 0;
  return UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)];
}

void TrapView::RefreshOwnInfo(const TrapDataContainer& data) {
  if (curSelectPlaceNum != 0) {
    RefreshSlotInfo(data);
  } else {
    RefreshInventoryInfo(data);
  }
}

void TrapView::RefreshSlotInfo(const TrapDataContainer& data) {
  item_view::SetObjectActive(countAddButtonObj, false);
  item_view::SetObjectActive(upgradeButtonObj, false);
  item_view::SetObjectActive(placedCountTextObj, true);
  // False also when another trap stands on the slot: the place button then shows, and placing
  // replaces that trap.
  const bool standsHere = SlotValue() == data.userData->idx;
  item_view::SetObjectActive(placeButtonObj, !standsHere);
  item_view::SetObjectActive(unplaceButtonObj, standsHere);
  if (GameObject* counter = placedCountTextObj.Get()) {
    GameObject* line = counter->Child(1);
    if (Text* text = line ? line->GetComponent<Text>() : nullptr)
      text->SetText(fmt::format("{}/{}", PlacedCount(data.userData->idx), data.userData->placableCount));
  }
}

void TrapView::RefreshInventoryInfo(const TrapDataContainer& data) {
  item_view::SetObjectActive(countAddButtonObj, true);
  item_view::SetObjectActive(upgradeButtonObj, true);
  item_view::SetObjectActive(placedCountTextObj, false);
  item_view::SetObjectActive(placeButtonObj, false);
  item_view::SetObjectActive(unplaceButtonObj, false);
  const UserInventoryDataBase::UserTrapData& owned = *data.userData;
  velkora::SetText(placeCountText, LocalizedFormat("{0}개", {std::to_string(owned.placableCount)}));
  // With a maximum of 5, a count of 4 still shows the price of the fifth place, and 5 shows the
  // maximum mark instead.
  velkora::SetText(placeCountUpgradeCostText,
                     owned.placableCount < data.gameData->maxPlaceCount
                         ? item_view::GemText(GameDataBase::CalcualteTrapPlaceCountUpgradeCostDia(data))
                         : std::string(item_view::kMax));
}

void TrapView::ButtonPlaceTrap() {
  if (curSelectPlaceNum == 0 || !curSelectData.userData) return;
  const UserInventoryDataBase::UserTrapData& trap = *curSelectData.userData;
  // The count covers all slots: a trap allowed twice that stands on slots 1 and 4 is refused for
  // slot 7.
  if (PlacedCount(trap.idx) >= trap.placableCount) {
    OpenRefusal(LocalizedText(kPlaceLimitMessage));
    return;
  }
  // Must come before Close(), which sets curSelectPlaceNum to 0 and would lose the slot.
  UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)] = trap.idx;
  Close();
}

void TrapView::ButtonUnplaceTrap() {
  if (curSelectPlaceNum == 0) return;
  UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)] = 0;
  // The slot number is kept, so the screen stays in slot mode and another trap can be chosen for
  // the emptied slot.
  Open();
}

void TrapView::ButtonUpgradePlaceCount() {
  if (curSelectPlaceNum != 0 || !curSelectData.userData || !curSelectData.gameData) return;
  UserInventoryDataBase::UserTrapData& owned = *curSelectData.userData;
  if (owned.placableCount >= curSelectData.gameData->maxPlaceCount) {
    OpenRefusal(LocalizedText(kPlaceCountLimitMessage));
    return;
  }
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  // The price is taken before the count rises, so the player pays for the place being added.
  // Holding exactly this many gems is enough.
  const int64_t cost = GameDataBase::CalcualteTrapPlaceCountUpgradeCostDia(curSelectData);
  if (inventory.dia < static_cast<float>(cost)) {
    OpenRefusal(LocalizedText(kVioletGemMessage));
    return;
  }
  inventory.UseVioletGem(static_cast<float>(cost));
  owned.placableCount += 1;
  // Saved after both the payment and the new count, so that neither is stored without the other.
  inventory.Save();
  RefreshView();
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
}

// Empty slots hold 0, so an `idx` of 0 would count the free slots.
int32_t TrapView::PlacedCount(int32_t idx) {
  const auto& slots = UserBattleDataBase::Inst().placedTraps;
  return static_cast<int32_t>(std::count(slots.begin(), slots.end(), idx));
}

}  // namespace velkora
