#pragma once
// Loads the interface layouts (data/ui/*.json; the format is in data/ui/README.md): an object tree read
// by ObjectReader, then every event binding in it checked. A layout that does not load is refused
// whole with one DataError "file:line:column: Object/Path.Component.field: what is wrong": a tree that
// failed while being read never wakes, one whose bindings fail is hidden at once and destroyed at the
// end of the step.

#include <string>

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
};

}  // namespace velkora
