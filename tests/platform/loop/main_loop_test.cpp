/*
 * Drives MainLoop with a scripted clock, so frames, fixed steps, sleeps and quits can be checked
 * exactly and without real waiting. RecordingHooks notes the step count before a frame, stores
 * what the frame did after it, and may then move the clock on to imitate slow drawing; that delay
 * shows up in the following frame. The determinism tests hash what a component sees during a run
 * and compare whole runs. The replaced global allocation operators serve the entire test program
 * and count only inside the window the allocation test opens.
 */
#include "platform/loop/main_loop.h"

#include "platform/clock.h"
#include "platform/loop/task_scheduler.h"
#include "platform/scene/scene.h"
#include "scripted_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

// Counts heap allocations while a test asks for it, to hold the loop to running without any. The
// replacements pair malloc with free on purpose, which GCC cannot see across the two.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> countAllocations{false};
std::atomic<int64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  // Relaxed order is enough: the counter is a plain tally, and no other data is published through
  // it.
  if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc may return null for zero bytes, which would look like a failure here, so a zero size
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velkora {
namespace {

struct FrameRecord {
  int64_t steps;  // fixed steps run before this frame
  double gameTime;
  double realtime;
};

// Records every frame; can make a frame's drawing take real time, and quit at a given frame.
class RecordingHooks final : public FrameHooks {
 public:
  explicit RecordingHooks(ScriptedClock& clock) : clock_(clock) {}

  void BeforeFrame(MainLoop& loop) override {
    // FrameCount is the index of the frame about to run. The default of -1 never matches, as
    // counting starts at 0.
    if (loop.FrameCount() == quitAtFrame) loop.Quit();
    stepsBefore_ = loop.FixedStepCount();
  }
  void AfterFrame(MainLoop& loop) override {
    frames.push_back({loop.FixedStepCount() - stepsBefore_, loop.GameTime(), loop.RealtimeSinceStartup()});
    // FrameCount has already moved on here, so the frame just finished is one less. With two game
    // frames a draw, the index seen is that of the second: 1, 3, 5, 7.
    if (auto it = workAfterFrame.find(loop.FrameCount() - 1); it != workAfterFrame.end()) clock_.now += it->second;
  }

  std::vector<FrameRecord> frames;
  std::map<int64_t, int64_t> workAfterFrame;  // frame index -> nanoseconds its drawing takes
  int64_t quitAtFrame = -1;

 private:
  ScriptedClock& clock_;
  int64_t stepsBefore_ = 0;
};

class MainLoopTest : public ::testing::Test {
 protected:
  Scene scene;
  ScriptedClock clock;
  RecordingHooks hooks{clock};
};

struct QuitCase {
  std::string name;
  double quitAfter;
  int64_t frames;
  int64_t fixedSteps;
  // Game time of the last frame that ran, which may lie past quitAfter.
  double lastGameTime;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class VirtualQuitTest : public MainLoopTest, public ::testing::WithParamInterface<QuitCase> {};

// Frame n stands at n/30 seconds and frame 0 counts, so five seconds end at frame 150, the 151st,
// after 150 * 50 / 30 = 250 steps. A quit time of 0.02 falls between frames 0 and 1, so frame 1
// still runs, at 1/30.
const QuitCase kQuitCases[] = {
    {"FiveSeconds", 5.0, 151, 250, 5.0},
    {"OneSecond", 1.0, 31, 50, 1.0},
    {"TenthOfASecond", 0.1, 4, 5, 0.1},
    {"LessThanAFrame", 0.02, 2, 1, 1.0 / 30},
    {"OneHourWithoutDrift", 3600.0, 108001, 180000, 3600.0},
};

TEST_P(VirtualQuitTest, StopsAtTheFirstFrameAtOrPastTheQuitTime) {
  const QuitCase& c = GetParam();
  // The options are the clock mode, frames a second, speed and quit time in game seconds. A speed
  // of 0 means unpaced.
  MainLoop loop(scene, {ClockMode::Virtual, 30, 0.0, c.quitAfter}, clock);
  loop.Run();
  EXPECT_TRUE(loop.Finished());
  EXPECT_EQ(loop.FrameCount(), c.frames);
  EXPECT_EQ(loop.FixedStepCount(), c.fixedSteps);
  EXPECT_EQ(scene.time().fixedStepCount, c.fixedSteps);
  EXPECT_EQ(scene.time().frameCount, c.frames);
  EXPECT_DOUBLE_EQ(loop.GameTime(), c.lastGameTime);
  EXPECT_TRUE(clock.sleeps.empty()) << "an unpaced virtual clock never waits";
}

INSTANTIATE_TEST_SUITE_P(QuitAfter, VirtualQuitTest, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainLoopTest, VirtualFrameNComesAfterExactlyTheFixedStepsEndingByIt) {
  MainLoop loop(scene, {ClockMode::Virtual}, clock, &hooks);
  for (int i = 0; i < 600; ++i) loop.RunFrame();
  int64_t total = 0;
  for (int64_t n = 0; n < 600; ++n) {
    total += hooks.frames[n].steps;
    // The division rounds down: the totals by frames 0, 1, 2 and 3 are 0, 1, 3 and 5, so single
    // frames run one or two steps.
    ASSERT_EQ(total, n * 50 / 30) << "frame " << n;
    // Exact equality is intended: the time must match the frame index over the rate, where a
    // running sum of 30ths could drift.
    ASSERT_EQ(hooks.frames[n].gameTime, static_cast<double>(n) / 30) << "frame " << n;
    ASSERT_EQ(hooks.frames[n].realtime, hooks.frames[n].gameTime) << "frame " << n;
  }
}

TEST_F(MainLoopTest, VirtualSpeedPacesFramesOnRealTimeWithoutChangingTheRun) {
  MainLoop loop(scene, {ClockMode::Virtual, 30, 2.0, 0.0}, clock, &hooks);
  const int64_t origin = clock.now;
  hooks.workAfterFrame = {{3, kSecond}, {4, 7'000'000}};  // a stall, then a frame that takes a while
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  ASSERT_EQ(clock.sleeps.size(), 10u);
  // At speed 2 a 30th of game time takes a 60th of real time. Each deadline counts from the
  // origin, so rounding does not build up and the one-second stall shifts none of them; the clock
  // just does not move for deadlines already past.
  for (int64_t k = 1; k <= 10; ++k) EXPECT_EQ(clock.sleeps[k - 1], origin + k * kSecond / 60) << k;
  for (int64_t n = 0; n < 10; ++n) EXPECT_EQ(hooks.frames[n].gameTime, static_cast<double>(n) / 30);
  EXPECT_EQ(loop.FixedStepCount(), 9 * 50 / 30);
}

TEST_F(MainLoopTest, RealClockCapsFramesAtTheTargetRate) {
  MainLoop loop(scene, {ClockMode::Real}, clock, &hooks);
  for (int i = 0; i <= 30; ++i) loop.RunFrame();
  EXPECT_NEAR(hooks.frames[30].gameTime, 1.0, 1e-6);
  EXPECT_EQ(loop.FixedStepCount(), 50);
  for (const FrameRecord& f : hooks.frames) EXPECT_LE(f.steps, 2);
  // Deadlines are whole nanoseconds and a 30th of a second is not, hence the tolerance of one.
  for (size_t k = 1; k < clock.sleeps.size(); ++k) {
    EXPECT_NEAR(static_cast<double>(clock.sleeps[k] - clock.sleeps[k - 1]), kSecond / 30.0, 1.0) << k;
  }
}

TEST_F(MainLoopTest, RealClockSlowFrameRunsAtMostFiveStepsAndNeverSpirals) {
  MainLoop loop(scene, {ClockMode::Real}, clock, &hooks);
  hooks.workAfterFrame = {{5, 2 * kSecond}};
  for (int i = 0; i < 40; ++i) loop.RunFrame();
  for (const FrameRecord& f : hooks.frames) EXPECT_LE(f.steps, MainLoop::kMaxFixedStepsPerFrame);
  // The two seconds spent after frame 5 are first seen by frame 6, which would need 100 steps
  // without the cap.
  EXPECT_EQ(hooks.frames[6].steps, MainLoop::kMaxFixedStepsPerFrame);
  EXPECT_NEAR(hooks.frames[6].gameTime - hooks.frames[5].gameTime, 0.1, 1e-9);
  // The lost time stays lost: frames after the stall go back to one or two steps each...
  for (size_t n = 8; n < hooks.frames.size(); ++n) EXPECT_LE(hooks.frames[n].steps, 2) << n;
  // ...real time keeps the whole stall, game time only its first tenth of a second.
  const FrameRecord& last = hooks.frames.back();
  // The stall adds 2 seconds to real time and 0.1 to game time, which leaves a gap of 1.9; the
  // tolerance covers about one frame.
  EXPECT_NEAR(last.realtime - last.gameTime, 1.9, 0.04);
}

TEST_F(MainLoopTest, RealClockStartsANewFrameScheduleAfterFallingBehind) {
  MainLoop loop(scene, {ClockMode::Real}, clock, &hooks);
  hooks.workAfterFrame = {{5, kSecond}};
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  // After the stall, frames stay a frame apart instead of bursting to make up the missed ones.
  for (size_t n = 7; n < hooks.frames.size(); ++n) {
    // Here the schedule restarts after a stall, unlike the paced virtual clock, whose deadlines
    // stay tied to the origin.
    EXPECT_NEAR(hooks.frames[n].realtime - hooks.frames[n - 1].realtime, 1.0 / 30, 1e-6) << n;
  }
}

TEST_F(MainLoopTest, FixedDateMovesWithVirtualTimeToTheTick) {
  Clock date = Clock::FromIso("2026-12-23T10:00:00");
  const int64_t start = date.NowTicks();
  MainLoop loop(scene, {ClockMode::Virtual, 30, 0.0, 3600.0}, clock);
  loop.SetDateClock(&date);
  loop.RunFrame();
  EXPECT_EQ(date.NowTicks(), start) << "frame 0 is at the time given";
  loop.RunFrame();
  EXPECT_EQ(date.NowTicks(), start + 333'333);
  loop.Run();
  // 333'333 is a 30th of a second with its fraction cut off. Adding that for each of the 108000
  // frames would end short of the hour, so the date has to follow the total time.
  EXPECT_EQ(date.NowTicks(), start + 3600 * kTicksPerSecond) << "a frame's share of a tick is never lost";
}

TEST_F(MainLoopTest, FixedDateMovesWithRealTimeInAWindow) {
  Clock date = Clock::FromIso("2026-12-23T10:00:00");
  const int64_t start = date.NowTicks();
  MainLoop loop(scene, {ClockMode::Real}, clock, &hooks);
  loop.SetDateClock(&date);
  hooks.workAfterFrame = {{2, 2 * kSecond}};
  for (int i = 0; i < 10; ++i) loop.RunFrame();
  // Real time keeps the stall that game time drops.
  EXPECT_EQ(date.NowTicks() - start, std::llround(loop.RealtimeSinceStartup() * kTicksPerSecond));
  // Without this check the equality above could hold even if both sides had dropped the stall.
  EXPECT_GT(loop.RealtimeSinceStartup(), 2.0);
}

TEST_F(MainLoopTest, QuitFromInputSkipsTheFrameAndEndsRun) {
  MainLoop loop(scene, {ClockMode::Virtual}, clock, &hooks);
  hooks.quitAtFrame = 3;
  loop.Run();
  // Frames 0, 1 and 2 ran. The quit came before frame 3, which then neither advanced the scene nor
  // reached AfterFrame.
  EXPECT_EQ(loop.FrameCount(), 3);
  EXPECT_EQ(scene.time().frameCount, 3);
  EXPECT_EQ(hooks.frames.size(), 3u);
}

// Folds everything the scene shows its components into one number.
class Fingerprint : public Component {
  VELKORA_COMPONENT(Fingerprint)
 public:
  uint64_t hash = 1469598103934665603ull;

  void Start() override { StartTask(Beat()); }
  void FixedUpdate() override { Mix(static_cast<uint64_t>(time().fixedStepCount) * 31 + Bits(time().fixedTime)); }
  void Update() override { Mix(Bits(time().time) ^ static_cast<uint64_t>(time().frameCount)); }

 private:
  // Goes through a game-time wait, a fixed-step wait and a real-time wait in turn, so a change in
  // when any of them resumes alters the hash.
  Task Beat() {
    for (;;) {
      co_await WaitSeconds(0.37);
      Mix(Bits(time().time) + 7);
      co_await NextFixedStep();
      Mix(static_cast<uint64_t>(time().fixedStepCount) + 11);
      // A virtual run reports game time as its real time, so this wait also repeats whatever the
      // scripted clock does.
      co_await WaitRealtime(0.05);
      Mix(Bits(time().realtimeSinceStartup) + 13);
    }
  }
  // Takes the exact bits, so even a difference in the last place changes the hash.
  static uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }
  // The multiplication after each xor makes the order of the values count, not just their set.
  void Mix(uint64_t value) { hash = (hash ^ value) * 1099511628211ull; }
};

uint64_t RunFingerprint(double speed, const std::map<int64_t, int64_t>& work, int gameFramesPerDraw = 1) {
  Scene scene;
  scene.SetGameFramesPerDraw(gameFramesPerDraw);
  ScriptedClock clock;
  RecordingHooks hooks(clock);
  hooks.workAfterFrame = work;
  auto* print = scene.CreateObject("Print")->AddComponent<Fingerprint>();
  MainLoop loop(scene, {ClockMode::Virtual, 30, speed, 10.0}, clock, &hooks);
  loop.Run();
  return print->hash;
}

TEST(MainLoopDeterminism, HeadlessRunsRepeatExactlyWhateverTheRealClockDoes) {
  const uint64_t unpaced = RunFingerprint(0.0, {});
  EXPECT_EQ(unpaced, RunFingerprint(0.0, {}));
  EXPECT_EQ(unpaced, RunFingerprint(3.0, {{2, kSecond}, {50, 123'456'789}, {51, 17}}));
  EXPECT_EQ(unpaced, RunFingerprint(0.5, {{100, 3 * kSecond}}));
}

TEST(MainLoopDeterminism, SeveralGameFramesADrawnOneRunTheSameCourse) {
  const uint64_t once = RunFingerprint(0.0, {});
  // Ten seconds are reached at frame 300, the 301st, which is an odd count. The hashes agree only
  // if the last pair stops after its first game frame.
  EXPECT_EQ(once, RunFingerprint(0.0, {}, 2));
  EXPECT_EQ(once, RunFingerprint(1.0, {{7, kSecond}}, 2));
}

TEST_F(MainLoopTest, TheSceneSetsTheFrameRateAndTheFixedStepsStayAsTheyWere) {
  scene.SetTargetFrameRate(60);
  MainLoop loop(scene, {ClockMode::Virtual}, clock, &hooks);
  for (int i = 0; i < 120; ++i) loop.RunFrame();
  EXPECT_EQ(loop.FrameRate(), 60);
  EXPECT_DOUBLE_EQ(hooks.frames[119].gameTime, 119.0 / 60);
  // 119 * 50 / 60 rounds down to 99.
  EXPECT_EQ(loop.FixedStepCount(), 119 * 50 / 60) << "50 steps a second at any frame rate";

  // A change goes on from the last frame at the new rate.
  scene.SetTargetFrameRate(30);
  loop.RunFrame();
  // Time already passed keeps its old rate: 119 frames of a 60th, then one of a 30th. Recomputing
  // 120 frames at the new rate would make time jump.
  EXPECT_DOUBLE_EQ(hooks.frames[120].gameTime, 119.0 / 60 + 1.0 / 30);
  for (int i = 0; i < 29; ++i) loop.RunFrame();
  EXPECT_DOUBLE_EQ(hooks.frames[149].gameTime, 119.0 / 60 + 1.0);
  EXPECT_EQ(loop.FixedStepCount(), 119 * 50 / 60 + 50);
}

TEST_F(MainLoopTest, TwoGameFramesADrawnOneRunTwiceTheGameTimeAPacedFrame) {
  scene.SetGameFramesPerDraw(2);
  MainLoop loop(scene, {ClockMode::Virtual, 30, 1.0, 0.0}, clock, &hooks);
  const int64_t origin = clock.now;
  for (int i = 0; i < 30; ++i) loop.RunFrame();
  EXPECT_EQ(hooks.frames.size(), 30u) << "drawn once for both";
  EXPECT_EQ(loop.FrameCount(), 60);
  EXPECT_DOUBLE_EQ(loop.GameTime(), 59.0 / 30);
  // Pacing counts drawn frames: 30 draws at 30 a second take one second, although 60 game frames
  // ran.
  EXPECT_EQ(clock.sleeps.back(), origin + kSecond) << "two seconds of game in one real second";

  MainLoop window(scene, {ClockMode::Real, 30, 0.0, 0.0}, clock, &hooks);
  window.RunFrame();  // waits a 30th of a second for the next frame
  window.RunFrame();
  // The scene still asks for two game frames a draw. The first call has no elapsed time to run;
  // the second runs a 30th twice, which is 3 whole steps.
  EXPECT_EQ(window.FixedStepCount(), 2 * 50 / 30) << "a real frame's time, twice";
}

class Ticker : public Component {
  VELKORA_COMPONENT(Ticker)
 public:
  int updates = 0;
  void Start() override { StartTask(Loop()); }
  void FixedUpdate() override { ++updates; }
  void Update() override { ++updates; }

 private:
  Task Loop() {
    for (;;) {
      // Uses each kind of wait once a round, so the allocation count covers resuming from all of
      // them.
      co_await NextFrame();
      co_await WaitSeconds(0.1);
      co_await NextFixedStep();
      co_await WaitRealtime(0.05);
    }
  }
};

TEST_F(MainLoopTest, SteadyFramesDoNotAllocate) {
  for (int i = 0; i < 20; ++i) scene.CreateObject("Ticker " + std::to_string(i))->AddComponent<Ticker>();
  // A removal that waits its time (a projectile's life span) is checked every step and frame meanwhile.
  scene.Destroy(scene.CreateObject("Doomed later"), 3600.0f);
  MainLoop loop(scene, {ClockMode::Real}, clock, &hooks);
  // The recorders add an entry every frame; room for 1000 covers the 360 frames run here and keeps
  // their growth out of the count.
  hooks.frames.reserve(1000);
  clock.sleeps.reserve(1000);
  // Warm-up: storage that grows on first use may allocate here, before counting begins.
  for (int i = 0; i < 60; ++i) loop.RunFrame();
  allocations = 0;
  countAllocations = true;
  for (int i = 0; i < 300; ++i) loop.RunFrame();
  countAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace velkora
