#pragma once
// The weapon screen: the owned weapons in a card grid with the equipped one always first, the selected
// weapon's lines, its upgrade and equipping it. An owned weapon the content does not know stays in the
// record but out of the list.

#include "content/weapon_data_container.h"
#include "platform/render/draw_list.h"
#include "screens/item_view.h"

#include <cstdint>
#include <string_view>

namespace velkora {

class GameDataBase;
class SpriteSystem;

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

  static RecordList<Owned>& OwnedList(UserInventoryDataBase& inventory) { return inventory.weaponList; }
  static WeaponDataBehaviour* FindTemplate(const GameDataBase& catalogue, int32_t idx);
  static SpriteId Icon(const SpriteSystem& sprites, std::string_view idx);
  static int64_t CostGold(const Entry& data);
  static int64_t CostMaterial(const Entry& data);
  static float StatPoint(const WeaponStatData& stat, int64_t level);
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
