/*
 * Describes component classes at run time: operations are gathered in a list, kept by a
 * ComponentType, and types are found by name in one shared table. The argument helpers tie the
 * variant's alternatives to OperationArgKind, so a binding can be checked or filled in before its
 * call. The table holds plain pointers, so a registered type must outlive its use there.
 */
#include "platform/scene/component_type.h"

#include <cassert>
#include <iterator>

namespace velkora {

OperationArgKind KindOf(const OperationArg& arg) {
  // Listed in the order of OperationArg's alternatives, as index() picks the entry: a float has
  // index 2 and gives Float. The assert checks the count, not the order.
  static constexpr OperationArgKind kKinds[] = {OperationArgKind::None, OperationArgKind::Int, OperationArgKind::Float,
                                                OperationArgKind::String, OperationArgKind::Bool};
  static_assert(std::variant_size_v<OperationArg> == std::size(kKinds));
  return kKinds[arg.index()];
}

std::string_view KindName(OperationArgKind kind) {
  switch (kind) {
    case OperationArgKind::None:
      return "no argument";
    case OperationArgKind::Int:
      return "an int";
    case OperationArgKind::Float:
      return "a float";
    case OperationArgKind::String:
      return "a string";
    case OperationArgKind::Bool:
      return "a bool";
  }
  return "?";
}

OperationArg ZeroArg(OperationArgKind kind) {
  switch (kind) {
    case OperationArgKind::Int:
      return int32_t{0};
    case OperationArgKind::Float:
      return 0.0f;
    case OperationArgKind::String:
      return std::string();
    case OperationArgKind::Bool:
      return false;
    case OperationArgKind::None:
      break;
  }
  return {};
}

void OperationList::Push(std::string name, OperationArgKind kind,
                         std::function<void(Component&, const OperationArg&)> call) {
  for (Operation& op : operations_) {
    // A derived class listing a name again replaces the inherited operation.
    if (op.name == name) {
      // Replaced in place, so names stay unique and the operation keeps its first position.
      op = {std::move(name), kind, std::move(call)};
      return;
    }
  }
  operations_.push_back({std::move(name), kind, std::move(call)});
}

ComponentType::ComponentType(std::string_view name, const std::type_info& info, Factory factory,
                             std::vector<Operation> ops, TickHooks tickHooks)
    : name_(name), info_(info), factory_(factory), operations_(std::move(ops)), tickHooks_(tickHooks) {}

const Operation* ComponentType::FindOperation(std::string_view name) const {
  for (const Operation& op : operations_) {
    if (op.name == name) return &op;
  }
  return nullptr;
}

std::map<std::string, const ComponentType*, std::less<>>& ComponentRegistry::Table() {
  // Built on the first call, so types can register during static initialisation whatever the order
  // of source files.
  static std::map<std::string, const ComponentType*, std::less<>> table;
  return table;
}

void ComponentRegistry::Add(const ComponentType& type) {
  // emplace leaves an existing entry alone, so adding the same type twice changes nothing.
  auto [it, inserted] = Table().emplace(std::string(type.Name()), &type);
  assert((inserted || it->second == &type) && "two component classes share one type name");
  (void)it;
  (void)inserted;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string_view> ComponentRegistry::Names() {
  std::vector<std::string_view> names;
  // The views point into the map's own keys, in sorted order, so they copy no text.
  for (const auto& [name, type] : Table()) names.push_back(name);
  return names;
}

}  // namespace velkora
