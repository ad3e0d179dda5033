#pragma once
// The trap screen. Its combined list pairs every owned trap with its template; the battle finds the
// template of a placed trap through it and the rewards add newly won traps to it.

#include "content/trap_data_container.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <vector>

namespace velkora {

class TrapView final : public BaseViewEscapeStatic<TrapView>, public ILateStart {
  VELKORA_COMPONENT(TrapView)

 public:
  std::vector<TrapDataContainer> combineDatas;
  std::vector<TrapDataContainer> sortCombineDatas;
  int32_t curSelectSortNum = 1;
  TrapDataContainer* curSelectData = nullptr;
  // The slot the screen was opened for, counted from 1; 0 is the inventory mode.
  int32_t curSelectPlaceNum = 0;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void LateStart() override;
  void RefreshCombineData();
  void AddCombineData(UserInventoryDataBase::UserTrapData& userData);
  // The entry of owned trap `idx`, or null when the player does not own it.
  TrapDataContainer* FindTrapData(int32_t idx);
};

}  // namespace velkora
