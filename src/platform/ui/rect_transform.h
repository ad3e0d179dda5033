#pragma once
// Where an interface object lies on the 1280x720 reference canvas: a component beside the object's
// Transform. Units are canvas units, origin at the top left, y downwards; anchors and pivot are fractions
// of the parent's rect with (0, 0) its top-left corner and (1, 1) its bottom-right one.
//
// The anchors mark two points in the parent's rect; the object's rect spans them, grown by `sizeDelta`,
// and its pivot sits `anchoredPosition` away from the pivot's place between the anchors. With both
// anchors on one point the object keeps its size; with anchors apart it stretches with the parent.
//
// The parent rect is that of the parent's RectTransform; an object without one (a view's holder, say)
// stretches over its parent whole, and the Canvas object is the reference canvas itself. The object's
// Transform scale resizes it and its children about its pivot (the popup's pop-in); Transform position
// is not used under a canvas, and rotation turns sprites only (see Image).

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace velkora {

// An object's placement: `rect` in its layout space, and the mapping of that space to the canvas,
// canvas = offset + scale * layout (component-wise), which carries the scales of the object and its
// parents. Children lay out inside `rect` and extend the mapping.
struct UiSpace {
  Rect rect;
  Vec2 offset;
  Vec2 scale{1.0f, 1.0f};

  Vec2 ToCanvas(Vec2 layout) const { return offset + Vec2::Scale(scale, layout); }
  // The inverse; an axis with a zero scale gives 0.
  Vec2 ToLayout(Vec2 canvas) const;
  // `rect` on the canvas, with a positive width and height even under a mirroring scale.
  Rect CanvasRect() const;

  // The reference canvas, 1280x720, unscaled.
  static UiSpace CanvasRoot();
};

class RectTransform final : public Component {
  VELKORA_COMPONENT(RectTransform)

 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100.0f, 100.0f};

  void Fields(FieldVisitor& v) override;

  // This object's space inside its parent's, with the object's own Transform scale.
  UiSpace PlaceIn(const UiSpace& parent) const;
  // The same for an object without a RectTransform: the parent's rect whole, scaled by `scale` about
  // its centre.
  static UiSpace Stretch(const UiSpace& parent, Vec2 scale);

  // Worked out from the canvas down, so always current with every parent's values.
  UiSpace Space() const;
  Rect CanvasRect() const { return Space().CanvasRect(); }
  // Width and height in layout units (before any scale).
  Vec2 Size() const;

  // Anchors and offsets that make the object fill its parent.
  void StretchToParent();
  // Anchors and offsets that give the object a fixed size with its top-left corner at `rect.x, rect.y`
  // of its parent's rect.
  void PlaceAt(Rect rect);

  // The space of any object: its RectTransform's, or its parent's stretched. An object outside every
  // canvas is placed as if its topmost ancestor stood on one.
  static UiSpace SpaceOf(const GameObject& object);
};

}  // namespace velkora
