/*
 * Turns layout files into object trees and refuses a layout whose event bindings do not fit, with
 * an error that points into its text. Read takes one parsed tree and checks its bindings when the
 * objects are already awake, so a refusal has to hide and destroy them. LoadAll treats several
 * files as one unit: it parses all, builds all, then resolves and checks each in turn, and a
 * failure discards every tree. FindBindingFault finds the fault, and Locate retraces the JSON to
 * give its position.
 */
#include "platform/ui/layout_loader.h"

#include "platform/data/json.h"
#include "platform/scene/object_reader.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_event.h"

#include <optional>
#include <utility>
#include <vector>

namespace velkora {

namespace {

// Gives null for a null or non-object input, as Item does for a non-array or an index past the
// end, so lookups can be chained without a test between them.
const JsonValue* Member(const JsonValue* object, std::string_view key) {
  return object && object->IsObject() ? object->Find(key) : nullptr;
}

const JsonValue* Item(const JsonValue* array, size_t index) {
  return array && array->IsArray() && index < array->Items().size() ? &array->Items()[index] : nullptr;
}

// Where in the layout's text the component's binding stands: its faulty field if written, else the
// nearest thing that is (the binding, the event, the component, the object).
SourcePos Locate(const JsonValue& tree, const GameObject& root, const Component& component, std::string_view event,
                 const BindingFault& fault) {
  std::vector<size_t> steps;
  // Indices are gathered from the component's object upwards and stop before the root, whose place
  // under a parent is not in the text. The third child of the root's first child gives 2, 0, which
  // is read backwards as 0, 2.
  for (const GameObject* o = &component.gameObject(); o && o != &root; o = o->Parent())
    steps.push_back(o->SiblingIndex());
  // Objects keep the order of "children", so sibling indices lead back through the text.
  const JsonValue* object = &tree;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    const JsonValue* child = Item(Member(object, "children"), *it);
    if (!child) return object->Pos();
    object = child;
  }
  const JsonValue* components = Member(object, "components");
  const JsonValue* entry = nullptr;
  const auto& owned = component.gameObject().Components();
  for (size_t i = 0; i < owned.size(); ++i) {
    if (owned[i].get() != &component) continue;
    const JsonValue* candidate = Item(components, i);
    const JsonValue* type = Member(candidate, "type");
    // The index alone does not prove the match, so the type must agree too; if it does not, the
    // object's position is reported rather than that of another component.
    if (type && type->IsString() && type->AsString() == component.Type().Name()) entry = candidate;
  }
  if (!entry) return object->Pos();
  const JsonValue* list = Member(entry, event);
  if (!list) return entry->Pos();
  const JsonValue* binding = Item(list, fault.index);
  if (!binding) return list->Pos();
  if (const JsonValue* field = Member(binding, fault.field)) return field->Pos();
  return binding->Pos();
}

// The first binding of the tree that does not fit, as the error that refuses the layout.
std::optional<DataError> FindBindingFault(const JsonValue& tree, const std::string& file, GameObject& root) {
  std::vector<UiEventSource*> sources;
  root.GetComponentsInChildren(sources, true);
  std::vector<std::pair<std::string_view, const UiEvent*>> events;
  for (UiEventSource* source : sources) {
    auto* component = dynamic_cast<Component*>(source);
    if (!component) continue;
    // ListEvents appends to the list, so without this the previous source's events would be
    // checked again under this component's name.
    events.clear();
    source->ListEvents(events);
    for (const auto& [name, event] : events) {
      std::vector<BindingFault> faults = event->Check(component->gameObject());
      if (faults.empty()) continue;
      const BindingFault& fault = faults.front();
      SourcePos pos = Locate(tree, root, *component, name, fault);
      std::string path = component->gameObject().Path() + "." + std::string(component->Type().Name()) + "." +
                         std::string(name) + "[" + std::to_string(fault.index) + "]." + std::string(fault.field);
      return DataError(file, pos, path, fault.message);
    }
  }
  return std::nullopt;
}

}  // namespace

GameObject* LayoutLoader::Load(Scene& scene, const std::string& file, GameObject* parent) {
  JsonValue tree = JsonValue::ParseFile(file);
  return Read(scene, tree, file, parent);
}

GameObject* LayoutLoader::Read(Scene& scene, const JsonValue& tree, const std::string& file, GameObject* parent) {
  ObjectReader reader(scene, file);
  GameObject* root = reader.Read(tree, parent);
  if (std::optional<DataError> fault = FindBindingFault(tree, file, *root)) {
    // Awake already; hidden at once, it goes with the step.
    root->SetActive(false);
    scene.Destroy(root);
    throw *fault;
  }
  return root;
}

std::vector<GameObject*> LayoutLoader::LoadAll(Scene& scene, const std::vector<std::string>& files,
                                               GameObject* parent) {
  std::vector<JsonValue> trees;
  trees.reserve(files.size());
  // Parsing comes before the scope and all building, so a file that fails to parse leaves the
  // scene as it was.
  for (const std::string& file : files) trees.push_back(JsonValue::ParseFile(file));

  Scene::ConstructionScope scope(scene);
  std::vector<ObjectReader> readers;
  readers.reserve(files.size());
  std::vector<GameObject*> roots;
  roots.reserve(files.size());
  try {
    for (size_t i = 0; i < files.size(); ++i) {
      // The reader joins the list before it builds, so the catch below also discards a tree that
      // failed halfway.
      readers.emplace_back(scene, files[i]);
      roots.push_back(readers.back().BuildTree(trees[i], parent));
    }
    // Resolving starts only once every tree is built, so the first file's turn comes with the last
    // file's objects already made.
    for (size_t i = 0; i < files.size(); ++i) {
      readers[i].ResolveTree(trees[i]);
      if (std::optional<DataError> fault = FindBindingFault(trees[i], files[i], *roots[i])) throw *fault;
    }
  } catch (...) {
    // The scope would wake what was built; take every tree away first.
    for (ObjectReader& reader : readers) reader.Discard();
    throw;
  }
  return roots;
}

}  // namespace velkora
