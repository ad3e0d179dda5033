#pragma once
// Loads the interface layouts (data/ui/*.json; the format is in data/ui/README.md): an object tree read
// by ObjectReader, then every event binding in it checked. A layout that does not load is refused
// whole with one DataError "file:line:column: Object/Path.Component.field: what is wrong": a tree that
// failed while being read never wakes, one whose bindings fail is hidden at once and destroyed at the
// end of the step.

#include <string>
#include <vector>

namespace velkora {

class GameObject;
class JsonValue;
class Scene;

class LayoutLoader final {
 public:
  // The layout in `file`, built under `parent` (null: a root; the scene's template root keeps it as a
  // template that never wakes).
  static GameObject* Load(Scene& scene, const std::string& file, GameObject* parent);
  // The same from a parsed tree; `file` names it in errors.
  static GameObject* Read(Scene& scene, const JsonValue& tree, const std::string& file, GameObject* parent);
  // Several layouts under `parent`, in that order, whose references may reach one another whatever
  // their order (a lobby button bound to a screen drawn above it): every tree is built, then every
  // reference resolved and binding checked, then all wake. One that does not load refuses them all.
  static std::vector<GameObject*> LoadAll(Scene& scene, const std::vector<std::string>& files, GameObject* parent);
};

}  // namespace velkora
