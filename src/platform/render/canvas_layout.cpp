/*
 * Fits the reference canvas into an output and converts points with the resulting scale and
 * offset. Fit comes first, and the two conversions undo each other by applying its values in
 * opposite order. OutputToCanvas divides by scale, which Fit keeps above zero by raising both
 * output sides to at least 1.
 */
#include "platform/render/canvas_layout.h"

#include <algorithm>
#include <cmath>

namespace velkora {

CanvasLayout CanvasLayout::Fit(int outputWidth, int outputHeight) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  CanvasLayout layout;
  layout.scale =
      std::min(static_cast<float>(outputWidth) / kReferenceWidth, static_cast<float>(outputHeight) / kReferenceHeight);
  // The side that sets the scale is filled exactly, so no hairline bar appears beside it.
  layout.width = std::clamp(static_cast<int>(std::lround(kReferenceWidth * layout.scale)), 1, outputWidth);
  layout.height = std::clamp(static_cast<int>(std::lround(kReferenceHeight * layout.scale)), 1, outputHeight);
  // For 1920x1200 the scale is min(1.5, 1.667) = 1.5, the canvas 1920x1080 and y = 60. An odd
  // spare pixel goes to the right or bottom bar.
  layout.x = (outputWidth - layout.width) / 2;
  layout.y = (outputHeight - layout.height) / 2;
  return layout;
}

Vec2 CanvasLayout::OutputToCanvas(Vec2 output) const {
  return {(output.x - static_cast<float>(x)) / scale, (output.y - static_cast<float>(y)) / scale};
}

Vec2 CanvasLayout::CanvasToOutput(Vec2 canvas) const {
  return {static_cast<float>(x) + canvas.x * scale, static_cast<float>(y) + canvas.y * scale};
}

}  // namespace velkora
