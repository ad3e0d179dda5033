/*
 * Turns anchors, pivot and offsets into rects and carries them through nested scales to the
 * canvas. PlaceIn and Stretch derive a child's space from its parent's, both ending in
 * ScaledAbout, while Space, Size and SpaceOf take the finished result from CanvasWalker. No
 * computed placement is stored in the component.
 */
#include "platform/ui/rect_transform.h"

#include "platform/render/canvas_layout.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_walker.h"

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

// The mapping of a space scaled by `scale` about `pivot` (a point of the parent's layout space).
UiSpace ScaledAbout(const UiSpace& parent, Rect rect, Vec2 pivot, Vec2 scale) {
  // The offset keeps the pivot where the parent puts it. With an unscaled parent at offset 0,
  // pivot 100 and scale 2 give 100 - 200 = -100, so 100 still maps to 100 and 150 maps to 200.
  UiSpace out;
  out.rect = rect;
  out.scale = Vec2::Scale(parent.scale, scale);
  out.offset = parent.ToCanvas(pivot - Vec2::Scale(scale, pivot));
  return out;
}

}  // namespace

Vec2 UiSpace::ToLayout(Vec2 canvas) const {
  Vec2 d = canvas - offset;
  return {scale.x != 0.0f ? d.x / scale.x : 0.0f, scale.y != 0.0f ? d.y / scale.y : 0.0f};
}

Rect UiSpace::CanvasRect() const {
  Vec2 a = ToCanvas({rect.x, rect.y});
  Vec2 b = ToCanvas({rect.x + rect.width, rect.y + rect.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UiSpace UiSpace::CanvasRoot() {
  UiSpace root;
  root.rect = {0.0f, 0.0f, static_cast<float>(CanvasLayout::kReferenceWidth),
               static_cast<float>(CanvasLayout::kReferenceHeight)};
  return root;
}

void RectTransform::Fields(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("anchoredPosition", anchoredPosition);
  v("sizeDelta", sizeDelta);
}

UiSpace RectTransform::PlaceIn(const UiSpace& parent) const {
  const Rect& p = parent.rect;
  Vec2 low{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vec2 high{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vec2 span = high - low;
  // A size shrunk below nothing by sizeDelta is nothing, not a rect turned inside out.
  Vec2 size{std::max(0.0f, span.x + sizeDelta.x), std::max(0.0f, span.y + sizeDelta.y)};
  // The pivot is placed on the anchor span, not on the grown size, so sizeDelta spreads around it.
  // Span 50..150, sizeDelta 20, pivot 0.5 and no offset give pivotAt 100, size 120 and a rect of
  // 40..160.
  Vec2 pivotAt = low + Vec2::Scale(span, pivot) + anchoredPosition;
  Rect rect{pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
  return ScaledAbout(parent, rect, pivotAt, transform().LocalScale());
}

UiSpace RectTransform::Stretch(const UiSpace& parent, Vec2 scale) {
  const Rect& p = parent.rect;
  return ScaledAbout(parent, p, {p.x + p.width * 0.5f, p.y + p.height * 0.5f}, scale);
}

UiSpace RectTransform::Space() const { return SpaceOf(gameObject()); }

Vec2 RectTransform::Size() const {
  UiSpace space = Space();
  return {space.rect.width, space.rect.height};
}

void RectTransform::StretchToParent() {
  // The pivot is left alone: without offset or extra size it cancels out of the rect and matters
  // only as the centre of scaling.
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {};
  sizeDelta = {};
}

void RectTransform::PlaceAt(Rect rect) {
  // Both anchors on one corner make the span 0, so sizeDelta alone becomes the size.
  anchorMin = {0.0f, 0.0f};
  anchorMax = {0.0f, 0.0f};
  pivot = {0.0f, 0.0f};
  anchoredPosition = {rect.x, rect.y};
  sizeDelta = {rect.width, rect.height};
}

UiSpace RectTransform::SpaceOf(const GameObject& object) { return CanvasWalker::NodeOf(object).space; }

}  // namespace velkora
