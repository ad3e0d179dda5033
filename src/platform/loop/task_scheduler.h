#pragma once
// Timed tasks: C++20 coroutines owned by a component.
//
//   Task Blink(Image* image) {
//     for (;;) {
//       co_await WaitSeconds(0.5f);   // game seconds
//       image->SetEnabled(!image->Enabled());
//     }
//   }
//   component->StartTask(Blink(image));
//
// A task runs synchronously up to its first wait when started. Waits resume at fixed points of the
// loop: WaitSeconds, WaitRealtime and NextFrame after the frame's Update; NextFixedStep after the next
// fixed step's physics. A task may co_await another Task, which then runs as part of it. Every task
// of an owner stops (its frame destroyed, never resumed) when the owner is destroyed or its object is
// hidden. Tasks may start and stop tasks, their own included, from inside their code: a task stopped
// while it runs finishes the statement it is in and is destroyed at its next co_await.

#include "platform/scene/handle.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

namespace velkora {

class Component;
class TaskScheduler;
struct Time;

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    TaskScheduler* scheduler = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent task, if any
    uint64_t taskId = 0;                   // which started task this frame belongs to

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Task() = default;
  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  // Awaiting a task runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind { Seconds, Realtime, Frame, FixedStep };

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(double gameSeconds) { return {WaitKind::Seconds, gameSeconds}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::Realtime, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0.0}; }
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0.0}; }

class TaskScheduler final {
 public:
  explicit TaskScheduler(const Time& time) : time_(time) {}
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  void Start(Component& owner, Task task);
  void StopAll(const Component& owner);
  void StopEverything();

  // Called by the scene at the points named above.
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();

  size_t RunningCount() const;

 private:
  friend struct WaitAwaiter;
  friend struct Task::promise_type::FinalAwaiter;

  struct Running {
    uint64_t id;
    Ref<Component> owner;
    Task::Handle root;                // the outermost frame; destroying it destroys the chain of children
    std::coroutine_handle<> waiting;  // the innermost frame suspended on a wait
    WaitKind kind;
    double due;             // for Seconds/Realtime
    int64_t afterCount;     // frame or fixed-step count the wait must pass
    bool resuming = false;  // its code is on the call stack: the frame may not be destroyed yet
    bool ended = false;     // finished or stopped while resuming; destroyed as soon as it yields
  };

  void Suspend(Task::Handle h, WaitKind kind, double seconds);
  void Finish(uint64_t id);
  void ResumeReady(bool fixedPhase);
  bool IsDue(const Running& r, bool fixedPhase) const;
  void Resume(size_t index);
  void End(size_t index);
  void DestroyFrame(size_t index);
  void Compact();
  Running* FindRunning(uint64_t id);

  const Time& time_;
  // In start order. Entries are only appended while tasks run, so an index stays valid until Compact,
  // which runs only when no task is resuming or being destroyed.
  std::vector<Running> running_;
  uint64_t nextId_ = 1;
  int busyDepth_ = 0;  // nested resumptions, passes and frame destructions in progress
};

}  // namespace velkora
