/*
 * Checks the notice popup's two layouts, its queue and its ways of closing. A notice with a
 * picture uses the top text and the framed image, one without uses the centre text, and notices
 * opened while another is showing wait in a list until it closes.
 */
#include "screens/simple_popup_view.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class SimplePopupViewTest : public test::ViewTest {
 protected:
  SimplePopupView& popup = *SimplePopupView::Inst();
};

TEST_F(SimplePopupViewTest, APictureBringsTheTopTextAndTheFrame) {
  struct Case {
    std::string name;
    bool withPicture;
  };
  // The popup object is reused, so the third case checks that a plain notice does not leave the
  // picture parts switched off.
  for (const Case& c : std::vector<Case>{{"with a picture", true}, {"without one", false}, {"with one again", true}}) {
    const SpriteId picture = c.withPicture ? sprites.Find("Potion1") : kNoSprite;
    popup.Open("새 무기를 얻었습니다", picture);
    EXPECT_EQ(popup.topText->Enabled(), c.withPicture) << c.name;
    EXPECT_EQ(popup.centerImageBack->Enabled(), c.withPicture) << c.name;
    EXPECT_EQ(popup.centerImage->Enabled(), c.withPicture) << c.name;
    EXPECT_EQ(popup.centerText->Enabled(), !c.withPicture) << c.name;
    const Text& shown = c.withPicture ? *popup.topText : *popup.centerText;
    EXPECT_EQ(shown.GetText(), "새 무기를 얻었습니다") << c.name;
    if (c.withPicture) {
      EXPECT_EQ(popup.centerImage->Sprite(), picture) << c.name;
    }
    EXPECT_EQ(UiQuery::TextOf(*Object("SimplePopupView/RootView/Panel")), "새 무기를 얻었습니다") << c.name;
    popup.Close();
    EXPECT_FALSE(popup.IsActive()) << c.name;
  }
}

TEST_F(SimplePopupViewTest, NoticesWaitTheirTurnAndTheBackKeyGoesThroughThem) {
  popup.Open("하나", kNoSprite);
  popup.Open("둘", sprites.Find("Potion1"));
  popup.Open("셋", kNoSprite);
  // The first notice is showing already, so only two of the three wait.
  ASSERT_EQ(popup.noticeList.size(), 2u);
  std::vector<std::string> seen;
  // The limit of four ends the loop if the popup never closes, and still lets one notice too many
  // appear in the comparison.
  while (popup.IsActive() && seen.size() < 4) {
    seen.push_back(popup.centerText->Enabled() ? popup.centerText->GetText() : popup.topText->GetText());
    Back();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"하나", "둘", "셋"}));
  EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty());
}

TEST_F(SimplePopupViewTest, ItsCloseButtonClosesIt) {
  popup.Open("알림", kNoSprite);
  Frame();
  EXPECT_TRUE(Click("SimplePopupView/RootView/Panel/ButtonClose"));
  EXPECT_FALSE(popup.IsActive());
}

}  // namespace
}  // namespace velkora
