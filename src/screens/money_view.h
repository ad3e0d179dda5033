#pragma once
// The wallet: the yellow and violet gem balances of the inventory, "#,##0". It keeps no state of its
// own: every change of a balance refreshes it.

#include "platform/scene/handle.h"
#include "shell/i_late_start.h"
#include "shell/simple_static_mono.h"

#include <string>

namespace velkora {

class Text;

class MoneyView final : public SimpleStaticMono<MoneyView>, public ILateStart {
  VELKORA_COMPONENT(MoneyView)

 public:
  Ref<Text> goldText;
  Ref<Text> diaText;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  void LateStart() override;
  // A scene without the player's records (a tool, a test of the layouts) keeps the layout's texts.
  void RefreshMoneys();

  // A balance as the wallet shows it: whole gems in groups of three, 0 as 0.
  static std::string BalanceText(float balance);
};

}  // namespace velkora
