/*
 * Copies a component's listed fields into another component of the same type. CopyFields collects
 * both field lists, CopyLists pairs them by position, and CopyField copies by kind, recursing into
 * list elements and structs. The remap table travels down unchanged, so references at any depth
 * that point to a remapped object are redirected to its counterpart.
 */
#include "platform/scene/field_copier.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/component.h"

namespace velkora {

namespace {

using Remap = std::vector<std::pair<const Handled*, Handled*>>;

void CopyField(const FieldRef& from, const FieldRef& to, const Remap& remap);

void CopyLists(const std::vector<NamedField>& from, const std::vector<NamedField>& to, const Remap& remap) {
  assert(from.size() == to.size() && "a Fields() list must not depend on the values it lists");
  // Stops at the shorter list, so with asserts off a mismatch copies the common front instead of
  // reading past the end.
  for (size_t i = 0; i < from.size() && i < to.size(); ++i) CopyField(from[i].field, to[i].field, remap);
}

void CopyField(const FieldRef& from, const FieldRef& to, const Remap& remap) {
  std::visit(
      [&](const auto& src) {
        using T = std::decay_t<decltype(src)>;
        // Throws if the two sides hold different kinds of field.
        const T& dst = std::get<T>(to);
        if constexpr (std::is_pointer_v<T>) {
          *dst = *src;
        } else if constexpr (std::is_same_v<T, EnumField>) {
          dst.set(dst.target, src.get(src.target));
        } else if constexpr (std::is_same_v<T, RefField>) {
          const Handled* target = HandleTable::Get().Resolve(*src.id);
          // The search needs remap sorted by source pointer. Null sorts before other pointers, so
          // the probe lands on the first pair for the target. A reference to an object not in
          // remap, or one that no longer resolves, keeps its id.
          auto it = std::lower_bound(remap.begin(), remap.end(), std::make_pair(target, static_cast<Handled*>(nullptr)));
          *dst.id = (target && it != remap.end() && it->first == target) ? it->second->Id() : *src.id;
        } else if constexpr (std::is_same_v<T, ListField>) {
          size_t n = src.size(src.target);
          // Resized first so that every source element has a place to be copied into; an empty
          // source empties the destination.
          dst.resize(dst.target, n);
          for (size_t i = 0; i < n; ++i) CopyField(ListElement(src, i), ListElement(dst, i), remap);
        } else if constexpr (std::is_same_v<T, StructField>) {
          auto a = CollectFields([&](FieldVisitor& v) { src.fields(src.target, v); });
          auto b = CollectFields([&](FieldVisitor& v) { dst.fields(dst.target, v); });
          CopyLists(a, b, remap);
        }
      },
      from);
}

}  // namespace

// Catches the element's field with a one-off visitor. The null bool pointer is only a starting
// value, replaced when the list visits the element.
FieldRef ListElement(const ListField& list, size_t index) {
  struct One final : FieldVisitor {
    FieldRef field{static_cast<bool*>(nullptr)};
    void Visit(std::string_view, FieldRef f, FieldFlags) override { field = f; }
  } one;
  list.element(list.target, index, one, {});
  return one.field;
}

void CopyFields(const Component& from, Component& to, const Remap& remap) {
  // Pairing by position only makes sense when both components share one type descriptor.
  assert(&from.Type() == &to.Type());
  // Fields is not const because it also serves writing; here the source's fields are only read.
  auto& source = const_cast<Component&>(from);
  CopyLists(CollectFields([&](FieldVisitor& v) { source.Fields(v); }),
            CollectFields([&](FieldVisitor& v) { to.Fields(v); }), remap);
}

}  // namespace velkora
