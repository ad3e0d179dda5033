#pragma once
// What the game can play: the largest counts, levels and sizes its content may ask for. The content
// check refuses content past them (so the game, which runs the check at start-up, never plays it), and
// the battle refuses to build a stage past them rather than filling memory with a stage nobody could
// play.

#include "records/user_battle_data_base.h"

#include <cstdint>

namespace velkora::ContentBounds {

// Enemies one stage sends, all entries of its block together.
inline constexpr int64_t kMaxEnemiesPerStage = 1'000;
// Items one reward chance pays at once (its maxCount).
inline constexpr float kMaxRewardCount = 1'000;
// A stat line's maxLevel: the grade its worth stops growing at.
inline constexpr int64_t kMaxStatLevel = 1'000;
// Stage blocks, ten stages each.
inline constexpr int32_t kMaxStageBlocks = 10'000;
// Copies of one trap on the slots: there are no more slots than these.
inline constexpr int32_t kMaxTrapPlaceCount = static_cast<int32_t>(UserBattleDataBase::kTrapSlotCount);

// The enemies a block sends a stage, counted without overflow.
template <class EnemyList>
int64_t EnemiesPerStage(const EnemyList& enemies) {
  int64_t total = 0;
  for (const auto& entry : enemies) total += entry.count > 0 ? entry.count : 0;
  return total;
}

}  // namespace velkora::ContentBounds
