/*
 * Opens the exit popup with the back key and presses its two buttons: one asks the application to
 * quit, the other closes the popup and takes it off the back key's list.
 */
#include "screens/escape_popup_view.h"

#include "platform/log.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

class EscapePopupViewTest : public test::ViewTest {};

TEST_F(EscapePopupViewTest, ItsExitButtonQuitsTheWayClosingTheWindowDoes) {
  LogCapture log;
  Back();
  ASSERT_TRUE(EscapePopupView::Inst()->IsActive());
  EXPECT_TRUE(Click("EscapePopupView/RootView/Panel/ButtonExit"));
  EXPECT_FALSE(input.QuitRequested()) << "the request arrives with the next frame's input";
  // Quitting travels as an input event, so the request becomes visible only after the next poll.
  input.Poll();
  EXPECT_TRUE(input.QuitRequested());
  EXPECT_EQ(log.Count("the player quits the game"), 1);
}

TEST_F(EscapePopupViewTest, ItsCancelButtonClosesIt) {
  Back();
  EXPECT_TRUE(Click("EscapePopupView/RootView/Panel/ButtonClose"));
  EXPECT_FALSE(EscapePopupView::Inst()->IsActive());
  EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty());
  input.Poll();
  EXPECT_FALSE(input.QuitRequested());
}

}  // namespace
}  // namespace velkora
