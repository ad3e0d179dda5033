#pragma once
// The lobby's stage screen: the player types the stage a run starts from, any stage from 1 up to the
// highest one reached. An accepted number goes into the battle record (saved with the others later);
// the start button closes the screen and begins the battle there.

#include "screens/base_view_escape_static.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

class InputField;
class Text;

class NormalStageSelectView final : public BaseViewEscapeStatic<NormalStageSelectView> {
  VELKORA_COMPONENT(NormalStageSelectView)

 public:
  static constexpr std::string_view kNotANumberMessage = "숫자를 입력해주세요.";
  static constexpr std::string_view kAboveHighestMessage = "최고 도달 스테이지보다 낮은 스테이지만 입력할 수 있습니다.";
  static constexpr std::string_view kHighestStageFormat = "최고 도달 스테이지 : {0}/{1}";

  Ref<InputField> stageInputField;
  Ref<Text> highestStageNumText;
  int32_t curSelectStageNum = 1;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Open() override;
  void RefreshView();
  // Checks the typed number and keeps it; a refusal shows a popup and changes nothing.
  void OnStageChange();
  void ButtonStart();
  // The stage below or above the one kept (never below 1 nor above the highest reached), and the
  // highest reached: each goes into the field and through OnStageChange as if typed.
  void ButtonStageDown();
  void ButtonStageUp();
  void ButtonHighestStage();

 private:
  void ChooseStage(int32_t stage);
};

}  // namespace velkora
