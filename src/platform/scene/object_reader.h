#pragma once
// Builds object trees from data (layouts, content templates) and fills serialized fields from JSON.
//
// An object is
//   {"name": "CastleHp", "active": true, "layer": 0, "position": [x, y], "rotation": deg, "scale": [x, y],
//    "components": [{"type": "Text", "enabled": true, "<field>": value, ...}], "children": [ ... ]}
// with only "name" required. Field values: booleans, numbers (integers for integer fields), strings,
// [x, y] for vectors, [r, g, b(, a)] or "#RRGGBB(AA)" for colours, a number or a listed name for
// enumerations, arrays for lists, objects for structs, and for references a path: relative to the
// tree's root ("Top/CastleHp/Text", "" for the root itself), else from the scene's roots; a component
// reference takes the first component of the field's type on that object; null clears it.
//
// Every fault throws DataError "file:line:column: Object/Path.Component.field: what is wrong", and a
// tree that failed is removed again before its components ever wake: nothing half-built stays behind.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "platform/scene/fields.h"

namespace velkora {

class GameObject;
class Scene;

class ObjectReader final {
 public:
  ObjectReader(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

  // Builds the tree under `parent` (null: a root), resolves its references, then wakes it.
  GameObject* Read(const JsonValue& tree, GameObject* parent);

  // Read in two steps, for trees that refer to one another: BuildTree each (under a ConstructionScope
  // the caller holds, so nothing wakes yet), then ResolveTree each, once every tree stands. A tree that
  // failed in BuildTree is removed again; after a failed ResolveTree the caller calls Discard.
  GameObject* BuildTree(const JsonValue& tree, GameObject* parent);
  void ResolveTree(const JsonValue& tree);
  // Removes the tree built, before it ever wakes.
  void Discard();

  // Fills the fields listed by `lister` from the members of `object`; any member that names no field
  // (and is not in `reserved`) is an error. References resolve against `root` when given.
  void ReadFields(const std::function<void(FieldVisitor&)>& lister, const JsonValue& object, const std::string& path,
                  std::initializer_list<std::string_view> reserved = {}, GameObject* root = nullptr);

  [[noreturn]] void Fail(SourcePos pos, const std::string& path, const std::string& message) const;

 private:
  struct PendingRef {
    RefField field;
    std::string target;
    SourcePos pos;
    std::string path;
  };

  GameObject* Build(const JsonValue& tree, GameObject* parent);
  void ReadValue(const FieldRef& field, const JsonValue& value, const std::string& path);
  void ResolveRefs(GameObject& root);
  void ValidateTree(const GameObject& object, SourcePos pos) const;

  Scene& scene_;
  std::string file_;
  std::vector<PendingRef> pendingRefs_;
  GameObject* treeRoot_ = nullptr;
};

}  // namespace velkora
