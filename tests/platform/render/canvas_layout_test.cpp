/*
 * Checks how a canvas of 1280 by 720 units is fitted into outputs of other shapes and how points
 * travel between the two. One test runs a table of output sizes through Fit and compares scale,
 * offset and size. The other maps points both ways through a single letterboxed layout.
 */
#include "platform/render/canvas_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

struct FitCase {
  std::string name;
  int outputWidth;
  int outputHeight;
  CanvasLayout expected;
};

TEST(CanvasLayout, FitsTheReferenceCanvasWholeAndCentred) {
  const std::vector<FitCase> cases = {
      {"reference size", 1280, 720, {1.0f, 0, 0, 1280, 720}},
      {"same shape, larger", 1920, 1080, {1.5f, 0, 0, 1920, 1080}},
      {"same shape, smaller", 640, 360, {0.5f, 0, 0, 640, 360}},
      {"square: bars above and below", 1000, 1000, {0.78125f, 0, 218, 1000, 563}},
      {"ultra-wide: bars left and right", 2560, 720, {1.0f, 640, 0, 1280, 720}},
      {"4:3", 1024, 768, {0.8f, 0, 96, 1024, 576}},
      {"odd size", 1281, 721, {1281.0f / 1280, 0, 0, 1281, 721}},
      {"degenerate output", 0, -5, {1.0f / 1280, 0, 0, 1, 1}},
  };
  for (const FitCase& c : cases) {
    const CanvasLayout layout = CanvasLayout::Fit(c.outputWidth, c.outputHeight);
    EXPECT_FLOAT_EQ(layout.scale, c.expected.scale) << c.name;
    EXPECT_EQ(layout.x, c.expected.x) << c.name;
    EXPECT_EQ(layout.y, c.expected.y) << c.name;
    EXPECT_EQ(layout.width, c.expected.width) << c.name;
    EXPECT_EQ(layout.height, c.expected.height) << c.name;
    // Rounding must not push the canvas over the output's edge: at 1281x721 the height 720.56
    // becomes 721 and just fits. The floor of 1 matches the degenerate row, where 0 by -5 is laid
    // out as one pixel.
    EXPECT_LE(layout.x + layout.width, std::max(c.outputWidth, 1)) << c.name;
    EXPECT_LE(layout.y + layout.height, std::max(c.outputHeight, 1)) << c.name;
  }
}

TEST(CanvasLayout, MapsOutputPixelsToCanvasUnitsAndBack) {
  const CanvasLayout layout = CanvasLayout::Fit(1000, 1000);
  EXPECT_EQ(layout.OutputToCanvas({0, 218}), Vec2(0, 0));
  // (500 - 218) / 0.78125 = 360.96, not 360, because the bar is a whole 218 pixels rather than
  // 218.5.
  EXPECT_EQ(layout.OutputToCanvas({500, 500}), Vec2(640, 360.96f));
  EXPECT_EQ(layout.CanvasToOutput({1280, 720}), Vec2(1000, 780.5f));
  // A point on the bar lies outside the canvas.
  EXPECT_LT(layout.OutputToCanvas({10, 10}).y, 0.0f);
  for (Vec2 p : {Vec2(0, 0), Vec2(123.5f, 456.25f), Vec2(1280, 720)}) {
    const Vec2 back = layout.OutputToCanvas(layout.CanvasToOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

}  // namespace
}  // namespace velkora
