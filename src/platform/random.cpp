#include "platform/random.h"

#include <algorithm>

namespace velkora {

namespace {

// The stream of the reference implementation's demo, so Seed(42) gives its published sequence.
constexpr uint64_t kStream = 54;
constexpr uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

Random& Random::Shared() {
  static Random shared;
  return shared;
}

void Random::Seed(uint64_t seed) {
  state_ = 0;
  increment_ = (kStream << 1) | 1;
  NextUInt32();
  state_ += seed;
  NextUInt32();
}

uint32_t Random::NextUInt32() {
  uint64_t old = state_;
  state_ = old * kMultiplier + increment_;
  auto xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  auto rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

// Lemire's multiply-and-reject: the high half of x * bound, redrawn in the rare low zone that would
// make some results more likely than others.
uint32_t Random::NextBelow(uint32_t bound) {
  uint64_t product = static_cast<uint64_t>(NextUInt32()) * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt32()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
  return static_cast<int>(static_cast<int64_t>(a) + NextBelow(span));
}

float Random::Value() { return static_cast<float>(NextUInt32() >> 8) / 16777215.0f; }

float Random::Range(float a, float b) {
  float t = Value();
  // a + (b - a) * 1 can round away from b, so the top end is returned as it was given.
  if (t == 1.0f) return b;
  auto value = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
  return std::clamp(value, std::min(a, b), std::max(a, b));
}

}  // namespace velkora
