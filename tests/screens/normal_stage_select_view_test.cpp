// The stage screen: a typed number up to the highest stage reached is kept for the next battle, anything
// else is refused with its message and changes nothing; the start button begins the battle there.

#include "screens/normal_stage_select_view.h"

#include "../battle/battle_test_support.h"
#include "battle/battle_view.h"
#include "content/game_data_base.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "screens/popup_view.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

class NormalStageSelectViewTest : public ::testing::Test, public test::BattleWorld {
 protected:
  // The records are set before Open(), which copies the chosen stage into the field. 37 and 4 lie
  // well apart, so the tests can tell the highest stage from the chosen one.
  void SetUp() override {
    UserBattleDataBase::Inst().highestStage = 37;
    UserBattleDataBase::Inst().lateSelectStageNum = 4;
    View().Open();
  }
  NormalStageSelectView& View() const { return *NormalStageSelectView::Inst(); }
  // SetText() is followed by a direct call to the handler that checks the number and either keeps
  // or refuses it.
  void Type(const std::string& text) {
    View().stageInputField->SetText(text);
    View().OnStageChange();
  }
  // The text popup's message, empty while it is closed.
  std::string Popup() const {
    const PopupView& popup = *PopupView::Inst();
    return popup.IsActive() ? popup.centerText->GetText() : "";
  }
};

TEST_F(NormalStageSelectViewTest, OpeningShowsTheChosenStageAndTheHighestReached) {
  EXPECT_EQ(View().stageInputField->GetText(), "4");
  // The total comes from the game's content, so adding stages does not break the expected text.
  const int32_t last = GameDataBase::Inst()->GetLastNormalStageIdx();
  EXPECT_EQ(View().highestStageNumText->text, "최고 도달 스테이지 : 37/" + std::to_string(last));
}

TEST_F(NormalStageSelectViewTest, TheStepButtonsAndTheHighestButtonChooseWithinOneToTheHighest) {
  // The steps build on each other and their order matters. From the 4 of SetUp the choice goes to
  // 5, back to 4, jumps to 37, and stays at 37 because stepping up stops at the highest stage.
  struct Step {
    void (NormalStageSelectView::*press)();
    int32_t stage;
  };
  const Step steps[] = {
      {&NormalStageSelectView::ButtonStageUp, 5},      {&NormalStageSelectView::ButtonStageDown, 4},
      {&NormalStageSelectView::ButtonHighestStage, 37}, {&NormalStageSelectView::ButtonStageUp, 37},
  };
  for (const Step& step : steps) {
    (View().*step.press)();
    EXPECT_EQ(UserBattleDataBase::Inst().lateSelectStageNum, step.stage);
    EXPECT_EQ(View().stageInputField->GetText(), std::to_string(step.stage));
    EXPECT_EQ(Popup(), "") << "never past the highest, so never refused";
  }
  // The lower end: stepping down from 1 stays at 1.
  Type("1");
  View().ButtonStageDown();
  EXPECT_EQ(UserBattleDataBase::Inst().lateSelectStageNum, 1);
  EXPECT_TRUE(View().stageInputField->selectAllOnFocus) << "a click on the field lets typing replace it";
}

TEST_F(NormalStageSelectViewTest, ANumberFromOneToTheHighestIsKeptAndAnythingElseRefused) {
  struct Case {
    const char* typed;
    int32_t chosenAfter;
    std::string_view message;
  };
  // The limit is 37, so 38 is the first number refused as too high. 0 and -3 are numbers, yet get
  // the same message as text that is not one. 99999999999 does too, not the too-high message: it
  // exceeds 2,147,483,647, the largest value an int32_t holds.
  const Case cases[] = {
      {"37", 37, ""},
      {"1", 1, ""},
      {"12", 12, ""},
      {"38", 4, NormalStageSelectView::kAboveHighestMessage},
      {"99999", 4, NormalStageSelectView::kAboveHighestMessage},
      {"abc", 4, NormalStageSelectView::kNotANumberMessage},
      {"", 4, NormalStageSelectView::kNotANumberMessage},
      {"0", 4, NormalStageSelectView::kNotANumberMessage},
      {"-3", 4, NormalStageSelectView::kNotANumberMessage},
      {"99999999999", 4, NormalStageSelectView::kNotANumberMessage},
  };
  for (const Case& c : cases) {
    // Each case starts again from 4, so a refusal shows as an unchanged 4. A popup left open by
    // the case before is closed, or its message would be read as this case's.
    UserBattleDataBase::Inst().lateSelectStageNum = 4;
    if (PopupView::Inst()->IsActive()) PopupView::Inst()->Close();
    Type(c.typed);
    EXPECT_EQ(UserBattleDataBase::Inst().lateSelectStageNum, c.chosenAfter) << '"' << c.typed << '"';
    EXPECT_EQ(Popup(), c.message) << '"' << c.typed << '"';
  }
}

TEST_F(NormalStageSelectViewTest, AfterARefusalStartBeginsTheLastAcceptedStageAndReopeningShowsIt) {
  // 9 is within 37 and is kept; 50 is above it and is refused, so the field and the record now
  // disagree until the view opens again.
  Type("9");
  Type("50");
  EXPECT_EQ(View().stageInputField->GetText(), "50") << "the refused text stays until the view opens again";
  View().Close();
  View().Open();
  EXPECT_EQ(View().stageInputField->GetText(), "9");

  // The battle must take its stage from the record, the last accepted 9, and the view closes
  // itself on the way.
  View().ButtonStart();
  EXPECT_FALSE(View().IsActive());
  EXPECT_EQ(BattleView::Inst()->curBattleStateType, BattleStateType::Play);
  EXPECT_EQ(BattleView::Inst()->curStageIdx, 9);
}

}  // namespace
}  // namespace velkora
