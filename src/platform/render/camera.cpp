/*
 * Maps points between world space, the reference canvas and output pixels. WorldToScreen and
 * ScreenToWorld are inverses sharing one scale and the canvas centre, and the output variants add
 * CanvasLayout's letterbox step on the canvas side. All of them read the transform at call time,
 * so a moved camera affects the next conversion.
 */
#include "platform/render/camera.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <vector>

namespace velkora {

namespace {

constexpr Vec2 kCanvasCentre{CanvasLayout::kReferenceWidth * 0.5f, CanvasLayout::kReferenceHeight * 0.5f};

}  // namespace

void Camera::Fields(FieldVisitor& v) { v("orthographicSize", orthographicSize); }

float Camera::CanvasUnitsPerWorldUnit() const {
  // Half the canvas height spans orthographicSize: at 5, 360 / 5 = 72 units, so with the camera at
  // the origin world (1, 1) lands on (712, 288). The floor keeps the divisor above zero.
  return kCanvasCentre.y / std::max(orthographicSize, kMinOrthographicSize);
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Vec2 offset = (world - transform().Position()) * CanvasUnitsPerWorldUnit();
  return {kCanvasCentre.x + offset.x, kCanvasCentre.y - offset.y};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec2 offset{screen.x - kCanvasCentre.x, kCanvasCentre.y - screen.y};
  return transform().Position() + offset / CanvasUnitsPerWorldUnit();
}

Vec2 Camera::WorldToOutput(Vec2 world, const CanvasLayout& layout) const {
  return layout.CanvasToOutput(WorldToScreen(world));
}

Vec2 Camera::OutputToWorld(Vec2 output, const CanvasLayout& layout) const {
  return ScreenToWorld(layout.OutputToCanvas(output));
}

Camera* Camera::Main(const Scene& scene) {
  std::vector<Camera*> cameras;
  scene.FindAll(cameras);
  auto found = std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return c->IsActiveAndEnabled(); });
  return found == cameras.end() ? nullptr : *found;
}

}  // namespace velkora
