#include "battle/battle_view.h"

#include <type_traits>

namespace velkora {

void BattleView::AddWinRewards() {
}

BattleView::RewardListData& BattleView::FindOrAddReward(RewardType type, int32_t idx) {
  (void)type;
  (void)idx;
  static RewardListData none;
  return none;
}

const BattleView::RewardListData* BattleView::FindReward(RewardType type, int32_t idx) const {
  (void)type;
  (void)idx;
  return nullptr;
}

}  // namespace velkora
