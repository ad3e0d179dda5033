#pragma once
// Values a record may hold by its shape but the game never makes: negative balances, counts or stages,
// an unknown language, an idx the content does not have or an entry owned twice, a chosen stage above
// the highest reached, a trap slot naming a trap the player does not own. The save inspector refuses to
// store them unless told to, since such a record plays wrongly rather than failing to load.

#include "records/record_root.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velkora {

class UserInventoryDataBase;

// The idx numbers of the content's weapons, relics and traps.
struct KnownItems {
  std::set<int32_t> weapons;
  std::set<int32_t> relics;
  std::set<int32_t> traps;
};

struct PlausibilityContext {
  // Without it, idx numbers are not checked against the content.
  std::optional<KnownItems> items;
  // The inventory a battle record's trap slots are checked against; without it they are not.
  const UserInventoryDataBase* inventory = nullptr;
};

// One line per implausible value, "$.field[2].idx: what is wrong", in field order; empty when none.
std::vector<std::string> ImplausibleValues(const UserDataBase<>& record, const PlausibilityContext& context);

}  // namespace velkora
