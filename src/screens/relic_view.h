#pragma once
// The relic screen. Its combined list pairs every owned relic with its template; the rewards add newly
// won relics to it. An owned relic the content does not know stays in the record but out of the list.

#include "content/relic_data_container.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <vector>

namespace velkora {

class RelicView final : public BaseViewEscapeStatic<RelicView>, public ILateStart {
  VELKORA_COMPONENT(RelicView)

 public:
  // One entry per owned relic, in the inventory's order and then in the order won.
  std::vector<RelicDataContainer> combineDatas;
  // The entries in display order.
  std::vector<RelicDataContainer> sortCombineDatas;
  int32_t curSelectSortNum = 1;
  // The entry shown in the info panel: a copy that names the inventory's own entry, so it stays valid
  // while the lists change. Empty (no userData) until the records are loaded.
  RelicDataContainer curSelectData;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  // Builds the list, puts it in sort order 1 and selects its first entry: the relic acquired last.
  void LateStart() override;
  void RefreshCombineData();
  // A relic already in the list is left as it is; the grid shows a new one when the screen opens next.
  void AddCombineData(UserInventoryDataBase::UserRelicData& userData);
  RelicDataContainer* FindRelicData(int32_t idx);

  // Sort order 1: larger first by serial number, grade, template rarity, material, template idx.
  // Negative puts `a` first, positive `b`, 0 means equal.
  static int32_t SortCombineData(const RelicDataContainer& a, const RelicDataContainer& b);
};

}  // namespace velkora
