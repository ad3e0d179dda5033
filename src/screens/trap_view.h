#pragma once
// The trap screen, built like the weapon screen. The battle finds the template of a placed trap through
// its combined list and the rewards add newly won traps to it. Opened from the lobby it works in
// inventory mode: sort, upgrade, raise the place count with violet gems. Opened from a slot button of
// the placement panel it works in slot mode: the chosen trap can be placed on that slot or taken off it.

#include "content/game_data_base.h"
#include "screens/item_view.h"
#include "shell/sprite_system.h"

#include <cstdint>
#include <string_view>

namespace velkora {

struct TrapKind {
  using Entry = TrapDataContainer;
  using Owned = UserInventoryDataBase::UserTrapData;
  static constexpr std::string_view kName = "trap";
  static constexpr std::string_view kScrollViewField = "scrollView";
  static constexpr std::string_view kCountTextField = "countText";
  static constexpr std::string_view kMaterialCostTextField = "upgradeMaterialCostText";
  static constexpr std::string_view kMaterialCostPattern = "0";
  static constexpr std::string_view kLimitMessage =
      "더 이상 강화할 수 없습니다.\n해당 함정은 {0}까지만 강화할 수 있습니다.";

  static constexpr auto OwnedList = &UserInventoryDataBase::trapList;
  static constexpr auto FindTemplate = &GameDataBase::FindTrapData;
  static constexpr auto Icon = &SpriteSystem::GetTrapIcons;
  static constexpr auto CostGold = &GameDataBase::CalcualteTrapUpgradeCostGold;
  static constexpr auto CostMaterial = &GameDataBase::CalcualteTrapUpgradeCostMaterial;
  static constexpr auto StatPoint = &GameDataBase::CalculateTrapStatPoint;
};

class TrapView final : public ItemView<TrapView, TrapKind> {
  VELKORA_COMPONENT(TrapView)

 public:
  static constexpr std::string_view kPlaceLimitMessage = "해당 함정은 더 이상 배치할 수 없습니다.";
  static constexpr std::string_view kPlaceCountLimitMessage = "더 이상 배치 가능 수량을 늘릴 수 없습니다.";
  static constexpr std::string_view kVioletGemMessage = "보라색 보석이 부족해서 강화할 수 없습니다.";

  Ref<Text> placeCountUpgradeCostText;  // violet gems for one more place
  Ref<Text> placeCountText;
  // The slot the screen was opened for, counted from 1; 0 is the inventory mode.
  int32_t curSelectPlaceNum = 0;
  Ref<GameObject> countAddButtonObj;
  Ref<GameObject> upgradeButtonObj;
  Ref<GameObject> placedCountTextObj;  // its second child carries the "placed/allowed" text
  Ref<GameObject> placeButtonObj;
  Ref<GameObject> unplaceButtonObj;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  using ItemView::Open;
  void Open(int32_t num);
  // Closes the screen, back to the inventory mode, and shows the placement panel with fresh icons.
  void Close() override;
  // In slot mode the trap standing on the slot is selected first.
  void RefreshView() override;
  TrapDataContainer* FindTrapData(int32_t idx) { return FindData(idx); }
  void RefreshTrapsScrollView() { RefreshScrollView(); }
  void RefreshTrapInfo(const TrapDataContainer& data) { RefreshInfo(data); }
  void ButtonPlaceTrap();
  void ButtonUnplaceTrap();
  void ButtonUpgradePlaceCount();

  // On how many slots trap `idx` stands.
  static int32_t PlacedCount(int32_t idx);

 protected:
  void RefreshOwnInfo(const TrapDataContainer& data) override;

 private:
  void RefreshSlotInfo(const TrapDataContainer& data);
  void RefreshInventoryInfo(const TrapDataContainer& data);
  // The value of the slot the screen was opened for; 0 in inventory mode.
  int32_t SlotValue() const;
};

}  // namespace velkora
