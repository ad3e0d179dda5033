#pragma once
// What a widget sees of its place while the canvas is walked, and the interface of every component that
// draws, clips or re-tints during that walk. The walk is depth-first pre-order over active objects, so
// the draw order is the hierarchy order: later siblings and children draw on top.

#include "platform/geometry.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace velkora {

class GameObject;

struct CanvasNode {
  GameObject* object = nullptr;
  UiSpace space;
  Rect rect;               // space.CanvasRect()
  Vec2 pivot{0.5f, 0.5f};  // the RectTransform's, as a fraction of the rect
  // What the ScrollLists above let through; `clipped` false means the whole canvas.
  Rect clip;
  bool clipped = false;
  bool clipsChildren = false;  // a component here cuts the children to `rect`
  float alpha = 1.0f;          // product of the CanvasGroups on the object and above it
  bool blocksRaycasts = true;  // no CanvasGroup on the path lets the pointer through
  bool interactable = true;    // no CanvasGroup on the path turns its widgets off
  float rotation = 0.0f;       // degrees clockwise on screen, summed over the Transforms from the canvas down

  // Whether `point` is inside the rect and inside every clip above.
  bool Hits(Vec2 point) const { return rect.Contains(point) && (!clipped || clip.Contains(point)); }
};

class CanvasElement {
 public:
  virtual ~CanvasElement() = default;
  // Before any component of the object draws; a button re-tints its target image here.
  virtual void PrepareDraw(const CanvasNode&) {}
  virtual void Draw(DrawList&, const CanvasNode&) {}
  // After the object's children drew.
  virtual void AfterChildren(DrawList&, const CanvasNode&) {}
  // Whether the children are cut to this object's rect, for drawing and for the pointer alike.
  virtual bool ClipsChildren() const { return false; }
};

}  // namespace velkora
