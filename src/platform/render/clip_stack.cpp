/*
 * Tracks the clip in force while a draw list is walked. Push saves the current clip and narrows
 * it, Pop restores the saved one, and Reset drops whatever an earlier frame left pushed.
 */
#include "platform/render/clip_stack.h"

#include <algorithm>

namespace velkora {

void ClipStack::Reset(std::optional<Rect> bounds) {
  current_ = bounds;
  pushed_.clear();
}

void ClipStack::Push(const Rect& rect) {
  pushed_.push_back(current_);
  current_ = current_ ? Intersect(*current_, rect) : rect;
}

bool ClipStack::Pop() {
  if (pushed_.empty()) return false;
  current_ = pushed_.back();
  pushed_.pop_back();
  return true;
}

Rect ClipStack::Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  // Rects that miss each other would give negative sizes, so these stop at zero, which Empty()
  // recognises.
  return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

}  // namespace velkora
