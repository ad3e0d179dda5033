#pragma once
// The player a simulation plays as: the three stored records. The built-in profiles stand for the
// stages of a player's life (docs/balance.md lists what each owns):
//   new    a fresh player: weapon, relic and trap 1 at grade 1, skill 1 at level 1, ten of each snack
//   early  a few evenings in, around stage 25: the common and some uncommon items at low grades
//   mid    around stage 110: everything up to rarity 4, six traps placed, three skills
//   late   near the top: every item at high grades, ten traps, all four skills
// A real player's records come from the prefs.sqlite of their data dir, read from a copy so the
// player's own files are never opened for writing.

#include "records/user_battle_data_base.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkora {

// A profile that cannot be had; `code` is the exit code the command ends with.
class SimProfileError : public std::runtime_error {
 public:
  SimProfileError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

struct SimProfile {
  std::string name;
  std::string infoText;
  UserBattleDataBase battle{BlankRecord{}};
  std::string inventoryText;

  // The battle record's stored text for a run of `stage` with auto-targeting on.
  std::string BattleTextFor(int32_t stage) const;
};

bool IsBuiltInProfile(std::string_view name);
// "new, early, mid or late", for messages and help.
std::string BuiltInProfileList();
SimProfile MakeBuiltInProfile(std::string_view name);
// Throws SimProfileError: exit 2 for a missing dir or one without saved records, 1 for a record that
// cannot be read.
SimProfile ReadProfileFromDataDir(const std::filesystem::path& dir);

}  // namespace velkora
