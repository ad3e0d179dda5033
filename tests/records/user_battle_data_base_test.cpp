/*
 * Checks the battle record on its own, without a store: the values a new one starts with, and how
 * its methods write to its public fields. Raising the highest stage compares with the old value
 * first, while choosing a stage does not, and skill levels are handed out by reference.
 */
#include "records/user_battle_data_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkora {
namespace {

using ::testing::ElementsAre;

TEST(UserBattleDataBaseTest, NewRecordHasTrapOneInSlotSeven) {
  UserBattleDataBase battle;
  EXPECT_EQ(battle.highestStage, 1);
  EXPECT_EQ(battle.lateSelectStageNum, 1);
  EXPECT_EQ(battle.skill1Level, 1);
  EXPECT_EQ(battle.skill2Level, 0);
  EXPECT_EQ(battle.skill3Level, 0);
  EXPECT_EQ(battle.skill4Level, 0);
  EXPECT_EQ(battle.swordForceLevel, 1);
  EXPECT_EQ(battle.equipedSwordForceSkinIdx, 1);
  EXPECT_THAT(battle.placedTraps, ElementsAre(0, 0, 0, 0, 0, 0, 1, 0, 0, 0));
  EXPECT_FALSE(battle.autoTargeting);
}

TEST(UserBattleDataBaseTest, HighestStageIsOnlyEverRaised) {
  struct Case {
    int32_t highest;
    int32_t reached;
    int32_t after;
  };
  // A lower, equal or negative stage leaves the value alone; only 13 after 12 changes it.
  for (const Case& c : std::vector<Case>{{12, 5, 12}, {12, 12, 12}, {12, 13, 13}, {1, -3, 1}}) {
    UserBattleDataBase battle;
    battle.highestStage = c.highest;
    battle.SetHighestStageNum(c.reached);
    EXPECT_EQ(battle.highestStage, c.after) << c.highest << " then " << c.reached;
  }
}

TEST(UserBattleDataBaseTest, SkillLevelNamesEachSkillsOwnField) {
  UserBattleDataBase battle;
  battle.skill1Level = 11;
  battle.skill2Level = 22;
  battle.skill3Level = 33;
  battle.skill4Level = 44;
  EXPECT_EQ(&battle.SkillLevel(1), &battle.skill1Level);
  EXPECT_EQ(battle.SkillLevel(2), 22);
  EXPECT_EQ(battle.SkillLevel(3), 33);
  EXPECT_EQ(battle.SkillLevel(4), 44);
  // The increment goes through the returned reference, so the field itself moves from 33 to 34.
  ++battle.SkillLevel(3);
  EXPECT_EQ(battle.skill3Level, 34);
}

TEST(UserBattleDataBaseTest, TheChosenStageIsTakenAsGiven) {
  UserBattleDataBase battle;
  battle.highestStage = 4;
  // 9 is kept although the highest stage is 4, so callers must do their own range check.
  battle.SetLateSelectStageNum(9);
  EXPECT_EQ(battle.lateSelectStageNum, 9);
  battle.SetLateSelectStageNum(0);
  EXPECT_EQ(battle.lateSelectStageNum, 0);
}

}  // namespace
}  // namespace velkora
