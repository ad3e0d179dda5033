#pragma once
// The root of the interface: its object stands for the 1280x720 reference canvas whatever its own
// RectTransform says. Each frame Draw walks the widget tree under it, depth-first pre-order over active
// objects, and appends every widget's drawing to the DrawList in that order. It owns the canvas's
// event system.

#include "platform/geometry.h"
#include "platform/scene/component.h"

#include <memory>

namespace velkora {

class CanvasWalker;
class DrawList;
class EventSystem;

class Canvas final : public Component {
  VELKORA_COMPONENT(Canvas)

 public:
  Canvas();
  ~Canvas() override;

  // Lets layouts name every interface component: RectTransform, Image, Text, Button, InputField,
  // ScrollList, CanvasGroup and Canvas.
  static void RegisterComponentTypes();

  void Draw(DrawList& list);
  // The top-most raycast target under the point, or null (see EventSystem).
  GameObject* Raycast(Vec2 point) const;
  EventSystem& Events() { return *events_; }

  // The canvas `object` is on or under, or null.
  static Canvas* Of(const GameObject& object);

 private:
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<CanvasWalker> walker_;  // kept, so a steady frame does not allocate
};

}  // namespace velkora
