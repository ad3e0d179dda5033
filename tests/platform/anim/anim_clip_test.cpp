/*
 * Samples animation tracks at chosen times. Number, vector and colour tracks blend between
 * neighbouring keys, while a track of names steps from one key to the next; outside their keys,
 * the tracks tried here hold the nearest one.
 */
#include "platform/anim/anim_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// Takes the keys by value, so a test case's own list stays intact while the copy is moved into the
// track.
AnimTrack<float> Track(std::vector<AnimKey<float>> keys) { return AnimTrack<float>{std::move(keys)}; }

struct LinearCase {
  const char* what;
  // Listed in increasing time, as the loader demands of a file.
  std::vector<AnimKey<float>> keys;
  double time;
  float expected;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.what; }

class LinearSampling : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearSampling, GivesTheKeyOrTheBlendOfItsNeighbours) {
  const LinearCase& c = GetParam();
  EXPECT_FLOAT_EQ(Track(c.keys).Sample(c.time), c.expected) << c.what;
}

// Climbs by 10 in the first half second and falls by 20 in the next. So 0.125 is a quarter of the
// way up and gives 2.5, and 0.75 is halfway down from 10 to -10 and gives 0.
const std::vector<AnimKey<float>> kRamp = {{0.0, 0.0f}, {0.5, 10.0f}, {1.0, -10.0f}};

INSTANTIATE_TEST_SUITE_P(Tracks, LinearSampling,
                         ::testing::Values(LinearCase{"on the first key", kRamp, 0.0, 0.0f},
                                           LinearCase{"on a middle key", kRamp, 0.5, 10.0f},
                                           LinearCase{"on the last key", kRamp, 1.0, -10.0f},
                                           LinearCase{"a quarter in", kRamp, 0.125, 2.5f},
                                           LinearCase{"between the later keys", kRamp, 0.75, 0.0f},
                                           LinearCase{"before the first key", {{0.25, 4.0f}, {0.5, 8.0f}}, 0.1, 4.0f},
                                           LinearCase{"after the last key", {{0.0, 4.0f}, {0.5, 8.0f}}, 0.9, 8.0f},
                                           LinearCase{"a single key", {{0.3, 7.0f}}, 0.9, 7.0f}));

TEST(AnimTrackVectors, BlendEveryChannel) {
  AnimTrack<Vec2> offsets{{{0.0, {0, 0}}, {1.0, {2, -4}}}};
  EXPECT_EQ(offsets.Sample(0.5), Vec2(1, -2));
  AnimTrack<Color> tints{{{0.0, {1, 1, 1, 1}}, {1.0, {0, 0.5f, 1, 0}}}};
  Color half = tints.Sample(0.5);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  // Halfway from 1 to 0.5; each channel blends by itself, alpha included.
  EXPECT_FLOAT_EQ(half.g, 0.75f);
  EXPECT_FLOAT_EQ(half.b, 1.0f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
}

struct StepCase {
  double time;
  size_t index;
};

TEST(AnimTrackSteps, AFrameShowsFromItsKeyUntilTheNext) {
  AnimTrack<std::string> frames{{{0.1, "a"}, {0.2, "b"}, {0.4, "c"}}};
  // A key takes over exactly at its time: 0.199 still shows frame 0, and 0.2 shows frame 1. Before
  // the first key, index 0 is used, so there is always a frame to show.
  const std::vector<StepCase> cases = {{0.0, 0}, {0.1, 0}, {0.199, 0}, {0.2, 1}, {0.3, 1}, {0.4, 2}, {5.0, 2}};
  for (const StepCase& c : cases) EXPECT_EQ(frames.StepIndex(c.time), c.index) << "at " << c.time;
}

}  // namespace
}  // namespace velkora
