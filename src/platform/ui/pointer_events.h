#pragma once
// What the interface's event system tells the components of the widget under the pointer. A component
// that wants an event implements the matching handler; the event goes to every component of the hit
// object that implements it (buttons, the click sound, toggle buttons, the battle's touch panel). When
// the hit object has none, the nearest ancestor that has one receives it, so a button's label passes
// its press on to the button.

#include "platform/geometry.h"

namespace velkora {

struct PointerEvent {
  Vec2 position;       // on the 1280x720 reference canvas, origin at the top left, y downwards
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the previous event of this press
  int pointerId = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// A press and a release on the same object.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// The pointer came over the object or one of its descendants, or left them all (hover looks).
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// The mouse wheel over the object: `notches` > 0 when turned away from the player (towards the top).
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(const PointerEvent& event, float notches) = 0;
};

}  // namespace velkora
