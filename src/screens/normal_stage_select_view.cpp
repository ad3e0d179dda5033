/*
 * Turns a stage number, typed or picked with a button, into the stage kept in the battle record.
 * The field's text is the common input: the three stage buttons write their number into it and
 * then run the same check as a typed one, so OnStageChange is where this code writes the record.
 * RefreshView goes the other way, from the record to the field and the highest-stage text. The
 * start button hands the battle view no stage number, so a choice has to be accepted before it is
 * pressed.
 */
#include "screens/normal_stage_select_view.h"

#include "battle/battle_view.h"
#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "screens/popup_view.h"

#include <algorithm>
#include <optional>

namespace velkora {

namespace {

// Without a PopupView in the scene the refusal is silent; the callers return either way. The false
// marks the message as negative.
void Refuse(std::string_view message) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(LocalizedText(message), false);
}

}  // namespace

void NormalStageSelectView::Fields(FieldVisitor& v) {
  BaseViewEscapeStatic::Fields(v);
  v("stageInputField", stageInputField);
  v("highestStageNumText", highestStageNumText);
  v("curSelectStageNum", curSelectStageNum);
}

void NormalStageSelectView::Validate(std::vector<std::string>& faults) const {
  BaseViewEscapeStatic::Validate(faults);
  RequireViewField(stageInputField, "stageInputField", faults);
  RequireViewField(highestStageNumText, "highestStageNumText", faults);
}

void NormalStageSelectView::Operations(OperationList& ops) {
  BaseViewEscapeStatic::Operations(ops);
  ops.Add("RefreshView", &NormalStageSelectView::RefreshView);
  ops.Add("OnStageChange", &NormalStageSelectView::OnStageChange);
  ops.Add("ButtonStart", &NormalStageSelectView::ButtonStart);
  ops.Add("ButtonStageDown", &NormalStageSelectView::ButtonStageDown);
  ops.Add("ButtonStageUp", &NormalStageSelectView::ButtonStageUp);
  ops.Add("ButtonHighestStage", &NormalStageSelectView::ButtonHighestStage);
}

void NormalStageSelectView::Open() {
  BaseViewEscapeStatic::Open();
  // Puts the record's stage back into the field, so a refused number left there at the last
  // closing is gone.
  RefreshView();
}

void NormalStageSelectView::RefreshView() {
  const UserBattleDataBase& battle = UserBattleDataBase::Inst();
  if (InputField* field = stageInputField.Get()) field->SetText(std::to_string(battle.lateSelectStageNum));
  if (Text* text = highestStageNumText.Get()) {
    const GameDataBase* catalogue = GameDataBase::Inst();
    // Without the content catalogue the last stage reads 0, so a player who reached 12 sees 12/0.
    const int32_t last = catalogue ? catalogue->GetLastNormalStageIdx() : 0;
    text->SetText(LocalizedFormat(kHighestStageFormat, {std::to_string(battle.highestStage), std::to_string(last)}));
  }
}

void NormalStageSelectView::OnStageChange() {
  const InputField* field = stageInputField.Get();
  // A missing field counts as no number and takes the same refusal as letters.
  const std::optional<int32_t> typed = field ? field->IntValue() : std::nullopt;
  // No stage is numbered below 1: a battle there would find no stage block, so 0 and negative numbers
  // are refused like letters.
  if (!typed || *typed < 1) {
    Refuse(kNotANumberMessage);
    return;
  }
  curSelectStageNum = *typed;
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  // The highest stage itself is accepted: with 12 reached, 12 passes and 13 is refused.
  if (curSelectStageNum > battle.highestStage) {
    Refuse(kAboveHighestMessage);
    return;
  }
  battle.SetLateSelectStageNum(curSelectStageNum);
}

void NormalStageSelectView::ChooseStage(int32_t stage) {
  const int32_t highest = UserBattleDataBase::Inst().highestStage;
  // The field is written first because OnStageChange reads the number back from it. With 12
  // reached, a step up from 12 asks for 13 and gets 12; a step down from 1 asks for 0 and gets 1.
  // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its upper
  // bound is below its lower one.
  if (InputField* field = stageInputField.Get()) field->SetText(std::to_string(std::clamp(stage, 1, std::max(highest, 1))));
  OnStageChange();
}

// Steps from the stage in the record, not from a number typed and refused.
void NormalStageSelectView::ButtonStageDown() { ChooseStage(UserBattleDataBase::Inst().lateSelectStageNum - 1); }

void NormalStageSelectView::ButtonStageUp() { ChooseStage(UserBattleDataBase::Inst().lateSelectStageNum + 1); }

void NormalStageSelectView::ButtonHighestStage() { ChooseStage(UserBattleDataBase::Inst().highestStage); }

void NormalStageSelectView::ButtonStart() {
  // The screen closes first, and closes even when there is no battle view to start.
  Close();
  if (BattleView* battle = BattleView::Inst()) battle->OnPlayNormalBattle();
}

}  // namespace velkora
