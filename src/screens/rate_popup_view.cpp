/*
 * Wires the OK and close buttons to the popup at Start. The close button closes it at once, while
 * OK goes through Rate, which leaves the closing to a task that waits a frame.
 */
#include "screens/rate_popup_view.h"

#include "platform/log.h"
#include "platform/loop/task_scheduler.h"
#include "platform/ui/button.h"

namespace velkora {

namespace {

// A missing root, child or Button component all end in the same log line and null; Start then
// skips that button and still wires the other.
Button* DirectChildButton(const GameObject* root, std::string_view name) {
  const GameObject* child = root ? root->FindChild(name) : nullptr;
  Button* button = child ? child->GetComponent<Button>() : nullptr;
  if (!button) Log::Format("RatePopupView: no button \"{}\" under its root object", name);
  return button;
}

}  // namespace

void RatePopupView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("Rate", &RatePopupView::Rate);
}

void RatePopupView::Start() {
  // The listeners hold this handle and resolve it on each click, so a click after the view is gone
  // does nothing.
  const Ref<RatePopupView> self(this);
  if (Button* ok = DirectChildButton(rootView.Get(), "ButtonOk")) {
    ok->onClick.AddListener([self] {
      if (RatePopupView* view = self.Get()) view->Rate();
    });
  }
  if (Button* close = DirectChildButton(rootView.Get(), "ButtonClose")) {
    close->onClick.AddListener([self] {
      if (RatePopupView* view = self.Get()) view->Close();
    });
  }
}

void RatePopupView::Rate() {
  StartTask(WaitNextAction([this] { Close(); }));
}

// The action is taken by value so that the coroutine keeps its own copy; a reference to the
// caller's temporary would dangle after the wait.
Task RatePopupView::WaitNextAction(std::function<void()> action) {
  co_await NextFrame();
  action();
}

}  // namespace velkora
