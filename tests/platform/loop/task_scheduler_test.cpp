/*
 * Runs coroutine tasks against a real MainLoop on virtual time and checks at which frame or fixed
 * step they resume and when their coroutine frames are destroyed. A test hands a set-up function
 * to a TaskHost, which starts the tasks in frame 0's Update; RunUntilFrame then drives the loop.
 * The tasks report through one shared Probe: Mark records where they resumed, and a FrameGuard
 * local counts the frames that go away. Suspended tasks hold the probe by reference, so a test
 * must let its tasks end or stop them before it returns.
 */
#include "platform/loop/task_scheduler.h"

#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "scripted_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Where in the loop a task resumed: the loop's frame index (the frame running, or about to run in the
// fixed phase), the fixed steps completed, and whether it was the fixed phase.
struct Moment {
  int64_t frame;
  int64_t fixedSteps;
  bool inFixedStep;
  friend bool operator==(const Moment&, const Moment&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << "{frame " << m.frame << ", fixed steps " << m.fixedSteps << (m.inFixedStep ? ", fixed}" : "}");
  }
};

struct Probe {
  const MainLoop* loop = nullptr;
  std::vector<Moment> marks;
  int framesDestroyed = 0;
  // The value of framesDestroyed taken straight after a StopAllTasks call inside a task. It starts
  // at -1 so that "no task got that far" differs from a true count of 0.
  int destroyedAfterStop = -1;

  // Needs `loop`, which the fixture sets in SetUp. During frame n, FrameCount() is still n; it
  // moves on once the frame is done.
  void Mark() {
    const Time& time = loop->GetScene().time();
    marks.push_back({loop->FrameCount(), time.fixedStepCount, time.inFixedStep});
  }
};

// A local of every test task: its destruction shows that the task's frame is gone.
struct FrameGuard {
  Probe& probe;
  std::function<void()> onDestroy;
  ~FrameGuard() {
    ++probe.framesDestroyed;
    if (onDestroy) onDestroy();
  }
};

// Runs a test's set-up from its first Update, which is frame 0's.
class TaskHost : public Component {
  VELKORA_COMPONENT(TaskHost)
 public:
  std::function<void(TaskHost&)> onFirstUpdate;
  void Update() override {
    // The member is emptied before the call, so the set-up runs once and later Updates find
    // nothing to run.
    if (onFirstUpdate) std::exchange(onFirstUpdate, {})(*this);
  }
};

// The list is taken by value because a coroutine keeps its parameters in its frame: a reference to
// a caller's temporary would dangle after the first wait. With an empty list the task never
// suspends and marks inside StartTask.
Task WaitInTurn(Probe& probe, std::vector<WaitAwaiter> waits) {
  FrameGuard guard{probe, {}};
  for (WaitAwaiter wait : waits) co_await wait;
  probe.Mark();
}

Task MarkEveryFrame(Probe& probe, int frames) {
  FrameGuard guard{probe, {}};
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
    probe.Mark();
  }
}

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { probe.loop = &loop; }

  // Starts `make`'s task on `host` during frame 0 and runs the loop until frame `untilFrame` is done.
  void StartAtFrameZero(TaskHost* on, std::function<void(TaskHost&)> make) { on->onFirstUpdate = std::move(make); }
  // The frame number is inclusive: RunUntilFrame(9) leaves FrameCount() at 10, with frame 10 not
  // yet begun. Asking for a frame that is already done runs nothing.
  void RunUntilFrame(int64_t frame) {
    while (loop.FrameCount() <= frame) loop.RunFrame();
  }

  Scene scene;
  ScriptedClock clock;  // read only to pace, and these runs are unpaced
  MainLoop loop{scene, LoopSettings{ClockMode::Virtual}, clock};
  Probe probe;
  GameObject* parent = scene.CreateObject("Parent");
  GameObject* owner = scene.CreateObject("Owner", parent);
  TaskHost* host = owner->AddComponent<TaskHost>();
  GameObject* otherOwner = scene.CreateObject("Other");
  TaskHost* other = otherOwner->AddComponent<TaskHost>();
};

struct WaitCase {
  std::string name;
  std::vector<WaitAwaiter> waits;
  // Compared in full, fixed steps included. 0.1f is slightly above 0.1 as a double, yet frame 3 at
  // 3/30 s must count as reached, with floor(3 * 50 / 30) = 5 steps. After one NextFixedStep a 0.5
  // s wait ends at frame 15; counted from the step's end at 0.02 s it would end at 0.52 s, on
  // frame 16.
  Moment resumed;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitTest : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

// Started in frame 0's Update (game time 0). Frame n is at n/30 s, after floor(n * 50 / 30) fixed steps.
const WaitCase kWaitCases[] = {
    {"SecondsResumeOnTheFrameTheyEnd", {WaitSeconds(1.0)}, {30, 50, false}},
    {"ZeroSecondsResumeNextFrame", {WaitSeconds(0.0)}, {1, 1, false}},
    {"FloatTenthIsThreeFramesNotFour", {WaitSeconds(0.1f)}, {3, 5, false}},
    {"NegativeSecondsResumeNextFrame", {WaitSeconds(-2.0)}, {1, 1, false}},
    {"NanSecondsResumeNextFrame", {WaitSeconds(std::numeric_limits<double>::quiet_NaN())}, {1, 1, false}},
    {"ConsecutiveSecondsAddUp", {WaitSeconds(0.5), WaitSeconds(0.5)}, {30, 50, false}},
    {"NextFrame", {NextFrame()}, {1, 1, false}},
    {"ThreeFrames", {NextFrame(), NextFrame(), NextFrame()}, {3, 5, false}},
    {"RealtimeIsVirtualWhenHeadless", {WaitRealtime(0.5)}, {15, 25, false}},
    {"NextFixedStepAfterExactlyOneStep", {NextFixedStep()}, {1, 1, true}},
    {"TwoFixedStepsWithinOneFrame", {NextFixedStep(), NextFixedStep()}, {2, 2, true}},
    // A fixed step belongs to the frame it runs ahead of, so a whole frame passes before the task goes on.
    {"FrameAfterAFixedStepIsTheOneAfterItsOwn", {NextFixedStep(), NextFrame()}, {2, 3, false}},
    {"FixedStepAfterAFrameIsTheFollowingStep", {NextFrame(), NextFixedStep()}, {2, 2, true}},
    {"SecondsFromAFixedStepCountFromItsStart", {NextFixedStep(), WaitSeconds(0.5)}, {15, 25, false}},
};

TEST_P(WaitTest, ResumesAtTheExactFrameOrStep) {
  const WaitCase& c = GetParam();
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(WaitInTurn(probe, c.waits)); });
  RunUntilFrame(40);
  EXPECT_EQ(probe.marks, std::vector<Moment>{c.resumed});
  EXPECT_EQ(probe.framesDestroyed, 1);
  EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitTest, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return info.param.name; });

struct OwnerCase {
  std::string name;
  // Done at frame 10 of the owner's one-second wait.
  std::function<void(Scene&, GameObject& parent, GameObject& owner, TaskHost& host)> act;
  bool stops;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class OwnerTest : public TaskTest, public ::testing::WithParamInterface<OwnerCase> {};

const OwnerCase kOwnerCases[] = {
    {"DestroyedObject", [](Scene& s, GameObject&, GameObject& o, TaskHost&) { s.Destroy(&o); }, true},
    {"DestroyedComponent", [](Scene& s, GameObject&, GameObject&, TaskHost& h) { s.Destroy(&h); }, true},
    {"DestroyedParent", [](Scene& s, GameObject& p, GameObject&, TaskHost&) { s.Destroy(&p); }, true},
    {"HiddenObject", [](Scene&, GameObject&, GameObject& o, TaskHost&) { o.SetActive(false); }, true},
    {"HiddenParent", [](Scene&, GameObject& p, GameObject&, TaskHost&) { p.SetActive(false); }, true},
    {"HiddenAndShownAgain",
     [](Scene&, GameObject&, GameObject& o, TaskHost&) {
       o.SetActive(false);
       o.SetActive(true);
     },
     true},
    {"DisabledComponentKeepsItsTasks", [](Scene&, GameObject&, GameObject&, TaskHost& h) { h.SetEnabled(false); },
     false},
};

TEST_P(OwnerTest, TaskOfAGoneOrHiddenOwnerNeverResumesAndItsFrameIsDestroyed) {
  const OwnerCase& c = GetParam();
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(WaitInTurn(probe, {WaitSeconds(1.0)})); });
  // The act falls between frames 9 and 10, about 0.3 s into the wait, while the task is suspended.
  RunUntilFrame(9);
  c.act(scene, *parent, *owner, *host);
  RunUntilFrame(10);
  EXPECT_EQ(probe.framesDestroyed, c.stops ? 1 : 0);
  // Frame 40 lies past the wait's end at frame 30. A surviving task has marked and finished by
  // then, so one frame was destroyed whichever way the case went.
  RunUntilFrame(40);
  EXPECT_EQ(probe.marks.size(), c.stops ? 0u : 1u);
  EXPECT_EQ(probe.framesDestroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, OwnerTest, ::testing::ValuesIn(kOwnerCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(TaskTest, StopAllTasksStopsOnlyThatOwner) {
  StartAtFrameZero(host, [&](TaskHost& h) {
    h.StartTask(MarkEveryFrame(probe, 5));
    h.StartTask(MarkEveryFrame(probe, 5));
    other->StartTask(MarkEveryFrame(probe, 5));
  });
  RunUntilFrame(0);
  EXPECT_EQ(scene.tasks().RunningCount(), 3u);
  host->StopAllTasks();
  EXPECT_EQ(probe.framesDestroyed, 2);
  EXPECT_EQ(scene.tasks().RunningCount(), 1u);
  RunUntilFrame(10);
  EXPECT_EQ(probe.marks.size(), 5u);
}

TEST_F(TaskTest, TaskWithoutWaitsRunsAtOnceAndIsGone) {
  host->StartTask(WaitInTurn(probe, {}));
  EXPECT_EQ(probe.marks.size(), 1u);
  EXPECT_EQ(probe.framesDestroyed, 1);
  EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

// Nested tasks: a child runs as part of its parent, which continues in the same frame the child ends.
Task Child(Probe& probe, int frames) {
  FrameGuard guard{probe, {}};
  // With 0 frames the child never suspends, so the parent's co_await completes without leaving the
  // current frame.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  probe.Mark();
}

// Started in frame 0, its first child ends at frame 2. That child's mark, the parent's, the
// zero-frame child's and the parent's again all fall in frame 2; the last child waits one frame,
// so its mark and the parent's are in frame 3.
Task Parent(Probe& probe) {
  FrameGuard guard{probe, {}};
  co_await Child(probe, 2);
  probe.Mark();
  co_await Child(probe, 0);
  probe.Mark();
  co_await Child(probe, 1);
  probe.Mark();
}

Task Nest(Probe& probe, int depth) {
  if (depth == 0) {
    co_await NextFrame();
    probe.Mark();
  } else {
    co_await Nest(probe, depth - 1);
  }
}

TEST_F(TaskTest, ChildTasksRunInsideTheirParent) {
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(Parent(probe)); });
  RunUntilFrame(2);
  EXPECT_EQ(probe.framesDestroyed, 2);  // the first two children ended at frame 2
  RunUntilFrame(10);
  const std::vector<Moment> expected{{2, 3, false}, {2, 3, false}, {2, 3, false},
                                     {2, 3, false}, {3, 5, false}, {3, 5, false}};
  EXPECT_EQ(probe.marks, expected);
  EXPECT_EQ(probe.framesDestroyed, 4);
}

TEST_F(TaskTest, StoppingAParentDestroysTheWaitingChild) {
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(Parent(probe)); });
  RunUntilFrame(1);
  host->StopAllTasks();
  EXPECT_EQ(probe.framesDestroyed, 2);
  RunUntilFrame(10);
  EXPECT_TRUE(probe.marks.empty());
}

TEST_F(TaskTest, DeeplyNestedChildrenResumeAndUnwind) {
  // 201 nested coroutines wait on one NextFrame. When the innermost resumes in frame 1, the end of
  // each level continues the level above it, and the count of zero shows that the chain unwound to
  // the outermost.
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(Nest(probe, 200)); });
  RunUntilFrame(3);
  EXPECT_EQ(probe.marks, (std::vector<Moment>{{1, 1, false}}));
  EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

// Tasks that start and stop tasks from their own code.
Task StartsTasksOnResume(Probe& probe, TaskHost& on, int count) {
  FrameGuard guard{probe, {}};
  co_await NextFrame();
  // Each new task runs to its first NextFrame inside StartTask, so the scheduler takes in `count`
  // tasks while it is in the middle of resuming this one.
  for (int i = 0; i < count; ++i) on.StartTask(MarkEveryFrame(probe, 1));
  probe.Mark();
  co_await NextFrame();
  probe.Mark();
}

Task MarksThenWaits(Probe& probe) {
  FrameGuard guard{probe, {}};
  probe.Mark();
  co_await NextFrame();
  probe.Mark();
}

Task StopsOwnerOnResume(Probe& probe, TaskHost& owner) {
  FrameGuard guard{probe, {}};
  co_await NextFrame();
  owner.StopAllTasks();
  // Still 0 if the stopped task is this one, whose frame is in use; 1 if it is another task, which
  // is suspended and so destroyed at once.
  probe.destroyedAfterStop = probe.framesDestroyed;
  probe.Mark();  // a stopped task finishes the code up to its next wait, its frame still whole
  co_await NextFrame();
  probe.Mark();
}

Task StopsStarterSynchronously(Probe& probe, TaskHost& starter) {
  FrameGuard guard{probe, {}};
  // This runs inside the starter's own StartTask call, so the starter is stopped while its code is
  // still on the call stack.
  starter.StopAllTasks();
  co_await NextFrame();
  probe.Mark();
}

// `self` owns this task and `on` owns the stopper. They must differ, or the stopper would stop
// itself too.
Task StartsAStopperOnResume(Probe& probe, TaskHost& self, TaskHost& on) {
  FrameGuard guard{probe, {}};
  co_await NextFrame();
  on.StartTask(StopsStarterSynchronously(probe, self));
  probe.destroyedAfterStop = probe.framesDestroyed;
  probe.Mark();
  co_await NextFrame();
  probe.Mark();
}

TEST_F(TaskTest, StartingManyTasksWhileResumingIsSafeAndTheyWaitForTheNextFrame) {
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(StartsTasksOnResume(probe, *other, 300)); });
  RunUntilFrame(1);
  EXPECT_EQ(probe.marks, (std::vector<Moment>{{1, 1, false}}));
  RunUntilFrame(5);
  // One mark in frame 1, then in frame 2 those of the 300 started tasks and the starter's second.
  ASSERT_EQ(probe.marks.size(), 302u);
  for (size_t i = 1; i < probe.marks.size(); ++i) EXPECT_EQ(probe.marks[i], (Moment{2, 3, false})) << i;
  EXPECT_EQ(probe.framesDestroyed, 301);
}

TEST_F(TaskTest, TaskStartedFromATaskRunsAtOnceUpToItsFirstWait) {
  StartAtFrameZero(host, [&](TaskHost& h) {
    // The lambda captures nothing and gets its objects as parameters. Captures would live in the
    // lambda object, a temporary that is gone when the task resumes, while parameters are kept in
    // the coroutine frame.
    h.StartTask([](Probe& p, TaskHost& on) -> Task {
      co_await NextFrame();
      on.StartTask(MarksThenWaits(p));
    }(probe, *other));
  });
  RunUntilFrame(4);
  const std::vector<Moment> expected{{1, 1, false}, {2, 3, false}};
  EXPECT_EQ(probe.marks, expected);
}

TEST_F(TaskTest, TaskStoppingItsOwnTasksEndsAtItsNextWait) {
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(StopsOwnerOnResume(probe, h)); });
  RunUntilFrame(1);
  EXPECT_EQ(probe.destroyedAfterStop, 0);
  EXPECT_EQ(probe.marks, (std::vector<Moment>{{1, 1, false}}));
  EXPECT_EQ(probe.framesDestroyed, 1);
  EXPECT_EQ(scene.tasks().RunningCount(), 0u);
  RunUntilFrame(5);
  EXPECT_EQ(probe.marks.size(), 1u);
}

TEST_F(TaskTest, TaskStoppedByATaskItStartedIsDestroyedOnlyOnceItYields) {
  StartAtFrameZero(host, [&](TaskHost& h) { h.StartTask(StartsAStopperOnResume(probe, h, *other)); });
  RunUntilFrame(1);
  // The starter still finished its statement after the stopper ran inside it.
  EXPECT_EQ(probe.destroyedAfterStop, 0);
  EXPECT_EQ(probe.marks, (std::vector<Moment>{{1, 1, false}}));
  EXPECT_EQ(probe.framesDestroyed, 1);
  RunUntilFrame(5);
  const std::vector<Moment> expected{{1, 1, false}, {2, 3, false}};  // the stopper's own mark
  EXPECT_EQ(probe.marks, expected);
  EXPECT_EQ(probe.framesDestroyed, 2);
}

TEST_F(TaskTest, TasksDueInTheSamePassMayStopEachOther) {
  // Both resume at frame 1: the first stops the second before it runs; the second would have marked.
  StartAtFrameZero(host, [&](TaskHost& h) {
    // Start order decides here: this task was started first, so it is resumed first in frame 1.
    h.StartTask(StopsOwnerOnResume(probe, *other));
    other->StartTask(MarkEveryFrame(probe, 3));
  });
  RunUntilFrame(5);
  EXPECT_EQ(probe.destroyedAfterStop, 1);
  const std::vector<Moment> expected{{1, 1, false}, {2, 3, false}};
  EXPECT_EQ(probe.marks, expected);
  EXPECT_EQ(probe.framesDestroyed, 2);
}

TEST_F(TaskTest, TaskStoppedAfterItRanInThePassDoesNotRunAgain) {
  StartAtFrameZero(host, [&](TaskHost& h) {
    h.StartTask(MarkEveryFrame(probe, 3));
    // Started second, so in frame 1 it runs after the marking task, which by then waits again and
    // can be destroyed at once.
    other->StartTask(StopsOwnerOnResume(probe, h));
  });
  RunUntilFrame(5);
  // Frame 1: the first task marks, the second stops it and marks; frame 2: the second marks.
  const std::vector<Moment> expected{{1, 1, false}, {1, 1, false}, {2, 3, false}};
  EXPECT_EQ(probe.marks, expected);
  EXPECT_EQ(probe.framesDestroyed, 2);
}

Task StartsATaskWhenDestroyed(Probe& probe, TaskHost& on) {
  // The callback calls into the scheduler while this frame is being destroyed. The new task goes
  // to `on`, so the StopAllTasks under way on the first owner does not catch it.
  FrameGuard guard{probe, [&probe, &on] { on.StartTask(MarksThenWaits(probe)); }};
  co_await WaitSeconds(10.0);
}

TEST_F(TaskTest, FrameDestructorMayStartATask) {
  host->StartTask(StartsATaskWhenDestroyed(probe, *other));
  host->StopAllTasks();
  EXPECT_EQ(probe.framesDestroyed, 1);
  EXPECT_EQ(scene.tasks().RunningCount(), 1u);
  RunUntilFrame(2);
  EXPECT_EQ(probe.marks.size(), 2u);
}

TEST_F(TaskTest, TaskDestroyingItsOwnObjectNeverResumes) {
  StartAtFrameZero(host, [&](TaskHost& h) {
    h.StartTask([](Probe& p, TaskHost& self) -> Task {
      FrameGuard guard{p, {}};
      co_await NextFrame();
      // The object and the running frame outlast this call: the task goes on to its next wait and
      // is gone by the end of frame 1.
      self.scene().Destroy(&self.gameObject());
      co_await NextFrame();
      p.Mark();
    }(probe, h));
  });
  RunUntilFrame(1);
  EXPECT_EQ(probe.framesDestroyed, 1);
  RunUntilFrame(5);
  EXPECT_TRUE(probe.marks.empty());
}

TEST_F(TaskTest, StopEverythingDestroysEveryFrame) {
  host->StartTask(MarkEveryFrame(probe, 5));
  other->StartTask(Parent(probe));
  scene.tasks().StopEverything();
  // The nested child counts as well: one marking task, the parent and its first child.
  EXPECT_EQ(probe.framesDestroyed, 3);
  EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

}  // namespace
}  // namespace velkora
