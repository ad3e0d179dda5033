/*
 * Wins stages with hand-made reward blocks and checks that the reward lines, the inventory, the
 * wallet texts, the item views and the saved records agree. WinStage plays one win, and the lines
 * in curRewards add up over the wins of a test, so the checks compare running totals or the
 * difference a single win made. Two gem lines come first and item lines follow in the order first
 * won. The shared random generator is drawn in a fixed order, violet gems, then the chance, then
 * the count, and the tests that copy or seed it depend on that order.
 */
#include "reward_test_support.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>

namespace velkora::test {
namespace {

using Line = BattleView::RewardListData;

class WinRewardsTest : public RewardTest {
 protected:
  // The weapon and relic views are started by hand once the base fixture and the inventory are
  // there, since tests below look for won items in the views' own lists.
  void SetUp() override {
    RewardTest::SetUp();
    Inventory();
    weaponView->LateStart();
    relicView->LateStart();
  }

  // A missing line reads as 0, so the difference across a win is right even for the first pay of
  // an item.
  float CountOf(RewardType type, int32_t idx) const {
    const Line* line = battle->FindReward(type, idx);
    return line ? line->count : 0.0f;
  }
  // The item lines, after the two gem lines.
  std::vector<Line> ItemLines() const {
    // With fewer than two lines, begin() + 2 would run past the end, so the answer is an empty
    // list.
    return battle->curRewards.size() < 2 ? std::vector<Line>{}
                                         : std::vector<Line>(battle->curRewards.begin() + 2, battle->curRewards.end());
  }
};

// Both sums run over all six stages because the lines are not cleared between wins. They grow in
// the order of the wins, which lets the floats be compared exactly.
TEST_F(WinRewardsTest, EveryWinAddsTheStagesGemsToTheFirstTwoLinesTheInventoryAndTheWallet) {
  float gold = 0;
  float violet = 0;
  for (int32_t stage : {1, 2, 10, 11, 57, 300}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    // The violet gems are the first draw of the win.
    Random mirror = Random::Shared();
    const float stageGold = GameDataBase::CalculateNormalStageRewardGold(stage);
    // The draw is made on a copy of the generator, so the shared one does not move and the win
    // draws the same value.
    const float stageViolet = GameDataBase::CalculateNormlaStageREwardGem(stage, mirror);
    gold += stageGold;
    violet += stageViolet;
    WinStage(stage, {});
    ASSERT_EQ(battle->curRewards.size(), 2u);
    EXPECT_EQ(battle->curRewards[0], (Line{RewardType::Gem, 1, gold}));
    EXPECT_EQ(battle->curRewards[1], (Line{RewardType::Gem, 2, violet}));
    EXPECT_EQ(Inventory().gold, gold);
    EXPECT_EQ(Inventory().dia, violet);
    EXPECT_EQ(TextOf(money->goldText), MoneyView::BalanceText(gold));
    EXPECT_EQ(TextOf(money->diaText), MoneyView::BalanceText(violet));
  }
}

TEST_F(WinRewardsTest, TheWinIsSavedWithEverythingItPaid) {
  WinStage(4, {Reward(RewardType::Weapon, {Chance(3, 100, 2, 2)}), Reward(RewardType::Potion, {Chance(1, 100, 5, 5)})});
  // Held by value, so that reading the store back cannot alter what it is compared with.
  const UserInventoryDataBase live = Inventory();
  const UserInventoryDataBase stored = Stored();
  EXPECT_EQ(stored, live);
  ASSERT_NE(stored.weaponList.size(), 0u);
  EXPECT_EQ(stored.gold, GameDataBase::CalculateNormalStageRewardGold(4));
  // The draw may pick either potion, so only the sum is certain: 5 won on top of the 20 held
  // before.
  EXPECT_EQ(stored.potion1 + stored.potion2, 25);
}

// Both bounds are inclusive and count the paying wins out of kWins.
struct PercentCase {
  std::string name;
  float percent;
  int fewestPays;
  int mostPays;
  friend void PrintTo(const PercentCase& c, std::ostream* out) { *out << c.name; }
};

class PercentTest : public WinRewardsTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentTest, EachWinDrawsTheChanceAgain) {
  const PercentCase& c = GetParam();
  constexpr int kWins = 200;
  int pays = 0;
  for (int win = 0; win < kWins; ++win) {
    const float before = CountOf(RewardType::Weapon, 4);
    WinStage(1, {Reward(RewardType::Weapon, {Chance(3, c.percent, 1, 1)})});
    // Rarity 3 has a single weapon, idx 4, so every won chance lands on the same line and raises
    // it by 1; the comparison adds 1 or 0.
    pays += CountOf(RewardType::Weapon, 4) > before;
  }
  EXPECT_GE(pays, c.fewestPays);
  EXPECT_LE(pays, c.mostPays);
  EXPECT_EQ(CountOf(RewardType::Weapon, 4), static_cast<float>(pays));
  const UserInventoryDataBase::UserWeaponData* owned = Inventory().FindWeaponData(4);
  // A weapon never won has no inventory entry at all, which counts as 0 in the case that never
  // pays.
  EXPECT_EQ(owned ? owned->materialCount : 0, pays);
}

// The bounds leave room for luck. At 50 % the mean is 100 with a deviation of about 7, so 70 to
// 130 is over four deviations; at 2 % the mean is 4 with a deviation of about 2.
INSTANTIATE_TEST_SUITE_P(Chances, PercentTest,
                         ::testing::Values(PercentCase{"Always", 100, 200, 200}, PercentCase{"Never", 0, 0, 0},
                                           PercentCase{"Half", 50, 70, 130}, PercentCase{"Rare", 2, 0, 15}),
                         [](const ::testing::TestParamInfo<PercentCase>& info) { return info.param.name; });

TEST_F(WinRewardsTest, ACertainChanceFailsOnlyOnADrawOfExactlyOneHundred) {
  // This seed's first chance draw, after stage 1's violet gems, is the top of the range.
  constexpr uint64_t kTopDrawSeed = 30028049;
  Random probe(kTopDrawSeed);
  // Drawn only to move the probe past the violet gems, so that its next draw is the chance.
  GameDataBase::CalculateNormlaStageREwardGem(1, probe);
  // Guards the seed itself: if the generator or the order of draws changes, the test stops here
  // instead of failing on the payment below.
  ASSERT_EQ(probe.Range(0.0f, 100.0f), 100.0f);

  Random::Shared().Seed(kTopDrawSeed);
  // A chance pays on a draw below its percentage, and 100 is not below 100, so even a certain
  // chance fails here.
  WinStage(1, {Reward(RewardType::Weapon, {Chance(3, 100, 1, 1)})});
  EXPECT_TRUE(ItemLines().empty());
  EXPECT_EQ(Inventory().FindWeaponData(4), nullptr);
}

TEST_F(WinRewardsTest, TheExactTopDrawOfTheCountPaysTheMaximumNotOneMore) {
  // This seed's count draw, after stage 1's violet gems and the chance, is the top of the range.
  constexpr uint64_t kTopCountSeed = 2223102;
  Random probe(kTopCountSeed);
  GameDataBase::CalculateNormlaStageREwardGem(1, probe);
  probe.Range(0.0f, 100.0f);
  // Counts of 1 to 3 are drawn from the range 1 to 4, one above the maximum, so that 3 gets as
  // wide a share as the others. A draw of exactly 4 would round down to 4 and has to be held at 3.
  ASSERT_EQ(probe.Range(1.0f, 4.0f), 4.0f);

  Random::Shared().Seed(kTopCountSeed);
  WinStage(1, {Reward(RewardType::Relic, {Chance(2, 100, 1, 3)})});
  EXPECT_EQ(ItemLines(), (std::vector<Line>{{RewardType::Relic, 2, 3}}));
  ASSERT_NE(Inventory().FindRelicData(2), nullptr);
  EXPECT_EQ(Inventory().FindRelicData(2)->materialCount, 3);
}

struct CountCase {
  std::string name;
  float minCount;
  float maxCount;
  std::set<float> counts;
  friend void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }
};

class CountTest : public WinRewardsTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, EveryWholeCountFromMinToMaxComesAboutEquallyOften) {
  const CountCase& c = GetParam();
  constexpr int kWins = 300;
  std::map<float, int> seen;
  for (int win = 0; win < kWins; ++win) {
    const float before = CountOf(RewardType::Relic, 2);
    WinStage(3, {Reward(RewardType::Relic, {Chance(2, 100, c.minCount, c.maxCount)})});
    // The rise of the line is this win's count. The totals are small whole numbers, which a float
    // holds exactly, so they serve as map keys.
    ++seen[CountOf(RewardType::Relic, 2) - before];
  }
  for (const auto& [count, times] : seen) {
    EXPECT_TRUE(c.counts.contains(count)) << "a count of " << count;
    // Two thirds of an even share, in whole numbers: 300 / 3 * 2 / 3 = 66 for three counts, 300 /
    // 5 * 2 / 3 = 40 for five.
    EXPECT_GT(times, kWins / static_cast<int>(c.counts.size()) * 2 / 3) << "a count of " << count;
  }
  // The loop above sees only counts that occurred, so a count that never came up is caught here.
  EXPECT_EQ(seen.size(), c.counts.size());
}

INSTANTIATE_TEST_SUITE_P(Counts, CountTest,
                         ::testing::Values(CountCase{"OneToThree", 1, 3, {1, 2, 3}}, CountCase{"AlwaysTwo", 2, 2, {2}},
                                           CountCase{"FiveToNine", 5, 9, {5, 6, 7, 8, 9}}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

struct KindCase {
  std::string name;
  RewardType type;
  int32_t rarity;
  std::set<int32_t> candidates;
  friend void PrintTo(const KindCase& c, std::ostream* out) { *out << c.name; }
};

// Runs the same check for every kind of item; Held hides that potions are two plain counters while
// the others are list entries that may be absent.
class KindTest : public WinRewardsTest, public ::testing::WithParamInterface<KindCase> {
 protected:
  // What the inventory holds of the item `idx` of the case's kind: a potion's count, else its copies.
  int64_t Held(int32_t idx) {
    UserInventoryDataBase& inventory = Inventory();
    switch (GetParam().type) {
      case RewardType::Potion:
        return idx == 1 ? inventory.potion1 : inventory.potion2;
      case RewardType::Weapon:
        return inventory.FindWeaponData(idx) ? inventory.FindWeaponData(idx)->materialCount : 0;
      case RewardType::Relic:
        return inventory.FindRelicData(idx) ? inventory.FindRelicData(idx)->materialCount : 0;
      case RewardType::Trap:
        return inventory.FindTrapData(idx) ? inventory.FindTrapData(idx)->materialCount : 0;
      case RewardType::Gem:
        break;
    }
    return 0;
  }
};

TEST_P(KindTest, AWonChancePaysOneCandidateOfItsRarityAndListsIt) {
  const KindCase& c = GetParam();
  std::map<int32_t, int64_t> before;
  // The inventory is not empty at the start, so the pays are measured against this snapshot.
  for (int32_t idx = 1; idx <= 4; ++idx) before[idx] = Held(idx);
  std::set<int32_t> drawn;
  constexpr int kWins = 60;
  for (int win = 0; win < kWins; ++win) {
    WinStage(2, {Reward(c.type, {Chance(c.rarity, 100, 2, 2)})});
    ASSERT_EQ(ItemLines().back().rewardType, c.type);
    // The last line is the newest one, not necessarily the one just paid. Each candidate is still
    // seen, because its line is last at the moment it is first appended.
    drawn.insert(ItemLines().back().idx);
  }
  // Every candidate comes up, nothing else does.
  EXPECT_EQ(drawn, c.candidates);
  float listed = 0;
  for (const Line& line : ItemLines()) {
    SCOPED_TRACE("idx " + std::to_string(line.idx));
    EXPECT_EQ(line.rewardType, c.type);
    EXPECT_EQ(Held(line.idx) - before[line.idx], static_cast<int64_t>(line.count));
    listed += line.count;
  }
  // Every win pays exactly 2, so 60 wins must list 120, however the candidates share them.
  EXPECT_EQ(listed, 2.0f * kWins);
  EXPECT_EQ(ItemLines().size(), c.candidates.size());
  for (int32_t idx : c.candidates) {
    if (c.type == RewardType::Weapon) {
      EXPECT_NE(weaponView->FindWeaponData(idx), nullptr) << idx;
    }
    if (c.type == RewardType::Relic) {
      EXPECT_NE(relicView->FindRelicData(idx), nullptr) << idx;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         ::testing::Values(KindCase{"Potions", RewardType::Potion, 1, {1, 2}},
                                           KindCase{"CommonWeapons", RewardType::Weapon, 1, {1, 2}},
                                           KindCase{"TheOneRareWeapon", RewardType::Weapon, 2, {3}},
                                           KindCase{"RareRelic", RewardType::Relic, 2, {2}},
                                           KindCase{"CommonTrap", RewardType::Trap, 1, {1}},
                                           KindCase{"RareTrap", RewardType::Trap, 2, {2}}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.name; });

// Rarity 2 has one weapon, idx 3, so two chances in one block, a second block and a second win all
// meet on one line: 1 + 2 + 3 + 4 = 10.
TEST_F(WinRewardsTest, TheSameItemFromSeveralChancesAndWinsIsOneLineWithTheSummedCount) {
  WinStage(1, {Reward(RewardType::Relic, {Chance(1, 100, 1, 1)}),
               Reward(RewardType::Weapon, {Chance(2, 100, 1, 1), Chance(2, 100, 2, 2)}),
               Reward(RewardType::Weapon, {Chance(2, 100, 3, 3)})});
  WinStage(2, {Reward(RewardType::Weapon, {Chance(2, 100, 4, 4)})});
  // Lines in the order first won.
  EXPECT_EQ(ItemLines(), (std::vector<Line>{{RewardType::Relic, 1, 1}, {RewardType::Weapon, 3, 10}}));
  ASSERT_NE(Inventory().FindWeaponData(3), nullptr);
  EXPECT_EQ(Inventory().FindWeaponData(3)->materialCount, 10);
  // The view must also raise its existing entry instead of adding one per pay.
  EXPECT_EQ(std::count_if(weaponView->combineDatas.begin(), weaponView->combineDatas.end(),
                          [](const WeaponDataContainer& e) { return e.userData->idx == 3; }),
            1);
}

TEST_F(WinRewardsTest, ARarityWithoutCandidatesPaysNothingAndTheOtherChancesStillPay) {
  LogCapture log;
  WinStage(1, {Reward(RewardType::Weapon, {Chance(9, 100, 1, 1)}), Reward(RewardType::Trap, {Chance(7, 100, 1, 1)}),
               Reward(RewardType::Relic, {Chance(2, 100, 1, 1)})});
  EXPECT_EQ(ItemLines(), (std::vector<Line>{{RewardType::Relic, 2, 1}}));
  EXPECT_EQ(log.Count("no weapon of rarity 9 in the catalogue"), 1);
  EXPECT_EQ(log.Count("no trap of rarity 7 in the catalogue"), 1);
  // Both lists still hold just the one item they had before the win.
  EXPECT_EQ(Inventory().weaponList.size(), 1u);
  EXPECT_EQ(Inventory().trapList.size(), 1u);
}

TEST_F(WinRewardsTest, AGemEntryOfAStageBlockAddsNoLineAndPaysNothing) {
  LogCapture log;
  WinStage(1, {Reward(RewardType::Gem, {Chance(1, 100, 50, 50)})});
  EXPECT_TRUE(ItemLines().empty());
  // The real gem lines have idx 1 and 2; a line made from the block's entry would not be one of
  // them.
  EXPECT_EQ(battle->FindReward(RewardType::Gem, 0), nullptr);
  EXPECT_EQ(Inventory().gold, GameDataBase::CalculateNormalStageRewardGold(1));
  EXPECT_EQ(log.Count("an entry of reward type 0 pays nothing"), 1);
}

TEST_F(WinRewardsTest, FindOrAddRewardAppendsOnlyAMissingLine) {
  // The returned reference is used at once, because a later append may move the elements of
  // curRewards.
  battle->FindOrAddReward(RewardType::Weapon, 3).count += 2;
  battle->FindOrAddReward(RewardType::Relic, 3).count += 1;
  battle->FindOrAddReward(RewardType::Weapon, 3).count += 5;
  // Type and idx together are the key: the weapon and the relic share idx 3 yet keep separate
  // lines, and 2 + 5 = 7 lands on the first.
  EXPECT_EQ(battle->curRewards, (std::vector<Line>{{RewardType::Weapon, 3, 7}, {RewardType::Relic, 3, 1}}));
  EXPECT_EQ(battle->FindReward(RewardType::Trap, 3), nullptr);
  EXPECT_EQ(battle->FindReward(RewardType::Relic, 3), &battle->curRewards[1]);
}

}  // namespace
}  // namespace velkora::test
