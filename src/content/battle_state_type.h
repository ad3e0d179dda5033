#pragma once
// The state of the battle: waiting in the lobby, paused, playing a stage, or ended with the result shown.

#include "platform/scene/fields.h"

#include <array>
#include <cstdint>

namespace velkora {

enum class BattleStateType : int32_t { Wait = 0, Pause = 1, Play = 2, End = 3 };

inline constexpr std::array<EnumName, 4> kBattleStateTypeNames{{
    {"Wait", 0},
    {"Pause", 1},
    {"Play", 2},
    {"End", 3},
}};

}  // namespace velkora
