#pragma once
// The weapon screen: the owned weapons in a card grid with the equipped one always first, the selected
// weapon's lines, its upgrade and equipping it. An owned weapon the content does not know stays in the
// record but out of the list.

#include "content/game_data_base.h"
#include "screens/item_view.h"
#include "shell/sprite_system.h"

#include <cstdint>
#include <string_view>

namespace velkora {

struct WeaponKind {
  using Entry = WeaponDataContainer;
  using Owned = UserInventoryDataBase::UserWeaponData;
  static constexpr std::string_view kName = "weapon";
  static constexpr std::string_view kScrollViewField = "weaponsScrollView";
  static constexpr std::string_view kCountTextField = "materialCountText";
  static constexpr std::string_view kMaterialCostTextField = "upgradeCostMaterilCountText";
  static constexpr std::string_view kMaterialCostPattern = "0";
  static constexpr std::string_view kLimitMessage =
      "더 이상 강화할 수 없습니다.\n해당 무기는 {0}까지만 강화할 수 있습니다.";

  static constexpr auto OwnedList = &UserInventoryDataBase::weaponList;
  static constexpr auto FindTemplate = &GameDataBase::FindWeaponData;
  static constexpr auto Icon = &SpriteSystem::GetWeaponIcons;
  static constexpr auto CostGold = &GameDataBase::CalculateWeaponUpgradeCostGold;
  static constexpr auto CostMaterial = &GameDataBase::CalculateWeaponUpgradeCostMaterial;
  static constexpr auto StatPoint = &GameDataBase::CalculateWeaponStatPoint;
};

class WeaponView final : public ItemView<WeaponView, WeaponKind> {
  VELKORA_COMPONENT(WeaponView)

 public:
  Ref<GameObject> equipButtonObj;
  // Shown in the equip button's place while the selected weapon is the equipped one.
  Ref<GameObject> unequipButtonObj;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  WeaponDataContainer* FindWeaponData(int32_t idx) { return FindData(idx); }
  void RefreshWeaponsScrollView() { RefreshScrollView(); }
  void RefreshWeaponInfo(const WeaponDataContainer& data) { RefreshInfo(data); }
  // The archer carries the selected weapon at once; the inventory is stored at the next save.
  void ButtonEquipment();

  static bool IsEquipped(const WeaponDataContainer& data);

 protected:
  // The equipped weapon, whatever the sort order puts first.
  void SelectAtStart() override;
  void ArrangeSorted() override;
  void RefreshOwnInfo(const WeaponDataContainer& data) override;
};

}  // namespace velkora
