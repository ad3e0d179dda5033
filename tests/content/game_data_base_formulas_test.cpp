/*
 * Pins the catalogue's reward, stat, price, sword and skill formulas to tables of worked values.
 * The tables mix ordinary inputs with zero, negative and extreme ones, because rounding to single
 * precision and wrapping in 32 or 64 bits are part of the expected results. A rewrite that is
 * equal on paper can therefore still fail here. Price tests take templates from CatalogueTest and
 * pair them with owned entries; the other formulas are called directly with numbers.
 */
#include "content/game_data_base.h"
#include "content_test_support.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace velkora {
namespace {

// The extremes show where a formula clamps its input and where it wraps.
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// The yellow-gem reward taken literally, one single-precision step at a time.
float StepByStepGold(int32_t stageNum) {
  float gold = 300.0f;
  // Runs no steps for zero or a negative stage, which leaves 300. Stage 2 gives 300 + 10 + 0 + 10
  // + 1 = 321.
  for (int32_t i = 0; i < stageNum; ++i) {
    // Kept as two additions because each one rounds; adding 10 + i in one go can give another
    // result once the sum is too large to be exact.
    gold += 10.0f;
    gold += static_cast<float>(i);
  }
  return gold;
}

// These values are whole numbers that a float holds exactly, so they match 300 + 10n + n(n-1)/2:
// stage 10 gives 300 + 100 + 45 = 445.
TEST(StageRewardFormulas, YellowGems) {
  const std::vector<std::pair<int32_t, float>> cases = {
      {kMin32, 300}, {-5, 300}, {0, 300}, {1, 310}, {2, 321}, {10, 445}, {100, 6250}, {300, 48150}, {5000, 12547800},
  };
  for (const auto& [stage, gold] : cases) {
    EXPECT_EQ(GameDataBase::CalculateNormalStageRewardGold(stage), gold) << "stage " << stage;
  }
}

TEST(StageRewardFormulas, YellowGemsRoundLikeTheStepByStepSumPastTheExactRange) {
  for (int32_t stage : {4999, 5001, 5780, 5781, 5800, 6000, 10000, 100000}) {
    EXPECT_EQ(GameDataBase::CalculateNormalStageRewardGold(stage), StepByStepGold(stage)) << "stage " << stage;
  }
  // The closed form gives 16875400. Above 2^24 a float can't hold odd whole numbers, and the
  // rounding at each step leaves the sum 8 lower.
  EXPECT_EQ(GameDataBase::CalculateNormalStageRewardGold(5800), 16875392.0f);  // no longer 300 + 10n + n(n-1)/2
}

TEST(StageRewardFormulas, VioletGemsRangeFromOneToTheBlockNumberCappedAtTen) {
  struct Case {
    int32_t stage;
    float most;
  };
  // The upper bound is the block number: stage 25 is in block 3, and stage 250 is in block 25,
  // which the cap cuts to 10. Stages below 1 count as block 1.
  const std::vector<Case> cases = {{kMin32, 1}, {-7, 1}, {0, 1},   {1, 1},    {10, 1},     {11, 2},
                                   {25, 3},     {90, 9}, {91, 10}, {250, 10}, {kMax32, 10}};
  // A fixed seed makes the draws repeatable. The generator runs on through the cases, so
  // reordering them changes what each one draws.
  Random random(7);
  for (const Case& c : cases) {
    std::set<float> seen;
    // With at most ten possible values, 400 draws leave practically no chance of missing one. The
    // comparison of sets then catches both a value out of range and one that is never drawn.
    for (int draw = 0; draw < 400; ++draw) seen.insert(GameDataBase::CalculateNormlaStageREwardGem(c.stage, random));
    std::set<float> all;
    for (float gem = 1; gem <= c.most; ++gem) all.insert(gem);
    EXPECT_EQ(seen, all) << "stage " << c.stage;
  }
}

TEST(StageRewardFormulas, VioletGemsDrawFromTheSharedGenerator) {
  Random::Shared().Seed(11);
  const float first = GameDataBase::CalculateNormlaStageREwardGem(250);
  // Seeding again must bring back the same gem, which shows that the overload without a generator
  // uses the shared one.
  Random::Shared().Seed(11);
  EXPECT_EQ(GameDataBase::CalculateNormlaStageREwardGem(250), first);
}

struct StatLineCase {
  float base, add;
  // 32-bit because the same case also feeds a trap line.
  int32_t maxLevel;
  int64_t level;
  float expected;
};

// The result is base + add x (min(cap, level) - 1). With base 5, add 5 and cap 50, level 10 gives
// 5 + 5 x 9 = 50, and level 51 is held at 50, giving 250. There is no lower limit: level 0 gives 5
// - 5 = 0, and a cap of -2 on 7 and 3 gives 7 - 9 = -2.
TEST(StatLineFormulas, BasePlusIncrementPerGradeUpToTheLineCap) {
  const std::vector<StatLineCase> cases = {
      {5, 5, 50, 1, 5},
      {5, 5, 50, 10, 50},
      {5, 5, 50, 50, 250},
      {5, 5, 50, 51, 250},
      {5, 5, 50, kMax64, 250},
      {5, 5, 50, 0, 0},
      {5, 5, 50, -1, -5},
      {2, 1, 50, 3, 4},
      {0.1f, 0.2f, 50, 4, 0.70000005f},  // each step rounded to single precision
      {7, 3, 1, 9, 7},
      {7, 3, 0, 9, 4},
      {7, 3, -2, 9, -2},
      {0, 0, 50, 40, 0},
      {5, 5, 50, kMin64, 4.611686e19f},  // min(...) - 1 wraps around to the largest 64-bit number
  };
  for (const StatLineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " + " << c.add << " x (min(" << c.maxLevel << ", " << c.level
                                    << ") - 1)");
    EXPECT_EQ(GameDataBase::CalculateWeaponStatPoint(WeaponLine(StatType::damage, c.base, c.add, c.maxLevel), c.level),
              c.expected);
    EXPECT_EQ(GameDataBase::CalculateRelicStatPoint(RelicLine(StatType::damage, c.base, c.add, c.maxLevel), c.level),
              c.expected);
    EXPECT_EQ(GameDataBase::CalculateTrapStatPoint(TrapLine(StatType::trapDamage, c.base, c.add, c.maxLevel), c.level),
              c.expected);
  }
}

TEST(StatLineFormulas, WeaponAndRelicCapsAre64Bit) {
  // Cut to 32 bits, 2^40 would become 0, and the line would give 0 + 1 x (0 - 1) = -1.
  const int64_t beyond32 = int64_t{1} << 40;
  EXPECT_EQ(GameDataBase::CalculateWeaponStatPoint(WeaponLine(StatType::damage, 0, 1, beyond32), beyond32),
            static_cast<float>(beyond32 - 1));
  EXPECT_EQ(GameDataBase::CalculateRelicStatPoint(RelicLine(StatType::damage, 0, 1, beyond32), beyond32),
            static_cast<float>(beyond32 - 1));
}

// One rarity and grade with the prices of all three kinds, so that they can be compared side by
// side.
struct PriceCase {
  int32_t rarity;
  int64_t grade;
  int64_t weaponGold, relicGold, trapGold;
  int64_t weaponMaterial, relicMaterial, trapMaterial;
};

class UpgradePriceTest : public CatalogueTest {};

TEST_F(UpgradePriceTest, GoldAndMaterialsByRarityAndGrade) {
  // The row for rarity 3, grade 10 works out as 150 + 300 + 45 = 495 for the weapon, where 45 is 0
  // + 1 + ... + 9; 300 + 60 x 45 = 3000 for the relic; and 300 + 600 + 45 = 945 for the trap. In
  // the last row the weapon material is 303700032 rather than the exact tenth, 303700050, because
  // the grade passes through single precision.
  const std::vector<PriceCase> cases = {
      {1, 1, 60, 100, 120, 1, 1, 1},
      {3, 10, 495, 3000, 945, 1, 2, 1},
      {1, 5, 110, 300, 210, 1, 1, 1},
      {1, 6, 125, 400, 235, 1, 2, 1},  // the relic's material steps every five grades
      {1, 11, 215, 1200, 375, 2, 3, 2},
      {6, 100, 11250, 594600, 17550, 10, 20, 10},
      {1, 0, 50, 100, 100, 0, 0, 0},  // no grade yet: the rarity part alone
      {2, -3, 100, 200, 200, 0, 0, 0},
      // Sums past 2^63 wrap as a running 64-bit sum does.
      {2, 3037000500, 4611686077721634850, -57830525960, 4611686138461644950, 303700032, 607400064, 303700032},
  };
  WeaponDataBehaviour* weapon = AddWeapon(1, 1);
  RelicDataBehaviour* relic = AddRelic(1, 1);
  TrapBehaviour* trap = AddTrap(1, 1);
  UserInventoryDataBase::UserWeaponData ownedWeapon;
  UserInventoryDataBase::UserRelicData ownedRelic;
  UserInventoryDataBase::UserTrapData ownedTrap;
  // The pairs refer to the template and the entry, so the loop can change both in place and reuse
  // the same pairs.
  const WeaponDataContainer weaponPair{weapon, &ownedWeapon};
  const RelicDataContainer relicPair{relic, &ownedRelic};
  const TrapDataContainer trapPair{trap, &ownedTrap};
  for (const PriceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rarity " << c.rarity << " grade " << c.grade);
    weapon->rarity = relic->rarity = trap->rarity = c.rarity;
    ownedWeapon.grade = ownedRelic.grade = ownedTrap.grade = c.grade;
    EXPECT_EQ(GameDataBase::CalculateWeaponUpgradeCostGold(weaponPair), c.weaponGold);
    EXPECT_EQ(GameDataBase::CalcualteRelicUpgradeCostGold(relicPair), c.relicGold);
    EXPECT_EQ(GameDataBase::CalcualteTrapUpgradeCostGold(trapPair), c.trapGold);
    EXPECT_EQ(GameDataBase::CalculateWeaponUpgradeCostMaterial(weaponPair), c.weaponMaterial);
    EXPECT_EQ(GameDataBase::CalcualteRelicUpgradeCostMaterial(relicPair), c.relicMaterial);
    EXPECT_EQ(GameDataBase::CalcualteTrapUpgradeCostMaterial(trapPair), c.trapMaterial);
  }
}

TEST_F(UpgradePriceTest, TrapSlotAllowanceInVioletGems) {
  // The values follow 500 + 2500 x (rarity - 1) x slots: rarity 5 with 3 slots gives 500 + 30000 =
  // 30500. Rarity 1 therefore stays at 500 whatever the slots, and rarity 0 goes negative.
  const std::vector<std::tuple<int32_t, int32_t, int64_t>> cases = {
      {1, 1, 500},
      {1, 5, 500},
      {2, 1, 3000},
      {2, 2, 5500},
      {5, 3, 30500},
      {0, 1, -2000},
      {1000000, 1000, 326534228},  // counted in 32 bits
  };
  TrapBehaviour* trap = AddTrap(1, 1);
  UserInventoryDataBase::UserTrapData owned;
  for (const auto& [rarity, placable, dia] : cases) {
    trap->rarity = rarity;
    owned.placableCount = placable;
    EXPECT_EQ(GameDataBase::CalcualteTrapPlaceCountUpgradeCostDia({trap, &owned}), dia)
        << "rarity " << rarity << " placable " << placable;
  }
}

TEST_F(UpgradePriceTest, APairWithoutItsTemplateOrEntryIsRefused) {
  // A valid grade leaves the missing half of the pair as the sole reason for refusal.
  UserInventoryDataBase::UserWeaponData owned{.grade = 1};
  EXPECT_THROW(GameDataBase::CalculateWeaponUpgradeCostGold({nullptr, &owned}), std::invalid_argument);
  EXPECT_THROW(GameDataBase::CalculateWeaponUpgradeCostGold({AddWeapon(1, 1), nullptr}), std::invalid_argument);
  EXPECT_THROW(GameDataBase::CalcualteRelicUpgradeCostMaterial({AddRelic(1, 1), nullptr}), std::invalid_argument);
}

struct SwordForceCase {
  int32_t level;
  int64_t cost, damage, trapDamage;
  int32_t iconIdx;
};

TEST(SwordForceFormulas, CostDamageAndLooksByLevel) {
  // Cost is 50 + 5 x L x (L - 1), so level 10 costs 500. Damage is 10 x L x (L / 10 + 1) in whole
  // numbers: level 19 gives 190 x 2 = 380 and level 20 gives 200 x 3 = 600. Trap damage is half of
  // that. The icon goes up by one every ten levels until it stops at 53, which level 520 reaches.
  const std::vector<SwordForceCase> cases = {
      {kMin32, 50, 0, 0, -214748368},
      {-3, 50, 0, 0, 0},
      {0, 50, 0, 0, 1},
      {1, 50, 10, 5, 1},
      {2, 60, 20, 10, 1},
      {3, 80, 30, 15, 1},
      {9, 410, 90, 45, 1},
      {10, 500, 200, 100, 2},  // the damage doubles its step at every tenth level
      {19, 1760, 380, 190, 2},
      {20, 1950, 600, 300, 3},
      {519, 1344260, 269880, 134940, 52},
      {520, 1349450, 275600, 137800, 53},
      {10000, 499950050, 100100000, 50050000, 53},
      // L + 1 and the products wrap in 32 bits; the cost is 64-bit.
      {kMax32, 4611685986215133244, -2147483616, 1073741840, -214748368},
  };
  for (const SwordForceCase& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(GameDataBase::CalculateSwordForceUpgradeCost(c.level), c.cost);
    EXPECT_EQ(GameDataBase::CalculateSwordForceDamage(c.level), c.damage);
    EXPECT_EQ(GameDataBase::CalculateSwordForceTrapDamage(c.level), c.trapDamage);
    EXPECT_EQ(GameDataBase::CalculateForceIconLastIdx(c.level), c.iconIdx);
  }
}

struct SkillCase {
  int32_t skill, level;
  int64_t power;
  int32_t coolTime;
  int64_t costDia;
};

TEST(SkillFormulas, PowerCoolDownAndPriceBySkill) {
  // Power grows by one per level from a base set by the skill, so skill 3 at level 10 gives 49 +
  // 10 = 59. The cool-down depends on the skill alone and the price on the level alone, at 5 per
  // level. Unknown skills have no power or cool-down but still a price.
  const std::vector<SkillCase> cases = {
      {1, 1, 20, 30, 5},
      {2, 1, 50, 20, 5},
      {3, 10, 59, 40, 50},
      {4, 300, 349, 60, 1500},
      {1, 0, 19, 30, 0},
      {0, 5, 0, 0, 25},
      {5, 5, 0, 0, 25},
      {-1, 7, 0, 0, 35},
      {1, kMax32, -2147483630, 30, 2147483643},  // 32-bit sums and products wrap
  };
  for (const SkillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill << " level " << c.level);
    EXPECT_EQ(GameDataBase::CalculateSkillPower(c.skill, c.level), c.power);
    EXPECT_EQ(GameDataBase::GetSkillCoolTime(c.skill, c.level), c.coolTime);
    EXPECT_EQ(GameDataBase::CalculateSkillUpgradeCostDia(c.skill, c.level), c.costDia);
  }
}

TEST(SkillFormulas, StageNeededToBuyASkill) {
  // Numbers outside 1 to 4 get the same stage as skill 4.
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 1}, {2, 10}, {3, 50}, {4, 150}, {0, 150}, {99, 150}};
  for (const auto& [skill, stage] : cases) EXPECT_EQ(GameDataBase::AllowPurchaseStageSkill(skill), stage) << skill;
}

struct BandCase {
  int32_t level;
  int32_t clones, knockBack;
  float slowTime, stunTime;
};

TEST(SkillFormulas, StrengthsStepAtLevelsTenFiftyAndAHundred) {
  // The rows sit on both sides of each step: 9 and 10, 49 and 50, 99 and 100. Levels below 1 fall
  // into the lowest band, and nothing rises further after 100.
  const std::vector<BandCase> cases = {
      {kMin32, 1, 100, 2.6f, 2.0f}, {0, 1, 100, 2.6f, 2.0f},   {9, 1, 100, 2.6f, 2.0f},
      {10, 2, 150, 3.3f, 2.5f},     {49, 2, 150, 3.3f, 2.5f},  {50, 3, 200, 4.0f, 3.0f},
      {99, 3, 200, 4.0f, 3.0f},     {100, 4, 250, 4.7f, 3.5f}, {kMax32, 4, 250, 4.7f, 3.5f},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(GameDataBase::GetSkill1CloneCount(c.level), c.clones);
    EXPECT_EQ(GameDataBase::GetSkill2KnockbackPower(c.level), c.knockBack);
    EXPECT_EQ(GameDataBase::GetSkill3SlowTime(c.level), c.slowTime);
    EXPECT_EQ(GameDataBase::GetSkill4StunTime(c.level), c.stunTime);
    // The duration doesn't depend on the level, so one value serves all the cases.
    EXPECT_EQ(GameDataBase::GetSkill1Duration(c.level), 8);
  }
}

}  // namespace
}  // namespace velkora
