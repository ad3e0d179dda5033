#pragma once
// What a won stage can pay. The numbers are stored in the stage blocks.

#include "platform/scene/fields.h"

#include <array>
#include <cstdint>

namespace velkora {

enum class RewardType : int32_t { Gem = 0, Potion = 1, Weapon = 2, Relic = 3, Trap = 4 };

inline constexpr std::array<EnumName, 5> kRewardTypeNames{{
    {"Gem", 0},
    {"Potion", 1},
    {"Weapon", 2},
    {"Relic", 3},
    {"Trap", 4},
}};

}  // namespace velkora
