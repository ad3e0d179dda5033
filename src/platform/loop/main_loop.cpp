#include "platform/loop/main_loop.h"

#include "platform/clock.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>

namespace velkora {

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kNanosPerFixedStep = kNanosPerSecond / MainLoop::kFixedStepsPerSecond;
// Game time may reach the quit time as n / frameRate, a hair under the decimal the user typed.
constexpr double kQuitSlack = 1e-9;

}  // namespace

int64_t SteadyRealClock::NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyRealClock::SleepUntil(int64_t nanoseconds) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds)));
}

MainLoop::MainLoop(Scene& scene, const LoopSettings& settings, RealClock& clock, FrameHooks* hooks)
    : scene_(scene), settings_(settings), clock_(clock), hooks_(hooks), startNanos_(clock.NowNanoseconds()) {
  assert(settings_.frameRate >= 1 && "the frame rate is a positive number of frames per second");
  settings_.frameRate = std::max(settings_.frameRate, 1);
}

void MainLoop::Run() {
  while (!Finished()) RunFrame();
}

bool MainLoop::Finished() const {
  if (quitRequested_) return true;
  return settings_.quitAfter > 0.0 && frameCount_ > 0 && gameTime_ >= settings_.quitAfter - kQuitSlack;
}

void MainLoop::RunFrame() {
  if (Finished()) return;
  if (hooks_) hooks_->BeforeFrame(*this);
  if (quitRequested_) return;
  FollowSceneFrameRate();
  if (frameCount_ == 0) paceOriginNanos_ = clock_.NowNanoseconds();
  const int gameFrames = std::max(scene_.GameFramesPerDraw(), 1);
  for (int i = 0; i < gameFrames && !Finished(); ++i) RunGameFrame(i > 0);
  if (hooks_) hooks_->AfterFrame(*this);
  WaitForNextRealFrame();
}

void MainLoop::FollowSceneFrameRate() {
  const int wanted = scene_.TargetFrameRate();
  if (wanted < 1 || wanted == settings_.frameRate) return;
  if (frameCount_ > 0) {
    // The last frame stands where it was; the next one comes a new period after it.
    rateOriginFrame_ = frameCount_ - 1;
    rateOriginTime_ = gameTime_;
    rateOriginSteps_ = fixedStepCount_;
  }
  settings_.frameRate = wanted;
  paceOriginNanos_ = clock_.NowNanoseconds();
  pacedFrames_ = 0;
}

void MainLoop::RunGameFrame(bool repeat) {
  const int64_t stepsDue = settings_.clock == ClockMode::Real ? AdvanceRealClock(repeat) : AdvanceVirtualClock();
  if (dateClock_) {
    // Whole ticks from the running total, so the rounding of each frame's share never adds up.
    const int64_t ticks = std::llround(realtime_ * kTicksPerSecond);
    dateClock_->Advance(static_cast<double>(ticks - dateTicks_) / kTicksPerSecond);
    dateTicks_ = ticks;
  }
  RunFixedStepsUpTo(stepsDue);
  scene_.RunFrame(gameTime_, realtime_);
  ++frameCount_;
}

int64_t MainLoop::AdvanceRealClock(bool repeat) {
  const int64_t now = clock_.NowNanoseconds();
  if (repeat) {
    gameNanos_ += lastAdvanceNanos_;
  } else if (frameCount_ > 0) {
    lastAdvanceNanos_ = std::clamp(now - lastFrameNanos_, int64_t{0}, kMaxFixedStepsPerFrame * kNanosPerFixedStep);
    gameNanos_ += lastAdvanceNanos_;
  }
  lastFrameNanos_ = now;
  gameTime_ = static_cast<double>(gameNanos_) / kNanosPerSecond;
  realtime_ = static_cast<double>(now - startNanos_) / kNanosPerSecond;
  return gameNanos_ / kNanosPerFixedStep;
}

int64_t MainLoop::AdvanceVirtualClock() {
  const int64_t frames = frameCount_ - rateOriginFrame_;
  gameTime_ = rateOriginTime_ + static_cast<double>(frames) / settings_.frameRate;
  realtime_ = gameTime_;
  return rateOriginSteps_ + frames * kFixedStepsPerSecond / settings_.frameRate;
}

void MainLoop::RunFixedStepsUpTo(int64_t stepsDue) {
  while (fixedStepCount_ < stepsDue) {
    scene_.RunFixedStep();
    ++fixedStepCount_;
  }
}

void MainLoop::WaitForNextRealFrame() {
  if (settings_.clock == ClockMode::Virtual) {
    if (settings_.speed <= 0.0) return;
    // Paced by drawn frames, so game frames run several a drawn one go that many times as fast.
    const double framesPerRealSecond = settings_.frameRate * settings_.speed;
    ++pacedFrames_;
    clock_.SleepUntil(paceOriginNanos_ +
                      static_cast<int64_t>(static_cast<double>(pacedFrames_) * kNanosPerSecond / framesPerRealSecond));
    return;
  }
  // Frames are capped at the target rate on a schedule of their own, so the cap does not drift either.
  const int64_t framePeriod = kNanosPerSecond / settings_.frameRate;
  const int64_t now = clock_.NowNanoseconds();
  ++pacedFrames_;
  const int64_t due = paceOriginNanos_ + pacedFrames_ * kNanosPerSecond / settings_.frameRate;
  if (due + framePeriod < now) {
    // More than a frame behind: start a new schedule rather than rush frames out to catch up.
    paceOriginNanos_ = now;
    pacedFrames_ = 0;
    return;
  }
  clock_.SleepUntil(due);
}

}  // namespace velkora
