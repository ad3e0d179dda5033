// Where the interface may stand: nothing that takes a touch covers the band of the field where enemies
// walk and traps stand, in the lobby or in a battle. The band comes from the world as the battle uses
// it, the widgets from the layouts as loaded, so a widget added over the lane fails here. The frame is
// the 1280x720 canvas letterboxed into the window, world and interface alike, so what holds on the
// canvas holds at every window size.

#include "battle/touch_panel.h"
#include "battle_test_support.h"
#include "platform/physics/box_area_2d.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_layout.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_query.h"
#include "screens/trap_place_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velkora {
namespace {

// The tallest enemies (220 px sprites, 2.2 world units) reach this far above the line they walk on.
constexpr float kHeadRoom = 1.1f;

class CanvasPlanTest : public ::testing::Test, public test::BattleWorld {
 protected:
  // The band's top-left corner in the world: the castle's face, the heads on the highest walking line.
  Vec2 LaneCorner() const {
    const GameObject* castle = scene.Find("BattleField/Castle");
    const GameObject* spawn = scene.Find("BattleField/EnemyCreatePosition");
    EXPECT_TRUE(castle && spawn);
    if (!castle || !spawn) return {};
    const float castleFace = castle->transform().Position().x + castle->GetComponent<BoxArea2D>()->Size().x / 2;
    return {castleFace, spawn->transform().Position().y + BattleView::kSpawnSpreadY + kHeadRoom};
  }

  // On the canvas: from that corner to the right edge and the bottom.
  Rect LaneBand() const {
    const Camera* camera = Camera::Main(scene);
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    const Vec2 corner = camera->WorldToScreen(LaneCorner());
    return {corner.x, corner.y, 1280.0f - corner.x, 720.0f - corner.y};
  }

  // Every shown widget that takes a touch, but the field's own touch area and the trap slots, which
  // are the lane's own places.
  std::vector<std::string> WidgetsOverTheLane() const {
    const Rect band = LaneBand();
    std::vector<Graphic*> graphics;
    scene.FindAll(graphics, false);
    std::vector<std::string> over;
    for (const Graphic* graphic : graphics) {
      const GameObject& object = graphic->gameObject();
      if (!graphic->raycastTarget || !graphic->Enabled() || !UiQuery::IsVisible(object)) continue;
      if (object.GetComponent<TouchPanel>() || IsTrapSlot(object)) continue;
      const Rect rect = UiQuery::CanvasRect(object);
      const bool overlaps = rect.x < band.x + band.width && band.x < rect.x + rect.width &&
                            rect.y < band.y + band.height && band.y < rect.y + rect.height;
      if (overlaps) over.push_back(object.Path());
    }
    return over;
  }

  static bool IsTrapSlot(const GameObject& object) {
    const TrapPlacePanel* panel = TrapPlacePanel::Inst();
    const GameObject* slots = panel ? panel->buttonsRoot.Get() : nullptr;
    return slots && object.Parent() == slots;
  }
};

TEST_F(CanvasPlanTest, TheBandStartsAtTheCastleAndTakesInTheTallestEnemiesOnTheHighestLine) {
  const Rect band = LaneBand();
  EXPECT_NEAR(band.x, 236.8f, 0.5f);
  EXPECT_NEAR(band.y, 324.0f, 0.5f);
}

TEST_F(CanvasPlanTest, TheWorldAndTheInterfaceMoveTogetherAtEveryWindowSize) {
  const Camera* camera = Camera::Main(scene);
  ASSERT_NE(camera, nullptr);
  const Rect band = LaneBand();
  for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {720, 1280},
                                      {333, 200}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const CanvasLayout layout = CanvasLayout::Fit(width, height);
    const Vec2 drawn = camera->WorldToOutput(LaneCorner(), layout);
    const Vec2 planned = layout.CanvasToOutput({band.x, band.y});
    EXPECT_NEAR(drawn.x, planned.x, 0.01f);
    EXPECT_NEAR(drawn.y, planned.y, 0.01f);
  }
}

TEST_F(CanvasPlanTest, NothingInTheLobbyTakesATouchOverTheLane) {
  ASSERT_EQ(Battle().curBattleStateType, BattleStateType::Wait);
  EXPECT_EQ(WidgetsOverTheLane(), std::vector<std::string>{});
}

TEST_F(CanvasPlanTest, NothingInABattleTakesATouchOverTheLane) {
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  Frames(2);
  ASSERT_EQ(Battle().curBattleStateType, BattleStateType::Play);
  EXPECT_EQ(WidgetsOverTheLane(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velkora
