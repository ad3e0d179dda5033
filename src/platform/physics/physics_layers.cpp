/*
 * Keeps a symmetric table of layer pairs as one 32-bit mask per layer, with the names beside it.
 * Loading checks the top-level keys, stores the names, and only then reads the pairs, because each
 * pair is resolved through Find among the names already stored. The first fault throws DataError,
 * so a half-read table never reaches the caller.
 */
#include "platform/physics/physics_layers.h"

#include "platform/data/json.h"

namespace velkora {

namespace {

// The message is built before the call even when `ok` is true, so building it must be valid for
// good input too.
void Expect(bool ok, const std::string& file, const JsonValue& at, const std::string& path, const std::string& what) {
  if (!ok) throw DataError(file, at.Pos(), path, what);
}

std::string Describe(const JsonValue& value) { return std::string(JsonValue::KindName(value.GetKind())); }

}  // namespace

PhysicsLayers::PhysicsLayers() { meet_.fill(~0u); }

PhysicsLayers PhysicsLayers::Load(const std::string& path) { return FromJson(JsonValue::ParseFile(path), path); }

PhysicsLayers PhysicsLayers::FromJson(const JsonValue& root, const std::string& file) {
  Expect(root.IsObject(), file, root, "", "expected an object with \"layers\" and \"meet\", found " + Describe(root));
  for (const JsonValue::Member& member : root.Members()) {
    if (member.key != "layers" && member.key != "meet") {
      throw DataError(file, member.keyPos, member.key, "unknown key (expected \"layers\" or \"meet\")");
    }
  }
  const JsonValue* layers = root.Find("layers");
  const JsonValue* meet = root.Find("meet");
  Expect(layers != nullptr, file, root, "layers", "missing");
  Expect(meet != nullptr, file, root, "meet", "missing");

  PhysicsLayers result;
  // The constructor lets every pair meet; without this, pairs missing from the list would still
  // meet.
  result.SetNothingMeets();

  Expect(layers->IsObject(), file, *layers, "layers",
         "expected an object of layer names and numbers, found " + Describe(*layers));
  for (const JsonValue::Member& member : layers->Members()) {
    if (member.key.empty()) throw DataError(file, member.keyPos, "layers", "a layer name must not be empty");
    const std::string path = "layers." + member.key;
    if (result.Find(member.key)) throw DataError(file, member.keyPos, path, "layer named twice");
    const JsonValue& index = member.value;
    // IsInteger comes first so AsInt64 is asked only of integers, and the range must hold before
    // the number indexes names_ below.
    Expect(index.IsInteger() && index.AsInt64() >= 0 && index.AsInt64() < kCount, file, index, path,
           "expected a layer number from 0 to 31, found " + (index.IsNumber() ? index.NumberText() : Describe(index)));
    std::string& slot = result.names_[static_cast<size_t>(index.AsInt64())];
    Expect(slot.empty(), file, index, path, "layer " + index.NumberText() + " is already named \"" + slot + "\"");
    slot = member.key;
  }

  Expect(meet->IsArray(), file, *meet, "meet", "expected a list of layer pairs, found " + Describe(*meet));
  for (size_t i = 0; i < meet->Items().size(); ++i) {
    const JsonValue& pair = meet->Items()[i];
    const std::string path = "meet[" + std::to_string(i) + "]";
    Expect(pair.IsArray() && pair.Items().size() == 2, file, pair, path,
           "expected a pair of layer names such as [\"Enemy\", \"Castle\"]");
    int ends[2];
    for (size_t k = 0; k < 2; ++k) {
      const JsonValue& name = pair.Items()[k];
      const std::string namePath = path + "[" + std::to_string(k) + "]";
      Expect(name.IsString(), file, name, namePath, "expected a layer name, found " + Describe(name));
      std::optional<int> layer = result.Find(name.AsString());
      Expect(layer.has_value(), file, name, namePath, "unknown layer \"" + name.AsString() + "\"");
      ends[k] = *layer;
    }
    result.SetMeet(ends[0], ends[1], true);
  }
  return result;
}

// Both directions are written to keep the table symmetric: SetMeet(8, 13, true) sets bit 13 of
// meet_[8] and bit 8 of meet_[13].
void PhysicsLayers::SetMeet(int a, int b, bool meet) {
  if (!InRange(a) || !InRange(b)) return;
  if (meet) {
    meet_[a] |= 1u << b;
    meet_[b] |= 1u << a;
  } else {
    meet_[a] &= ~(1u << b);
    meet_[b] &= ~(1u << a);
  }
}

std::optional<int> PhysicsLayers::Find(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return std::nullopt;
  for (int i = 0; i < kCount; ++i) {
    if (names_[i] == name) return i;
  }
  return std::nullopt;
}

// Layers 8 and 13 give 256 + 8192 = 0x2100. An empty list gives 0, which is not the same as
// nullopt.
std::optional<uint32_t> PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    std::optional<int> layer = Find(name);
    if (!layer) return std::nullopt;
    mask |= 1u << *layer;
  }
  return mask;
}

}  // namespace velkora
