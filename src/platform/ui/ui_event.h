#pragma once
// An interface event (a button's click, an input field's end of edit) and what it calls: operations
// bound in the layout, then callbacks added by game code.
//
// A binding names an object, a component type on it and an operation of that type, with an optional
// argument, the way a screen binds its sort buttons:
//   "onClick": [{"target": "WeaponView", "component": "WeaponView", "operation": "ButtonChangeSortType",
//                "intArg": 2}]
// `target` is a path like every reference in a layout; without it the binding calls the event's own
// object. Without `component`, the first component there that has the operation is called. The
// argument fields not set (left at 0, empty or false) count as no argument: an event that carries a
// value (the input field's content) then passes it on to an operation that takes one, and otherwise
// the operation receives its kind's zero value (ZeroArg), so `"boolArg": false` and no argument call
// a bool operation alike.
//
// A binding that does not fit (no object, no such component or operation, an argument of the wrong
// kind) is a fault of the layout: it is logged when the owner wakes, and LayoutLoader refuses the layout
// with the file, line and column. A copy (Instantiate) keeps the bindings, not the callbacks.

#include "platform/scene/component_type.h"
#include "platform/scene/fields.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

class Component;
class GameObject;

struct OperationBinding {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  int32_t intArg = 0;
  float floatArg = 0.0f;
  std::string stringArg;
  bool boolArg = false;

  void Fields(FieldVisitor& v);

  // The argument this binding gives, or none when it sets none.
  OperationArg Arg() const;
  // "Component.Operation" as bound; without a component, the operation alone.
  std::string Name() const;
};

// One thing wrong with a binding: which binding, which of its fields, and what is wrong.
struct BindingFault {
  size_t index = 0;
  std::string_view field;
  std::string message;
};

class UiEvent {
 public:
  using Listener = std::function<void()>;

  std::vector<OperationBinding> bindings;

  // Every fault of the bindings, for the event owned by a component on `owner`.
  std::vector<BindingFault> Check(const GameObject& owner) const;
  // Checks the bindings and logs each fault as "Path/To/Object.Type.event[i]: message".
  void Bind(const Component& owner, std::string_view eventName) const;

  // Calls every binding in order, then every listener. `value` goes to bindings that set no argument
  // and whose operation takes one of its kind (an int is also written in digits for a string).
  void Invoke(const GameObject& owner, const OperationArg& value = {});

  // Returns an id for RemoveListener. Listeners may add or remove listeners while being called.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  size_t ListenerCount() const { return listeners_.size(); }

  // Whether a binding calls `name`: "Operation" or "Component.Operation", the component as bound or,
  // when the binding names none, as found on its target.
  bool Calls(const GameObject& owner, std::string_view name) const;
  // "Component.Operation" of every binding.
  std::vector<std::string> OperationNames(const GameObject& owner) const;
  // The argument each binding that calls `name` passes when the event carries no value (a click): its
  // own, else the zero value of the kind its operation takes. In binding order.
  std::vector<OperationArg> PassedArgs(const GameObject& owner, std::string_view name) const;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

// Components that own UiEvents list them, so loaders and checks find every binding.
class UiEventSource {
 public:
  virtual ~UiEventSource() = default;
  // Each event with its field name ("onClick").
  virtual void ListEvents(std::vector<std::pair<std::string_view, const UiEvent*>>& out) const = 0;
};

}  // namespace velkora
