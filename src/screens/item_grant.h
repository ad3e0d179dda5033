#pragma once
// Paying copies of a weapon, relic or trap: into the inventory (a new item gets its serial number and
// enters the book) and, when the item is new there, into the list of its screen.

#include "content/reward_type.h"

#include <cstdint>

namespace velkora {

// False (nothing paid) for a kind that is not Weapon, Relic or Trap.
bool GrantItem(RewardType kind, int32_t idx, int32_t count);

}  // namespace velkora
