/*
 * Checks the popup that shows texts and item rewards one at a time. A request made while the popup
 * is hidden shows at once, later ones wait in a queue for their kind, and each close brings up the
 * next, with rewards ahead of texts, until both queues are empty and the popup hides. Showing
 * turns the visible state into a short string, which lets the queue test compare whole sequences
 * for each way of closing. Other tests cover the count text, the rarity colour and the restart of
 * the animation.
 */
#include "screens/popup_view.h"

#include "platform/anim/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// What the popup shows now: "text:MESSAGE", "item:NAME COUNT", or "" when hidden.
std::string Showing(const PopupView& popup) {
  if (!popup.IsActive()) return "";
  // Exactly one of the two roots may be active while the popup is open; either branch checks the
  // other half of that.
  if (popup.itemPopupRoot->ActiveSelf()) {
    EXPECT_FALSE(popup.textPopupRoot->ActiveSelf());
    return "item:" + popup.itemNameText->GetText() + " " + popup.countText->GetText();
  }
  EXPECT_TRUE(popup.textPopupRoot->ActiveSelf());
  return "text:" + popup.centerText->GetText();
}

enum class CloseBy { Operation, BackKey, CloseButton };
void PrintTo(CloseBy by, std::ostream* os) {
  // Indexed by the enum's value, so the names must stay in the order of the enumerators.
  static constexpr const char* kNames[] = {"Operation", "BackKey", "CloseButton"};
  *os << kNames[static_cast<int>(by)];
}

struct QueueCase {
  std::string name;
  std::vector<std::string> requests;  // "t NAME" for a text, "i NAME" for an item reward of count 1
  std::vector<std::string> shown;     // what shows first and after each close
};

// The parameter is the way of closing, and every queue case runs under each of them.
class PopupQueue : public ::testing::TestWithParam<CloseBy> {};

TEST_P(PopupQueue, EntriesFollowOnePerClose) {
  // In the third case a shows at once because nothing is open, while b, x, c and y wait. Closing a
  // takes x and then y from the reward queue, and only then b and c from the text queue.
  const std::vector<QueueCase> cases = {
      {"three texts in request order", {"t 첫째", "t 둘째", "t 셋째"}, {"text:첫째", "text:둘째", "text:셋째"}},
      {"an item reward asked during a text comes next",
       {"t 골드가 부족합니다.", "i 검", "t 나중"},
       {"text:골드가 부족합니다.", "item:검 +1", "text:나중"}},
      {"waiting item rewards go before waiting texts, whatever the order",
       {"t a", "t b", "i x", "t c", "i y"},
       {"text:a", "item:x +1", "item:y +1", "text:b", "text:c"}},
      {"an item reward first, then texts", {"i x", "t a"}, {"item:x +1", "text:a"}},
      {"one entry", {"t 하나"}, {"text:하나"}},
  };
  for (const QueueCase& c : cases) {
    // A new world for each case, so no queue or back key entry carries over. The popup has to be
    // fetched after it, since it belongs to that world.
    test::ViewWorld world;
    PopupView& popup = *PopupView::Inst();
    for (const std::string& request : c.requests) {
      // Skips the kind letter and the space after it.
      const std::string name = request.substr(2);
      if (request[0] == 't') {
        // The parity of the request's byte length mixes positive and other texts: "t a" has 3
        // bytes and gives false, "t 첫째" has 8 in UTF-8 and gives true. The flag must make no
        // difference to the order.
        popup.OpenTextPopup(name, request.size() % 2 == 0);
      } else {
        popup.OpenItemRewardPopup(name, 1.0f, kNoSprite, 1);
      }
    }
    std::vector<std::string> seen;
    // Allows one entry more than expected. A popup that failed to close would then end the loop
    // with a list that is too long, instead of running forever.
    for (size_t i = 0; i <= c.shown.size() && popup.IsActive(); ++i) {
      seen.push_back(Showing(popup));
      // Each entry shown holds one place on the back key's list.
      EXPECT_EQ(EscapeSystem::Inst()->escapeActions.size(), 1u) << c.name;
      switch (GetParam()) {
        case CloseBy::Operation:
          popup.Close();
          break;
        case CloseBy::BackKey:
          world.Back();
          break;
        case CloseBy::CloseButton:
          EXPECT_TRUE(world.Click("PopupView/RootView/Panel/ButtonClose")) << c.name;
          break;
      }
    }
    EXPECT_EQ(seen, c.shown) << c.name;
    EXPECT_FALSE(popup.IsActive()) << c.name;
    EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty()) << c.name;
    EXPECT_TRUE(popup.itemPopupStacks.empty() && popup.textPopupStacks.empty()) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(CloseWays, PopupQueue,
                         ::testing::Values(CloseBy::Operation, CloseBy::BackKey, CloseBy::CloseButton),
                         [](const ::testing::TestParamInfo<CloseBy>& info) {
                           switch (info.param) {
                             case CloseBy::Operation:
                               return std::string("Close");
                             case CloseBy::BackKey:
                               return std::string("BackKey");
                             case CloseBy::CloseButton:
                               return std::string("CloseButton");
                           }
                           // No enumerator leads here; it gives the lambda a value on every path.
                           return std::string();
                         });

TEST(PopupViewCount, RoundedHalfAwayFromZeroInGroupsOfThree) {
  struct Case {
    float count;
    std::string text;
  };
  // A count that rounds to zero leaves the plus sign alone, as 0.4 does. Rounding comes before
  // grouping, so 999.5 becomes 1000 and then "+1,000".
  const std::vector<Case> cases = {
      {0.0f, "+"},        {0.4f, "+"},         {1.0f, "+1"},          {2.5f, "+3"},
      {999.5f, "+1,000"}, {1000.0f, "+1,000"}, {12345.0f, "+12,345"}, {1234567.0f, "+1,234,567"}};
  for (const Case& c : cases) EXPECT_EQ(PopupView::CountText(c.count), c.text) << c.count;
}

class PopupViewTest : public test::ViewTest {
 protected:
  // The base fixture is built before this member, so the popup is there to bind to.
  PopupView& popup = *PopupView::Inst();
};

TEST_F(PopupViewTest, AnItemRewardShowsItsNameCountIconAndRarityColour) {
  const SpriteId gem = sprites.Find("Gem_Violet");
  popup.OpenItemRewardPopup("보라 보석", 999.5f, gem, 3);
  EXPECT_EQ(Showing(popup), "item:보라 보석 +1,000");
  EXPECT_EQ(popup.iconImage->Sprite(), gem);
  // data/content/colors.json gives rarity 3 #A66CE6.
  const Color expected{0xA6 / 255.0f, 0x6C / 255.0f, 0xE6 / 255.0f, 1.0f};
  EXPECT_NEAR(popup.backImage->color.r, expected.r, 1e-4f);
  EXPECT_NEAR(popup.backImage->color.g, expected.g, 1e-4f);
  EXPECT_NEAR(popup.backImage->color.b, expected.b, 1e-4f);
  EXPECT_TRUE(Visible("PopupView/RootView/Panel/ItemPopupRoot/ItemNameText"));
  EXPECT_FALSE(Visible("PopupView/RootView/Panel/TextPopupRoot/CenterText"));
}

TEST_F(PopupViewTest, TextsShowAsGivenWhetherPositiveOrNot) {
  for (bool positive : {true, false}) {
    popup.OpenTextPopup("강화에 성공했습니다!", positive);
    EXPECT_EQ(Showing(popup), "text:강화에 성공했습니다!");
    EXPECT_TRUE(Visible("PopupView/RootView/Panel/TextPopupRoot/CenterText"));
    EXPECT_FALSE(Visible("PopupView/RootView/Panel/ItemPopupRoot/ItemNameText"));
    // Without this close the second text would wait behind the first instead of showing.
    popup.Close();
  }
}

TEST_F(PopupViewTest, EveryEntryPlaysThePopupStateFromItsStart) {
  Animator& animator = *popup.animator;
  popup.OpenTextPopup("하나", true);
  popup.OpenTextPopup("둘", true);
  EXPECT_EQ(animator.CurrentState(), "Popup");
  // Lets the first entry's animation finish. Both entries use the same state name, so only the
  // unfinished flag and the time of 0 after the close prove that it started again.
  Seconds(1.0);
  EXPECT_TRUE(animator.IsFinished());
  popup.Close();
  EXPECT_EQ(animator.CurrentState(), "Popup");
  EXPECT_FALSE(animator.IsFinished());
  EXPECT_DOUBLE_EQ(animator.NormalizedTime(), 0.0);
}

TEST_F(PopupViewTest, QueuesWaitWhileItShows) {
  popup.OpenTextPopup("a", true);
  popup.OpenItemRewardPopup("x", 5.0f, kNoSprite, 0);
  popup.OpenTextPopup("b", false);
  // The text on show is no longer in its queue, so each queue holds just the one entry that came
  // after it.
  ASSERT_EQ(popup.itemPopupStacks.size(), 1u);
  EXPECT_EQ(popup.itemPopupStacks.front().displayName, "x");
  EXPECT_EQ(popup.itemPopupStacks.front().count, 5.0f);
  ASSERT_EQ(popup.textPopupStacks.size(), 1u);
  EXPECT_EQ(popup.textPopupStacks.front().displayName, "b");
  EXPECT_FALSE(popup.textPopupStacks.front().positive);
  EXPECT_EQ(Showing(popup), "text:a");
}

}  // namespace
}  // namespace velkora
