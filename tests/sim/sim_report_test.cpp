/*
 * Checks how single stage runs become a summary and how summaries are written out as JSON and as a
 * text table. Hand-made run results go through Summarise, with numbers small enough to work out by
 * hand. The output tests share one header and two stages, one always won and one never won, so
 * that both writers must cope with values that were never measured.
 */
#include "sim/sim_report.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Gems default to zero, so tests that only look at times and hit points can leave them out.
StageRunResult Won(double seconds, float hp, float maxHp, float yellow = 0, float violet = 0) {
  StageRunResult run;
  run.won = true;
  run.seconds = seconds;
  run.castleHp = hp;
  run.castleMaxHp = maxHp;
  run.yellowGems = yellow;
  run.violetGems = violet;
  return run;
}

// Leaves castleHp and the gems at the defaults of StageRunResult; only the time, the castle's size
// and the time-out flag vary.
StageRunResult Lost(double seconds, float maxHp, bool timedOut = false) {
  StageRunResult run;
  run.timedOut = timedOut;
  run.seconds = seconds;
  run.castleMaxHp = maxHp;
  return run;
}

TEST(SummariseTest, TimesAndHitPointsComeFromTheWonRunsAndEarningsFromAll) {
  StageRunResult withItems = Won(40, 5, 20, 310, 1);
  withItems.items[static_cast<size_t>(RewardType::Weapon)] = 2;
  const StageSummary summary = Summarise(4, {Won(20, 15, 20, 310, 1), withItems, Lost(90, 20, true)});
  EXPECT_EQ(summary.stage, 4);
  EXPECT_EQ(summary.runs, 3);
  EXPECT_EQ(summary.won, 2);
  EXPECT_EQ(summary.timedOut, 1);
  // The wins took 20 and 40 seconds, so the mean is 30 and the worst 40; the lost 90 seconds stays
  // out of both. The castles kept 15/20 and 5/20, a mean of 0.5 and a worst of 0.25.
  EXPECT_DOUBLE_EQ(*summary.clearSecondsMean, 30);
  EXPECT_DOUBLE_EQ(*summary.clearSecondsWorst, 40);
  EXPECT_DOUBLE_EQ(*summary.castleHpLeftMean, 0.5);
  EXPECT_DOUBLE_EQ(*summary.castleHpLeftWorst, 0.25);
  EXPECT_FLOAT_EQ(summary.castleMaxHp, 20);
  // Earnings are divided by all three runs: 310 + 310 + 0 over 3.
  EXPECT_DOUBLE_EQ(summary.yellowGems, 620.0 / 3);
  EXPECT_DOUBLE_EQ(summary.violetGems, 2.0 / 3);
  EXPECT_DOUBLE_EQ(summary.items[static_cast<size_t>(RewardType::Weapon)], 2.0 / 3);
}

TEST(SummariseTest, AStageNeverWonHasNoClearTime) {
  const StageSummary summary = Summarise(9, {Lost(30, 10), Lost(45, 10)});
  EXPECT_EQ(summary.won, 0);
  // These values are optional and must be empty here, as a zero would read as an instant clear or
  // a fallen castle.
  EXPECT_FALSE(summary.clearSecondsMean);
  EXPECT_FALSE(summary.clearSecondsWorst);
  EXPECT_FALSE(summary.castleHpLeftMean);
  EXPECT_FALSE(summary.castleHpLeftWorst);
  EXPECT_DOUBLE_EQ(summary.yellowGems, 0);
}

TEST(SummariseTest, AWinWithAFullCastleIsNotWorseThanOne) {
  const StageSummary summary = Summarise(1, {Won(12, 10, 10), Won(14, 10, 10)});
  EXPECT_DOUBLE_EQ(*summary.castleHpLeftWorst, 1.0);
  EXPECT_DOUBLE_EQ(*summary.clearSecondsWorst, 14);
}

class SimOutputTest : public ::testing::Test {
 protected:
  // The quotes in the profile name make the JSON test prove that text is escaped.
  SimReportHeader header{"my \"dir\"", 7, 2, 600};
  std::vector<StageSummary> stages{Summarise(1, {Won(20, 8, 10, 310, 1), Won(30, 6, 10, 310, 1)}),
                                   Summarise(2, {Lost(50, 10), Lost(70, 10)})};
};

TEST_F(SimOutputTest, JsonHoldsEveryStageWithNullForWhatWasNeverMeasured) {
  std::ostringstream out;
  WriteJson(out, header, stages);
  const JsonValue json = JsonValue::Parse(out.str(), "sim.json");
  EXPECT_EQ(json.Find("profile")->AsString(), "my \"dir\"");
  EXPECT_EQ(json.Find("seed")->AsInt64(), 7);
  const auto& items = json.Find("stages")->Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].Find("won")->AsInt64(), 2);
  // Compares the number as written, so 25 must not come out as 25.0. The mean is (20 + 30) / 2 and
  // the worst castle 6/10.
  EXPECT_EQ(items[0].Find("clearSecondsMean")->NumberText(), "25");
  EXPECT_EQ(items[0].Find("castleHpLeftWorst")->NumberText(), "0.6");
  EXPECT_EQ(items[0].Find("yellowGems")->NumberText(), "310");
  EXPECT_TRUE(items[0].Find("items")->Find("weapons")->IsNumber());
  EXPECT_TRUE(items[1].Find("clearSecondsMean")->IsNull());
  EXPECT_TRUE(items[1].Find("castleHpLeftMean")->IsNull());
  EXPECT_EQ(items[1].Find("won")->AsInt64(), 0);
}

TEST_F(SimOutputTest, TheTableHasAHeaderAndOneLinePerStage) {
  std::ostringstream out;
  WriteTable(out, header, stages);
  std::istringstream lines(out.str());
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // Fatal because the rows are indexed below. Two lines come before the stages, which puts stage 1
  // in rows[2]; its 70% is the mean of 8/10 and 6/10.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NE(rows[0].find("seed 7, 2 runs a stage"), std::string::npos) << rows[0];
  EXPECT_NE(rows[2].find("2/2"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("70%"), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("0/2"), std::string::npos) << rows[3];
  EXPECT_NE(rows[3].find(" - "), std::string::npos) << "no clear time for a stage never won: " << rows[3];
}

}  // namespace
}  // namespace velkora
