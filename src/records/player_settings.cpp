/*
 * Maps each setting to a short text under its own key in the records' store.
 */
#include "records/player_settings.h"

#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"

namespace velkora {

namespace {

// Any stored text other than `on` reads as false.
bool Flag(std::string_view key, std::string_view on) {
  if (!DataBaseRoot::HasStore()) return false;
  return DataBaseRoot::Store().Get(key) == on;
}

// Only sets the text; flushing is left to the next full save.
void SetFlag(std::string_view key, std::string_view value) {
  if (DataBaseRoot::HasStore()) DataBaseRoot::Store().Set(key, value);
}

}  // namespace

bool PlayerSettings::BattleSpeedDoubled() { return Flag(kBattleSpeedKey, "2"); }

// Turning it off stores "1" rather than removing the key.
void PlayerSettings::SetBattleSpeedDoubled(bool doubled) { SetFlag(kBattleSpeedKey, doubled ? "2" : "1"); }

bool PlayerSettings::FirstBattleHintSeen() { return Flag(kFirstBattleHintKey, "1"); }

void PlayerSettings::SetFirstBattleHintSeen() { SetFlag(kFirstBattleHintKey, "1"); }

}  // namespace velkora
