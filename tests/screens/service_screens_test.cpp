// The achievements and leaderboards screens the game draws: what the service keeps, shown once it
// arrives, with dates; the achievements unlocked where the game makes progress.

#include "battle/battle_view.h"
#include "content/stat_sheet.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "screens/achievement_view.h"
#include "screens/leaderboard_view.h"
#include "service_world.h"
#include "shell/google_service_system.h"
#include "trap_screen_world.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int64_t kNow = 639336168000000000;  // 2026-12-23 10:00

// Stops the shared clock at kNow for as long as this object lives. Time then moves only when a
// test calls Advance(), which makes the dates on the screens exact.
struct FixedClock {
  FixedClock() { Clock::Shared() = Clock::Fixed(kNow); }
  ~FixedClock() { Clock::Shared() = Clock(); }
};

// Base classes are constructed from left to right, so the order of this list matters: the clock is
// fixed before the service is built on Clock::Shared(), and the service is signed in before the
// scene starts. Destruction runs the other way, with the clock restored last.
class ServiceScreensTest : public ::testing::Test,
                           public FixedClock,
                           public test::FreshRecords,
                           public test::SignedInService,
                           public test::ViewWorld {
 protected:
  static const std::vector<ServiceLine>& Lines(const ServiceLineList* list) { return list->lines; }
  // The texts the first `count` rows of a screen's list show, title | detail | value.
  std::vector<std::string> RowTexts(std::string_view view, size_t count) {
    // Rows are picked by their Index(), not by their order in the scene, and hidden ones are
    // skipped. The loop ends at the first index with no visible row, so the result may be shorter
    // than count; callers compare its size or the whole vector.
    std::vector<std::string> rows;
    for (size_t i = 0; i < count; ++i) {
      GameObject* row = nullptr;
      for (GameObject* candidate : UiQuery::FindObjects(scene, std::string(view) + "/RootView/Panel/Lines/Row")) {
        if (UiQuery::IsVisible(*candidate) && static_cast<size_t>(candidate->GetComponent<ServiceLineRow>()->Index()) == i) row = candidate;
      }
      if (!row) break;
      auto* cells = row->GetComponent<ServiceLineRow>();
      rows.push_back(cells->titleText->text + " | " + cells->detailText->text + " | " + cells->valueText->text);
    }
    return rows;
  }
};

TEST_F(ServiceScreensTest, AchievementsShowWhatWasUnlockedWithItsDateAndTheRestStillToDo) {
  // Reaching stage 12 earns the first victory and the stage 10 achievement but not the one for
  // stage 50, so the first three rows cover both outcomes.
  UserBattleDataBase::Inst().SetHighestStageNum(12);
  GoogleServiceSystem::Inst()->CheckAchievements();
  Frame();
  // An hour passes between unlocking and opening the screen. The rows must still say 10:00, the
  // time of the unlock, and not 11:00.
  Clock::Shared().Advance(3600.0);
  ASSERT_TRUE(Click("ButtonAchievement"));
  EXPECT_TRUE(AchievementView::Inst()->IsActive());
  // Read before any frame has run: the screen opens at once with the loading text, and the lines
  // arrive in the frames after it.
  EXPECT_EQ(AchievementView::Inst()->statusText->text, "불러오는 중입니다. 잠시만 기다려주세요.");
  Frames(2);
  EXPECT_EQ(AchievementView::Inst()->statusText->text, "");
  const std::vector<std::string> rows = RowTexts("AchievementView", 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "첫 승리 | 스테이지를 처음으로 클리어하세요. | 2026-12-23 10:00");
  EXPECT_EQ(rows[1], "성벽의 파수꾼 | 스테이지 10에 도달하세요. | 2026-12-23 10:00");
  EXPECT_EQ(rows[2], "굳건한 방어 | 스테이지 50에 도달하세요. | 미달성");
  const std::vector<ServiceLine>& lines = Lines(AchievementView::Inst()->lineList.Get());
  // The list holds a line for each achievement, not just those unlocked; the third is there but
  // unlit.
  EXPECT_EQ(lines.size(), GoogleServiceSystem::Inst()->achievementDatas.size());
  EXPECT_FALSE(lines[2].lit);
}

// A score is the base value raised by its percentage and then cut to a whole number: 100 with 25%
// gives 125, and 10.9 with 0% gives 10, not 11.
TEST_F(ServiceScreensTest, LeaderboardsPostBothScoresAndShowTheBestAndTheLatestWithDates) {
  StatSheet& stats = BattleView::Inst()->curAllStats;
  stats[StatType::damage] = 100.0f;
  stats[StatType::damagePercent] = 25.0f;
  stats[StatType::trapDamage] = 10.9f;
  stats[StatType::trapDamagePercent] = 0.0f;
  ASSERT_TRUE(Click("ButtonLeaderboard"));
  Frames(2);
  Back();
  // The second visit posts a lower score, 80 * 1.25 = 100, so the best stays 125 while the latest
  // becomes 100. The 90 seconds make it 10:01:30, shown as 10:01.
  stats[StatType::damage] = 80.0f;
  Clock::Shared().Advance(90.0);
  ASSERT_TRUE(Click("ButtonLeaderboard"));
  Frames(3);
  // Each board shows its best first, then its latest scores from the newest, with the title only
  // on its first row. The trap score is 10 both times, and the tie keeps the earlier date as the
  // best.
  EXPECT_EQ(RowTexts("LeaderboardView", 6),
            (std::vector<std::string>{"궁수 피해 | 최고 기록  2026-12-23 10:00 | 125",
                                      " | 최근 기록  2026-12-23 10:01 | 100",
                                      " | 최근 기록  2026-12-23 10:00 | 125",
                                      "함정 피해 | 최고 기록  2026-12-23 10:00 | 10",
                                      " | 최근 기록  2026-12-23 10:01 | 10",
                                      " | 최근 기록  2026-12-23 10:00 | 10"}));
}

TEST_F(ServiceScreensTest, SignedOutTheButtonsSignInAndShowNothing) {
  // Signed out, a click only signs in, and that completes by the next frame. The screen does not
  // open afterwards by itself. The first click has signed in again, which is why the second half
  // needs its own SignOut().
  service.SignOut();
  ASSERT_TRUE(Click("ButtonAchievement"));
  EXPECT_FALSE(AchievementView::Inst()->IsActive());
  Frame();
  EXPECT_TRUE(service.IsAuthenticated());
  service.SignOut();
  ASSERT_TRUE(Click("ButtonLeaderboard"));
  Frames(2);
  EXPECT_FALSE(LeaderboardView::Inst()->IsActive());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "leaderboards"));  // the scores were dropped
}

}  // namespace
}  // namespace velkora
