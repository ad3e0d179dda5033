#pragma once
// The 32 physics layers (a GameObject's Layer()), their names, and which pairs of layers meet: only
// areas on layers that meet produce trigger callbacks. Overlap queries ignore the table and take a
// layer mask instead (bit i stands for layer i).
//
// Read from data/physics.json:
//   { "layers": { "Default": 0, "Castle": 8, "Enemy": 13 },
//     "meet": [ ["Castle", "Enemy"], ["Enemy", "Enemy"] ] }
// Layers without a name exist all the same; a pair not listed does not meet.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace velkora {

class JsonValue;

class PhysicsLayers final {
 public:
  static constexpr int kCount = 32;

  // No names, and every layer meets every layer, so a bare world behaves like one without layers.
  PhysicsLayers();

  // Throws DataError naming the file, the place and the fault.
  static PhysicsLayers Load(const std::string& path);
  static PhysicsLayers FromJson(const JsonValue& root, const std::string& file);

  bool Meet(int a, int b) const { return InRange(a) && InRange(b) && ((meet_[a] >> b) & 1u) != 0; }
  // Layers that meet `layer`, as a mask.
  uint32_t MeetMask(int layer) const { return InRange(layer) ? meet_[layer] : 0u; }
  void SetMeet(int a, int b, bool meet);
  void SetNothingMeets() { meet_.fill(0u); }

  // The layer's name, or an empty view when it has none.
  std::string_view Name(int layer) const { return InRange(layer) ? std::string_view(names_[layer]) : ""; }
  std::optional<int> Find(std::string_view name) const;
  // The mask of the named layers, for queries; nullopt when a name is unknown.
  std::optional<uint32_t> Mask(std::initializer_list<std::string_view> names) const;

 private:
  static bool InRange(int layer) { return layer >= 0 && layer < kCount; }

  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> meet_;
};

}  // namespace velkora
