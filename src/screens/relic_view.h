#pragma once
// The relic screen. Its combined list pairs every owned relic with its template; the rewards add newly
// won relics to it.

#include "content/relic_data_container.h"
#include "screens/base_view_escape_static.h"
#include "shell/i_late_start.h"

#include <cstdint>
#include <vector>

namespace velkora {

class RelicView final : public BaseViewEscapeStatic<RelicView>, public ILateStart {
  VELKORA_COMPONENT(RelicView)

 public:
  std::vector<RelicDataContainer> combineDatas;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void LateStart() override;
  void RefreshCombineData();
  void AddCombineData(UserInventoryDataBase::UserRelicData& userData);
  RelicDataContainer* FindRelicData(int32_t idx);
};

}  // namespace velkora
