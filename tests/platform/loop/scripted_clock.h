#pragma once

#include "platform/loop/main_loop.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velkora {

inline constexpr int64_t kSecond = 1'000'000'000;

// Real time that moves only when the loop sleeps or a test says work took time.
class ScriptedClock final : public RealClock {
 public:
  int64_t NowNanoseconds() override { return now; }
  void SleepUntil(int64_t nanoseconds) override {
    sleeps.push_back(nanoseconds);
    now = std::max(now, nanoseconds);
  }

  int64_t now = 5 * kSecond;  // an origin other than zero, as a steady clock has
  std::vector<int64_t> sleeps;
};

}  // namespace velkora
