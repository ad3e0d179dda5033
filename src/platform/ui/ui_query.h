#pragma once
// Finding and working widgets from outside, as the scenario driver does: by object name, path or bound
// operation, with visibility as a player would judge it, and clicks through the event system's own path.
// Every list comes in draw order (depth-first pre-order over the scene's roots; templates excluded).

#include "platform/geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class Button;
class GameObject;
class Scene;
class Text;

class UiQuery final {
 public:
  // Objects named `name`; a name with '/' is a path and matches objects whose path ends with it
  // ("LobbyView/ButtonPlay"). Hidden objects included.
  static std::vector<GameObject*> FindObjects(const Scene& scene, std::string_view name);
  // Buttons with a binding that calls `operation`: "Operation" or "Component.Operation".
  static std::vector<Button*> FindButtonsByOperation(const Scene& scene, std::string_view operation);
  // Buttons whose own object or a descendant has a Text reading exactly `text`. Hidden ones included.
  static std::vector<Button*> FindButtonsByLabel(const Scene& scene, std::string_view text);
  // Visible Texts in draw order.
  static std::vector<Text*> VisibleTexts(const Scene& scene);

  // Active in the hierarchy, and under a canvas also: a rect of some size that lies at least in part
  // inside the canvas and inside the lists that clip it, and an alpha above 0. An object outside every
  // canvas is visible when active.
  static bool IsVisible(const GameObject& object);
  // Visible and interactable.
  static bool IsClickable(const Button& button);
  // The object's rect on the canvas (the whole canvas outside one).
  static Rect CanvasRect(const GameObject& object);

  // What the object shows: an input field's content, else its own Text's, else that of the first
  // visible Text below it; empty when none.
  static std::string TextOf(const GameObject& object);

  // A click on the object through its canvas's event system (EventSystem::Click). False when it is not
  // under a canvas or nothing handles the click.
  static bool Click(GameObject& object);
};

}  // namespace velkora
