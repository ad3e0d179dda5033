#pragma once
// The line that tells a player which stage unlocks a skill, in the player's language: the skill screen's
// cover of a locked skill and the battle's skill button in the lobby both show it.

#include <cstdint>
#include <string>
#include <string_view>

namespace velkora {

inline constexpr std::string_view kSkillUnlockPattern = "스테이지 {0}에 도달하면 배울 수 있습니다.";

// The pattern with the stage of GameDataBase::AllowPurchaseStageSkill(skillNum).
std::string SkillUnlockText(int32_t skillNum);

}  // namespace velkora
