#pragma once
// A renderer with no output that keeps what it was asked to draw, for tests of whatever fills a draw
// list (sprite renderers, widgets): the last frame's commands, each with the clip it was cut to.

#include "platform/render/clip_stack.h"
#include "platform/render/renderer.h"

#include <optional>
#include <vector>

namespace velkora {

struct DrawRecord {
  DrawCommand command;
  std::optional<Rect> clip;  // in effect for this command; nullopt when nothing cuts it
};

class NullRenderer final : public Renderer {
 public:
  void Draw(const DrawList& list) override;

  int FrameCount() const { return frameCount_; }
  const std::vector<DrawRecord>& LastFrame() const { return lastFrame_; }
  // PopClips of the last frame that had no PushClip, and PushClips it left open.
  int UnmatchedPops() const { return unmatchedPops_; }
  size_t UnclosedClips() const { return clips_.Depth(); }

  // The last frame's commands of one kind, in drawing order.
  template <class T>
  std::vector<T> Last() const {
    std::vector<T> found;
    for (const DrawRecord& record : lastFrame_) {
      if (const T* command = std::get_if<T>(&record.command)) found.push_back(*command);
    }
    return found;
  }

 private:
  std::vector<DrawRecord> lastFrame_;
  ClipStack clips_;
  int frameCount_ = 0;
  int unmatchedPops_ = 0;
};

}  // namespace velkora
