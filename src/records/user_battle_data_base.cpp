/*
 * Keeps stage progress from falling: after 12, reporting stage 3 leaves 12.
 */
#include "records/user_battle_data_base.h"

namespace velkora {

void UserBattleDataBase::SetHighestStageNum(int32_t num) {
  if (highestStage < num) highestStage = num;
}

}  // namespace velkora
