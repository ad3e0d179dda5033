/*
 * Runs the content check on the game's own data and on scratch copies broken on purpose, then
 * compares the exit code and both streams. The summary goes to `out` and the problems to `err`,
 * one a line. An error makes the run fail, while a warning is printed and still passes.
 */
#include "check/content_command.h"

#include "../content/content_data_copy.h"
#include "platform/command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace velkora {
namespace {

TEST(ContentCommand, GoodDataPrintsTheSummaryAndExitsZero) {
  std::ostringstream out, err;
  EXPECT_EQ(RunContentCheck(GameDataDir(), out, err), kExitOk);
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // text begins so.
  EXPECT_EQ(out.str().rfind("content ok: enemies ", 0), 0u) << out.str();
  EXPECT_EQ(err.str(), "");
}

TEST(ContentCommand, BrokenDataPrintsEachProblemAndExitsOne) {
  ContentDataCopy data;
  // Replace returns false when the text is missing, which stops the test before it checks data
  // that was left unbroken.
  ASSERT_TRUE(data.Replace("content/stages.json", "\"rewardType\": \"Potion\"", "\"rewardType\": \"Gem\""));
  ASSERT_TRUE(data.Replace("localisation.json", "\"jp\": \"攻撃力\"}", "\"jp\": \"\"}"));
  std::ostringstream out, err;
  EXPECT_EQ(RunContentCheck(data.Dir().string(), out, err), kExitFailed);
  EXPECT_EQ(out.str(), "");
  std::istringstream lines(err.str());
  std::string line;
  int errors = 0, warnings = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.rfind(data.Dir().string(), 0), 0u) << line;
    (line.find(": warning: ") != std::string::npos ? warnings : errors)++;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 1);
}

TEST(ContentCommand, WarningsAloneStillPass) {
  ContentDataCopy data;
  ASSERT_TRUE(data.Replace("localisation.json", "\"jp\": \"攻撃力\"}", "\"jp\": \"\"}"));
  std::ostringstream out, err;
  EXPECT_EQ(RunContentCheck(data.Dir().string(), out, err), kExitOk);
  EXPECT_NE(err.str().find(": warning: \"damage\" has no jp text"), std::string::npos) << err.str();
  EXPECT_EQ(out.str().rfind("content ok: ", 0), 0u);
}

}  // namespace
}  // namespace velkora
