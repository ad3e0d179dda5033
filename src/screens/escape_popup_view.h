#pragma once
// The exit popup: the back key opens it when no other escape view is open, the next press (or its
// close button) closes it, and its exit button quits the game.

#include "screens/base_view_escape_static.h"

namespace velkora {

class EscapePopupView final : public BaseViewEscapeStatic<EscapePopupView> {
  VELKORA_COMPONENT(EscapePopupView)

 public:
  static void Operations(OperationList& ops);

  // Quits the application, through the same way out as closing the window.
  void ButtonExitApp();
};

}  // namespace velkora
