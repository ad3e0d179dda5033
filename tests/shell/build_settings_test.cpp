/*
 * Checks how BuildSettings::Read turns a JSON file into addresses and identifiers, and how it
 * refuses a bad one. One test reads the settings in the source tree; the others write small files
 * into the test temp folder and read those back. A refusal is a DataError whose text starts its
 * complaint with the file's path, the line and the column, so the tests compare the place as well
 * as the reason.
 */
#include "shell/build_settings.h"

#include "platform/data/json.h"
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velkora {
namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. The name keeps the files of different cases apart.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + "build_settings_test_" + name + ".json";
  std::ofstream(path) << text;
  return path;
}

TEST(BuildSettings, TheGamesOwnSettingsNameTwoWebAddresses) {
  const BuildSettings settings = BuildSettings::Read(std::string(VELKORA_SOURCE_DIR) + "/data/settings.json");
  EXPECT_TRUE(UrlOpener::IsWebAddress(settings.termsOfUseUrl)) << settings.termsOfUseUrl;
  EXPECT_TRUE(UrlOpener::IsWebAddress(settings.privacyPolicyUrl)) << settings.privacyPolicyUrl;
  EXPECT_NE(settings.termsOfUseUrl, settings.privacyPolicyUrl);
}

TEST(BuildSettings, KeepsItsAddressesAndLeavesOtherMembersAlone) {
  const std::string path = WriteFile("good", R"({"termsOfUseUrl": "https://a.example/t", "leaderboard": "x",
                                                 "privacyPolicyUrl": "http://a.example/p",
                                                 "archerLeaderboardId": "lb.a", "trapLeaderboardId": "lb.t",
                                                 "achievementIds": [{"key": "first", "id": "ach.1"}]})");
  const BuildSettings settings = BuildSettings::Read(path);
  EXPECT_EQ(settings.termsOfUseUrl, "https://a.example/t");
  EXPECT_EQ(settings.privacyPolicyUrl, "http://a.example/p");
  EXPECT_EQ(settings.archerLeaderboardId, "lb.a");
  EXPECT_EQ(settings.trapLeaderboardId, "lb.t");
  // A key in the list gives its id, an unknown key gives an empty string and no error.
  EXPECT_EQ(settings.AchievementId("first"), "ach.1");
  EXPECT_EQ(settings.AchievementId("second"), "");
}

TEST(BuildSettings, ABrokenFileIsRefusedWithItsPlace) {
  struct Case {
    std::string name;
    std::string text;
    std::string error;
  };
  // The column is that of the offending value: in the number case the 5 is the 19th character. A
  // missing member has no value, so the place is the opening brace of the object that lacks it,
  // column 158 for the achievement. When several members are missing, the first one checked is
  // reported.
  const Case cases[] = {
      {"missing", R"({"termsOfUseUrl": "https://a.example/t"})", ":1:1: privacyPolicyUrl: missing"},
      {"number", R"({"termsOfUseUrl": 5, "privacyPolicyUrl": "https://a.example/p"})",
       ":1:19: termsOfUseUrl: an address is a string, not a number"},
      {"scheme", R"({"termsOfUseUrl": "file:///etc/passwd", "privacyPolicyUrl": "https://a.example/p"})",
       ":1:19: termsOfUseUrl: \"file:///etc/passwd\" is not an http or https address"},
      {"array", R"([])", ":1:1: the settings are one JSON object"},
      {"no leaderboard", R"({"termsOfUseUrl": "https://a.example/t", "privacyPolicyUrl": "https://a.example/p"})",
       ":1:1: archerLeaderboardId: missing"},
      {"empty identifier",
       R"({"termsOfUseUrl": "https://a.example/t", "privacyPolicyUrl": "https://a.example/p", "archerLeaderboardId": "", "trapLeaderboardId": "t"})",
       ":1:108: archerLeaderboardId: an identifier is a text that is not empty"},
      {"achievement without id",
       R"({"termsOfUseUrl": "https://a.example/t", "privacyPolicyUrl": "https://a.example/p", "archerLeaderboardId": "a", "trapLeaderboardId": "t", "achievementIds": [{"key": "k"}]})",
       ":1:158: achievementIds[0].id: missing"},
      {"syntax", R"({"termsOfUseUrl": )", ":1:"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile(c.name, c.text);
    try {
      BuildSettings::Read(path);
      ADD_FAILURE() << c.name << ": not refused";
    } catch (const DataError& e) {
      // Searches for a part of the message, which lets the syntax case fix the line alone and
      // leave the column and wording open.
      EXPECT_NE(std::string(e.what()).find(path + c.error), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace velkora
