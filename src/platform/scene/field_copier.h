#pragma once
// Copies serialized fields from one component (or data struct) to another of the same type, as
// Instantiate does: references found in `remap` (sorted by source) point to the copies.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/fields.h"

namespace velkora {

class Component;

struct NamedField {
  std::string_view name;
  FieldRef field;
  FieldFlags flags;
};

// The fields a Fields(visitor) function lists, in its order.
template <class Lister>
std::vector<NamedField> CollectFields(Lister&& lister) {
  struct Collector final : FieldVisitor {
    std::vector<NamedField> fields;
    void Visit(std::string_view name, FieldRef field, FieldFlags flags) override {
      fields.push_back({name, field, flags});
    }
  } collector;
  lister(collector);
  return std::move(collector.fields);
}

// The FieldRef of element `index` of a list field.
FieldRef ListElement(const ListField& list, size_t index);

void CopyFields(const Component& from, Component& to, const std::vector<std::pair<const Handled*, Handled*>>& remap);

}  // namespace velkora
