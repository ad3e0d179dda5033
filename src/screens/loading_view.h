#pragma once
// The full-screen loading cover: FadeOpen covers the screen with the fade-in clip, runs its action
// while the screen is fully covered, waits a frame and uncovers it with the fade-out clip. It is idle
// (hidden, nothing pending), covering (fade-in playing, action pending) or uncovering (action done,
// fade-out playing). A request that comes while an action is pending is refused with a log line, so
// the first action still runs exactly once; from the moment it has run a new request is taken again
// and starts the cover over. Not on the back key's list.

#include "screens/base_view_static.h"

#include <functional>
#include <string>
#include <vector>

namespace velkora {

class Animator;
class Task;

class LoadingView final : public BaseViewStatic<LoadingView> {
  VELKORA_COMPONENT(LoadingView)

 public:
  static constexpr std::string_view kRefusedLine = "ssssssssssssssssssss";

  Ref<Animator> ani;
  std::string fadeInAniName = "LoadingViewOpen";
  std::string fadeOutName = "LoadingViewClose";
  // The action waiting to run under the cover; empty when none.
  std::function<void()> nextAction;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;

  void FadeOpen(std::function<void()> action);

 private:
  Task WaitFading();
  // Plays the clip from its start and waits its length.
  Task PlayClip(const std::string& clip);
};

}  // namespace velkora
