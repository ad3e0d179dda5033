#pragma once
// The pointer and keyboard of one canvas. Inputs come in as calls, so the window's input layer and the
// scenario driver feed it alike; each says whether the interface took it, so what the interface did
// not take can go on to the game.
//
// A press goes to the top-most raycast target under the point: the last one drawn, among active
// widgets whose CanvasGroups let the pointer reach them, inside the clips of the lists above. Each kind
// of event goes to the nearest object, from the hit one up, that has a handler for it (see
// pointer_events.h). The release goes to the object that got the press; a click follows when the
// release is over the same clickable object and no drag began. Moving a pressed pointer by
// `dragThreshold` begins a drag of the nearest DragHandler, which cancels the click. Points outside the
// canvas (on the letterbox bars) hit nothing.
//
// The keyboard goes to the selected object: a press selects the nearest SelectHandler (an input field)
// and deselects the one before.

#include "platform/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/keyboard_events.h"
#include "platform/ui/pointer_events.h"

#include <string_view>
#include <vector>

namespace velkora {

class Canvas;
class GameObject;

class EventSystem final {
 public:
  explicit EventSystem(Canvas& canvas) : canvas_(canvas) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float dragThreshold = 10.0f;  // canvas units

  // Positions in canvas units. True when a raycast target was under the point (for PointerUp and a
  // drag's moves: when the press they belong to was taken).
  bool PointerDown(Vec2 position);
  bool PointerMove(Vec2 position);
  bool PointerUp(Vec2 position);
  // At the pointer's last position.
  bool Wheel(float notches);
  // True when the selected widget took it.
  bool TextInput(std::string_view utf8);
  bool Key(UiKey key);

  // A press and a release on `target` at the centre of its rect, through the same handlers as a
  // pointer, whatever lies above it. False when nothing on it or above it handles a click.
  bool Click(GameObject& target);
  // Gives `target` (or its nearest ancestor that takes it) the keyboard focus; null clears the focus.
  bool Select(GameObject* target);

  // The top-most raycast target under the point, or null.
  GameObject* Raycast(Vec2 position) const;
  // The object that received the press being held, or null.
  GameObject* PressedObject() const { return press_.Get(); }
  bool IsPressed() const { return pressed_; }
  bool IsDragging() const { return dragging_; }
  GameObject* Selected() const;
  GameObject* Hovered() const { return hovered_.Get(); }
  // Whether the selected widget wants text (the input layer starts SDL text input for it).
  bool WantsTextInput() const;
  Vec2 PointerPosition() const { return position_; }

 private:
  bool Press(GameObject* hit, Vec2 position);
  bool Release(GameObject* hit, Vec2 position);
  void UpdateHover(GameObject* hit, Vec2 position);
  PointerEvent MakeEvent(Vec2 position) const;

  Canvas& canvas_;
  Ref<GameObject> press_;  // gets the release
  Ref<GameObject> clickCandidate_;
  Ref<GameObject> dragTarget_;
  Ref<GameObject> hovered_;
  std::vector<Ref<GameObject>> hoverChain_;
  Ref<GameObject> selected_;
  Vec2 position_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool pressed_ = false;
  bool pressTaken_ = false;
  bool dragging_ = false;
};

}  // namespace velkora
