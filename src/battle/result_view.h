#pragma once
// The result screen at the end of a run: the run's two gem amounts, a card for every other reward, and
// the x3 gem and x2 item bonuses granted as it opens. Closing it returns the battle to the lobby.

#include "screens/base_view_escape_static.h"

namespace velkora {

class ResultView final : public BaseViewEscapeStatic<ResultView> {
  VELKORA_COMPONENT(ResultView)

 public:
  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  void Open() override;
  void Close() override;
};

}  // namespace velkora
