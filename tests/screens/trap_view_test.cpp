// The trap screen: its combined list of owned traps, the four sort orders, and the slot mode in which a
// trap is placed on a slot or taken off it.

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popup_view.h"
#include "shell/color_system.h"
#include "trap_screen_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// The tests read the widgets and the view's fields directly. Slot numbers given to the panel start
// at 1 while Slots() is indexed from 0, so slot 7 is Slots()[6]. A fresh world owns trap 1 and has
// it on slot 7, and several tests below rely on that.
class TrapViewTest : public test::TrapScreenTest {
 protected:
  // Looks at the object's own active flag, not at its parents', so true does not prove that the
  // object can be seen. A null reference counts as not shown.
  bool Shown(const Ref<GameObject>& object) { return object && object->ActiveSelf(); }
  std::string PlacedCountText() { return View().placedCountTextObj->Child(1)->GetComponent<Text>()->text; }
  std::string PopupText() { return PopupView::Inst()->centerText->text; }
  // Dereferences the lookup, so idx must be an owned trap that has a template.
  void Select(int32_t idx) { View().RefreshTrapInfo(*View().FindTrapData(idx)); }
};

TEST_F(TrapViewTest, TheStartSelectsTheTrapAcquiredLast) {
  // With trap 1 owned from the start the list has three entries, and trap 3, added last, leads it.
  Own({5, 3});
  EXPECT_EQ(SelectedIdx(), 3);
  ASSERT_EQ(View().sortCombineDatas.size(), 3u);
  EXPECT_EQ(View().sortCombineDatas.front().userData->idx, 3);
}

TEST_F(TrapViewTest, FindsOnlyOwnedTraps) {
  Own({4});
  struct Case {
    int32_t idx;
    bool owned;
  };
  // Trap 1 is found although Own did not name it. Trap 2 lies between two owned numbers, so a
  // lookup by position or by range would wrongly find it.
  for (const Case& c : {Case{1, true}, Case{4, true}, Case{2, false}, Case{0, false}, Case{99, false}}) {
    const TrapDataContainer* found = View().FindTrapData(c.idx);
    ASSERT_EQ(found != nullptr, c.owned) << c.idx;
    if (!found) continue;
    // Compares addresses: the list entry points at the inventory's record, so a change to the
    // record is seen through the list.
    EXPECT_EQ(found->userData, Inventory().FindTrapData(c.idx)) << "the inventory's own entry, not a copy";
    EXPECT_EQ(found->gameData->idx, c.idx);
  }
}

TEST_F(TrapViewTest, AnOwnedTrapWithoutTemplateIsLeftOutOfTheList) {
  Own({99, 6});
  EXPECT_EQ(View().FindTrapData(99), nullptr);
  EXPECT_NE(View().FindTrapData(6), nullptr);
  // The two entries are trap 1 and trap 6.
  EXPECT_EQ(View().combineDatas.size(), 2u);
  EXPECT_NE(Inventory().FindTrapData(99), nullptr) << "the record keeps it";
}

TEST_F(TrapViewTest, AddingEntriesKeepsTheSelectionOnItsTrap) {
  ASSERT_EQ(SelectedIdx(), 1);
  // Twelve new kinds and the starting trap make 13 entries. The selection has to survive this
  // growth, so it is compared below with the inventory's present entry for trap 1.
  for (int32_t idx = 2; idx <= 13; ++idx) View().AddCombineData(Inventory().AddTrapData(idx, 0));
  View().AddCombineData(*Inventory().FindTrapData(5));
  EXPECT_EQ(View().combineDatas.size(), 13u) << "an owned kind is not added twice";
  EXPECT_TRUE(View().IsSelected(*View().FindTrapData(1)));
  EXPECT_EQ(View().curSelectData.userData, Inventory().FindTrapData(1));
}

struct Owned {
  int32_t idx;  // the template's; rarities come with the content
  uint64_t number;
  int64_t grade;
  int64_t materialCount;
};

// The order runs from 1 to 4, as for ButtonChangeSortType. An expected value of -1 puts a before
// b, 1 puts b first and 0 means a tie.
struct SortCase {
  const char* name;
  int32_t order;
  Owned a, b;
  int32_t expected;
};

// Built on the screen fixture because the entries take their templates from the loaded
// GameDataBase.
class TrapViewSort : public TrapViewTest, public ::testing::WithParamInterface<SortCase> {};

// Order 1 goes through number, grade, rarity, material count and at last idx. Order 2 skips number
// and material count: in EqualRarityAndGradeLargerIdx trap 1 has more of both (7 to 1, 9 to 0),
// yet trap 2 comes first by its larger idx.
TEST_P(TrapViewSort, LargerKeysComeFirstAndTheNextKeyBreaksATie) {
  const SortCase& c = GetParam();
  // The returned entry keeps a pointer to the record, so the records are locals of the test and
  // outlive the comparisons.
  auto entry = [](const Owned& owned, UserInventoryDataBase::UserTrapData& record) {
    record = {owned.idx, owned.number, owned.grade, owned.materialCount, 1};
    return TrapDataContainer{GameDataBase::Inst()->FindTrapData(owned.idx), &record};
  };
  UserInventoryDataBase::UserTrapData recordA, recordB;
  const TrapDataContainer a = entry(c.a, recordA);
  const TrapDataContainer b = entry(c.b, recordB);
  // An idx without a template would hand a null gameData to the comparison, so the test stops
  // here.
  ASSERT_TRUE(a.gameData && b.gameData);
  // The array starts at 0 and the orders at 1: order 3 takes element 2, the comparison by grade.
  const auto compare =
      std::array{&TrapView::SortCombineData, &TrapView::SortRarityCombineData, &TrapView::SortGradeCombineData,
                 &TrapView::SortMaterialCountCombineData}[static_cast<size_t>(c.order - 1)];
  EXPECT_EQ(compare(a, b), c.expected);
  // Swapping the arguments must flip the sign, or a sort would depend on the order in which it
  // meets the entries. A tie stays 0.
  EXPECT_EQ(compare(b, a), -c.expected);
}

// Rarities: traps 1 and 2 are 1, trap 4 is 2, traps 12 and 13 are 5.
INSTANTIATE_TEST_SUITE_P(Orders, TrapViewSort,
                         ::testing::Values(SortCase{"NewestFirst", 1, {1, 9, 1, 0}, {12, 3, 5, 9}, -1},
                                           SortCase{"SameNumberHigherGrade", 1, {1, 3, 1, 0}, {2, 3, 2, 0}, 1},
                                           SortCase{"SameNumberAndGradeRarer", 1, {1, 3, 2, 0}, {4, 3, 2, 0}, 1},
                                           SortCase{
                                               "NumberGradeRarityEqualMoreMaterial", 1, {1, 3, 2, 5}, {2, 3, 2, 4}, -1},
                                           SortCase{"AllKeysButIdxEqual", 1, {12, 3, 2, 5}, {13, 3, 2, 5}, 1},
                                           SortCase{"RarityBeforeGrade", 2, {4, 0, 1, 0}, {1, 0, 9, 0}, -1},
                                           SortCase{"EqualRarityAndGradeLargerIdx", 2, {1, 7, 2, 9}, {2, 1, 2, 0}, 1},
                                           SortCase{"GradeBeforeRarity", 3, {1, 0, 3, 0}, {13, 0, 2, 0}, -1},
                                           SortCase{"MaterialBeforeGrade", 4, {1, 0, 1, 8}, {12, 0, 9, 7}, -1},
                                           SortCase{"SameEntry", 4, {4, 2, 2, 2}, {4, 2, 2, 2}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrapViewTest, ChangingTheSortOrderReordersTheDisplayList) {
  Own({12, 4});
  // Written straight to the inventory's record; the next sort reads it through the entry's
  // pointer.
  Inventory().FindTrapData(1)->grade = 9;
  View().ButtonChangeSortType(3);
  std::vector<int32_t> order;
  for (const TrapDataContainer& data : View().sortCombineDatas) order.push_back(data.userData->idx);
  // Newest first would give 4, 12, 1, so this result cannot be left over from the default order.
  // Grade 9 puts trap 1 in front.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 12, 4}));
  EXPECT_EQ(View().curSelectSortNum, 3);
}

TEST_F(TrapViewTest, OpeningASlotThatHoldsATrapSelectsItAndOffersToTakeItOff) {
  Own({3});
  // The selection is on another trap first, so the change to trap 1 below comes from opening the
  // slot.
  ASSERT_EQ(SelectedIdx(), 3);
  Panel().ButtonSelect(7);
  EXPECT_EQ(SelectedIdx(), 1);
  EXPECT_TRUE(Shown(View().unplaceButtonObj));
  EXPECT_FALSE(Shown(View().placeButtonObj));
  EXPECT_TRUE(Shown(View().placedCountTextObj));
  // The first number counts the slots the trap stands on, the second is its place count.
  EXPECT_EQ(PlacedCountText(), "1/1");
  EXPECT_EQ(View().displayNameText->text, View().FindTrapData(1)->gameData->displayName);
  Select(3);
  EXPECT_TRUE(Shown(View().placeButtonObj)) << "another trap than the slot's";
  EXPECT_FALSE(Shown(View().unplaceButtonObj));
  EXPECT_EQ(PlacedCountText(), "0/1");
  const TrapBehaviour& snare = *View().FindTrapData(3)->gameData;
  EXPECT_EQ(View().displayNameText->text, snare.displayName);
  EXPECT_EQ(View().iconImage->sprite, "trap_icons/3");
  EXPECT_EQ(View().iconBackImage->color, ColorSystem::Inst()->GetRarityColor(snare.rarity));
}

TEST_F(TrapViewTest, OpeningAnEmptySlotKeepsTheSelectionAndOffersToPlace) {
  Own({3});
  Panel().ButtonSelect(2);
  EXPECT_EQ(SelectedIdx(), 3);
  EXPECT_TRUE(Shown(View().placeButtonObj));
  EXPECT_FALSE(Shown(View().unplaceButtonObj));
}

// The place button shows where the take-off button was pressed only if they share a spot: a hasty second
// tap on "해제" would put the trap straight back and close the screen.
TEST_F(TrapViewTest, ASecondTapOnTakeOffLeavesTheSlotEmpty) {
  Panel().Open();
  Panel().ButtonSelect(7);
  ASSERT_TRUE(Shown(View().unplaceButtonObj));
  // The path is read once so that both taps name the same widget, even though the first tap hides
  // it.
  const std::string takeOff = View().unplaceButtonObj->Path();
  Tap(takeOff);
  Tap(takeOff);
  EXPECT_EQ(Slots()[6], 0);
  EXPECT_TRUE(View().IsActive());
  EXPECT_TRUE(Shown(View().placeButtonObj));
}

TEST_F(TrapViewTest, PlacingClosesTheScreenAndThePanelShowsTheNewIcon) {
  Own({3});
  Panel().Open();
  Panel().ButtonSelect(1);
  View().ButtonPlaceTrap();
  EXPECT_EQ(Slots()[0], 3);
  EXPECT_FALSE(View().IsActive());
  // Slots count from 1, so 0 stands for no slot, which ends slot mode.
  EXPECT_EQ(View().curSelectPlaceNum, 0);
  EXPECT_TRUE(Panel().IsActive());
  // The root's first child belongs to slot 1, and that child's first child carries the icon.
  const Image* icon = Panel().buttonsRoot->Child(0)->Child(0)->GetComponent<Image>();
  EXPECT_TRUE(icon->Enabled());
  EXPECT_EQ(icon->sprite, "trap_icons/3");
}

TEST_F(TrapViewTest, ATrapStandsOnNoMoreSlotsThanItsPlaceCount) {
  Own({3});
  SetPlacable(3, 2);
  for (int32_t slot : {1, 2}) {
    // Placing closes the screen, so every turn enters through the panel again.
    Panel().ButtonSelect(slot);
    Select(3);
    View().ButtonPlaceTrap();
    ASSERT_EQ(Slots()[static_cast<size_t>(slot - 1)], 3);
  }
  Panel().ButtonSelect(3);
  Select(3);
  // The limit is already reached before the button is pressed, and the third slot is still empty.
  EXPECT_EQ(PlacedCountText(), "2/2");
  View().ButtonPlaceTrap();
  EXPECT_EQ(Slots()[2], 0);
  EXPECT_TRUE(View().IsActive()) << "a refusal leaves the screen open";
  EXPECT_TRUE(PopupView::Inst()->IsActive());
  EXPECT_EQ(PopupText(), std::string(TrapView::kPlaceLimitMessage));
}

TEST_F(TrapViewTest, PlacingOnAnOccupiedSlotReplacesItsTrap) {
  Own({3});
  Panel().ButtonSelect(7);
  Select(3);
  View().ButtonPlaceTrap();
  EXPECT_EQ(Slots()[6], 3);
  // Slot 7 was the one slot with trap 1, so replacing it brings that trap's count from 1 to 0.
  EXPECT_EQ(TrapView::PlacedCount(1), 0);
}

TEST_F(TrapViewTest, TakingATrapOffKeepsTheScreenOpenWithItsSelection) {
  Panel().ButtonSelect(7);
  View().ButtonUnplaceTrap();
  EXPECT_EQ(Slots()[6], 0);
  EXPECT_TRUE(View().IsActive());
  // Slot mode stays on, so the same slot can be filled again without going back to the panel.
  EXPECT_EQ(View().curSelectPlaceNum, 7);
  EXPECT_EQ(SelectedIdx(), 1);
  EXPECT_TRUE(Shown(View().placeButtonObj));
  EXPECT_FALSE(Shown(View().unplaceButtonObj));
}

TEST_F(TrapViewTest, TheBackKeyLeavesSlotModeAndReopensThePanel) {
  Panel().ButtonSelect(4);
  // Closed by hand, so that the panel being active at the end can only come from the back key.
  Panel().Close();
  Back();
  EXPECT_FALSE(View().IsActive());
  EXPECT_EQ(View().curSelectPlaceNum, 0);
  EXPECT_TRUE(Panel().IsActive());
}

TEST_F(TrapViewTest, OpenedWithoutASlotItShowsNoPlaceControls) {
  View().Open();
  EXPECT_FALSE(Shown(View().placeButtonObj));
  EXPECT_FALSE(Shown(View().unplaceButtonObj));
  EXPECT_FALSE(Shown(View().placedCountTextObj));
  // Trap 1 is selected and also stands on slot 7, so a removal that went by the trap instead of
  // the chosen slot would show here.
  View().ButtonUnplaceTrap();
  EXPECT_EQ(Slots()[6], 1) << "taking off needs a slot";
}

}  // namespace
}  // namespace velkora
