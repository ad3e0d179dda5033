// The content check refuses achievements that can never be unlocked or that name one key twice, and
// says which texts lack a localisation row.

#include "../content/content_data_copy.h"
#include "check/content_checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// A case swaps one piece of text in a copy of the data and lists the lines this must bring for
// achievements.json. In the first case the edit is in settings.json, yet the line stands at the
// achievement's own row, 4:3, because that row is what has lost its id.
TEST(AchievementCheck, AKeyWithoutAServiceIdOrStandingTwiceIsRefusedAtItsRow) {
  struct Case {
    const char* name;
    std::string file;
    std::string from;
    std::string to;
    // These start at the position, since the path of the copy is known only once the copy is made.
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"no service id", "settings.json", R"({"key": "stage_50", "id": "velkora.achievement.stage_50"},)", "",
       {":4:3: the achievement \"stage_50\" has no game-service id in settings.json's achievementIds"}},
      {"a key twice", "content/achievements.json", R"("key": "stage_10")", R"("key": "first_stage_won")",
       {":3:3: the achievement \"first_stage_won\" stands twice"}},
      {"a text without its row", "content/achievements.json", "\"title\": \"첫 승리\"", "\"title\": \"없는 제목\"",
       {":2:3: warning: \"없는 제목\" has no localisation row"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentDataCopy data;
    ASSERT_TRUE(data.Replace(c.file, c.from, c.to));
    ContentChecker checker(data.Dir().string());
    checker.Run();
    std::vector<std::string> found;
    for (const ContentProblem& problem : checker.Problems()) {
      // Problems in other files are left out, so a case need not list what its edit stirs up
      // elsewhere.
      if (problem.file.ends_with("achievements.json")) found.push_back(problem.Line());
    }
    std::vector<std::string> expected;
    for (const std::string& message : c.messages) expected.push_back(data.Path("content/achievements.json") + message);
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace velkora
