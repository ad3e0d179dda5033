/*
 * Updates stage progress and gives writable access to the skill levels by number.
 */
#include "records/user_battle_data_base.h"

namespace velkora {

void UserBattleDataBase::SetHighestStageNum(int32_t num) {
  // From 7, 5 leaves 7 and 9 gives 9.
  if (highestStage < num) highestStage = num;
}

int32_t& UserBattleDataBase::SkillLevel(int32_t num) {
  switch (num) {
    case 1:
      return skill1Level;
    case 2:
      return skill2Level;
    case 3:
      return skill3Level;
    default:
      return skill4Level;
  }
}

}  // namespace velkora
