// The lobby's panel of trap slots: the icon each slot shows, the trap screen each slot opens, and where
// on the field the battle puts the trap of a slot.

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "trap_screen_world.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace velkora {
namespace {

using Slots = std::array<int32_t, UserBattleDataBase::kTrapSlotCount>;

class TrapPlacePanelTest : public test::TrapScreenTest {
 protected:
  // The slot counts from 0 here, while button names and ButtonSelect count from 1. The icon is the
  // first child of the slot's button.
  Image& Icon(size_t slot) { return *Panel().buttonsRoot->Child(slot)->Child(0)->GetComponent<Image>(); }
};

struct IconCase {
  const char* name;
  Slots slots;
};

class TrapPlacePanelIcons : public TrapPlacePanelTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(TrapPlacePanelIcons, EachSlotShowsTheIconOfItsTrapOrNone) {
  // Inside the fixture, Slots() is the inherited accessor, which hides the type alias of the same
  // name. The assignment therefore writes the player's record, and it has to come before Open for
  // the panel to show it.
  Slots() = GetParam().slots;
  Panel().Open();
  // Stops the test on a differing count, as the loop below asks for one child per slot.
  ASSERT_EQ(Panel().buttonsRoot->ChildCount(), UserBattleDataBase::kTrapSlotCount);
  for (size_t i = 0; i < GetParam().slots.size(); ++i) {
    const int32_t trap = GetParam().slots[i];
    EXPECT_EQ(Icon(i).Enabled(), trap != 0) << "slot " << i + 1;
    if (trap != 0) {
      EXPECT_EQ(Icon(i).sprite, "trap_icons/" + std::to_string(trap)) << "slot " << i + 1;
    }
  }
}

// An empty initializer fills the array with zeros, so "Empty" means ten empty slots. In the third
// case trap 3 stands on slots 1 and 6, and both must show its icon.
INSTANTIATE_TEST_SUITE_P(Slots, TrapPlacePanelIcons,
                         ::testing::Values(IconCase{"NewRecord", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}}, IconCase{"Empty", {}},
                                           IconCase{"OneTrapTwiceAndTwoDigitIdx", {3, 0, 0, 0, 13, 3, 0, 0, 0, 12}},
                                           IconCase{"Full", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapPlacePanelTest, ASlotEmptiedSinceTheLastRefreshLosesItsIcon) {
  Slots() = {4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Panel().Open();
  ASSERT_TRUE(Icon(0).Enabled());
  // Only the record changes here; the icon goes when RefreshView reads the record again.
  Slots()[0] = 0;
  Panel().RefreshView();
  EXPECT_FALSE(Icon(0).Enabled());
}

TEST_F(TrapPlacePanelTest, ASlotButtonOpensTheTrapScreenForItsSlotAndThePanelStays) {
  Panel().Open();
  // Takes the first slot, one from the back row, and the last one with its two-digit button name.
  for (int32_t slot : {1, 7, 10}) {
    ASSERT_TRUE(Click("SlotButton" + std::to_string(slot))) << slot;
    EXPECT_TRUE(View().IsActive()) << slot;
    EXPECT_EQ(View().curSelectPlaceNum, slot);
    EXPECT_TRUE(Panel().IsActive()) << slot;
    View().Close();
  }
}

TEST_F(TrapPlacePanelTest, ASlotNumberTheRecordDoesNotHaveOpensNothing) {
  // 0 and 11 lie just outside the valid range of 1 to 10. A curSelectPlaceNum of 0 means that no
  // slot is chosen.
  for (int32_t num : {0, 11, -1}) {
    Panel().ButtonSelect(num);
    EXPECT_FALSE(View().IsActive()) << num;
    EXPECT_EQ(View().curSelectPlaceNum, 0) << num;
  }
}

struct PositionCase {
  const char* name;
  Vec2 cameraPosition;
  float orthographicSize;
  int32_t slot;  // counted from 0
  Vec2 world;
};

class TrapPlacePanelPositions : public TrapPlacePanelTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(TrapPlacePanelPositions, ASlotLiesUnderItsButtonThroughTheCamera) {
  const PositionCase& c = GetParam();
  camera->transform().SetLocalPosition(c.cameraPosition);
  camera->orthographicSize = c.orthographicSize;
  const Vec2 world = Panel().SlotWorldPosition(c.slot);
  EXPECT_NEAR(world.x, c.world.x, 1e-3f);
  EXPECT_NEAR(world.y, c.world.y, 1e-3f);
}

// Slots 0 to 4 form the front row and 5 to 9 the back row. Moving the camera to (2, 1) shifts slot
// 0 from (-4.8, -1.6) to (-2.8, -0.6). Doubling orthographicSize doubles the distance from the
// camera, taking slot 9 from (-1.2, -3.6) to (-2.4, -7.2).
INSTANTIATE_TEST_SUITE_P(Slots, TrapPlacePanelPositions,
                         ::testing::Values(PositionCase{"FirstOfFrontRow", {0, 0}, 5, 0, {-4.8f, -1.6f}},
                                           PositionCase{"LastOfFrontRow", {0, 0}, 5, 4, {-1.2f, -1.6f}},
                                           PositionCase{"FirstOfBackRow", {0, 0}, 5, 5, {-4.8f, -3.6f}},
                                           PositionCase{"LastOfBackRow", {0, 0}, 5, 9, {-1.2f, -3.6f}},
                                           PositionCase{"CameraMoved", {2, 1}, 5, 0, {-2.8f, -0.6f}},
                                           PositionCase{"CameraZoomedOut", {0, 0}, 10, 9, {-2.4f, -7.2f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
