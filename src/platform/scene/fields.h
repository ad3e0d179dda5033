#pragma once
// Serialized fields. A component (or a plain data struct) lists its data fields once:
//
//   void Fields(FieldVisitor& v) override {
//     v("maxHp", maxHp);
//     v("target", target);                 // Ref<GameObject> or Ref<SomeComponent>
//     v("stats", stats);                   // std::vector<T> of any field type, or of structs with Fields()
//     v("enemyType", enemyType, kEnemyTypeNames);
//     v("idx", idx, FieldFlags::Required);
//   }
//
// That one list drives the JSON reader (layouts, content templates), Instantiate's copy, the scenario
// driver's dump and validation messages, so a field is never listed twice.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/handle.h"

namespace velkora {

class FieldVisitor;
class GameObject;
class Component;

// Defined with GameObject; declared here so field references can be made before it is complete.
const Handled* AsHandled(const GameObject& object);
template <class T>
const T* FindComponentOn(const GameObject& object);

enum class FieldFlags : uint32_t { None = 0, Required = 1 };

// Names of an int-backed enumeration, so data may name a value instead of giving its number.
struct EnumName {
  std::string_view name;
  int32_t value;
};
using EnumNames = std::span<const EnumName>;

struct EnumField {
  void* target;
  int32_t (*get)(const void*);
  void (*set)(void*, int32_t);
  EnumNames names;
};

// A Ref<GameObject> or Ref<T> seen without its type. `Accepts` tells whether an object or component
// may be stored (the component's dynamic type must be T); `Resolve` finds what a path should point to
// on a given object.
struct RefField {
  HandleId* id;
  bool toGameObject;
  const std::type_info* componentType;  // null for GameObject references
  bool (*accepts)(const Handled*);
  const Handled* (*pick)(const GameObject&);  // the object itself, or its first component of type T
};

struct ListField {
  void* target;
  size_t (*size)(const void*);
  void (*resize)(void*, size_t);
  void (*element)(void*, size_t index, FieldVisitor& visitor, std::string_view name);
};

struct StructField {
  void* target;
  void (*fields)(void*, FieldVisitor&);
};

using FieldRef = std::variant<bool*, int32_t*, int64_t*, float*, double*, std::string*, Vec2*, Color*, EnumField,
                              RefField, ListField, StructField>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, FieldRef field, FieldFlags flags) = 0;

  template <class T>
  void operator()(std::string_view name, T& value, FieldFlags flags = FieldFlags::None);

  template <class E>
    requires std::is_enum_v<E>
  void operator()(std::string_view name, E& value, EnumNames names, FieldFlags flags = FieldFlags::None);
};

namespace detail {

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

}  // namespace detail

template <class T>
FieldRef MakeFieldRef(T& value) {
  if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    constexpr bool toObject = std::is_same_v<Target, GameObject>;
    RefField ref{};
    ref.id = &value.RawId();
    ref.toGameObject = toObject;
    ref.componentType = toObject ? nullptr : &typeid(Target);
    ref.accepts = [](const Handled* h) { return dynamic_cast<const Target*>(h) != nullptr; };
    ref.pick = [](const GameObject& o) -> const Handled* {
      if constexpr (toObject) {
        return AsHandled(o);
      } else {
        return FindComponentOn<Target>(o);
      }
    };
    return ref;
  } else if constexpr (std::is_enum_v<T>) {
    return EnumField{&value, [](const void* p) { return static_cast<int32_t>(*static_cast<const T*>(p)); },
                     [](void* p, int32_t v) { *static_cast<T*>(p) = static_cast<T>(v); }, {}};
  } else if constexpr (detail::IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
    ListField list{};
    list.target = &value;
    list.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
    list.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
    list.element = [](void* p, size_t i, FieldVisitor& v, std::string_view name) {
      v(name, (*static_cast<T*>(p))[i]);
    };
    return list;
  } else if constexpr (detail::HasFields<T>) {
    return StructField{&value, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->Fields(v); }};
  } else {
    return FieldRef{&value};
  }
}

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value, FieldFlags flags) {
  Visit(name, MakeFieldRef(value), flags);
}

template <class E>
  requires std::is_enum_v<E>
void FieldVisitor::operator()(std::string_view name, E& value, EnumNames names, FieldFlags flags) {
  EnumField field = std::get<EnumField>(MakeFieldRef(value));
  field.names = names;
  Visit(name, field, flags);
}

}  // namespace velkora
