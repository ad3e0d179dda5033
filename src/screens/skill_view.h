#pragma once
// The skill screen: the four battle skills levelled with violet gems and the archer's sword force with
// yellow gems; its button opens the list of the sword force's looks (ForceSkinView). Every number shown
// and charged comes from the catalogue's formulas, every level from the battle record.
//
// Each skill has a panel whose direct children are found by name: "TextName", "TextPrev", "TextNext",
// "ButtonUpgrade" (with the text "TextCost") and "ImageBlind", the cover of a skill the player cannot
// learn yet. The cover takes the pointer, and its button is not interactable beneath it, so a locked
// skill cannot be levelled; its child "TextUnlock", where the layout has one, names the stage that unlocks it.

#include "platform/scene/handle.h"
#include "screens/base_view_escape_static.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class Image;
class Text;

class SkillView final : public BaseViewEscapeStatic<SkillView> {
  VELKORA_COMPONENT(SkillView)

 public:
  static constexpr int32_t kSkillCount = 4;
  static constexpr std::string_view kMaxLevelMessage = "더 이상 강화할 수 없습니다.";
  static constexpr std::string_view kDiaShortMessage = "보라색 보석이 부족해서 강화할 수 없습니다.";
  static constexpr std::string_view kGoldShortMessage = "노란색 보석이 부족해서 강화할 수 없습니다.";
  static constexpr std::string_view kStageCapMessage = "최고 도달 스테이지 까지만 강화할 수 있습니다.";
  static constexpr std::string_view kMaxText = "MAX";

  Ref<Text> displayNameText;
  Ref<Image> iconImage;
  Ref<Text> expPercentText;
  // Scaled horizontally with the progress; its pivot is its left edge.
  Ref<Image> expPercentImage;
  Ref<Text> prevDamageText;
  Ref<Text> nextDamageText;
  Ref<Text> upgradeCostText;
  // One panel per skill, skill 1 first.
  std::vector<Ref<GameObject>> skillInfoRoots;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void RefreshView();
  // Closes the list of looks with the screen.
  void Close() override;
  void RefreshSkillsInfo();
  void RefreshSwordForceInfo();
  void ButtonUpgradeSkill(int32_t num);
  void ButtonForceUpgrade();

  // "공격력 {0}%\n" and the skill's effect line, both for `level`, in the player's language.
  static std::string SkillLevelText(int32_t num, int32_t level);
  // "공격력 +{0}\n석상공격력 +{0}" for the sword force at `level`, in the player's language.
  static std::string SwordForceLevelText(int32_t level);

 private:
  void RefreshSkillPanel(int32_t num);
};

}  // namespace velkora
