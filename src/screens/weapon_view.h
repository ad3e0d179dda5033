#pragma once
// The weapon screen. Its combined list pairs every owned weapon with its template; the rewards add newly
// won weapons to it. An owned weapon the content does not know stays in the record but out of the list.

#include "content/weapon_data_container.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <vector>

namespace velkora {

class WeaponView final : public BaseViewEscapeStatic<WeaponView>, public ILateStart {
  VELKORA_COMPONENT(WeaponView)

 public:
  // One entry per owned weapon, in the inventory's order and then in the order won.
  std::vector<WeaponDataContainer> combineDatas;
  // The entry shown in the info panel: a copy that names the inventory's own entry, so it stays valid
  // while the list grows. Empty (no userData) until the records are loaded.
  WeaponDataContainer curSelectWeaponData;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  // Builds the list and selects the equipped weapon.
  void LateStart() override;
  void RefreshCombineData();
  // A weapon already in the list is left as it is; the grid shows a new one when the screen opens next.
  void AddCombineData(UserInventoryDataBase::UserWeaponData& userData);
  WeaponDataContainer* FindWeaponData(int32_t idx);
};

}  // namespace velkora
