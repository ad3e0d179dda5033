/*
 * Turns the scene's enabled sprite renderers into draw commands. Draw collects them, sorts them
 * into painting order, then takes each one's transform through the main camera to a canvas rect
 * and appends those that may be visible. Both member vectors are refilled on each call that finds
 * a camera, so they carry storage between frames, not results.
 */
#include "platform/render/world_drawer.h"

#include "platform/render/camera.h"
#include "platform/render/canvas_layout.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velkora {

namespace {

// Whether a rect turned any way about its centre may still touch the canvas.
bool MayShow(Vec2 centre, Vec2 size) {
  // Half the diagonal is the farthest a corner gets from the centre at any angle: a 6 by 8 sprite
  // reaches 5, so it is kept at x = -5 and dropped at x = -6.
  const float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
  return centre.x + reach >= 0.0f && centre.x - reach <= CanvasLayout::kReferenceWidth && centre.y + reach >= 0.0f &&
         centre.y - reach <= CanvasLayout::kReferenceHeight;
}

}  // namespace

void WorldDrawer::Draw(const Scene& scene, DrawList& list) {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return;
  found_.clear();
  scene.FindAll(found_);
  items_.clear();
  for (size_t i = 0; i < found_.size(); ++i) {
    SpriteRenderer* renderer = found_[i];
    if (!renderer->Enabled()) continue;
    items_.push_back({renderer->sortingLayer, renderer->sortingOrder, static_cast<uint32_t>(i), renderer});
  }
  // std::sort may reorder equal items, so the index in found_ settles ties and overlapping sprites
  // do not swap between frames.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return std::tie(a.layer, a.order, a.hierarchy) < std::tie(b.layer, b.order, b.hierarchy);
  });

  const float unitsPerWorld = camera->CanvasUnitsPerWorldUnit();
  for (const Item& item : items_) {
    SpriteRenderer& renderer = *item.renderer;
    const SpriteId sprite = renderer.CurrentSprite();
    if (sprite == kNoSprite) continue;
    const Color tint = renderer.DrawColor();
    // Written as a negation so that a NaN alpha is skipped too.
    if (!(tint.a > 0.0f)) continue;
    const Transform& transform = renderer.transform();
    const Vec2 scale = transform.LossyScale();
    // A negative scale mirrors the sprite instead of giving a negative size; its sign goes into
    // the flips below.
    const Vec2 size = Vec2::Scale(renderer.WorldSize(), {std::abs(scale.x), std::abs(scale.y)}) * unitsPerWorld;
    const Vec2 centre = camera->WorldToScreen(transform.Position());
    if (!MayShow(centre, size)) continue;
    DrawSpriteCommand command;
    command.sprite = sprite;
    command.dest = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    // World angles turn counter-clockwise with y up; on the canvas y points down.
    command.rotation = -transform.Rotation();
    // Two mirrorings cancel out: flipX on a sprite with scale.x of -1 draws unflipped.
    command.flipX = renderer.flipX != (scale.x < 0.0f);
    command.flipY = renderer.flipY != (scale.y < 0.0f);
    command.tint = tint;
    list.Add(std::move(command));
  }
}

}  // namespace velkora
