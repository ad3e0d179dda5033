#pragma once
// The back key (Escape, the phone's back key): escape views put their close action here when they
// open and take it away when they close, and each release of the key closes the one opened most
// recently. Opening a view that is open already does not move it up, so views close in reverse order
// of their first opening. With no escape view open the key does what `withoutViews` names (the battle
// pauses and continues there), else it opens the exit popup, which then sits on the list like any
// other view.
//
// Only the scene's EscapeSystem instance (the latest made) acts, so a stray second one does not close
// two views per key.

#include "platform/scene/handle.h"
#include "shell/simple_static_mono.h"

#include <vector>

namespace velkora {

// A view's own close operation bound to that view, called through its virtual slot so the
// most-derived override runs. Two actions are equal when they name the same view and operation.
struct EscapeAction {
  Ref<Component> view;
  void (Component::*operation)() = nullptr;

  template <class V>
  static EscapeAction Of(V& target, void (V::*close)()) {
    return {Ref<Component>(&target), static_cast<void (Component::*)()>(close)};
  }

  // False, doing nothing, once the view is gone.
  bool operator()() const;

  friend bool operator==(const EscapeAction& a, const EscapeAction& b) {
    return a.view.Id() == b.view.Id() && a.operation == b.operation;
  }
};

class EscapeSystem final : public SimpleStaticMono<EscapeSystem> {
  VELKORA_COMPONENT(EscapeSystem)

 public:
  // Lets layouts name the view framework's components: EscapeSystem, ToggleButtonSystem,
  // BaseViewEscape, CanvasGroupFade, LoadingView, LockView and the four popups.
  static void RegisterComponentTypes();

  // In the order the views were opened; empty when the scene starts.
  std::vector<EscapeAction> escapeActions;
  // What the key does with no escape view open; while none is set (or its view is gone), the exit popup.
  EscapeAction withoutViews;

  // The exit popup, or a log line when the scene has none.
  static void OpenExitPopup();

  // Appends the action unless an equal one is listed already; that one keeps its place.
  void AddView(const EscapeAction& action);
  // Removes the first equal action, if any.
  void RemoveView(const EscapeAction& action);

  // What one release of the back key does: `withoutViews` (else the exit popup) when no escape view is
  // open, else the close action of the last view on the list. Actions of views destroyed without closing are dropped first,
  // so a view that went away never leaves the key stuck on it.
  void OnBackKey();

  // Acts on the back key's releases of this frame (one action however many came).
  void Update() override;
};

}  // namespace velkora
