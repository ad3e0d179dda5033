/*
 * Turns a script's name into objects or buttons of the live scene. Find picks one reading of the
 * name: a dotted name goes to FindField if a live component has that type, then come component
 * types, then object names and paths. FindButtons adds the buttons bound to an operation of that
 * name, and FindBound works from the operation alone. Visibility is judged through Shows for
 * components and through UiQuery for plain objects. Objects already being destroyed are dropped
 * from these lists, so a script does not see them.
 */
#include "platform/script/name_resolver.h"

#include "platform/scene/fields.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_query.h"

#include <algorithm>
#include <unordered_map>

namespace velkora {

namespace {

// Every live component of the type named `type`, in draw order, hidden ones included.
std::vector<Component*> ComponentsOfType(const Scene& scene, std::string_view type) {
  std::vector<Component*> components;
  scene.FindAll(components, true);
  std::erase_if(components,
                [&](const Component* c) { return c->Type().Name() != type || c->gameObject().IsBeingDestroyed(); });
  return components;
}

// Reads one top-level reference field of a component by name.
class ReferenceReader final : public FieldVisitor {
 public:
  explicit ReferenceReader(std::string_view wanted) : wanted_(wanted) {}

  void Visit(std::string_view name, FieldRef field, FieldFlags) override {
    if (listed_ || name != wanted_) return;
    // Set before the kind of the field is checked, so that FindField can tell a missing field from
    // one that is no reference. It also makes the first field of that name win.
    listed_ = true;
    if (const auto* ref = std::get_if<RefField>(&field)) {
      isReference_ = true;
      target_ = HandleTable::Get().Resolve(*ref->id);
    }
  }

  bool Listed() const { return listed_; }
  bool IsReference() const { return isReference_; }
  Handled* Target() const { return target_; }

 private:
  std::string_view wanted_;
  bool listed_ = false;
  bool isReference_ = false;
  Handled* target_ = nullptr;
};

// Keeps the first reason: a string that already holds text is left as it is, so callers pass in an
// empty one. A null `why` means the caller wants no reason.
void Say(std::string* why, std::string text) {
  if (why && why->empty()) *why = std::move(text);
}

}  // namespace

std::optional<Handled*> NameResolver::ReadReference(Component& component, std::string_view field) {
  ReferenceReader reader(field);
  component.Fields(reader);
  // Nullopt covers both a missing field and one of another kind. An unset reference is instead an
  // optional holding null, so test the optional before the pointer.
  if (!reader.IsReference()) return std::nullopt;
  return reader.Target();
}

bool NameResolver::Shows(const Component& component) const {
  if (views_) {
    // An answer from the view reader is final, even when the object's own visibility says
    // otherwise. Nullopt falls through to the object.
    if (std::optional<bool> open = views_(component)) return *open;
  }
  return UiQuery::IsVisible(component.gameObject());
}

// Components that fail are skipped, not fatal: with two of the type and one field unset, the other
// still gives a match while `why` is filled. Read `why` only when the result is empty.
std::vector<NameMatch> NameResolver::FindField(std::string_view type, std::string_view field, std::string* why) const {
  std::vector<NameMatch> matches;
  for (Component* component : ComponentsOfType(scene_, type)) {
    ReferenceReader reader(field);
    component->Fields(reader);
    if (!reader.Listed()) {
      Say(why, std::string(type) + " has no field " + std::string(field));
      continue;
    }
    if (!reader.IsReference()) {
      Say(why, std::string(type) + "." + std::string(field) + " refers to no object");
      continue;
    }
    Handled* target = reader.Target();
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      if (!object->IsBeingDestroyed()) matches.push_back({object, UiQuery::IsVisible(*object)});
    } else if (auto* referenced = dynamic_cast<Component*>(target)) {
      if (!referenced->gameObject().IsBeingDestroyed()) {
        // A referenced component goes through Shows, so a field pointing at a view counts as
        // visible while that view is open.
        matches.push_back({&referenced->gameObject(), Shows(*referenced)});
      }
    } else {
      Say(why, std::string(type) + "." + std::string(field) + " is not set");
    }
  }
  return matches;
}

std::vector<NameMatch> NameResolver::Find(std::string_view name, std::string* why) const {
  std::vector<NameMatch> matches;
  if (name.empty()) return matches;
  const bool isPath = name.find('/') != std::string_view::npos;
  const size_t dot = name.find('.');
  if (!isPath && dot != std::string_view::npos) {
    const std::string_view type = name.substr(0, dot);
    // Once a live component has the type before the first dot, the field's result is final, even
    // if empty. Otherwise the dotted name goes on to be tried as an object name below.
    if (!ComponentsOfType(scene_, type).empty()) return FindField(type, name.substr(dot + 1), why);
  }
  if (!isPath) {
    for (Component* component : ComponentsOfType(scene_, name)) {
      matches.push_back({&component->gameObject(), Shows(*component)});
    }
    if (!matches.empty()) return matches;
  }
  for (GameObject* object : UiQuery::FindObjects(scene_, name)) {
    if (!object->IsBeingDestroyed()) matches.push_back({object, UiQuery::IsVisible(*object)});
  }
  return matches;
}

GameObject* NameResolver::FindVisible(std::string_view name, std::string* why) const {
  for (const NameMatch& match : Find(name, why)) {
    if (match.visible) return match.object;
  }
  return nullptr;
}

std::vector<Button*> NameResolver::FindButtons(std::string_view name) const {
  std::vector<Button*> buttons;
  for (const NameMatch& match : Find(name)) {
    if (Button* button = match.object->GetComponent<Button>()) buttons.push_back(button);
  }
  // A button can be found both by its object and by its operation, hence the check before adding.
  for (Button* button : UiQuery::FindButtonsByOperation(scene_, name)) {
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) buttons.push_back(button);
  }
  // The two kinds of match each come in draw order; merged, they need sorting by it.
  std::vector<Button*> all;
  scene_.FindAll(all, true);
  std::unordered_map<const Button*, size_t> order;
  for (size_t i = 0; i < all.size(); ++i) order.emplace(all[i], i);
  std::stable_sort(buttons.begin(), buttons.end(),
                   [&](const Button* a, const Button* b) { return order[a] < order[b]; });
  std::erase_if(buttons, [](const Button* b) { return b->gameObject().IsBeingDestroyed(); });
  return buttons;
}

std::vector<BoundButton> NameResolver::FindBound(std::string_view operation) const {
  std::vector<BoundButton> bound;
  for (Button* button : UiQuery::FindButtonsByOperation(scene_, operation)) {
    if (button->gameObject().IsBeingDestroyed()) continue;
    for (OperationArg& arg : button->onClick.PassedArgs(button->gameObject(), operation)) {
      // Only the pair of button and argument must be new: two buttons passing 1 give two entries,
      // one button passing 1 twice gives one. The comparison has to come before the move below
      // empties `arg`.
      const bool known = std::any_of(bound.begin(), bound.end(),
                                     [&](const BoundButton& b) { return b.button == button && b.arg == arg; });
      if (!known) bound.push_back({button, std::move(arg)});
    }
  }
  return bound;
}

}  // namespace velkora
