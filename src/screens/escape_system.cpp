/*
 * Keeps the close actions of open views in a list and runs the last one when the back key is
 * released. Update polls the input and OnBackKey decides between a listed view, withoutViews and
 * the exit popup. Views add and remove their own actions; this class itself drops only those whose
 * view is gone.
 */
#include "screens/escape_system.h"

#include "platform/input/input.h"
#include "platform/log.h"
#include "screens/base_view_escape.h"
#include "screens/canvas_group_fade.h"
#include "screens/escape_popup_view.h"
#include "screens/loading_view.h"
#include "screens/lock_view.h"
#include "screens/popup_view.h"
#include "screens/rate_popup_view.h"
#include "screens/simple_popup_view.h"
#include "screens/toggle_button_system.h"

#include <algorithm>

namespace velkora {

bool EscapeAction::operator()() const {
  Component* target = view.Get();
  if (!target || !operation) return false;
  (target->*operation)();
  return true;
}

void EscapeSystem::RegisterComponentTypes() {
  ComponentRegistry::Register<EscapeSystem>();
  ComponentRegistry::Register<ToggleButtonSystem>();
  ComponentRegistry::Register<BaseViewEscape>();
  ComponentRegistry::Register<CanvasGroupFade>();
  ComponentRegistry::Register<LoadingView>();
  ComponentRegistry::Register<LockView>();
  ComponentRegistry::Register<PopupView>();
  ComponentRegistry::Register<SimplePopupView>();
  ComponentRegistry::Register<EscapePopupView>();
  ComponentRegistry::Register<RatePopupView>();
}

void EscapeSystem::AddView(const EscapeAction& action) {
  if (std::find(escapeActions.begin(), escapeActions.end(), action) != escapeActions.end()) return;
  escapeActions.push_back(action);
}

void EscapeSystem::RemoveView(const EscapeAction& action) {
  auto found = std::find(escapeActions.begin(), escapeActions.end(), action);
  // Erasing keeps the order of the rest, so a view closed from the middle does not disturb which
  // one closes next.
  if (found != escapeActions.end()) escapeActions.erase(found);
}

void EscapeSystem::OpenExitPopup() {
  if (EscapePopupView* exitPopup = EscapePopupView::Inst()) {
    exitPopup->Open();
  } else {
    Log::Line("EscapeSystem: the back key found no exit popup to open");
  }
}

void EscapeSystem::OnBackKey() {
  // Must come before the empty test and back(), so that both see only views that still exist.
  std::erase_if(escapeActions, [](const EscapeAction& action) { return !action.view; });
  if (escapeActions.empty()) {
    // The call is both attempt and test: it returns false when no operation is set or its view is
    // gone, and only then does the popup open.
    if (!withoutViews()) OpenExitPopup();
    return;
  }
  // A copy: the close removes its own entry from the list.
  const EscapeAction last = escapeActions.back();
  // The entry is not removed here. A view whose close leaves its action listed stays last and is
  // called again on the next release.
  last();
}

void EscapeSystem::Update() {
  if (Inst() != this) return;
  const Input* input = Input::Current();
  if (input && input->BackReleases() > 0) OnBackKey();
}

}  // namespace velkora
