/*
 * Plays whole stages through StageRunner and checks how they end: won, timed out or with the
 * castle fallen. Other tests hold the runner to being repeatable, so that a seed fixes a run and
 * skipping the damage texts alters nothing. The fixture's two built-in profiles are made once and
 * shared by its tests.
 */
#include "sim/stage_runner.h"

#include "platform/log.h"
#include "sim/sim_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace velkora {
namespace {

class StageRunnerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Log echo is switched off for this suite only; the teardown turns it back on for whatever
    // runs next in the process.
    Log::SetEchoToStderr(false);
    fresh = new SimProfile(MakeBuiltInProfile("new"));
    early = new SimProfile(MakeBuiltInProfile("early"));
  }
  static void TearDownTestSuite() {
    delete fresh;
    delete early;
    Log::SetEchoToStderr(true);
  }

  static inline SimProfile* fresh = nullptr;
  static inline SimProfile* early = nullptr;
};

TEST_F(StageRunnerTest, ANewPlayerClearsTheFirstStageWithTheCastleStanding) {
  StageRunner runner(*fresh, StageRunSettings{});
  const StageRunResult run = runner.Run(1, 1);
  EXPECT_TRUE(run.won);
  EXPECT_FALSE(run.timedOut);
  EXPECT_GT(run.castleHp, 0.0f);
  EXPECT_LE(run.castleHp, run.castleMaxHp);
  // The enemies walk across the field first, and every stage waits a second before its first wave.
  EXPECT_GT(run.seconds, 1.0);
  // Stage 1 pays 310 yellow gems and exactly one violet gem.
  EXPECT_FLOAT_EQ(run.yellowGems, 310.0f);
  EXPECT_FLOAT_EQ(run.violetGems, 1.0f);
  EXPECT_DOUBLE_EQ(runner.PlayedSeconds(), run.seconds);
}

TEST_F(StageRunnerTest, TheSameSeedPlaysTheSameRun) {
  StageRunner runner(*early, StageRunSettings{});
  const StageRunResult first = runner.Run(3, 42);
  // The same runner plays both runs, so anything left over from the first would show up in the
  // second. Times and hit points are compared exactly, without tolerance.
  const StageRunResult again = runner.Run(3, 42);
  EXPECT_EQ(first.Digest(), again.Digest());
  EXPECT_EQ(first.seconds, again.seconds);
  EXPECT_EQ(first.castleHp, again.castleHp);
}

TEST_F(StageRunnerTest, LeavingOutTheDamageTextsChangesNoRun) {
  StageRunner quick(*early, StageRunSettings{600.0, true, {}});
  StageRunner full(*early, StageRunSettings{600.0, false, {}});
  for (const int32_t stage : {2, 9, 16}) {
    // Both runners get the same seed and differ only in the second setting, so a differing digest
    // can only come from the skipped texts.
    const StageRunResult skipped = quick.Run(stage, RunSeed(5, stage, 0));
    const StageRunResult shown = full.Run(stage, RunSeed(5, stage, 0));
    EXPECT_EQ(skipped.Digest(), shown.Digest()) << "stage " << stage;
    EXPECT_EQ(skipped.seconds, shown.seconds) << "stage " << stage;
  }
}

TEST_F(StageRunnerTest, ARunStillGoingAtTheTimeLimitIsLost) {
  // Half a second is over before the first wave comes, so the run can be neither won nor lost by
  // then.
  StageRunner runner(*fresh, StageRunSettings{0.5, true, {}});
  const StageRunResult run = runner.Run(1, 1);
  EXPECT_FALSE(run.won);
  EXPECT_TRUE(run.timedOut);
  EXPECT_NEAR(run.seconds, 0.5, 0.05);
  EXPECT_FLOAT_EQ(run.yellowGems, 0.0f);
}

TEST_F(StageRunnerTest, ACastleThatFallsLosesWithNothingLeft) {
  // A fresh player cannot hold a stage from the last block.
  StageRunner runner(*fresh, StageRunSettings{});
  const StageRunResult run = runner.Run(runner.LastStage(), 3);
  EXPECT_FALSE(run.won);
  // Shows that the castle fell, and that the clock did not end the run.
  EXPECT_FALSE(run.timedOut);
  EXPECT_FLOAT_EQ(run.castleHp, 0.0f);
  EXPECT_GT(run.castleMaxHp, 0.0f);
}

TEST(RunSeedTest, EveryRunOfEveryStageHasItsOwnSeed) {
  EXPECT_NE(RunSeed(1, 1, 0), RunSeed(1, 1, 1));
  EXPECT_NE(RunSeed(1, 1, 0), RunSeed(1, 2, 0));
  EXPECT_NE(RunSeed(1, 1, 0), RunSeed(2, 1, 0));
  // Stage and run number are swapped here. A seed that merely added them would give 2 + 1 and 1 +
  // 2, the same value twice.
  EXPECT_NE(RunSeed(1, 2, 1), RunSeed(1, 1, 2));
  EXPECT_EQ(RunSeed(9, 4, 2), RunSeed(9, 4, 2));
}

}  // namespace
}  // namespace velkora
