#pragma once
// The wallet: the yellow and violet gem balances of the inventory, "#,##0".

#include "shell/i_late_start.h"
#include "shell/simple_static_mono.h"

namespace velkora {

class MoneyView final : public SimpleStaticMono<MoneyView>, public ILateStart {
  VELKORA_COMPONENT(MoneyView)

 public:
  void Fields(FieldVisitor& v) override;

  void LateStart() override;
  void RefreshMoneys();
};

}  // namespace velkora
