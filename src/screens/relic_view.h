#pragma once
// The relic screen: built like the weapon screen, with no equipping (every relic counts at once) and
// the material cost written in groups of three digits. An owned relic the content does not know stays
// in the record but out of the list.

#include "content/game_data_base.h"
#include "screens/item_view.h"
#include "shell/sprite_system.h"

#include <cstdint>
#include <string_view>

namespace velkora {

struct RelicKind {
  using Entry = RelicDataContainer;
  using Owned = UserInventoryDataBase::UserRelicData;
  static constexpr std::string_view kName = "relic";
  static constexpr std::string_view kScrollViewField = "scrollView";
  static constexpr std::string_view kCountTextField = "countText";
  static constexpr std::string_view kMaterialCostTextField = "upgradeMaterialCostText";
  static constexpr std::string_view kMaterialCostPattern = "#,###";
  static constexpr std::string_view kLimitMessage =
      "더 이상 강화할 수 없습니다.\n해당 유물은 {0}까지만 강화할 수 있습니다.";

  static constexpr auto OwnedList = &UserInventoryDataBase::relicList;
  static constexpr auto FindTemplate = &GameDataBase::FindRelicData;
  static constexpr auto Icon = &SpriteSystem::GetRelicIcons;
  static constexpr auto CostGold = &GameDataBase::CalcualteRelicUpgradeCostGold;
  static constexpr auto CostMaterial = &GameDataBase::CalcualteRelicUpgradeCostMaterial;
  static constexpr auto StatPoint = &GameDataBase::CalculateRelicStatPoint;
};

class RelicView final : public ItemView<RelicView, RelicKind> {
  VELKORA_COMPONENT(RelicView)

 public:
  RelicDataContainer* FindRelicData(int32_t idx) { return FindData(idx); }
  void RefreshRelicsScrollView() { RefreshScrollView(); }
  void RefreshRelicInfo(const RelicDataContainer& data) { RefreshInfo(data); }
};

}  // namespace velkora
