/*
 * Builds the list of owned traps with their templates, keeps one of them selected and writes
 * placements into the battle record. combineDatas is the master list and curSelectData points into
 * it; sortCombineDatas is a copy rebuilt at each change of order. Opening runs RefreshView, which
 * settles the slot, picks the selection, sorts and then fills the info panel. The place and
 * unplace buttons act on the slot in curSelectPlaceNum, so they do nothing while it is 0.
 */
#include "screens/trap_view.h"

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "screens/popup_view.h"
#include "screens/trap_place_panel.h"
#include "shell/color_system.h"
#include "shell/sprite_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace velkora {

namespace {

// -1 when `a` holds the larger key, so larger values sort first.
template <class T>
int32_t LargerFirst(T a, T b) {
  // With 5 and 3 the result is -1, with 3 and 5 it is 1, and equal values give 0, which lets the
  // next key decide.
  return a > b ? -1 : (a < b ? 1 : 0);
}

void SetObjectActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

using Comparison = int32_t (*)(const TrapDataContainer&, const TrapDataContainer&);

// Indexed by the sort number minus 1, so the order here fixes what the numbers 1 to 4 mean to
// ButtonChangeSortType and the serialized curSelectSortNum.
constexpr std::array<Comparison, 4> kSortOrders = {&TrapView::SortCombineData, &TrapView::SortRarityCombineData,
                                                   &TrapView::SortGradeCombineData,
                                                   &TrapView::SortMaterialCountCombineData};

}  // namespace

void TrapView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("curSelectSortNum", curSelectSortNum);
  v("displayNameText", displayNameText);
  v("iconImage", iconImage);
  v("iconBackImage", iconBackImage);
  v("placedCountTextObj", placedCountTextObj);
  v("placeButtonObj", placeButtonObj);
  v("unplaceButtonObj", unplaceButtonObj);
}

void TrapView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("ButtonChangeSortType", &TrapView::ButtonChangeSortType);
  ops.Add("ButtonPlaceTrap", &TrapView::ButtonPlaceTrap);
  ops.Add("ButtonUnplaceTrap", &TrapView::ButtonUnplaceTrap);
}

void TrapView::LateStart() {
  // A scene built without the player's records (a tool, a test of other screens) has no traps to list.
  if (!DataBaseRoot::HasStore()) return;
  // The list must be built before the sort and the selection, which both read it. The initial
  // selection follows SortCombineData whatever curSelectSortNum says.
  RefreshCombineData();
  sortCombineDatas = combineDatas;
  std::stable_sort(sortCombineDatas.begin(), sortCombineDatas.end(),
                   [](const TrapDataContainer& a, const TrapDataContainer& b) { return SortCombineData(a, b) < 0; });
  // The front entry is looked up again by idx because curSelectData must point into combineDatas;
  // the sorted copy is overwritten at the next refresh.
  curSelectData = sortCombineDatas.empty() ? nullptr : FindTrapData(sortCombineDatas.front().userData->idx);
}

void TrapView::Open() {
  BaseViewEscapeStatic::Open();
  RefreshView();
}

void TrapView::Open(int32_t num) {
  curSelectPlaceNum = num;
  Open();
}

void TrapView::Close() {
  BaseViewEscapeStatic::Close();
  // Back to inventory mode, so a later Open without a number does not act on the old slot. The
  // panel is opened afterwards to redraw its icons from the record.
  curSelectPlaceNum = 0;
  if (TrapPlacePanel* panel = TrapPlacePanel::Inst()) panel->Open();
}

void TrapView::RefreshView() {
  if (curSelectPlaceNum < 0 || curSelectPlaceNum > static_cast<int32_t>(UserBattleDataBase::kTrapSlotCount)) {
    // A slot the record does not have would be read past its end; the screen falls back to the inventory.
    Log::Format("TrapView: there is no trap slot {}; showing the inventory", curSelectPlaceNum);
    curSelectPlaceNum = 0;
  }
  // In slot mode the trap standing on the slot becomes the selection. An empty slot, or a placed
  // trap missing from the list, leaves the former selection in place.
  if (curSelectPlaceNum != 0) {
    const int32_t placed = UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)];
    if (placed != 0) {
      if (TrapDataContainer* found = FindTrapData(placed)) curSelectData = found;
    }
  }
  // Sorts again with the current number, so traps added since the last opening appear in the
  // sorted list.
  ButtonChangeSortType(curSelectSortNum);
  RefreshTrapInfo(curSelectData);
}

void TrapView::RefreshCombineData() {
  // The selection is remembered by idx, since clearing the list invalidates the pointer; 0 means
  // nothing was selected. It is restored only if the trap is in the rebuilt list.
  const int32_t selectedIdx = curSelectData ? curSelectData->userData->idx : 0;
  // Cleared before the rebuild because AddCombineData computes an offset from any selection that
  // is not null.
  curSelectData = nullptr;
  combineDatas.clear();
  for (UserInventoryDataBase::UserTrapData& owned : UserInventoryDataBase::Inst().trapList) AddCombineData(owned);
  if (selectedIdx != 0) curSelectData = FindTrapData(selectedIdx);
}

void TrapView::AddCombineData(UserInventoryDataBase::UserTrapData& userData) {
  // A trap already listed is not added twice, so callers may pass an owned trap again without
  // harm.
  if (FindTrapData(userData.idx)) return;
  const GameDataBase* catalogue = GameDataBase::Inst();
  TrapBehaviour* trap = catalogue ? catalogue->FindTrapData(userData.idx) : nullptr;
  if (!trap) {
    // An entry without a template would give the battle nothing to place; the record keeps the trap.
    Log::Format("TrapView: owned trap {} has no template in the content; it is left out", userData.idx);
    return;
  }
  // The push below may move the vector's storage, so the selection is kept as an index and turned
  // back into a pointer afterwards. With the third entry selected the offset is 2, and the pointer
  // becomes the new data() + 2.
  const auto selected = curSelectData ? curSelectData - combineDatas.data() : -1;
  // The entry holds the address of the inventory's own data, so later changes to that data show
  // through it.
  combineDatas.push_back({trap, &userData});
  if (selected >= 0) curSelectData = combineDatas.data() + selected;
}

// The pointer leads into combineDatas, so a caller must not hold it across an add or a rebuild;
// only curSelectData is carried over.
TrapDataContainer* TrapView::FindTrapData(int32_t idx) {
  auto found = std::find_if(combineDatas.begin(), combineDatas.end(),
                            [idx](const TrapDataContainer& data) { return data.userData->idx == idx; });
  return found == combineDatas.end() ? nullptr : &*found;
}

void TrapView::RefreshTrapsScrollView() {
  sortCombineDatas = combineDatas;
  // A number outside 1 to 4 leaves the copy in the order of combineDatas.
  if (curSelectSortNum < 1 || curSelectSortNum > static_cast<int32_t>(kSortOrders.size())) return;
  const Comparison compare = kSortOrders[static_cast<size_t>(curSelectSortNum - 1)];
  // A stable sort, so entries that compare equal keep their order from combineDatas.
  std::stable_sort(sortCombineDatas.begin(), sortCombineDatas.end(),
                   [compare](const TrapDataContainer& a, const TrapDataContainer& b) { return compare(a, b) < 0; });
}

void TrapView::ButtonChangeSortType(int32_t num) {
  curSelectSortNum = num;
  RefreshTrapsScrollView();
}

// The selected trap's name as it stands, its icon and its rarity colour.
void TrapView::ShowTrap(const TrapDataContainer* data) {
  // With no selection, or a template that no longer exists, the name is emptied while the icon and
  // its tint keep their last look.
  const TrapBehaviour* trap = data ? data->gameData.Get() : nullptr;
  if (Text* name = displayNameText.Get()) name->SetText(trap ? trap->displayName : std::string());
  if (!trap) return;
  if (Image* icon = iconImage.Get()) {
    if (const SpriteSystem* sprites = SpriteSystem::Inst())
      icon->SetSprite(sprites->GetTrapIcons(std::to_string(trap->idx)));
  }
  if (Image* back = iconBackImage.Get()) {
    if (const ColorSystem* colors = ColorSystem::Inst()) back->color = colors->GetRarityColor(trap->rarity);
  }
}

void TrapView::RefreshTrapInfo(TrapDataContainer* data) {
  curSelectData = data;
  ShowTrap(data);
  // The counter and both buttons belong to slot mode. In inventory mode they are hidden, and
  // without a selected trap both buttons are hidden in slot mode too.
  const bool slotMode = curSelectPlaceNum != 0;
  SetObjectActive(placedCountTextObj, slotMode);
  if (!slotMode || !data) {
    SetObjectActive(placeButtonObj, false);
    SetObjectActive(unplaceButtonObj, false);
    return;
  }
  const int32_t placed = UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)];
  // Exactly one of the two buttons shows: unplace when this trap is on this slot, place when the
  // slot is empty or holds another trap.
  const bool standsHere = placed == data->userData->idx;
  SetObjectActive(placeButtonObj, !standsHere);
  SetObjectActive(unplaceButtonObj, standsHere);
  if (GameObject* counter = placedCountTextObj.Get()) {
    GameObject* line = counter->Child(1);
    if (Text* text = line ? line->GetComponent<Text>() : nullptr) {
      // A trap standing on two slots with a placableCount of 3 reads "2/3".
      text->SetText(fmt::format("{}/{}", PlacedCount(data->userData->idx), data->userData->placableCount));
    }
  }
}

void TrapView::ButtonPlaceTrap() {
  if (curSelectPlaceNum == 0 || !curSelectData) return;
  const UserInventoryDataBase::UserTrapData& trap = *curSelectData->userData;
  // The count runs over all slots. A trap with a placableCount of 2 that stands on slots 1 and 4
  // is refused for slot 5: the popup opens, the record is unchanged and this screen stays open.
  if (PlacedCount(trap.idx) >= trap.placableCount) {
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(std::string(kPlaceLimitMessage), false);
    return;
  }
  // Overwrites whatever stood on the slot, so changing a trap needs no unplacing first. Slot
  // numbers count from 1, the array from 0.
  UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)] = trap.idx;
  Close();
}

void TrapView::ButtonUnplaceTrap() {
  if (curSelectPlaceNum == 0) return;
  UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(curSelectPlaceNum - 1)] = 0;
  // Opens again instead of closing: the slot is now empty, so the selection stays and the refresh
  // swaps the unplace button for the place button.
  Open();
}

// Asked for 0 it would count the empty slots, as 0 is their mark in the record.
int32_t TrapView::PlacedCount(int32_t idx) {
  const auto& slots = UserBattleDataBase::Inst().placedTraps;
  return static_cast<int32_t>(std::count(slots.begin(), slots.end(), idx));
}

// The first key that differs decides: number, grade, rarity, materialCount, then the template's
// idx. With numbers 3 and 5 the result is 1 and b comes first, however high the grade of a is.
int32_t TrapView::SortCombineData(const TrapDataContainer& a, const TrapDataContainer& b) {
  if (int32_t c = LargerFirst(a.userData->number, b.userData->number)) return c;
  if (int32_t c = LargerFirst(a.userData->grade, b.userData->grade)) return c;
  if (int32_t c = LargerFirst(a.gameData->rarity, b.gameData->rarity)) return c;
  if (int32_t c = LargerFirst(a.userData->materialCount, b.userData->materialCount)) return c;
  return LargerFirst(a.gameData->idx, b.gameData->idx);
}

// Rarity leads and grade breaks ties; the owned number and materialCount play no part.
int32_t TrapView::SortRarityCombineData(const TrapDataContainer& a, const TrapDataContainer& b) {
  if (int32_t c = LargerFirst(a.gameData->rarity, b.gameData->rarity)) return c;
  if (int32_t c = LargerFirst(a.userData->grade, b.userData->grade)) return c;
  return LargerFirst(a.gameData->idx, b.gameData->idx);
}

// The same keys as the rarity order with the first two exchanged.
int32_t TrapView::SortGradeCombineData(const TrapDataContainer& a, const TrapDataContainer& b) {
  if (int32_t c = LargerFirst(a.userData->grade, b.userData->grade)) return c;
  if (int32_t c = LargerFirst(a.gameData->rarity, b.gameData->rarity)) return c;
  return LargerFirst(a.gameData->idx, b.gameData->idx);
}

// Traps with equal materialCount fall back to grade, then rarity, then idx.
int32_t TrapView::SortMaterialCountCombineData(const TrapDataContainer& a, const TrapDataContainer& b) {
  if (int32_t c = LargerFirst(a.userData->materialCount, b.userData->materialCount)) return c;
  if (int32_t c = LargerFirst(a.userData->grade, b.userData->grade)) return c;
  if (int32_t c = LargerFirst(a.gameData->rarity, b.gameData->rarity)) return c;
  return LargerFirst(a.gameData->idx, b.gameData->idx);
}

}  // namespace velkora
