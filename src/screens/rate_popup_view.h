#pragma once
// A popup with an OK and a close button, found by name among the root object's direct children
// ("ButtonOk", "ButtonClose") and wired when the scene starts. OK closes the popup one frame after the
// click and does nothing more.

#include "screens/base_view_escape_static.h"

#include <functional>

namespace velkora {

class Task;

class RatePopupView final : public BaseViewEscapeStatic<RatePopupView> {
  VELKORA_COMPONENT(RatePopupView)

 public:
  static void Operations(OperationList& ops);

  void Start() override;
  void Rate();

 private:
  // Runs `action` one frame from now.
  Task WaitNextAction(std::function<void()> action);
};

}  // namespace velkora
