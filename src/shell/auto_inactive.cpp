#include "shell/auto_inactive.h"

#include "platform/loop/task_scheduler.h"
#include "platform/scene/game_object.h"

namespace velkora {

void AutoInactive::Fields(FieldVisitor& v) { v("inactiveTime", inactiveTime); }

void AutoInactive::OnEnable() {
  // Hiding stops the wait already; a re-enabled component alone still has its earlier one running.
  StopAllTasks();
  StartTask(HideAfterWait());
}

Task AutoInactive::HideAfterWait() {
  co_await WaitSeconds(inactiveTime);
  gameObject().SetActive(false);
}

}  // namespace velkora
