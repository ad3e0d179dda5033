// The touch panel aims the archer at the world point under the pointer, through the field's camera, on
// the press, on every move of a drag and on the release, in any state of the battle.

#include "battle/touch_panel.h"

#include "battle/battle_view.h"
#include "battle/player_behaviour.h"
#include "battle_test_support.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "shell/main_system.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

class TouchPanelTest : public ::testing::Test, public test::BattleWorld {
 protected:
  EventSystem& Events() const { return MainSystem::Inst()->mainCanvas->GetComponent<Canvas>()->Events(); }
  // Where the archer now aims, as a world point.
  Vec2 Aimed() const {
    const PlayerBehaviour& archer = *Battle().playerBehaviour;
    return archer.curFireDir + archer.projectileFirePosition;
  }
  static Vec2 WorldOf(Vec2 canvas) { return {(canvas.x - 640) / 72, (360 - canvas.y) / 72}; }
  void ExpectAimedAt(Vec2 canvas, const char* what) const {
    const Vec2 expected = WorldOf(canvas);
    EXPECT_NEAR(Aimed().x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(Aimed().y, expected.y, 1e-3f) << what;
  }
};

TEST_F(TouchPanelTest, PressEachDragMoveAndReleaseAimAtThePointerInEveryState) {
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  for (BattleStateType state : {BattleStateType::Play, BattleStateType::Pause, BattleStateType::End}) {
    Battle().curBattleStateType = state;
    const Vec2 press{900, 400};
    const Vec2 moves[] = {{960, 420}, {1040, 300}, {700, 250}};
    const Vec2 release{720, 260};
    Events().PointerDown(press);
    ExpectAimedAt(press, "press");
    for (const Vec2& move : moves) {
      Events().PointerMove(move);
      ExpectAimedAt(move, "drag");
    }
    Events().PointerUp(release);
    ExpectAimedAt(release, "release");
  }
}

TEST_F(TouchPanelTest, AButtonAboveThePanelKeepsItsPress) {
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  Events().PointerDown({640, 360});
  Events().PointerUp({640, 360});
  const Vec2 before = Aimed();
  Events().PointerDown({1210, 125});  // the pause button
  Events().PointerUp({1210, 125});
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Pause);
  EXPECT_EQ(Aimed().x, before.x);
  EXPECT_EQ(Aimed().y, before.y);
}

}  // namespace
}  // namespace velkora
