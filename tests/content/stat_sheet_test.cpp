/*
 * Checks the fixed set of stats, the sheet that holds one float for each, and how both treat
 * numbers that are no stat.
 */
#include "content/stat_sheet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velkora {
namespace {

TEST(StatSheet, HoldsTheTwentyThreeStatsAndNothingElse) {
  StatSheet sheet;
  EXPECT_EQ(StatSheet::size(), 23u);
  sheet[StatType::castleHp] = 12.5f;
  // A fresh sheet starts at zero, so adding 3 leaves exactly 3.
  sheet[StatType::damage] += 3;
  EXPECT_EQ(sheet[StatType::castleHp], 12.5f);
  EXPECT_EQ(*sheet.Find(StatType::damage), 3.0f);
  EXPECT_FALSE(StatSheet::Contains(static_cast<StatType>(18)));
  // Find answers an unknown stat with null, while indexing throws, in the const form below as
  // well.
  EXPECT_EQ(sheet.Find(static_cast<StatType>(18)), nullptr);
  EXPECT_THROW(sheet[static_cast<StatType>(301)], std::out_of_range);
  const StatSheet& view = sheet;
  EXPECT_THROW(view[static_cast<StatType>(-1)], std::out_of_range);
}

TEST(StatSheet, ComparesByEveryValue) {
  StatSheet a, b;
  EXPECT_EQ(a, b);
  b[StatType::trapHp] = 1;
  EXPECT_NE(a, b);
}

TEST(StatType, NamesAndPositionsFollowTheValues) {
  // The index counts stats and skips the gaps: 18 stats come before 100, so trapDamage sits at 18,
  // and castleHp is last at 22.
  const std::vector<std::tuple<int32_t, size_t, std::string_view>> cases = {
      {0, 0, "damage"},    {17, 17, "stunTime"},       {100, 18, "trapDamage"},
      {102, 20, "trapHp"}, {200, 21, "skillCoolTime"}, {300, 22, "castleHp"},
  };
  for (const auto& [value, index, name] : cases) {
    EXPECT_TRUE(IsStatType(value));
    EXPECT_EQ(StatTypeIndex(static_cast<StatType>(value)), index);
    EXPECT_EQ(StatTypeName(static_cast<StatType>(value)), name);
  }
  // These numbers lie just outside each run of values, where a range check that is off by one
  // would show.
  for (int32_t value : {-1, 18, 99, 103, 199, 201, 299, 301}) {
    EXPECT_FALSE(IsStatType(value)) << value;
    EXPECT_FALSE(StatTypeName(static_cast<StatType>(value))) << value;
  }
}

}  // namespace
}  // namespace velkora
