#pragma once
// Feeds one pointer and one keyboard to every canvas of a scene, the top-most canvas first (the one
// drawn last), so whatever a canvas takes no canvas beneath it sees. The window's input layer and the
// scenario driver both go through it, so a script presses exactly what a player would.

#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/keyboard_events.h"

namespace velkora {

class Canvas;
class Scene;

class CanvasInput final {
 public:
  explicit CanvasInput(Scene& scene) : scene_(scene) {}

  // Positions in canvas units. Each says whether some canvas took it.
  bool PointerDown(Vec2 position);
  bool PointerMove(Vec2 position);
  bool PointerUp(Vec2 position);
  bool Wheel(float notches);
  bool TextInput(std::string_view utf8);
  bool Key(UiKey key);
  // Whether a widget being edited wants typed text.
  bool WantsTextInput();

 private:
  // The outermost enabled canvases, top-most first.
  const std::vector<Canvas*>& TopFirst();

  Scene& scene_;
  std::vector<Canvas*> found_;
  std::vector<Canvas*> order_;
  Ref<Canvas> pressed_;  // the canvas that took the press being held
};

}  // namespace velkora
