/*
 * Keeps a screen's card grid, info panel and upgrade button in step with the inventory. LateStart
 * pairs owned items with their templates in combineDatas and picks the first selection. Open then
 * goes through RefreshView, which sorts a copy into sortCombineDatas, reloads the grid and fills
 * the panel from curSelectData. Entries point at the inventory's own items, so an upgrade needs a
 * redraw but no rebuild of the list. Kind supplies the formulas, field names and member pointers.
 */
#pragma once
// The members of ItemView, included by the three screens' sources, each of which instantiates its own.

#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "content/stat_type.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/user_inventory_data_base.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "screens/item_view.h"
#include "screens/money_view.h"
#include "screens/popup_view.h"
#include "screens/widget_text.h"
#include "shell/color_system.h"
#include "shell/sprite_system.h"

#include <algorithm>
#include <array>

namespace velkora {

namespace item_view {

// The sort keys of an entry: its serial number, grade, template rarity, material and template idx.
inline constexpr auto kNumber = [](const auto& e) { return e.userData->number; };
inline constexpr auto kGrade = [](const auto& e) { return e.userData->grade; };
inline constexpr auto kRarity = [](const auto& e) { return e.gameData->rarity; };
inline constexpr auto kMaterial = [](const auto& e) { return e.userData->materialCount; };
inline constexpr auto kIdx = [](const auto& e) { return e.gameData->idx; };

// -1 when `a` comes first: the first key that differs decides, the larger value first.
template <class Entry, class... Keys>
int32_t LargerKeysFirst(const Entry& a, const Entry& b, Keys... keys) {
  // The first key that differs settles the order and later keys are not read. With rarity 3
  // against 3 and grade 5 against 8, the first key leaves 0 and the second gives 1, so `b` comes
  // first.
  int32_t order = 0;
  ((order = order != 0 ? order : (keys(a) > keys(b) ? -1 : (keys(a) < keys(b) ? 1 : 0))), ...);
  return order;
}

// An unset widget is skipped, so the tinted images that Validate does not require may be left out
// of a layout.
inline void Tint(const Ref<Image>& widget, Color color) {
  if (Image* image = widget.Get()) image->color = color;
}

inline void SetObjectActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// White for what is possible, grey for what is not.
inline Color ReadyTint(bool ready) { return ready ? Color::White() : Color::Grey(); }

inline Color RarityColor(int32_t rarity) {
  const ColorSystem* colors = ColorSystem::Inst();
  return colors ? colors->GetRarityColor(rarity) : Color::White();
}

// A gem amount: groups of three digits, 0 as an empty text.
inline std::string GemText(int64_t amount) { return FormatNumber("#,###", amount); }

inline constexpr std::string_view kMax = "MAX";

}  // namespace item_view

template <class Derived, class Kind>
void ItemView<Derived, Kind>::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic<Derived>::Fields(v);
  v("sortButtons", sortButtons);
  // Names taken from Kind let each screen's layout use its own key for the same member; Validate
  // reports the list and the material cost under these names too.
  v(Kind::kScrollViewField, scrollView);
  v("curSelectSortNum", curSelectSortNum);
  v("displayNameText", displayNameText);
  v("iconImage", iconImage);
  v("iconBackImage", iconBackImage);
  v("rarityText", rarityText);
  v("gradeText", gradeText);
  v(Kind::kCountTextField, countText);
  v("statsRoot", statsRoot);
  v("upgradeCostText", upgradeCostText);
  v(Kind::kMaterialCostTextField, upgradeMaterialCostText);
  v("upgradeButtonBackImage", upgradeButtonBackImage);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic<Derived>::Validate(faults);
  RequireViewField(scrollView, Kind::kScrollViewField, faults);
  // A missing list is already reported above, so only a list that is set has its row template
  // checked. Without a row of cards as template, RefreshGrid would show nothing.
  if (const ScrollList* list = scrollView.Get()) {
    const GameObject* row = list->rowTemplate.Get();
    if (!row || !row->GetComponent<InfinityBaseItemGridParent>())
      faults.push_back(std::string(Kind::kScrollViewField) + " has no row template of cards");
  }
  // One button for each entry of kSortOrders in RefreshScrollView; the two counts have to change
  // together.
  if (sortButtons.size() != 4)
    faults.push_back("sortButtons has " + std::to_string(sortButtons.size()) + " buttons; the screen sorts 4 ways");
  RequireViewField(displayNameText, "displayNameText", faults);
  RequireViewField(statsRoot, "statsRoot", faults);
  RequireViewField(upgradeCostText, "upgradeCostText", faults);
  RequireViewField(upgradeMaterialCostText, Kind::kMaterialCostTextField, faults);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::Operations(OperationList& ops) {
  BaseViewEscapeStatic<Derived>::Operations(ops);
  ops.Add("RefreshView", &ItemView::RefreshView);
  ops.Add("ButtonChangeSortType", &ItemView::ButtonChangeSortType);
  ops.Add("ButtonUpgrade", &ItemView::ButtonUpgrade);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::LateStart() {
  // A scene built without the player's records (a tool, a test of other screens) has nothing to list.
  if (!UserInventoryDataBase::IsLoaded() && !DataBaseRoot::HasStore()) return;
  // The combined list must be built first, since SelectAtStart copies it.
  RefreshCombineData();
  SelectAtStart();
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::SelectAtStart() {
  // Uses sort order 1 whatever curSelectSortNum holds. With no items the selection stays as it
  // was.
  sortCombineDatas = combineDatas;
  std::stable_sort(sortCombineDatas.begin(), sortCombineDatas.end(),
                   [](const Entry& a, const Entry& b) { return SortCombineData(a, b) < 0; });
  if (!sortCombineDatas.empty()) curSelectData = sortCombineDatas.front();
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::Open() {
  BaseViewEscapeStatic<Derived>::Open();
  RefreshView();
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::RefreshView() {
  // Applying the current number again repaints the sort buttons as well as sorting and reloading
  // the grid.
  ButtonChangeSortType(curSelectSortNum);
  RefreshInfo(curSelectData);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::RefreshCombineData() {
  // Only the combined list is emptied here; sortCombineDatas keeps its earlier entries until the
  // next sort.
  combineDatas.clear();
  // Bound by reference because AddCombineData keeps the address; a copy would be gone at the end
  // of its loop pass.
  for (Owned& owned : UserInventoryDataBase::Inst().*Kind::OwnedList) AddCombineData(owned);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::AddCombineData(Owned& userData) {
  if (FindData(userData.idx)) return;
  const GameDataBase* catalogue = GameDataBase::Inst();
  auto* gameData = catalogue ? (catalogue->*Kind::FindTemplate)(userData.idx) : nullptr;
  // A missing catalogue counts as a missing template. Since such items are never listed, the sort
  // keys can read gameData of a listed entry without a check.
  if (!gameData) {
    Log::Format("{}: owned {} {} has no template in the content; it is not listed", Derived::kTypeName, Kind::kName,
                userData.idx);
    return;
  }
  // Stores the address of the owned item, so the item must stay in place for as long as an entry
  // or the selection names it.
  combineDatas.push_back(Entry{gameData, &userData});
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::RemoveCombineData(const Entry& combineData) {
  auto same = [&combineData](const Entry& entry) { return entry.userData == combineData.userData; };
  std::erase_if(combineDatas, same);
  std::erase_if(sortCombineDatas, same);
  // With an empty selection AllowUpgrade answers false and ButtonUpgrade returns at once, until
  // another item is selected.
  if (same(curSelectData)) curSelectData = {};
}

// The result points into combineDatas, so it holds only until an entry is added or removed.
template <class Derived, class Kind>
typename Kind::Entry* ItemView<Derived, Kind>::FindData(int32_t idx) {
  auto found = std::find_if(combineDatas.begin(), combineDatas.end(),
                            [idx](const Entry& entry) { return entry.userData && entry.userData->idx == idx; });
  return found == combineDatas.end() ? nullptr : &*found;
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::RefreshScrollView() {
  using Comparison = int32_t (*)(const Entry&, const Entry&);
  static constexpr std::array<Comparison, 4> kSortOrders = {&SortCombineData, &SortRarityCombineData,
                                                            &SortGradeCombineData, &SortMaterialCountCombineData};
  // Starts again from combineDatas each time, so with the stable sort, entries equal in every key
  // keep that list's order whatever sort was shown before.
  sortCombineDatas = combineDatas;
  if (curSelectSortNum >= 1 && curSelectSortNum <= static_cast<int32_t>(kSortOrders.size())) {
    // Sort numbers count from 1: number 2 takes index 1, the rarity order. A number outside 1 to 4
    // leaves the order of combineDatas.
    const Comparison compare = kSortOrders[static_cast<size_t>(curSelectSortNum - 1)];
    std::stable_sort(sortCombineDatas.begin(), sortCombineDatas.end(),
                     [compare](const Entry& a, const Entry& b) { return compare(a, b) < 0; });
  }
  // Has to run before the grid reloads, because each card looks up its entry by position in
  // sortCombineDatas.
  ArrangeSorted();
  if (ScrollList* list = scrollView.Get())
    InfinityBaseItemGridParent::RefreshGrid(*list, static_cast<int>(sortCombineDatas.size()));
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::ButtonChangeSortType(int32_t num) {
  curSelectSortNum = num;
  // All buttons turn grey first, so at most the chosen one ends up white: for 3 that is
  // sortButtons[2]. A number out of range leaves them all grey.
  for (const Ref<Image>& button : sortButtons) item_view::Tint(button, Color::Grey());
  if (num >= 1 && num <= static_cast<int32_t>(sortButtons.size()))
    item_view::Tint(sortButtons[static_cast<size_t>(num - 1)], Color::White());
  RefreshScrollView();
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::RefreshInfo(const Entry& data) {
  using velkora::SetText;
  // Set before AllowUpgrade is asked below, as that reads curSelectData and not `data`. An empty
  // entry is stored as the selection too, while the panel keeps its previous texts.
  curSelectData = data;
  if (!data.userData || !data.gameData) return;
  const Owned& owned = *data.userData;
  const auto& gameData = *data.gameData;
  SetText(displayNameText, LocalizedText(gameData.displayName));
  SetText(rarityText, LocalizedText("희귀도 : ") + std::to_string(gameData.rarity));
  SetText(gradeText, LocalizedText("등급 : ") + std::to_string(owned.grade));
  SetText(countText, LocalizedText("보유 재료 : ") + std::to_string(owned.materialCount));
  if (Image* icon = iconImage.Get()) {
    if (const SpriteSystem* sprites = SpriteSystem::Inst())
      icon->SetSprite((sprites->*Kind::Icon)(std::to_string(gameData.idx)));
  }
  item_view::Tint(iconBackImage, item_view::RarityColor(gameData.rarity));
  // The same limit test that makes ButtonUpgrade refuse: with a limit of 10, grade 9 shows both
  // costs and grade 10 shows MAX in both places.
  if (owned.grade < LevelLimit(data)) {
    SetText(upgradeCostText, item_view::GemText(Kind::CostGold(data)));
    SetText(upgradeMaterialCostText, FormatNumber(Kind::kMaterialCostPattern, Kind::CostMaterial(data)));
  } else {
    SetText(upgradeCostText, std::string(item_view::kMax));
    SetText(upgradeMaterialCostText, std::string(item_view::kMax));
  }
  RefreshStatLines(data);
  RefreshOwnInfo(data);
  item_view::Tint(upgradeButtonBackImage, item_view::ReadyTint(AllowUpgrade()));
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::RefreshStatLines(const Entry& data) {
  const GameObject* root = statsRoot.Get();
  if (!root) return;
  const auto& stats = data.gameData->baseStats;
  const int64_t grade = data.userData->grade;
  // The layout sets the number of lines. With four children and two stats the last two are hidden;
  // stats beyond the last child get no line.
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    GameObject* line = root->Child(i);
    if (i >= stats.size()) {
      line->SetActive(false);
      continue;
    }
    // An item with fewer stats may have hidden this line earlier, so it is switched on again.
    line->SetActive(true);
    const std::vector<Text*> texts = line->GetComponentsInChildren<Text>(true);
    if (texts.empty()) continue;
    Text* text = texts.front();
    const auto& stat = stats[i];
    const std::string name = LocalizedText(std::string(StatTypeName(stat.statType).value_or("")));
    const std::string now = FormatFloat(Kind::StatPoint(stat, grade));
    // Each line goes by its own stat's maxLevel, not by LevelLimit. With a maxLevel of 5, grade 3
    // shows the points for 3 and then for 4, and grade 5 shows MAX on the right.
    if (grade < stat.maxLevel) {
      text->SetText(FormatComposite("{0} +{1} → ", {name, now}) +
                    FormatComposite("{0} +{1}", {name, FormatFloat(Kind::StatPoint(stat, grade + 1))}));
    } else {
      text->SetText(FormatComposite("{0} +{1} → MAX", {name, now}));
    }
  }
}

template <class Derived, class Kind>
int64_t ItemView<Derived, Kind>::LevelLimit(const Entry& data) {
  // An item without stats gets the limit 0, so even grade 0 fails the test for an upgrade.
  // gameData is read unchecked: callers make sure the entry is not empty.
  const auto& stats = data.gameData->baseStats;
  return stats.empty() ? 0 : stats.front().maxLevel;
}

template <class Derived, class Kind>
bool ItemView<Derived, Kind>::AllowUpgrade() const {
  if (!curSelectData.userData || !curSelectData.gameData) return false;
  const Owned& owned = *curSelectData.userData;
  // The same three conditions as in ButtonUpgrade, which tests them one at a time to name the
  // reason. They must change together, or the button's tint and its press would disagree. Having
  // exactly the cost is enough.
  return owned.grade < LevelLimit(curSelectData) &&
         UserInventoryDataBase::Inst().gold >= static_cast<float>(Kind::CostGold(curSelectData)) &&
         owned.materialCount >= Kind::CostMaterial(curSelectData);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::ButtonUpgrade() {
  if (!curSelectData.userData || !curSelectData.gameData) return;
  Owned& owned = *curSelectData.userData;
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  const int64_t limit = LevelLimit(curSelectData);
  // Refusals are tested in the order limit, gems, material, and the first that applies is the only
  // one shown.
  if (owned.grade >= limit) {
    OpenRefusal(LocalizedFormat(Kind::kLimitMessage, {std::to_string(limit)}));
    return;
  }
  // Both costs are read once, ahead of any change, so the amounts checked are the amounts paid.
  const int64_t gold = Kind::CostGold(curSelectData);
  const int64_t material = Kind::CostMaterial(curSelectData);
  if (inventory.gold < static_cast<float>(gold)) {
    OpenRefusal(LocalizedText("노란색 보석이 부족해서 강화할 수 없습니다."));
    return;
  }
  if (owned.materialCount < material) {
    OpenRefusal(LocalizedText("재료가 부족해서 강화할 수 없습니다."));
    return;
  }
  inventory.UseYellowGem(static_cast<float>(gold));
  owned.materialCount -= material;
  owned.grade += 1;
  // Saved only after gems, material and grade have all changed, so what is written holds the
  // complete upgrade.
  inventory.Save();
  // Grade and material count are sort keys, so the card may move to another place; the grid is
  // sorted again along with the panel.
  RefreshView();
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
}

template <class Derived, class Kind>
int32_t ItemView<Derived, Kind>::SortCombineData(const Entry& a, const Entry& b) {
  using namespace item_view;
  return LargerKeysFirst(a, b, kNumber, kGrade, kRarity, kMaterial, kIdx);
}

template <class Derived, class Kind>
int32_t ItemView<Derived, Kind>::SortRarityCombineData(const Entry& a, const Entry& b) {
  using namespace item_view;
  // Rarity 4 at grade 1 comes before rarity 3 at grade 9. If both are equal, the larger template
  // idx leads, 12 before 7.
  return LargerKeysFirst(a, b, kRarity, kGrade, kIdx);
}

template <class Derived, class Kind>
int32_t ItemView<Derived, Kind>::SortGradeCombineData(const Entry& a, const Entry& b) {
  using namespace item_view;
  return LargerKeysFirst(a, b, kGrade, kRarity, kIdx);
}

template <class Derived, class Kind>
int32_t ItemView<Derived, Kind>::SortMaterialCountCombineData(const Entry& a, const Entry& b) {
  using namespace item_view;
  // Among equal material counts the grade decides next: with 20 each, grade 6 comes before grade
  // 4.
  return LargerKeysFirst(a, b, kMaterial, kGrade, kRarity, kIdx);
}

template <class Derived, class Kind>
void ItemView<Derived, Kind>::OpenRefusal(const std::string& message) {
  // Without a popup the message goes to the log; the upgrade is refused all the same, since
  // ButtonUpgrade returns after this call.
  if (PopupView* popup = PopupView::Inst()) {
    popup->OpenTextPopup(message, false);
  } else {
    Log::Format("{}: no popup to show \"{}\"", Derived::kTypeName, message);
  }
}

}  // namespace velkora
