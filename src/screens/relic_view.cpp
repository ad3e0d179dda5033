/*
 * Pairs owned relics with their content templates and sorts the pairs for display. LateStart
 * builds combineDatas, sorts a copy of it into sortCombineDatas and selects the front entry.
 * AddCombineData later extends combineDatas alone, so the sorted copy and the selection stay as
 * they were. Entries point at the inventory's own records instead of copying them.
 */
#include "screens/relic_view.h"

#include "content/game_data_base.h"
#include "platform/log.h"

#include <algorithm>
#include <optional>

namespace velkora {

namespace {

// The entry of an owned relic, or none (with a log line) when the content has no template for it.
std::optional<RelicDataContainer> Combine(UserInventoryDataBase::UserRelicData& userData) {
  // A missing catalogue is handled like an unknown relic. An entry that is returned has both
  // pointers set, which SortCombineData depends on.
  const GameDataBase* catalogue = GameDataBase::Inst();
  RelicDataBehaviour* gameData = catalogue ? catalogue->FindRelicData(userData.idx) : nullptr;
  if (!gameData) {
    Log::Format("RelicView: owned relic {} has no template in the content; it is not listed", userData.idx);
    return std::nullopt;
  }
  return RelicDataContainer{gameData, &userData};
}

// Larger first.
template <class T>
int32_t Descending(const T& a, const T& b) {
  // Compares instead of subtracting, so large values cannot overflow: 7 against 3 gives -1, 3
  // against 7 gives 1.
  return a > b ? -1 : a < b ? 1 : 0;
}

}  // namespace

void RelicView::Fields(FieldVisitor& v) { BaseViewEscapeStatic::Fields(v); }

void RelicView::Operations(OperationList& ops) { BaseViewEscapeStatic::Operations(ops); }

void RelicView::LateStart() {
  if (!UserInventoryDataBase::IsLoaded()) return;
  RefreshCombineData();
  sortCombineDatas = combineDatas;
  // Stable, so entries equal in all five keys keep their order from combineDatas.
  std::stable_sort(sortCombineDatas.begin(), sortCombineDatas.end(),
                   [](const RelicDataContainer& a, const RelicDataContainer& b) { return SortCombineData(a, b) < 0; });
  if (!sortCombineDatas.empty()) curSelectData = sortCombineDatas.front();
}

void RelicView::RefreshCombineData() {
  combineDatas.clear();
  // Iterates by reference because Combine stores the address of the element; a loop copy would
  // leave a dangling pointer.
  for (UserInventoryDataBase::UserRelicData& owned : UserInventoryDataBase::Inst().relicList) {
    if (std::optional<RelicDataContainer> entry = Combine(owned)) combineDatas.push_back(*entry);
  }
}

void RelicView::AddCombineData(UserInventoryDataBase::UserRelicData& userData) {
  // Keeps one entry per relic idx, so adding the same relic twice has no effect.
  if (FindRelicData(userData.idx)) return;
  if (std::optional<RelicDataContainer> entry = Combine(userData)) combineDatas.push_back(*entry);
}

// The result points into combineDatas, so a later add or refresh can invalidate it. Null means the
// relic is not listed.
RelicDataContainer* RelicView::FindRelicData(int32_t idx) {
  for (RelicDataContainer& entry : combineDatas) {
    if (entry.userData && entry.userData->idx == idx) return &entry;
  }
  return nullptr;
}

// Dereferences both pointers of both entries unchecked, so neither may be empty. Each key counts
// only when the ones before it tie: with equal numbers, grade 5 goes before grade 3 whatever their
// rarity.
int32_t RelicView::SortCombineData(const RelicDataContainer& a, const RelicDataContainer& b) {
  const UserInventoryDataBase::UserRelicData& ua = *a.userData;
  const UserInventoryDataBase::UserRelicData& ub = *b.userData;
  if (int32_t order = Descending(ua.number, ub.number)) return order;
  if (int32_t order = Descending(ua.grade, ub.grade)) return order;
  if (int32_t order = Descending(a.gameData->rarity, b.gameData->rarity)) return order;
  if (int32_t order = Descending(ua.materialCount, ub.materialCount)) return order;
  return Descending(a.gameData->idx, b.gameData->idx);
}

}  // namespace velkora
