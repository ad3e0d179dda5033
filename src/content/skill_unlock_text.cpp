/*
 * Fills the localised unlock pattern with a skill's stage number as text; skill 2, for example,
 * gives "10".
 */
#include "content/skill_unlock_text.h"

#include "content/game_data_base.h"
#include "content/localized_text.h"

namespace velkora {

std::string SkillUnlockText(int32_t skillNum) {
  return LocalizedFormat(kSkillUnlockPattern, {std::to_string(GameDataBase::AllowPurchaseStageSkill(skillNum))});
}

}  // namespace velkora
