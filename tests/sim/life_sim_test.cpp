/*
 * Plays whole simulated lives and checks that their totals add up, that a seed repeats its life
 * and that a hopeless life ends, then checks the table and the JSON written about them. The life
 * tests call LiveLife directly, and one goes through RunSim as the command does. The last test
 * gives the report writers a result made by hand, so its exact texts and numbers do not depend on
 * how the simulation plays.
 */
#include "sim/life_sim.h"

#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "sim/life_report.h"
#include "sim/sim_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

class LifeSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Log::SetEchoToStderr(false); }
  static void TearDownTestSuite() { Log::SetEchoToStderr(true); }

  // Sets the last stage and the seed; everything else keeps the default of LifeSettings.
  static LifeSettings UpTo(int32_t lastStage, uint64_t seed = 1) {
    LifeSettings settings;
    settings.lastStage = lastStage;
    settings.seed = seed;
    return settings;
  }
};

TEST_F(LifeSimTest, ANewPlayerLivesStageAfterStageUntilTheLastIsWon) {
  const LifeResult life = LiveLife(UpTo(8));
  EXPECT_TRUE(life.finished);
  // Must stop the test on failure, because front() and back() below need entries.
  ASSERT_GE(life.reached.size(), 8u);
  EXPECT_EQ(life.reached.front().stage, 1);
  // Exactly zero: the first stage counts as reached at the start, before any play.
  EXPECT_EQ(life.reached.front().seconds, 0.0);
  for (size_t i = 1; i < life.reached.size(); ++i) {
    EXPECT_EQ(life.reached[i].stage, life.reached[i - 1].stage + 1);
    // Every stage takes play: the enemies walk the field after a second's start delay.
    EXPECT_GT(life.reached[i].seconds, life.reached[i - 1].seconds + 1.0) << life.reached[i].stage;
    EXPECT_GE(life.reached[i].runs, life.reached[i - 1].runs);
    // The losses listed with a stage came before it was reached, so they all lie on lower stages.
    for (int32_t lost : life.reached[i].lostAt) EXPECT_LT(lost, life.reached[i].stage);
  }
  // Losses after the last stage reached are kept in a list of their own, so both sources are
  // needed to arrive at the total.
  int32_t lost = static_cast<int32_t>(life.lostAtSinceLast.size());
  for (const StageReached& r : life.reached) lost += static_cast<int32_t>(r.lostAt.size());
  EXPECT_EQ(lost, life.lost);
  EXPECT_LE(life.lost, life.runs);
  EXPECT_GE(life.seconds, life.reached.back().seconds);
  // The message is built only when the check fails, and then the list has a front entry to show.
  EXPECT_TRUE(life.refused.empty()) << life.refused.front().operation << ": " << life.refused.front().message;
}

TEST_F(LifeSimTest, TheSameSeedLivesTheSameLife) {
  const LifeResult first = LiveLife(UpTo(6, 4));
  // The second life runs in the same process, so state left over from the first would show up as a
  // difference too.
  const LifeResult again = LiveLife(UpTo(6, 4));
  // Compared without a tolerance: the same seed has to give the very same number, not a close one.
  EXPECT_EQ(first.seconds, again.seconds);
  EXPECT_EQ(first.runs, again.runs);
  ASSERT_EQ(first.reached.size(), again.reached.size());
  for (size_t i = 0; i < first.reached.size(); ++i) {
    EXPECT_EQ(first.reached[i].seconds, again.reached[i].seconds);
    EXPECT_EQ(SummarisePurchases(first.reached[i].bought), SummarisePurchases(again.reached[i].bought));
  }
}

TEST_F(LifeSimTest, ALifeThatCannotGoOnStopsAtTheWall) {
  LifeSettings settings = UpTo(300);
  // A stage may last no longer than its start delay, so nothing is ever won.
  settings.timeLimit = 0.5;
  // 0.01 hours are 36 seconds of play, the bound checked below.
  settings.wallHours = 0.01;
  const LifeResult life = LiveLife(settings);
  EXPECT_FALSE(life.finished);
  ASSERT_EQ(life.reached.size(), 1u);
  EXPECT_GT(life.seconds, 36.0);
  // Nothing can be won, so the runs and the losses must be the same number, and stage 1 stays the
  // only one reached.
  EXPECT_EQ(life.lost, life.runs);
  EXPECT_FALSE(life.lostAtSinceLast.empty());
}

// The command's JSON, as a machine reads it.
TEST_F(LifeSimTest, TheJsonReportHoldsEveryStageReachedAndTheCurve) {
  SimOptions options;
  options.life = true;
  // A range with both ends included: stages 2, 3 and 4 give the three entries expected below, and
  // stage 1, though played, is left out.
  options.stages = {2, 4};
  options.seed = 3;
  options.json = true;
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunSim(options, out, err), kExitOk) << err.str();
  const JsonValue root = JsonValue::Parse(out.str(), "life.json");
  EXPECT_EQ(root.Find("mode")->AsString(), "life");
  EXPECT_TRUE(root.Find("finished")->AsBool());
  EXPECT_EQ(root.Find("seed")->AsDouble(), 3);
  const std::vector<JsonValue>& reached = root.Find("reached")->Items();
  ASSERT_EQ(reached.size(), 3u) << "only the stages asked for";
  for (size_t i = 0; i < reached.size(); ++i) {
    const JsonValue& r = reached[i];
    EXPECT_EQ(r.Find("stage")->AsDouble(), 2 + static_cast<double>(i));
    for (const char* key : {"seconds", "runs", "yellowGems", "violetGems"}) {
      // Find gives a null pointer for a missing key, so this has to stop the test before the value
      // is read.
      ASSERT_NE(r.Find(key), nullptr) << key;
      EXPECT_GE(r.Find(key)->AsDouble(), 0) << key;
    }
    EXPECT_TRUE(r.Find("lostAt")->IsArray());
    ASSERT_TRUE(r.Find("bought")->IsArray());
    for (const JsonValue& b : r.Find("bought")->Items()) {
      for (const char* key : {"kind", "idx", "level", "count", "yellowGems", "violetGems"}) {
        EXPECT_NE(b.Find(key), nullptr) << key;
      }
    }
  }
  ASSERT_NE(root.Find("curve"), nullptr);
  EXPECT_EQ(root.Find("curve")->Find("10"), nullptr) << "stage 10 is past the stages asked for";
  EXPECT_NE(root.Find("longestStretch")->Find("hours"), nullptr);
  EXPECT_TRUE(root.Find("refusals")->IsArray());
  EXPECT_TRUE(root.Find("lostAtSinceLast")->IsArray());
}

TEST(LifeReportTest, TellsTheCurveTheLongestStretchAndEveryRefusal) {
  LifeResult life;
  life.finished = true;
  // Stage 10 at 1800 s is 0.50 h and stage 50 at 9000 s is 2.50 h. The gap between them, 7200 s or
  // 2.00 h, is the longest stretch. The losses 9, 9, 8 are written as "9 x2, 8".
  life.reached = {{1, 0, 0, {}, {}, 0, 0},
                  {10,
                   1800,
                   6,
                   {9, 9, 8},
                   {{PurchaseKind::WeaponUpgrade, 1, 2, 60, 0}, {PurchaseKind::WeaponUpgrade, 1, 3, 71, 0}},
                   5,
                   2},
                  {50, 9000, 40, {}, {{PurchaseKind::TrapPlaced, 4, 3, 0, 0}}, 10, 3}};
  // Leaves 500 s of play after stage 50, too short to replace the 7200 s as the longest stretch.
  life.seconds = 9500;
  life.runs = 41;
  life.lost = 3;
  // The Korean message must come through both the table and the JSON unchanged.
  life.refused = {{"RelicView.ButtonUpgrade", 2, "재료가 부족해서 강화할 수 없습니다."}};
  const LifeReportHeader header{{1, 50}, 1, 600, true};

  std::ostringstream table;
  WriteLifeTable(table, header, life);
  const std::string text = table.str();
  for (const char* expected : {"lost at 9 x2, 8", "weapon 1 to 3 (+2)", "trap 4 on slot 3",
                               "hours of play to reach: stage 10 0.50 h, stage 50 2.50 h",
                               "longest play without a new stage: 2.00 h, waiting for stage 50", "refusals: 1",
                               "RelicView.ButtonUpgrade (2): 재료가 부족해서 강화할 수 없습니다."}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }

  std::ostringstream json;
  WriteLifeJson(json, header, life);
  const JsonValue root = JsonValue::Parse(json.str(), "life.json");
  EXPECT_EQ(root.Find("curve")->Find("10")->AsDouble(), 0.5);
  EXPECT_EQ(root.Find("curve")->Find("50")->AsDouble(), 2.5);
  const std::vector<JsonValue>& refusals = root.Find("refusals")->Items();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0].Find("message")->AsString(), "재료가 부족해서 강화할 수 없습니다.");
  // The second stage reached is stage 10. Its two weapon upgrades are reported as one entry with
  // count 2, the last level 3 and the summed price 60 + 71 = 131.
  const JsonValue& weapon = root.Find("reached")->Items()[1].Find("bought")->Items()[0];
  EXPECT_EQ(weapon.Find("count")->AsDouble(), 2);
  EXPECT_EQ(weapon.Find("level")->AsDouble(), 3);
  EXPECT_EQ(weapon.Find("yellowGems")->AsDouble(), 131);
}

}  // namespace
}  // namespace velkora
