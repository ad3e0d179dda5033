/*
 * Pins two angle helpers in degrees, each of which folds on one side only.
 */
#include "shell/common_methods.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkora {
namespace {

struct AngleCase {
  float angle;
  float expected;
};

// 540 leaves 180 after a whole turn and stays; 190 becomes 190 - 360 = -170; -190 is left alone.
TEST(CommonMethodsTest, WrapAngleFoldsOnlyWhatLandsAbove180Down) {
  const std::vector<AngleCase> cases = {
      {190.0f, -170.0f}, {540.0f, 180.0f},   {720.0f, 0.0f},     {-190.0f, -190.0f}, {180.0f, 180.0f},
      {180.5f, -179.5f}, {-540.0f, -180.0f}, {-359.0f, -359.0f}, {0.0f, 0.0f},       {45.0f, 45.0f},
  };
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(CommonMethods::WrapAngle(c.angle), c.expected) << "WrapAngle(" << c.angle << ")";
  }
}

// -450 leaves -90 and becomes 270; -720 leaves 0 and becomes 360, not 0; 400 is not folded.
TEST(CommonMethodsTest, UnwrapAngleGivesNegativeAnglesAsWholeTurnsFrom360) {
  const std::vector<AngleCase> cases = {
      {-90.0f, 270.0f},  {-720.0f, 360.0f}, {45.0f, 45.0f},   {0.0f, 0.0f},
      {-360.0f, 360.0f}, {-450.0f, 270.0f}, {400.0f, 400.0f}, {-0.5f, 359.5f},
  };
  for (const AngleCase& c : cases) {
    EXPECT_FLOAT_EQ(CommonMethods::UnwrapAngle(c.angle), c.expected) << "UnwrapAngle(" << c.angle << ")";
  }
}

}  // namespace
}  // namespace velkora
