#include "platform/random.h"

#include <climits>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

namespace velkora {
namespace {

// Seeds whose first draw gives the lowest and the highest 24-bit value, found by a search over seeds;
// without them the ends of the float ranges would need tens of millions of draws to show up.
constexpr uint64_t kSeedFirstDrawZero = 7926344;
constexpr uint64_t kSeedFirstDrawTop = 72881006;

TEST(RandomTest, MatchesTheReferenceSequenceOfPcg32) {
  // pcg32-demo of the reference implementation, seeded with 42 on stream 54.
  Random random(42);
  const std::array<uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(random.NextUInt32(), value);
}

TEST(RandomTest, SameSeedSameSequenceAndReseedingRestarts) {
  Random a(7);
  Random b(7);
  Random c(8);
  std::vector<int> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int value = a.Range(0, 1000);
    first.push_back(value);
    EXPECT_EQ(value, b.Range(0, 1000));
    differs = differs || value != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  for (int value : first) EXPECT_EQ(a.Range(0, 1000), value);
}

struct IntRangeCase {
  int a;
  int b;
};

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
  const std::vector<IntRangeCase> cases = {{0, 1}, {0, 3}, {-5, 5}, {10, 11}, {-3, -1}};
  Random random(1);
  for (const IntRangeCase& c : cases) {
    std::vector<int> seen(static_cast<std::size_t>(c.b - c.a), 0);
    for (int i = 0; i < 2000; ++i) {
      int value = random.Range(c.a, c.b);
      ASSERT_GE(value, c.a);
      ASSERT_LT(value, c.b);
      ++seen[static_cast<std::size_t>(value - c.a)];
    }
    for (int count : seen) EXPECT_GT(count, 0) << c.a << ".." << c.b;  // the lower end and every other value
  }
}

TEST(RandomTest, EmptyOrReversedIntegerRangesGiveTheLowerArgument) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, TheWidestIntegerRangeStaysInside) {
  Random random(3);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    negative = negative || value < 0;
    positive = positive || value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
  // A bound just above 2^31 makes a biased "x % bound" put about twice as many draws in the lower third.
  Random random(11);
  constexpr int kDraws = 30000;
  const int low = INT_MIN;
  std::array<int, 3> thirds{};
  const int64_t span = (int64_t{3} << 30) + 1;  // 3,221,225,473 values
  for (int i = 0; i < kDraws; ++i) {
    int value = random.Range(low, static_cast<int>(static_cast<int64_t>(low) + span));
    int64_t offset = static_cast<int64_t>(value) - low;
    ASSERT_GE(offset, 0);
    ASSERT_LT(offset, span);
    ++thirds[static_cast<std::size_t>(offset * 3 / span)];
  }
  for (int count : thirds) EXPECT_NEAR(count, kDraws / 3, kDraws / 30);
}

TEST(RandomTest, ValueReachesBothEnds) {
  Random random(kSeedFirstDrawZero);
  EXPECT_EQ(random.Value(), 0.0f);
  random.Seed(kSeedFirstDrawTop);
  EXPECT_EQ(random.Value(), 1.0f);
  for (int i = 0; i < 10000; ++i) {
    float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

struct FloatRangeCase {
  float a;
  float b;
};

TEST(RandomTest, FloatRangesIncludeBothEndsExactly) {
  // Ends whose difference does not come back exactly: 0.1 + (0.7 - 0.1) * 1 is not 0.7 in floats.
  const std::vector<FloatRangeCase> cases = {{0.1f, 0.7f}, {-3.3f, 1e7f}, {2.5f, 2.5f}, {0.9f, 0.2f}};
  for (const FloatRangeCase& c : cases) {
    Random random(kSeedFirstDrawZero);
    EXPECT_EQ(random.Range(c.a, c.b), c.a);
    random.Seed(kSeedFirstDrawTop);
    EXPECT_EQ(random.Range(c.a, c.b), c.b);
    for (int i = 0; i < 2000; ++i) {
      float value = random.Range(c.a, c.b);
      ASSERT_GE(value, std::min(c.a, c.b));
      ASSERT_LE(value, std::max(c.a, c.b));
    }
  }
}

TEST(RandomTest, ShuffleIsASeededPermutation) {
  std::vector<int> items(50);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> a = items;
  std::vector<int> b = items;
  Random first(5);
  Random second(5);
  first.Shuffle(a);
  second.Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, items);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, items);
  std::vector<int> empty;
  first.Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(RandomTest, SharedIsOneGenerator) {
  Random::Shared().Seed(9);
  Random copy(9);
  EXPECT_EQ(&Random::Shared(), &Random::Shared());
  EXPECT_EQ(Random::Shared().NextUInt32(), copy.NextUInt32());
}

}  // namespace
}  // namespace velkora
