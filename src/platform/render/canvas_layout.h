#pragma once
// The 1280x720 reference canvas that every layout is made for, scaled to fit an output of any size:
// as large as fits whole, centred, with bars on the two sides the output has to spare.

#include "platform/geometry.h"

namespace velkora {

struct CanvasLayout {
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  // The canvas inside an output of outputWidth x outputHeight pixels (each at least 1).
  static CanvasLayout Fit(int outputWidth, int outputHeight);

  // Output pixels per canvas unit.
  float scale = 1.0f;
  // Where the canvas lies in the output, in whole pixels from its top-left corner.
  int x = 0;
  int y = 0;
  int width = kReferenceWidth;
  int height = kReferenceHeight;

  // Both ways between output pixels and canvas units, each measured from the top-left corner. Points
  // on the bars map outside 0..1280 x 0..720.
  Vec2 OutputToCanvas(Vec2 output) const;
  Vec2 CanvasToOutput(Vec2 canvas) const;

  bool operator==(const CanvasLayout&) const = default;
};

}  // namespace velkora
