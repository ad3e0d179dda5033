#pragma once
// The state an enemy is in during a battle.

#include "platform/scene/fields.h"

#include <array>
#include <cstdint>

namespace velkora {

enum class EnemyStateType : int32_t { Idle = 0, Move = 1, Attack = 2, KnockBack = 3, Stun = 4, Dead = 5 };

inline constexpr std::array<EnumName, 6> kEnemyStateTypeNames{{
    {"Idle", 0},
    {"Move", 1},
    {"Attack", 2},
    {"KnockBack", 3},
    {"Stun", 4},
    {"Dead", 5},
}};

}  // namespace velkora
