// F12's line: shown once a screenshot is written, for two seconds.

#include "shell/screenshot_notice.h"

#include "platform/scene/game_object.h"
#include "platform/ui/ui_query.h"
#include "shell/application.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

class ScreenshotNoticeTest : public ::testing::Test, public test::ViewWorld {};

// A saved picture is told for two seconds; a refused one names its cause and stays longer, so it can be
// read, and a later success says "saved" again.
TEST_F(ScreenshotNoticeTest, EachScreenshotShowsWhetherItWasSavedForItsTime) {
  const GameObject& notice = *scene.FindFirst<ScreenshotNotice>()->noticeObj;
  EXPECT_FALSE(UiQuery::IsVisible(notice));
  struct Case {
    std::string error;
    std::string line;
    double shownSeconds;
  };
  const Case cases[] = {
      {"", "스크린샷을 저장했습니다", 2.0},
      {"No space left on device", "스크린샷을 저장하지 못했습니다: No space left on device", 5.0},
      {"", "스크린샷을 저장했습니다", 2.0},
  };
  for (const Case& c : cases) {
    if (c.error.empty()) {
      Application::NotifyScreenshot("screenshots/velkora-0001.png");
    } else {
      Application::NotifyScreenshotFailed(c.error);
    }
    Frames(1);
    EXPECT_TRUE(UiQuery::IsVisible(notice)) << c.line;
    EXPECT_EQ(UiQuery::TextOf(notice), c.line);
    Seconds(c.shownSeconds - 0.1);
    EXPECT_TRUE(UiQuery::IsVisible(notice)) << c.line;
    Seconds(0.2);
    EXPECT_FALSE(UiQuery::IsVisible(notice)) << c.line;
  }
}

}  // namespace
}  // namespace velkora
