#pragma once
// The scene's view of time, advanced by the main loop.

#include <cstdint>

namespace velkora {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;

  double time = 0.0;  // game seconds at the start of the current frame
  double fixedTime = 0.0;  // game seconds at the start of the current fixed step
  float deltaTime = 0.0f;  // game seconds since the previous frame
  double realtimeSinceStartup = 0.0;
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace velkora
