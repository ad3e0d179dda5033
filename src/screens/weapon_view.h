#pragma once
// The weapon screen. Its combined list pairs every owned weapon with its template; the rewards add newly
// won weapons to it.

#include "content/weapon_data_container.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <vector>

namespace velkora {

class WeaponView final : public BaseViewEscapeStatic<WeaponView>, public ILateStart {
  VELKORA_COMPONENT(WeaponView)

 public:
  std::vector<WeaponDataContainer> combineDatas;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void LateStart() override;
  void RefreshCombineData();
  void AddCombineData(UserInventoryDataBase::UserWeaponData& userData);
  WeaponDataContainer* FindWeaponData(int32_t idx);
};

}  // namespace velkora
