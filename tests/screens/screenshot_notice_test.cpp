// F12's line: shown once a screenshot is written, for two seconds.

#include "shell/screenshot_notice.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_query.h"
#include "shell/application.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

class ScreenshotNoticeTest : public ::testing::Test, public test::ViewWorld {};

TEST_F(ScreenshotNoticeTest, ASavedScreenshotShowsItsLineForTwoSeconds) {
  const GameObject& notice = *scene.FindFirst<ScreenshotNotice>()->noticeObj;
  EXPECT_FALSE(UiQuery::IsVisible(notice));
  Application::NotifyScreenshot("screenshots/velkora-0001.png");
  Frames(1);
  EXPECT_TRUE(UiQuery::IsVisible(notice));
  EXPECT_EQ(UiQuery::TextOf(notice), "스크린샷을 저장했습니다");
  Seconds(1.9);
  EXPECT_TRUE(UiQuery::IsVisible(notice));
  Seconds(0.2);
  EXPECT_FALSE(UiQuery::IsVisible(notice));
}

}  // namespace
}  // namespace velkora
