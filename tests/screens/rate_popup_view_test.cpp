/*
 * Drives the rate popup through its two buttons and the back key, checking that the OK button
 * closes it one frame after the click while the close button closes it within the click.
 */
#include "screens/rate_popup_view.h"

#include "view_test_support.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

class RatePopupViewTest : public test::ViewTest {
 protected:
  RatePopupViewTest() {
    Frame();  // the scene's start wires the buttons
    popup.Open();
    Frame();
  }
  RatePopupView& popup = *RatePopupView::Inst();
};

TEST_F(RatePopupViewTest, OkClosesItOneFrameAfterTheClick) {
  EXPECT_TRUE(Click("RatePopupView/RootView/ButtonOk"));
  EXPECT_TRUE(popup.IsActive()) << "still open in the frame of the click";
  Frame();
  EXPECT_FALSE(popup.IsActive());
  // A closed popup must leave no back-key action behind.
  EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty());
}

TEST_F(RatePopupViewTest, CloseClosesItAtOnce) {
  EXPECT_TRUE(Click("RatePopupView/RootView/ButtonClose"));
  EXPECT_FALSE(popup.IsActive());
}

TEST_F(RatePopupViewTest, TheBackKeyClosesIt) {
  Back();
  EXPECT_FALSE(popup.IsActive());
}

}  // namespace
}  // namespace velkora
