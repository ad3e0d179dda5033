/*
 * Runs two passes over the widget tree with one shared walker: drawing and pointer hit testing.
 * Both see objects in the same order, so the widget drawn last at a point is also the one the
 * pointer hits. An inactive canvas object draws nothing and is never hit.
 */
#include "platform/ui/canvas.h"

#include "platform/render/canvas_layout.h"
#include "platform/render/draw_list.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"

namespace velkora {

// `events_` is declared before `walker_`, so the event system is constructed while the walker does
// not exist yet and must not draw or raycast from its constructor.
Canvas::Canvas() : events_(std::make_unique<EventSystem>(*this)), walker_(std::make_unique<CanvasWalker>()) {}

// Defined here because the unique_ptr members need the complete EventSystem and CanvasWalker
// types, which the header only declares.
Canvas::~Canvas() = default;

void Canvas::RegisterComponentTypes() {
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<InputField>();
  ComponentRegistry::Register<ScrollList>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<Canvas>();
}

void Canvas::Draw(DrawList& list) {
  if (!gameObject().ActiveInHierarchy()) return;
  walker_->Walk(
      gameObject(),
      [&list](const CanvasNode& node, const std::vector<CanvasElement*>& elements) {
        // A separate loop, because a Button may follow its Image in the list, and the Image would
        // otherwise draw with the previous tint.
        for (CanvasElement* element : elements) element->PrepareDraw(node);
        for (CanvasElement* element : elements) element->Draw(list, node);
        return true;
      },
      [&list](const CanvasNode& node, const std::vector<CanvasElement*>& elements) {
        // Innermost first, so clips pushed by several components of one object nest.
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) (*it)->AfterChildren(list, node);
      });
}

GameObject* Canvas::Raycast(Vec2 point) const {
  if (!gameObject().ActiveInHierarchy()) return nullptr;
  constexpr Rect kCanvas{0.0f, 0.0f, static_cast<float>(CanvasLayout::kReferenceWidth),
                         static_cast<float>(CanvasLayout::kReferenceHeight)};
  // A widget reaching past the reference canvas cannot be hit on the part outside it.
  if (!kCanvas.Contains(point)) return nullptr;
  GameObject* hit = nullptr;
  walker_->Walk(
      gameObject(),
      [&](const CanvasNode& node, const std::vector<CanvasElement*>& elements) {
        // The flag covers the whole path from above, so nothing below this object could be hit
        // either.
        if (!node.blocksRaycasts) return false;
        // A miss still continues to the children, which may extend beyond their parent's rect.
        if (!node.Hits(point)) return true;
        for (CanvasElement* element : elements) {
          auto* graphic = dynamic_cast<Graphic*>(element);
          // Each later match overwrites the earlier one, leaving the top-most. Graphics that are
          // not raycast targets keep the previous hit, so the pointer reaches what lies beneath
          // them.
          if (graphic && graphic->raycastTarget) hit = node.object;
        }
        return true;
      },
      [](const CanvasNode&, const std::vector<CanvasElement*>&) {});
  return hit;
}

Canvas* Canvas::Of(const GameObject& object) {
  // Starts at the object itself, so the nearest canvas wins.
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace velkora
