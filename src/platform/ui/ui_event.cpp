/*
 * Checks and fires the operations bound to an interface event, then the callbacks added by code.
 * No result is cached: checking and firing both go through Resolve, which turns a binding into a
 * component and an operation, or into a fault naming the field to blame. A faulty binding is thus
 * reported by Check and skipped again by Invoke. Both loops in Invoke allow the called code to
 * change the event's lists.
 */
#include "platform/ui/ui_event.h"

#include "platform/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace velkora {

namespace {

std::string_view ArgField(OperationArgKind kind) {
  switch (kind) {
    case OperationArgKind::Int:
      return "intArg";
    case OperationArgKind::Float:
      return "floatArg";
    case OperationArgKind::String:
      return "stringArg";
    case OperationArgKind::Bool:
      return "boolArg";
    case OperationArgKind::None:
      break;
  }
  return "operation";
}

// An empty `fault` means both pointers are set. With a fault, `component` may be set already, so
// test `fault` first. `faultField` views string literals, which lets it outlive this struct inside
// a BindingFault.
struct Resolved {
  Component* component = nullptr;
  const Operation* operation = nullptr;
  std::string_view faultField;
  std::string fault;
};

Resolved Resolve(const OperationBinding& binding, const GameObject& owner) {
  Resolved out;
  auto fail = [&](std::string_view field, std::string message) {
    out.faultField = field;
    out.fault = std::move(message);
    return out;
  };
  const GameObject* target = &owner;
  // A default id means no target was named, so the owner stands in. An id that was set but no
  // longer leads to an object is a fault, not a fallback to the owner.
  if (binding.target.Id() != HandleId{}) {
    target = binding.target.Get();
    if (!target) return fail("target", "the target object no longer exists");
  }
  if (binding.operation.empty()) return fail("operation", "no operation named");
  for (const auto& c : target->Components()) {
    // A named component is picked by type alone: the first of that type wins, and its operation is
    // looked up below. Without a name, components lacking the operation are passed over.
    bool fits = binding.component.empty() ? c->Type().FindOperation(binding.operation) != nullptr
                                          : c->Type().Name() == binding.component;
    if (fits) {
      out.component = c.get();
      break;
    }
  }
  if (!out.component) {
    if (!binding.component.empty()) {
      return fail("component", target->Path() + " has no component " + binding.component);
    }
    return fail("operation", "no component on " + target->Path() + " has an operation \"" + binding.operation + "\"");
  }
  std::string_view typeName = out.component->Type().Name();
  out.operation = out.component->Type().FindOperation(binding.operation);
  if (!out.operation) {
    return fail("operation", std::string(typeName) + " has no operation \"" + binding.operation + "\"");
  }
  // Only values away from their defaults count: intArg 2 with boolArg true gives 1 + 0 + 0 + 1 = 2
  // and is refused, while intArg 0 with boolArg true gives 1 and passes.
  int given = (binding.intArg != 0) + (binding.floatArg != 0.0f) + (!binding.stringArg.empty()) + binding.boolArg;
  if (given > 1) return fail("operation", "more than one of intArg, floatArg, stringArg and boolArg is set");
  OperationArgKind kind = KindOf(binding.Arg());
  // Bound arguments are never converted: intArg 2 on an operation taking a float is a fault, as is
  // any argument on one that takes none.
  if (kind != OperationArgKind::None && kind != out.operation->argKind) {
    return fail(ArgField(kind), std::string(typeName) + "." + binding.operation + " takes " +
                                    std::string(KindName(out.operation->argKind)) + ", not " +
                                    std::string(KindName(kind)));
  }
  return out;
}

// The event's value in the kind the operation takes; none when it does not convert.
OperationArg Convert(const OperationArg& value, OperationArgKind kind) {
  if (KindOf(value) == kind) return value;
  if (const auto* i = std::get_if<int32_t>(&value)) {
    if (kind == OperationArgKind::String) return std::to_string(*i);
    if (kind == OperationArgKind::Float) return static_cast<float>(*i);
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    if (kind == OperationArgKind::Int) {
      int32_t parsed = 0;
      // The whole text has to be a number in range: "12" gives 12, but "12a" stops early and
      // "3000000000" overflows int32_t, so both yield none.
      auto [end, error] = std::from_chars(s->data(), s->data() + s->size(), parsed);
      if (error == std::errc() && end == s->data() + s->size() && !s->empty()) return parsed;
    }
    // On an empty string strtof leaves `end` at the start, which is also the string's end, so
    // without the empty check "" would pass as 0.
    if (kind == OperationArgKind::Float && !s->empty()) {
      char* end = nullptr;
      float parsed = std::strtof(s->c_str(), &end);
      if (end == s->c_str() + s->size()) return parsed;
    }
  }
  return {};
}

std::string ResolvedName(const OperationBinding& binding, const GameObject& owner) {
  if (!binding.component.empty()) return binding.Name();
  Resolved resolved = Resolve(binding, owner);
  if (!resolved.fault.empty()) return binding.Name();
  return std::string(resolved.component->Type().Name()) + "." + binding.operation;
}

}  // namespace

void OperationBinding::Fields(FieldVisitor& v) {
  v("target", target);
  v("component", component);
  v("operation", operation, FieldFlags::Required);
  v("intArg", intArg);
  v("floatArg", floatArg);
  v("stringArg", stringArg);
  v("boolArg", boolArg);
}

OperationArg OperationBinding::Arg() const {
  if (!stringArg.empty()) return stringArg;
  if (intArg != 0) return intArg;
  if (floatArg != 0.0f) return floatArg;
  if (boolArg) return true;
  return {};
}

std::string OperationBinding::Name() const { return component.empty() ? operation : component + "." + operation; }

std::vector<BindingFault> UiEvent::Check(const GameObject& owner) const {
  std::vector<BindingFault> faults;
  for (size_t i = 0; i < bindings.size(); ++i) {
    Resolved resolved = Resolve(bindings[i], owner);
    if (!resolved.fault.empty()) faults.push_back({i, resolved.faultField, std::move(resolved.fault)});
  }
  return faults;
}

void UiEvent::Bind(const Component& owner, std::string_view eventName) const {
  for (const BindingFault& fault : Check(owner.gameObject())) {
    Log::Format("{}.{}.{}[{}].{}: {}", owner.gameObject().Path(), owner.Type().Name(), eventName, fault.index,
                fault.field, fault.message);
  }
}

void UiEvent::Invoke(const GameObject& owner, const OperationArg& value) {
  // Indices, not iterators: a called operation may rebind this very event.
  for (size_t i = 0; i < bindings.size(); ++i) {
    // A copy, because the called operation may change `bindings` and so move or destroy the
    // element while its name is still in use.
    const OperationBinding binding = bindings[i];
    Resolved resolved = Resolve(binding, owner);
    if (!resolved.fault.empty()) {
      Log::Format("{}: {} not called: {}", owner.Path(), binding.Name(), resolved.fault);
      continue;
    }
    OperationArg arg = binding.Arg();
    if (KindOf(arg) == OperationArgKind::None && resolved.operation->argKind != OperationArgKind::None &&
        KindOf(value) != OperationArgKind::None) {
      arg = Convert(value, resolved.operation->argKind);
      if (KindOf(arg) == OperationArgKind::None) {
        Log::Format("{}: {} not called: the value does not fit {}", owner.Path(), binding.Name(),
                    KindName(resolved.operation->argKind));
        continue;
      }
    }
    resolved.component->Invoke(binding.operation, arg);
  }
  // A snapshot, so listeners added now wait for the next event and removed ones are skipped.
  std::vector<std::pair<int, Listener>> snapshot = listeners_;
  // The id is looked up again before each call, since an earlier listener may have removed this
  // one. The copied function also keeps a listener that removes itself alive until it returns.
  for (auto& [id, listener] : snapshot) {
    bool stillThere =
        std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; });
    if (stillThere) listener();
  }
}

int UiEvent::AddListener(Listener listener) {
  // Ids only count up, and clearing the list does not reset them, so a stale id does not remove a
  // later listener.
  int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void UiEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UiEvent::RemoveAllListeners() { listeners_.clear(); }

bool UiEvent::Calls(const GameObject& owner, std::string_view name) const {
  return std::any_of(bindings.begin(), bindings.end(), [&](const OperationBinding& b) {
    return b.operation == name || b.Name() == name || ResolvedName(b, owner) == name;
  });
}

std::vector<std::string> UiEvent::OperationNames(const GameObject& owner) const {
  std::vector<std::string> names;
  names.reserve(bindings.size());
  for (const OperationBinding& b : bindings) names.push_back(ResolvedName(b, owner));
  return names;
}

std::vector<OperationArg> UiEvent::PassedArgs(const GameObject& owner, std::string_view name) const {
  std::vector<OperationArg> args;
  for (const OperationBinding& b : bindings) {
    if (b.operation != name && b.Name() != name && ResolvedName(b, owner) != name) continue;
    OperationArg arg = b.Arg();
    if (KindOf(arg) == OperationArgKind::None) {
      // A binding that does not resolve still adds its entry, with no argument, so the result has
      // one entry for each matching binding.
      Resolved resolved = Resolve(b, owner);
      if (resolved.fault.empty()) arg = ZeroArg(resolved.operation->argKind);
    }
    args.push_back(std::move(arg));
  }
  return args;
}

}  // namespace velkora
