#pragma once
// The scene as JSON, for a script's `dump FILE`: every object outside the templates in draw order with
// its name, active flag and visibility, what it shows (its text, its image's sprite and tint), and
// each component's serialized fields as its Fields() lists them, with "open" for the views when the
// game tells which components are views. References appear as the paths a layout would write;
// enumerations by name where they have one.
//
//   {"time": 1.5, "frame": 45, "objects": [
//     {"name": "Canvas", "active": true, "visible": true,
//      "components": [{"type": "Canvas", "enabled": true, "fields": {}}],
//      "children": [{"name": "ButtonPlay", ..., "text": "Play", ...}]}]}

#include "platform/script/name_resolver.h"

#include <filesystem>
#include <string>

namespace velkora {

class Scene;

class SceneDump final {
 public:
  // Two-space indented, with a final newline.
  static std::string ToJson(const Scene& scene, const NameResolver::ViewReader& views = {});
  // Creates the file's folder when missing; std::runtime_error naming the file when it cannot write.
  static void Write(const Scene& scene, const std::filesystem::path& file, const NameResolver::ViewReader& views = {});
};

}  // namespace velkora
