#pragma once
// A scene's picture as one draw list: the world through its camera, then every top-level canvas over it
// in hierarchy order. The play loop draws it each frame; the benchmarks draw the same list.

#include "platform/render/draw_list.h"
#include "platform/render/world_drawer.h"

#include <vector>

namespace velkora {

class Canvas;
class Scene;

class ScenePicture final {
 public:
  // Clears `list` and fills it with the scene's frame; the list keeps its capacity.
  void Fill(Scene& scene, DrawList& list);

 private:
  WorldDrawer world_;
  std::vector<Canvas*> canvases_;
};

}  // namespace velkora
