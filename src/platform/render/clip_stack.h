#pragma once
// The clip rects of a frame as its draw list nests them: each PushClip cuts to its rect and to every
// rect still pushed, PopClip returns to the one before. Renderers share it so they agree on what shows.

#include "platform/geometry.h"

#include <optional>
#include <vector>

namespace velkora {

class ClipStack final {
 public:
  // Starts a frame; `bounds` (if any) cuts everything, as the canvas does on a letterboxed output.
  void Reset(std::optional<Rect> bounds = std::nullopt);
  void Push(const Rect& rect);
  // False, changing nothing, when no rect is pushed: a PopClip without its PushClip.
  bool Pop();

  // Where drawing may land now; nullopt when nothing cuts it.
  const std::optional<Rect>& Current() const { return current_; }
  // Whether the current clip leaves no room at all, so draws can be skipped.
  bool Empty() const { return current_ && (current_->width <= 0.0f || current_->height <= 0.0f); }
  // Rects pushed and not yet popped.
  size_t Depth() const { return pushed_.size(); }

  // The overlap of two rects; zero-sized (at the nearer corner) when they do not meet.
  static Rect Intersect(const Rect& a, const Rect& b);

 private:
  std::optional<Rect> current_;
  std::vector<std::optional<Rect>> pushed_;  // what was current before each push
};

}  // namespace velkora
