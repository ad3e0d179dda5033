#pragma once
// What turns a frame's DrawList into a picture: the SDL renderer of a window or offscreen surface, or the
// null renderer of unit tests. Commands draw in list order, each on top of the ones before.

#include "platform/render/draw_list.h"

namespace velkora {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw(const DrawList& list) = 0;
};

}  // namespace velkora
