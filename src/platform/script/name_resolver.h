#pragma once
// What a NAME in a scenario script stands for, on the live scene:
// - a path ("LobbyView/ButtonPlay"): the objects whose path ends with it;
// - `Component.field`: the object that field of each such component refers to (a component reference
//   stands for the component's object);
// - a component type: the objects carrying one; a view (as the game tells) counts as visible while it
//   is open, whatever its own object shows;
// - otherwise an object's name.
// For `click`, also the buttons bound to the operation NAME ("ButtonUpgrade",
// "NormalStageSelectView.ButtonStart"). Every list comes in draw order; hidden objects are included and
// marked, since "hidden" is something a script checks too.

#include "platform/scene/component_type.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class Button;
class Component;
class GameObject;
class Handled;
class Scene;

struct NameMatch {
  GameObject* object = nullptr;
  bool visible = false;

  bool operator==(const NameMatch&) const = default;
};

// A button bound to an operation, with the argument it passes to it.
struct BoundButton {
  Button* button = nullptr;
  OperationArg arg;
};

class NameResolver final {
 public:
  // Whether a component is open, for a component that is a view; nullopt for any other.
  using ViewReader = std::function<std::optional<bool>(const Component&)>;

  explicit NameResolver(const Scene& scene, ViewReader views = {}) : scene_(scene), views_(std::move(views)) {}

  // Empty when NAME stands for nothing; `why` then says what was missing when the name had a form that
  // points somewhere particular (a field that is unset or no reference).
  std::vector<NameMatch> Find(std::string_view name, std::string* why = nullptr) const;
  // The first visible match, or null.
  GameObject* FindVisible(std::string_view name, std::string* why = nullptr) const;
  // The buttons a `click NAME` may press: those on the objects NAME stands for and those bound to the
  // operation NAME, each once, in draw order.
  std::vector<Button*> FindButtons(std::string_view name) const;
  // The buttons bound to the operation NAME, once for each different argument a button passes to it
  // (ButtonChangeSortType with 1 to 4), in draw order.
  std::vector<BoundButton> FindBound(std::string_view operation) const;

  // Visible as a player would judge it (UiQuery::IsVisible), or open for a view.
  bool Shows(const Component& component) const;

  // What a component's reference field `field` points to (null while unset); nullopt when the
  // component lists no reference field of that name.
  static std::optional<Handled*> ReadReference(Component& component, std::string_view field);

 private:
  std::vector<NameMatch> FindField(std::string_view type, std::string_view field, std::string* why) const;

  const Scene& scene_;
  ViewReader views_;
};

}  // namespace velkora
