/*
 * Replays a draw list through a ClipStack and records each command; the stack is left as the frame
 * ended, which is what UnclosedClips counts.
 */
#include "platform/render/null_renderer.h"

namespace velkora {

void NullRenderer::Draw(const DrawList& list) {
  ++frameCount_;
  lastFrame_.clear();
  clips_.Reset();
  unmatchedPops_ = 0;
  for (const DrawCommand& command : list.Commands()) {
    if (const auto* push = std::get_if<PushClipCommand>(&command)) {
      clips_.Push(push->rect);
    } else if (std::holds_alternative<PopClipCommand>(command) && !clips_.Pop()) {
      ++unmatchedPops_;
    }
    // Recorded after the clip change, so a push carries its own narrowed clip and a pop the
    // restored one.
    lastFrame_.push_back({command, clips_.Current()});
  }
}

}  // namespace velkora
