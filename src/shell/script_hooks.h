#pragma once
// What the scenario driver asks the game, since the engine cannot know it: the live player records for
// `expect record`, which components are views and whether each is open, the text popup now showing
// for `expect popup`, and the application's pause notification for `pause` and `resume`. The
// battle's state is not offered until there is a battle to read.
//
// Views and the popup are read through their serialized fields, the names scripts use as well: a view
// is a component that lists its root object as `rootView` and is open while that root's own flag is
// set; the popup is the PopupView showing its `textPopupRoot`, with its text in `centerText`.

#include "platform/script/script_driver.h"
#include "platform/script/script_value.h"

#include <optional>
#include <string>
#include <string_view>

namespace velkora {

class Component;
class Scene;

class ScriptHooks final {
 public:
  ScriptHooks() = delete;

  // Registers every hook the game can answer, reading `scene`, which must outlive the driver.
  static void Register(ScriptDriver::Hooks& hooks, const Scene& scene);

  // The live record of that class ("UserInventoryDataBase") with every stored field, as the records
  // hold them; nullopt when no such record is loaded. Never loads one.
  static std::optional<ScriptValue> ReadRecord(std::string_view className);
  // The record of that class as the store holds it: what the next start would load.
  static std::optional<ScriptValue> ReadStoredRecord(std::string_view className);
  // nullopt for a component that is no view.
  static std::optional<bool> ViewOpen(const Component& component);
  // The text of the text popup now showing, or nullopt.
  static std::optional<std::string> TextPopup(const Scene& scene);
};

}  // namespace velkora
