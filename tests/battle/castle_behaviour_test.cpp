// The castle's hit points: filled from the run's stats, lowered only while the battle plays, and the
// battle lost once at zero.

#include "battle/castle_behaviour.h"

#include "battle/battle_view.h"
#include "battle/result_view.h"
#include "battle_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace velkora {
namespace {

// Each test gets a fresh fixture and so a battle world of its own; the tests write hp and maxHp
// straight into the castle to work with round numbers.
class CastleBehaviourTest : public ::testing::Test, public test::BattleWorld {
 protected:
  CastleBehaviour& Castle() const { return *Battle().castleBehaviour; }
  void StartBattle() {
    // The stage goes into the user's record before the start, as OnPlayNormalBattle takes no stage
    // argument.
    UserBattleDataBase::Inst().lateSelectStageNum = 1;
    Battle().OnPlayNormalBattle();
  }
};

TEST_F(CastleBehaviourTest, EveryStageStartsWithTheHitPointsOfTheRunsStats) {
  StartBattle();
  // Changed after the start, with hp put at 3, so the 250 expected below can only come from
  // InitBattleState reading the stats again.
  Battle().curAllStats[StatType::castleHp] = 250;
  Castle().hp = 3;
  Castle().InitBattleState();
  EXPECT_EQ(Castle().maxHp, 250);
  EXPECT_EQ(Castle().hp, 250);
  EXPECT_EQ(Battle().castleHpText->text, "HP 250/250");
}

TEST_F(CastleBehaviourTest, DamageCountsOnlyWhileTheBattlePlays) {
  struct Case {
    BattleStateType state;
    float hpAfter;
  };
  // Every row starts at 100 and takes a hit of 30: Play ends at 70, the other states stay at 100.
  const Case cases[] = {
      {BattleStateType::Play, 70},
      {BattleStateType::Pause, 100},
      {BattleStateType::Wait, 100},
      {BattleStateType::End, 100},
  };
  StartBattle();
  for (const Case& c : cases) {
    // Refilled for each row, or the 70 left by Play would carry over into the Pause row.
    Castle().maxHp = 100;
    Castle().hp = 100;
    Battle().curBattleStateType = c.state;
    Castle().OnTakeDamage(30);
    EXPECT_EQ(Castle().hp, c.hpAfter) << "state " << static_cast<int>(c.state);
    EXPECT_EQ(Battle().curBattleStateType, c.state);
  }
}

TEST_F(CastleBehaviourTest, TheLobbyShowsTheCastleInItsOwnColoursAfterAHit) {
  StartBattle();
  Castle().OnTakeDamage(1);
  Frames(1);
  const std::vector<SpriteRenderer*> sprites = Castle().gameObject().GetComponentsInChildren<SpriteRenderer>();
  ASSERT_FALSE(sprites.empty());
  const SpriteRenderer* sprite = sprites.front();
  ASSERT_NE(sprite->DrawColor(), Color::White()) << "the hit tints the castle";
  Battle().OnGiveUp();
  Battle().OpenView();
  Frames(3);
  EXPECT_EQ(sprite->DrawColor(), Color::White()) << "held in its hit clip, it would stay red in the lobby";
}

TEST_F(CastleBehaviourTest, UnderThirtyPercentTheBarFlashesWhileTheBattlePlays) {
  StartBattle();
  Castle().maxHp = 100;
  Castle().hp = 100;
  const Image& bar = *Battle().castleHpBarImage->GetComponent<Image>();
  // A copy, while `bar` is a reference that follows the live colour; the later comparisons need
  // the colour from before the flash.
  const Color own = bar.color;
  // 100 - 69 leaves 31, just above the limit of 30; the next hit of 2 leaves 29, just below it.
  Castle().OnTakeDamage(69);
  EXPECT_FALSE(Castle().isLowHp) << "31 left";
  Castle().OnTakeDamage(2);
  EXPECT_TRUE(Castle().isLowHp);
  // The set drops repeats, so 30 frames shrink to the distinct colours: a steady bar would give
  // one, a gradual fade more than two.
  std::set<std::vector<float>> seen;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    seen.insert({bar.color.r, bar.color.g, bar.color.b});
  }
  EXPECT_EQ(seen.size(), 2u) << "its own colour and the flash, by turns";
  Battle().ButtonPuase();
  Frames(1);
  EXPECT_EQ(bar.color, own) << "a paused battle does not flash";
  Battle().ButtonContinue();
  // Refills hp after the battle has resumed, so the steady colour no longer rests on the pause.
  Castle().InitBattleState();
  Frames(10);
  EXPECT_FALSE(Castle().isLowHp);
  EXPECT_EQ(bar.color, own) << "the next stage starts with full walls";
}

TEST_F(CastleBehaviourTest, TheLastHitLeavesZeroEndsTheBattleOnceAndOpensTheResult) {
  StartBattle();
  Castle().maxHp = 100;
  Castle().hp = 10;
  // 10 - 25 would be -15; the castle stops at 0, and the bar's text shows the same.
  Castle().OnTakeDamage(25);
  EXPECT_EQ(Castle().hp, 0) << "never below 0";
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::End);
  EXPECT_TRUE(ResultView::Inst()->IsActive());
  EXPECT_EQ(Battle().castleHpText->text, "HP 0/100");

  Castle().OnTakeDamage(25);
  EXPECT_EQ(Castle().hp, 0) << "a finished battle takes no more damage";
}

}  // namespace
}  // namespace velkora
