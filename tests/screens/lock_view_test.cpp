/*
 * Checks that the lock view shows the text it is given, stays until it is closed by call, and
 * keeps presses from the popup beneath it.
 */
#include "screens/lock_view.h"

#include "platform/ui/text.h"
#include "screens/popup_view.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

class LockViewTest : public test::ViewTest {};

TEST_F(LockViewTest, ShowsItsTextAsGivenUntilItsCallerClosesIt) {
  LockView& lock = *LockView::Inst();
  EXPECT_FALSE(lock.IsActive()) << "hidden at start";
  lock.InitOpen("클라우드 저장 중...");
  EXPECT_TRUE(lock.IsActive());
  EXPECT_EQ(lock.centerText->GetText(), "클라우드 저장 중...");
  // The lock puts nothing on the back key's list, so the key has no way to close it.
  EXPECT_TRUE(EscapeSystem::Inst()->escapeActions.empty());
  Back();
  EXPECT_TRUE(lock.IsActive()) << "the back key never closes the lock";
  lock.Close();
  EXPECT_FALSE(lock.IsActive());
}

TEST_F(LockViewTest, CoversWhatLiesBeneath) {
  PopupView::Inst()->OpenTextPopup("아래", true);
  LockView::Inst()->InitOpen("잠시만 기다려 주세요");
  Frame();
  // The lock draws later than the popups, so a press on the popup's button lands on the lock.
  Tap("PopupView/RootView/Panel/ButtonClose");
  EXPECT_TRUE(PopupView::Inst()->IsActive());
  LockView::Inst()->Close();
  // The same press now reaches the button, which shows that only the lock had held it back.
  Tap("PopupView/RootView/Panel/ButtonClose");
  EXPECT_FALSE(PopupView::Inst()->IsActive());
}

}  // namespace
}  // namespace velkora
