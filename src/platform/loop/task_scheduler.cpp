#include "platform/loop/task_scheduler.h"

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace velkora {

namespace {

// Waits are mostly written with floats, and 0.1f is a little more than 0.1: without this slack such a
// wait would resume one frame late. It stays far below a frame, so no wait resumes a frame early.
double DueSlack(double seconds) { return 1e-6 + seconds * 1e-7; }

}  // namespace

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  // A root frame is destroyed by whoever resumed it, once control is back there.
  if (promise.scheduler) promise.scheduler->Finish(promise.taskId);
  return std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.continuation = parent;
  child.scheduler = parent.promise().scheduler;
  child.taskId = parent.promise().taskId;
  return handle_;
}

void WaitAwaiter::await_suspend(Task::Handle h) {
  TaskScheduler* scheduler = h.promise().scheduler;
  assert(scheduler && "a Task waits only after Component::StartTask (or a parent task) started it");
  scheduler->Suspend(h, kind, seconds);
}

TaskScheduler::~TaskScheduler() { StopEverything(); }

void TaskScheduler::Start(Component& owner, Task task) {
  Task::Handle root = task.Release();
  if (!root) return;
  const uint64_t id = nextId_++;
  root.promise().scheduler = this;
  root.promise().taskId = id;
  running_.push_back({id, Ref<Component>(&owner), root, root, WaitKind::Frame, 0.0, 0});
  Resume(running_.size() - 1);
  Compact();
}

void TaskScheduler::StopAll(const Component& owner) {
  for (size_t i = 0; i < running_.size(); ++i) {
    if (running_[i].root && running_[i].owner.Id() == owner.Id()) End(i);
  }
  Compact();
}

void TaskScheduler::StopEverything() {
  for (size_t i = 0; i < running_.size(); ++i) {
    if (running_[i].root) End(i);
  }
  Compact();
}

void TaskScheduler::ResumeAfterFixedStep() { ResumeReady(true); }

void TaskScheduler::ResumeAfterUpdate() { ResumeReady(false); }

size_t TaskScheduler::RunningCount() const {
  return static_cast<size_t>(
      std::count_if(running_.begin(), running_.end(), [](const Running& r) { return r.root && !r.ended; }));
}

void TaskScheduler::Suspend(Task::Handle h, WaitKind kind, double seconds) {
  Running* r = FindRunning(h.promise().taskId);
  assert(r && "a wait from a task this scheduler does not run");
  if (!r) return;
  // NaN or a negative length would otherwise never come due, or come due in the same pass.
  if (!(seconds > 0.0)) seconds = 0.0;
  r->waiting = h;
  r->kind = kind;
  switch (kind) {
    case WaitKind::Seconds:
      r->due = (time_.inFixedStep ? time_.fixedTime : time_.time) + seconds - DueSlack(seconds);
      r->afterCount = time_.frameCount;
      break;
    case WaitKind::Realtime:
      r->due = time_.realtimeSinceStartup + seconds - DueSlack(seconds);
      r->afterCount = time_.frameCount;
      break;
    case WaitKind::Frame:
      // Fixed steps run ahead of the frame they belong to, whose count is not taken yet: from inside one,
      // the next frame is the one after that.
      r->afterCount = time_.frameCount + (time_.inFixedStep ? 1 : 0);
      break;
    case WaitKind::FixedStep:
      r->afterCount = time_.fixedStepCount;
      break;
  }
}

void TaskScheduler::Finish(uint64_t id) {
  if (Running* r = FindRunning(id)) r->ended = true;
}

bool TaskScheduler::IsDue(const Running& r, bool fixedPhase) const {
  if (!r.waiting || r.ended) return false;
  switch (r.kind) {
    case WaitKind::FixedStep:
      return fixedPhase && time_.fixedStepCount > r.afterCount;
    case WaitKind::Frame:
      return !fixedPhase && time_.frameCount > r.afterCount;
    case WaitKind::Seconds:
      return !fixedPhase && time_.frameCount > r.afterCount && time_.time >= r.due;
    case WaitKind::Realtime:
      return !fixedPhase && time_.frameCount > r.afterCount && time_.realtimeSinceStartup >= r.due;
  }
  return false;
}

void TaskScheduler::ResumeReady(bool fixedPhase) {
  ++busyDepth_;
  // Tasks started during the pass are appended and visited too, but their waits count from this very
  // frame or step, so none of them is due before the next one.
  for (size_t i = 0; i < running_.size(); ++i) {
    if (!running_[i].root) continue;
    const Component* owner = running_[i].owner.Get();
    if (!owner || !owner->gameObject().ActiveInHierarchy()) {
      End(i);
    } else if (IsDue(running_[i], fixedPhase)) {
      Resume(i);
    }
  }
  --busyDepth_;
  Compact();
}

void TaskScheduler::Resume(size_t index) {
  ++busyDepth_;
  std::coroutine_handle<> frame = std::exchange(running_[index].waiting, {});
  running_[index].resuming = true;
  frame.resume();
  // The task may have started others meanwhile: running_ may have moved, but not reordered.
  running_[index].resuming = false;
  if (running_[index].ended) DestroyFrame(index);
  --busyDepth_;
}

void TaskScheduler::End(size_t index) {
  running_[index].ended = true;
  if (!running_[index].resuming) DestroyFrame(index);
}

void TaskScheduler::DestroyFrame(size_t index) {
  Task::Handle root = std::exchange(running_[index].root, {});
  running_[index].waiting = {};
  if (!root) return;
  // Destructors of the task's locals may start or stop tasks themselves.
  ++busyDepth_;
  root.destroy();
  --busyDepth_;
}

void TaskScheduler::Compact() {
  if (busyDepth_ > 0) return;
  std::erase_if(running_, [](const Running& r) { return !r.root; });
}

TaskScheduler::Running* TaskScheduler::FindRunning(uint64_t id) {
  // Ids grow with every start and entries keep their order, so the list is sorted by id.
  auto it = std::lower_bound(running_.begin(), running_.end(), id,
                             [](const Running& r, uint64_t value) { return r.id < value; });
  return it != running_.end() && it->id == id ? &*it : nullptr;
}

}  // namespace velkora
