#pragma once
// An orthographic camera: the world as seen from its object's position, `orthographicSize` world units
// from the centre of the view to its top edge. The view is the 1280x720 reference canvas, so its width
// follows at 16:9. World points have y upwards; screen points are canvas units with y downwards from
// the top-left corner, as the pointer and the draw list use them. The camera's rotation and scale are
// not used.

#include "platform/geometry.h"
#include "platform/render/canvas_layout.h"
#include "platform/scene/component.h"

namespace velkora {

class Scene;

class Camera final : public Component {
  VELKORA_COMPONENT(Camera)

 public:
  float orthographicSize = 5.0f;

  void Fields(FieldVisitor& v) override;

  // Canvas units per world unit. A size of 0 or less, which would see nothing, counts as the smallest
  // one the camera accepts (kMinOrthographicSize).
  float CanvasUnitsPerWorldUnit() const;
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  // The same for pixels of an output the canvas is letterboxed into.
  Vec2 WorldToOutput(Vec2 world, const CanvasLayout& layout) const;
  Vec2 OutputToWorld(Vec2 output, const CanvasLayout& layout) const;

  // The camera the world is drawn through: the first active and enabled one in hierarchy order, or null.
  static Camera* Main(const Scene& scene);

  static constexpr float kMinOrthographicSize = 1e-3f;
};

}  // namespace velkora
