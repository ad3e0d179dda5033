/*
 * Runs an action behind a fading cover. FadeOpen stores the action and starts WaitFading, which
 * awaits PlayClip for each fade; nextAction doubles as the sign that a request is pending.
 */
#include "screens/loading_view.h"

#include "platform/anim/animator.h"
#include "platform/log.h"
#include "platform/loop/task_scheduler.h"

#include <utility>

namespace velkora {

void LoadingView::Fields(FieldVisitor& v) {
  BaseViewStatic::Fields(v);
  v("ani", ani);
  v("fadeInAniName", fadeInAniName);
  v("fadeOutName", fadeOutName);
}

void LoadingView::Validate(std::vector<std::string>& faults) const {
  BaseViewStatic::Validate(faults);
  RequireViewField(ani, "ani", faults);
}

void LoadingView::FadeOpen(std::function<void()> action) {
  if (nextAction) {
    Log::Line(kRefusedLine);
    return;
  }
  Open();
  nextAction = std::move(action);
  // Ends a fade-out still running from an earlier request; its final Close would otherwise hide
  // the new cover.
  StopAllTasks();
  StartTask(WaitFading());
}

Task LoadingView::WaitFading() {
  co_await PlayClip(fadeInAniName);
  if (nextAction) {
    nextAction();
    // Cleared only after the action returns, so a FadeOpen made from inside the action is refused.
    nextAction = nullptr;
  }
  co_await NextFrame();
  co_await PlayClip(fadeOutName);
  Close();
}

// The clip reference is held across the wait; WaitFading passes member strings, which outlive it.
// Without an Animator there is no wait, and the action still runs.
Task LoadingView::PlayClip(const std::string& clip) {
  Animator* animator = ani.Get();
  if (!animator) {
    Log::Format("LoadingView: no Animator to play \"{}\"", clip);
    co_return;
  }
  animator->Play(clip);
  co_await WaitSeconds(animator->ClipLength(clip));
}

}  // namespace velkora
