#pragma once
// What the weapon, relic and trap screens share: a combined list that pairs every owned item of one
// kind with its template, a card grid in one of four sort orders, an info panel with the selected item's
// lines and upgrade costs, and the upgrade itself. Each screen derives from ItemView with a Kind that
// names its records, formulas, icons and messages, and overrides the hooks where it differs.
//
// The selection is a copy of an entry: it names the inventory's own owned item and its template, so it
// stays valid while the combined list grows; two entries are the same when they name the same owned item.
// A grid refresh keeps the list's scroll position (ScrollList::Setup keeps it where it still fits), so
// sorting, upgrading or equipping does not jump the grid back to its top.

#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

class Image;
class ScrollList;
class Text;

template <class Derived, class Kind>
class ItemView : public BaseViewEscapeStatic<Derived>, public ILateStart {
 public:
  using KindType = Kind;
  using Entry = typename Kind::Entry;
  using Owned = typename Kind::Owned;

  std::vector<Ref<Image>> sortButtons;  // sort orders 1 to 4, in that order
  Ref<ScrollList> scrollView;
  // One entry per owned item, in the inventory's order and then in the order won.
  std::vector<Entry> combineDatas;
  // The entries in display order; the cards read it.
  std::vector<Entry> sortCombineDatas;
  int32_t curSelectSortNum = 1;
  // Empty (no userData) until the records are loaded.
  Entry curSelectData;

  Ref<Text> displayNameText;
  Ref<Image> iconImage;
  Ref<Image> iconBackImage;  // tinted with the rarity colour
  Ref<Text> rarityText;
  Ref<Text> gradeText;
  Ref<Text> countText;        // the material line
  Ref<GameObject> statsRoot;  // each child holds one text widget: one stat line
  Ref<Text> upgradeCostText;  // yellow gems
  Ref<Text> upgradeMaterialCostText;
  Ref<Image> upgradeButtonBackImage;  // white when an upgrade is possible, grey otherwise

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  // Builds the combined list and selects the screen's first item.
  void LateStart() override;
  void Open() override;
  // Re-sorts and reloads the grid with the current sort order and refreshes the info panel.
  virtual void RefreshView();
  void RefreshCombineData();
  // An item already listed is left as it is; the grid shows a new one when the screen opens next.
  void AddCombineData(Owned& userData);
  void RemoveCombineData(const Entry& combineData);
  // The entry of owned item `idx`, or null when the player does not own it.
  Entry* FindData(int32_t idx);
  // Rebuilds the display order and reloads the grid.
  void RefreshScrollView();
  void ButtonChangeSortType(int32_t num);
  // Selects `data` and fills the info panel.
  void RefreshInfo(const Entry& data);
  void ButtonUpgrade();
  bool AllowUpgrade() const;

  // The four sort orders. Negative puts `a` first, positive `b`, 0 means equal; every key sorts larger
  // values first and the next key breaks a tie.
  static int32_t SortCombineData(const Entry& a, const Entry& b);
  static int32_t SortRarityCombineData(const Entry& a, const Entry& b);
  static int32_t SortGradeCombineData(const Entry& a, const Entry& b);
  static int32_t SortMaterialCountCombineData(const Entry& a, const Entry& b);

  // The grade an item cannot be upgraded beyond: the maxLevel of its first stat line.
  static int64_t LevelLimit(const Entry& data);
  // Whether `data` is the selected entry.
  bool IsSelected(const Entry& data) const { return data.userData && data.userData == curSelectData.userData; }

 protected:
  // The entry selected at the late start: the first in sort order 1, the item acquired last.
  virtual void SelectAtStart();
  // A last step on the display order after sorting.
  virtual void ArrangeSorted() {}
  // The screen's own part of the info panel, after the shared lines.
  virtual void RefreshOwnInfo(const Entry&) {}

  static void OpenRefusal(const std::string& message);

 private:
  void RefreshStatLines(const Entry& data);
};

}  // namespace velkora
