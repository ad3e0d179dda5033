/*
 * Offers layouts an operation that logs and then quits the application.
 */
#include "screens/escape_popup_view.h"

#include "platform/log.h"
#include "shell/application.h"

namespace velkora {

void EscapePopupView::Operations(OperationList& ops) {
  // The base call keeps Open and Close bindable too.
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("ButtonExitApp", &EscapePopupView::ButtonExitApp);
}

void EscapePopupView::ButtonExitApp() {
  Log::Line("EscapePopupView: the player quits the game");
  Application::Quit();
}

}  // namespace velkora
