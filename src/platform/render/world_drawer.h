#pragma once
// The world's part of a frame: every active SpriteRenderer, seen through the main Camera, in the order
// (sortingLayer, sortingOrder, hierarchy order), appended to the draw list before the interface.

#include <cstdint>
#include <vector>

namespace velkora {

class DrawList;
class Scene;
class SpriteRenderer;

class WorldDrawer final {
 public:
  // Nothing is drawn without a camera. Sprites wholly off the canvas are left out.
  void Draw(const Scene& scene, DrawList& list);

 private:
  struct Item {
    int32_t layer;
    int32_t order;
    uint32_t hierarchy;
    SpriteRenderer* renderer;
  };
  // Kept between frames, so a steady frame does not allocate.
  std::vector<SpriteRenderer*> found_;
  std::vector<Item> items_;
};

}  // namespace velkora
