#pragma once
// The game's one source of random numbers: PCG32 (O'Neill's XSH-RR output on a 64-bit LCG), chosen
// because it is small, fast and gives the same sequence for a seed on every machine and compiler. The
// ranges are computed here rather than with std::uniform_*_distribution, whose results differ between
// standard libraries.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velkora {

class Random final {
 public:
  static constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

  Random() { Seed(kDefaultSeed); }
  explicit Random(uint64_t seed) { Seed(seed); }

  // The generator every game system draws from; `--seed N` seeds it at start-up.
  static Random& Shared();

  void Seed(uint64_t seed);

  uint32_t NextUInt32();
  // Uniform in [a, b): b itself never comes out; a when b <= a. Unbiased (rejection).
  int Range(int a, int b);
  // Uniform over [a, b] with both ends reachable; also for b < a (then over [b, a]).
  float Range(float a, float b);
  // 24 random bits divided by 2^24 - 1, so 0 and 1 each come out with probability 2^-24 and every
  // value is a float exactly.
  float Value();

  // Fisher-Yates, drawing with Range so a seed fixes the order.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(NextBelow(static_cast<uint32_t>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  uint32_t NextBelow(uint32_t bound);  // uniform in [0, bound), bound > 0

  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

}  // namespace velkora
