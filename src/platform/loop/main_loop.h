#pragma once
// The loop that drives the scene: fixed steps of Time::kFixedDeltaTime game seconds and frames at the
// target frame rate, both paced by one clock.
//
// - Real clock (a window): game time follows real time, but a frame advances it by at most
//   kMaxFixedStepsPerFrame fixed steps, so one slow frame (a stall, a debugger) never makes the next
//   frames spend all their time catching up. Frames are capped at the target rate.
// - Virtual clock (headless): frame n happens at exactly n / frameRate game seconds and is preceded by
//   the fixed steps that end by then, floor(n * 50 / frameRate) in all, counted in integers so a run of
//   any length never drifts. It runs as fast as the machine can, or at `speed` times real time.
//   Real time since start-up is the virtual time too, so a headless run repeats exactly.
//
// Each frame: hooks' BeforeFrame (input), the fixed steps due, the scene's frame, hooks' AfterFrame
// (drawing), then the wait for the next frame. Nothing here allocates once running.
//
// The scene may ask for another frame rate (Scene::SetTargetFrameRate): the next frame follows the last
// one at the new rate. It may ask for several game frames a drawn frame (Scene::SetGameFramesPerDraw):
// each is a whole frame of game time with its fixed steps and the scene's frame, as it would be at one,
// so the game runs that many times as fast on the very same course; input is read and the picture
// drawn once for them all.

#include "platform/scene/time.h"

#include <cstdint>

namespace velkora {

class Clock;
class MainLoop;
class Scene;

enum class ClockMode { Real, Virtual };

struct LoopSettings {
  ClockMode clock = ClockMode::Real;
  int frameRate = 30;      // frames per second, 1 or more, until the scene asks for another
  double speed = 0.0;      // virtual clock only: pace at this multiple of real time; 0 runs unpaced
  double quitAfter = 0.0;  // game seconds after which Run returns; 0 runs until Quit
};

// Real time as the loop reads it; tests put a scripted clock in its place.
class RealClock {
 public:
  virtual ~RealClock() = default;
  // Monotonic nanoseconds from an arbitrary origin.
  virtual int64_t NowNanoseconds() = 0;
  virtual void SleepUntil(int64_t nanoseconds) = 0;
};

// std::chrono::steady_clock and a sleeping thread.
class SteadyRealClock final : public RealClock {
 public:
  int64_t NowNanoseconds() override;
  void SleepUntil(int64_t nanoseconds) override;
};

// The platform around each frame.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  // Before the frame's fixed steps: read input here. Calling loop.Quit() skips the frame.
  virtual void BeforeFrame(MainLoop&) {}
  // After the scene's frame: draw and present here.
  virtual void AfterFrame(MainLoop&) {}
};

class MainLoop final {
 public:
  static constexpr int kMaxFixedStepsPerFrame = 5;
  static constexpr int64_t kFixedStepsPerSecond = 50;
  static_assert(Time::kFixedDeltaTime == 1.0f / kFixedStepsPerSecond);

  // `clock` and `hooks` (which may be null) must outlive the loop.
  MainLoop(Scene& scene, const LoopSettings& settings, RealClock& clock, FrameHooks* hooks = nullptr);

  // Runs frames until Quit() or the game time of settings.quitAfter is reached.
  void Run();
  // One frame with its fixed steps; does nothing once Finished().
  void RunFrame();

  // The date and time the loop moves forward, before each frame, by the seconds of its own clock that
  // passed (see Clock::Advance); null leaves it alone.
  void SetDateClock(Clock* clock) { dateClock_ = clock; }

  void Quit() { quitRequested_ = true; }
  bool Finished() const;

  const LoopSettings& Settings() const { return settings_; }
  Scene& GetScene() const { return scene_; }
  // Game frames run so far; the next frame's index.
  int64_t FrameCount() const { return frameCount_; }
  // The frame rate in force.
  int FrameRate() const { return settings_.frameRate; }
  int64_t FixedStepCount() const { return fixedStepCount_; }
  // Game time of the latest frame.
  double GameTime() const { return gameTime_; }
  // Seconds since the loop was made: real with a real clock, virtual with a virtual one.
  double RealtimeSinceStartup() const { return realtime_; }

 private:
  // Takes up the frame rate the scene asks for, from the next frame on.
  void FollowSceneFrameRate();
  // One game frame: its fixed steps and the scene's frame. `repeat` is true for the second and later
  // game frames of one drawn frame.
  void RunGameFrame(bool repeat);
  // Set the frame's game and real time; return how many fixed steps are due by then in all. A repeated
  // real frame takes the time of the one before it again.
  int64_t AdvanceRealClock(bool repeat);
  int64_t AdvanceVirtualClock();
  void RunFixedStepsUpTo(int64_t stepsDue);
  void WaitForNextRealFrame();

  Scene& scene_;
  LoopSettings settings_;
  RealClock& clock_;
  FrameHooks* hooks_;
  Clock* dateClock_ = nullptr;
  int64_t dateTicks_ = 0;  // how far the date clock has been moved, in DateTime ticks

  int64_t startNanos_;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  double gameTime_ = 0.0;
  // Virtual clock: the frame, game time and fixed steps due from which the frame rate in force counts.
  int64_t rateOriginFrame_ = 0;
  double rateOriginTime_ = 0.0;
  int64_t rateOriginSteps_ = 0;
  double realtime_ = 0.0;
  bool quitRequested_ = false;

  // Real clock: game time in nanoseconds (behind real time after slow frames), the real time of the
  // previous frame, and the frame-rate cap's schedule (restarted after falling a frame behind).
  int64_t gameNanos_ = 0;
  int64_t lastFrameNanos_ = 0;
  int64_t lastAdvanceNanos_ = 0;
  int64_t paceOriginNanos_ = 0;
  int64_t pacedFrames_ = 0;
};

}  // namespace velkora
