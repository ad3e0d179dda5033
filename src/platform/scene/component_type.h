#pragma once
// What the engine knows of a component class: its name, how to make one, and the named operations that
// buttons and animation events may call. Types are registered by name so data (layouts, templates,
// clips) can name them; an unknown name is an error, never silently skipped.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace velkora {

class Component;

// The optional argument of a named operation, as a button or an animation event binds it.
using OperationArg = std::variant<std::monostate, int32_t, float, std::string, bool>;

enum class OperationArgKind { None, Int, Float, String, Bool };

// The kind of argument `arg` holds.
OperationArgKind KindOf(const OperationArg& arg);
// "no argument", "an int", "a float", "a string", "a bool": for messages about bindings.
std::string_view KindName(OperationArgKind kind);
// What an operation taking `kind` receives when it is called without an argument: 0, 0.0, "" or false,
// as an event with no parameter would pass.
OperationArg ZeroArg(OperationArgKind kind);

struct Operation {
  std::string name;
  OperationArgKind argKind = OperationArgKind::None;
  std::function<void(Component&, const OperationArg&)> call;
};

// Filled by a component class's static `Operations(OperationList&)`; a derived class calls its base's
// first so inherited operations stay callable.
class OperationList {
 public:
  template <class U>
  void Add(std::string name, void (U::*fn)()) {
    Push(std::move(name), OperationArgKind::None,
         [fn](Component& c, const OperationArg&) { (static_cast<U&>(c).*fn)(); });
  }
  template <class U>
  void Add(std::string name, void (U::*fn)(int)) {
    Push(std::move(name), OperationArgKind::Int,
         [fn](Component& c, const OperationArg& a) { (static_cast<U&>(c).*fn)(std::get<int32_t>(a)); });
  }
  template <class U>
  void Add(std::string name, void (U::*fn)(float)) {
    Push(std::move(name), OperationArgKind::Float,
         [fn](Component& c, const OperationArg& a) { (static_cast<U&>(c).*fn)(std::get<float>(a)); });
  }
  template <class U>
  void Add(std::string name, void (U::*fn)(bool)) {
    Push(std::move(name), OperationArgKind::Bool,
         [fn](Component& c, const OperationArg& a) { (static_cast<U&>(c).*fn)(std::get<bool>(a)); });
  }
  template <class U>
  void Add(std::string name, void (U::*fn)(const std::string&)) {
    Push(std::move(name), OperationArgKind::String,
         [fn](Component& c, const OperationArg& a) { (static_cast<U&>(c).*fn)(std::get<std::string>(a)); });
  }

  std::vector<Operation> Take() { return std::move(operations_); }

 private:
  void Push(std::string name, OperationArgKind kind, std::function<void(Component&, const OperationArg&)> call);
  std::vector<Operation> operations_;
};

// The per-tick hooks a component class overrides, as bits: the scene ticks a component only on those.
using TickHooks = uint8_t;
enum TickHook : uint8_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kTickHookCount };
inline constexpr TickHooks kAllTickHooks = (1u << kTickHookCount) - 1;

class ComponentType final {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  ComponentType(std::string_view name, const std::type_info& info, Factory factory, std::vector<Operation> ops,
                TickHooks tickHooks = kAllTickHooks);

  std::string_view Name() const { return name_; }
  const std::type_info& Info() const { return info_; }
  // Null for classes that cannot be made from data (no default constructor).
  Factory GetFactory() const { return factory_; }
  const Operation* FindOperation(std::string_view name) const;
  const std::vector<Operation>& Operations() const { return operations_; }
  bool Ticks(TickHook hook) const { return (tickHooks_ >> hook) & 1u; }
  TickHooks GetTickHooks() const { return tickHooks_; }

  template <class T>
  static const ComponentType& Of();

 private:
  std::string_view name_;
  const std::type_info& info_;
  Factory factory_;
  std::vector<Operation> operations_;
  TickHooks tickHooks_;
};

// Component classes by name, for data that names them.
class ComponentRegistry final {
 public:
  template <class T>
  static void Register() {
    Add(ComponentType::Of<T>());
  }
  static void Add(const ComponentType& type);
  static const ComponentType* Find(std::string_view name);
  static std::vector<std::string_view> Names();

 private:
  static std::map<std::string, const ComponentType*, std::less<>>& Table();
};

namespace detail {
template <class T>
concept HasOperations = requires(OperationList& ops) {
  T::Operations(ops);
};
template <class T>
concept DeclaresTickHooks = requires {
  T::DeclaredTickHooks();
};

// A hook that no class between Component and the one asked about overrides names Component's own.
template <class FixedUpdate, class Update, class LateUpdate>
constexpr TickHooks OverriddenTickHooks() {
  using Base = void (Component::*)();
  return static_cast<TickHooks>((std::is_same_v<FixedUpdate, Base> ? 0u : 1u << kFixedUpdateHook) |
                                (std::is_same_v<Update, Base> ? 0u : 1u << kUpdateHook) |
                                (std::is_same_v<LateUpdate, Base> ? 0u : 1u << kLateUpdateHook));
}
}  // namespace detail

template <class T>
const ComponentType& ComponentType::Of() {
  static const ComponentType type = [] {
    OperationList ops;
    if constexpr (detail::HasOperations<T>) T::Operations(ops);
    Factory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>) {
      factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    TickHooks hooks = kAllTickHooks;
    if constexpr (detail::DeclaresTickHooks<T>) hooks = T::DeclaredTickHooks();
    return ComponentType(T::kTypeName, typeid(T), factory, ops.Take(), hooks);
  }();
  return type;
}

}  // namespace velkora

// Declares the type name and type descriptor of a component class; place it first in the class body.
// The hooks are looked up inside the class, where even private overrides are visible.
#define VELKORA_COMPONENT(T)                                                                          \
 public:                                                                                              \
  static constexpr std::string_view kTypeName = #T;                                                   \
  const ::velkora::ComponentType& Type() const override { return ::velkora::ComponentType::Of<T>(); } \
  static constexpr ::velkora::TickHooks DeclaredTickHooks() {                                         \
    return ::velkora::detail::OverriddenTickHooks<decltype(&T::FixedUpdate), decltype(&T::Update),    \
                                                  decltype(&T::LateUpdate)>();                        \
  }                                                                                                   \
                                                                                                      \
 private:
