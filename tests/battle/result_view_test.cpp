/*
 * Checks the result screen that follows a run: what it shows of battle->curRewards, which bonuses
 * it grants and how it closes. The first two reward lines are the gems and fill the two gem texts;
 * the lines after them fill cards in rows of four. Open() shows all this and grants the bonuses in
 * the same call, the gems twice over and the items once more, and sets rewarded1 and rewarded2.
 * Opening again grants nothing until Close() has cleared those marks. Several tests fill
 * curRewards by hand instead of winning stages, so that the lines are known exactly.
 */
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/ui_query.h"
#include "reward_test_support.h"
#include "screens/infinity_base_item_grid_parent.h"

#include <map>
#include <ostream>

namespace velkora::test {
namespace {

using Line = BattleView::RewardListData;

// Starts the weapon and relic screens beside the result screen; one test follows a granted weapon
// into the weapon screen.
class ResultViewTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    Inventory();
    weaponView->LateStart();
    relicView->LateStart();
  }

  ScrollList& List() const { return *result->scrollView; }
  // row and place both count from 0, and place runs to 3. The row has to be live, so the list must
  // be filled before a card is asked for.
  RewardContentChild& Card(int row, int place) const {
    GameObject* rowObject = List().LiveRow(row);
    EXPECT_NE(rowObject, nullptr) << "row " << row;
    auto* grid = rowObject->GetComponent<InfinityBaseItemGridParent>();
    return *static_cast<RewardContentChild*>(grid->childs[static_cast<size_t>(place)].Get());
  }
  // A missing text child gives "(no label)", so the comparison fails with a readable message
  // instead of reading through null.
  static std::string Label(const Ref<Image>& button) {
    const GameObject* text = button->gameObject().Find("Text");
    return text ? text->GetComponent<Text>()->GetText() : "(no label)";
  }
  GameObject* Object(const std::string& path) const { return result->gameObject().Find(path); }

  // Copies of each owned item and the potions, to see what a bonus added.
  std::map<std::string, int64_t> Holdings() {
    // A key is a kind and an idx, such as weapon4, and has to match what Key() builds. Both
    // potions are listed even at 0, the other kinds only once they are in the inventory.
    std::map<std::string, int64_t> held{{"potion1", Inventory().potion1}, {"potion2", Inventory().potion2}};
    for (const auto& w : Inventory().weaponList) held["weapon" + std::to_string(w.idx)] = w.materialCount;
    for (const auto& r : Inventory().relicList) held["relic" + std::to_string(r.idx)] = r.materialCount;
    for (const auto& t : Inventory().trapList) held["trap" + std::to_string(t.idx)] = t.materialCount;
    return held;
  }
  // Gives the key under which Holdings() counts the item of a reward line. Gems have no entry
  // there, so the caller passes over the gem lines first.
  static std::string Key(const Line& line) {
    switch (line.rewardType) {
      case RewardType::Potion:
        return "potion" + std::to_string(line.idx);
      case RewardType::Weapon:
        return "weapon" + std::to_string(line.idx);
      case RewardType::Relic:
        return "relic" + std::to_string(line.idx);
      case RewardType::Trap:
        return "trap" + std::to_string(line.idx);
      case RewardType::Gem:
        break;
    }
    return "gem";
  }
};

// Without reward lines the gem texts fall back to +0, yet both bonuses are still marked as
// granted.
TEST_F(ResultViewTest, ARunWithoutAWinShowsNothingWonAndGrantsNothing) {
  const UserInventoryDataBase before = Inventory();
  result->Open();
  EXPECT_TRUE(result->IsActive());
  EXPECT_EQ(TextOf(result->goldText), "+0");
  EXPECT_EQ(TextOf(result->gemText), "+0");
  EXPECT_EQ(TextOf(result->goldTotalText), "") << "no gain to tell";
  EXPECT_EQ(List().RowCount(), 0);
  EXPECT_TRUE(List().LiveRows().empty());
  EXPECT_TRUE(result->rewarded1);
  EXPECT_TRUE(result->rewarded2);
  EXPECT_EQ(Inventory(), before);
}

// WinStage already pays the won amounts into the inventory, and Open() adds the bonuses on top.
// Gems therefore end at 3 times the won sum, one share from the wins and two from the bonus, while
// items gain their listed count once more.
TEST_F(ResultViewTest, TwoWinsAndALossShowTheSumsAndGrantTheGemsTwiceAndTheItemsOnceMore) {
  const std::vector<StageRewardListData> rewards = {
      Reward(RewardType::Potion, {Chance(1, 100, 1, 3)}), Reward(RewardType::Weapon, {Chance(1, 100, 1, 2)}),
      Reward(RewardType::Relic, {Chance(2, 100, 2, 2)}), Reward(RewardType::Trap, {Chance(1, 100, 1, 1)})};
  WinStage(1, rewards);
  WinStage(2, rewards);
  const float gold = battle->FindReward(RewardType::Gem, 1)->count;
  const float violet = battle->FindReward(RewardType::Gem, 2)->count;
  // The gold of both wins is summed into a single line.
  ASSERT_EQ(gold, GameDataBase::CalculateNormalStageRewardGold(1) + GameDataBase::CalculateNormalStageRewardGold(2));
  // Taken after the wins and before Open(), so the difference seen later is the bonus alone.
  const std::map<std::string, int64_t> won = Holdings();
  const std::vector<Line> lines = battle->curRewards;

  result->Open();
  EXPECT_EQ(TextOf(result->goldText), "+" + FormatNumber("#,###", static_cast<double>(gold)));
  EXPECT_EQ(TextOf(result->gemText), "+" + FormatNumber("#,###", static_cast<double>(violet)));
  // The screen shows the run as won; only the inventory gets the bonuses.
  EXPECT_EQ(battle->curRewards, lines);
  EXPECT_EQ(Inventory().gold, 3 * gold);
  EXPECT_EQ(Inventory().dia, 3 * violet);
  EXPECT_EQ(TextOf(money->goldText), MoneyView::BalanceText(3 * gold));
  // Under each gem line, what the wallet gained in all.
  EXPECT_EQ(TextOf(result->goldTotalText), "x3 합계 +" + FormatNumber("#,###", 3.0 * static_cast<double>(gold)));
  EXPECT_EQ(TextOf(result->gemTotalText), "x3 합계 +" + FormatNumber("#,###", 3.0 * static_cast<double>(violet)));
  std::map<std::string, int64_t> expected = won;
  // Starts at 2 to pass over the gem lines. Lines for the same item would add up under one key.
  for (size_t i = 2; i < lines.size(); ++i) expected[Key(lines[i])] += static_cast<int64_t>(lines[i].count);
  EXPECT_EQ(Holdings(), expected);
  // Adding 3 before dividing by 4 rounds up: 6 lines hold 4 items and give 7 / 4 = 1 row, while 7
  // lines would give 8 / 4 = 2.
  EXPECT_EQ(List().RowCount(), static_cast<int>(lines.size() - 2 + 3) / 4);
  // Saved as soon as they are granted.
  const UserInventoryDataBase live = Inventory();
  // live was copied before this call, so the comparison does not depend on what Stored() does with
  // the records in memory.
  EXPECT_EQ(Stored(), live);
}

TEST_F(ResultViewTest, OpeningTheOpenScreenAgainGrantsNoSecondBonus) {
  WinStage(1, {Reward(RewardType::Weapon, {Chance(3, 100, 1, 1)})});
  result->Open();
  const UserInventoryDataBase granted = Inventory();
  // The screen is still open, so this call must neither pay again nor add a second back-key
  // action.
  result->Open();
  EXPECT_EQ(Inventory(), granted);
  EXPECT_EQ(escape->escapeActions.size(), 1u);
  // After closing, the next run's screen grants its own bonuses.
  result->Close();
  // Lines of the first run left in place would be summed with the new win, and the gold expected
  // below would no longer fit.
  battle->curRewards.clear();
  WinStage(1, {});
  result->Open();
  // One share comes from the win itself and two from the bonus, on top of what the first run left.
  EXPECT_EQ(Inventory().gold, granted.gold + 3 * GameDataBase::CalculateNormalStageRewardGold(1));
}

// rarity is an index into kRarityColors, and count is the card's whole text with its plus sign.
struct CardCase {
  std::string name;
  Line line;
  std::string icon;
  int32_t rarity;
  std::string count;
  // Lets the test framework print a case by its name instead of a dump of its bytes.
  friend void PrintTo(const CardCase& c, std::ostream* out) { *out << c.name; }
};

class CardTest : public ResultViewTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardTest, TheFirstCardShowsTheFirstLineAfterTheGems) {
  const CardCase& c = GetParam();
  // The two gem lines have to be there, since the cards start at the third line.
  battle->curRewards = {{RewardType::Gem, 1, 300}, {RewardType::Gem, 2, 1}, c.line};
  result->Open();
  ASSERT_EQ(List().RowCount(), 1);
  RewardContentChild& card = Card(0, 0);
  EXPECT_TRUE(card.gameObject().ActiveSelf());
  EXPECT_EQ(card.rewardData, c.line);
  EXPECT_EQ(card.rarityImage->color, kRarityColors[static_cast<size_t>(c.rarity)]);
  EXPECT_EQ(card.iconImage->sprite, c.icon);
  EXPECT_TRUE(card.iconImage->gameObject().ActiveSelf());
  EXPECT_EQ(TextOf(card.countText), c.count);
  for (int place = 1; place < 4; ++place) EXPECT_FALSE(Card(0, place).gameObject().ActiveSelf()) << place;
}

// Counts on cards are not grouped: 1234 shows as +1234, where a gem text would show +1,234.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CardTest,
    ::testing::Values(CardCase{"RedPotion", {RewardType::Potion, 1, 3}, "ui_icons/Potion1", 1, "+3"},
                      CardCase{"BluePotion", {RewardType::Potion, 2, 12}, "ui_icons/Potion2", 1, "+12"},
                      CardCase{"Weapon", {RewardType::Weapon, 4, 2}, "weapon_icons/4", 3, "+2"},
                      CardCase{"Relic", {RewardType::Relic, 2, 1}, "relic_icons/2", 2, "+1"},
                      CardCase{"Trap", {RewardType::Trap, 1, 1234}, "trap_icons/1", 1, "+1234"}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return info.param.name; });

// Five lines less the two gems leave three items for one row. The fourth card gets its number like
// the others but stays switched off.
TEST_F(ResultViewTest, FiveLinesInRowsOfFourShowThreeCardsAndHideTheFourth) {
  battle->curRewards = {{RewardType::Gem, 1, 1234},
                        {RewardType::Gem, 2, 7},
                        {RewardType::Weapon, 3, 1},
                        {RewardType::Relic, 1, 2},
                        {RewardType::Trap, 2, 3}};
  result->Open();
  EXPECT_EQ(TextOf(result->goldText), "+1,234");
  EXPECT_EQ(TextOf(result->gemText), "+7");
  ASSERT_EQ(List().RowCount(), 1);
  for (int place = 0; place < 4; ++place) {
    SCOPED_TRACE("card " + std::to_string(place + 1));
    RewardContentChild& card = Card(0, place);
    EXPECT_EQ(card.idx, place + 1);
    EXPECT_EQ(card.gameObject().ActiveSelf(), place < 3);
    if (place < 3) {
      EXPECT_EQ(card.rewardData, battle->curRewards[static_cast<size_t>(place) + 2]);
    }
  }
}

// Rows are the item lines divided by four and rounded up: 6 lines hold 4 items in 1 row, 7 lines
// hold 5 items in 2. Up to two lines are gems only and give no row.
TEST_F(ResultViewTest, TheGridHasARowForEveryFourItemLines) {
  const std::vector<std::pair<int, int>> linesToRows = {{0, 0}, {1, 0}, {2, 0},  {3, 1},
                                                        {6, 1}, {7, 2}, {10, 2}, {11, 3}};
  for (const auto& [lines, rows] : linesToRows) {
    battle->curRewards.clear();
    for (int i = 0; i < lines; ++i) {
      battle->curRewards.push_back(i < 2 ? Line{RewardType::Gem, i + 1, 1} : Line{RewardType::Potion, 1, 1});
    }
    result->RefreshScrollview();
    EXPECT_EQ(List().RowCount(), rows) << lines << " lines";
  }
}

// Relic 42 has no template, so the card switches its icon off but still shows the count, and the
// log names the type and idx.
TEST_F(ResultViewTest, AnItemTheContentDoesNotKnowShowsItsCountWithoutAnIcon) {
  battle->curRewards = {{RewardType::Gem, 1, 300}, {RewardType::Gem, 2, 1}, {RewardType::Relic, 42, 1}};
  LogCapture log;
  result->RefreshView();
  RewardContentChild& card = Card(0, 0);
  EXPECT_FALSE(card.iconImage->gameObject().ActiveSelf());
  EXPECT_EQ(TextOf(card.countText), "+1");
  EXPECT_GE(log.Count("reward type 3 idx 42 has no template"), 1);
}

// The lines are set by hand without a win, so the weapon can come only from the bonus. A count of
// 2.9 grants 2, because the fraction is cut off and not rounded.
TEST_F(ResultViewTest, TheItemBonusGivesANewWeaponToTheWeaponScreen) {
  battle->curRewards = {{RewardType::Gem, 1, 300}, {RewardType::Gem, 2, 1}, {RewardType::Weapon, 4, 2.9f}};
  result->Open();
  ASSERT_NE(Inventory().FindWeaponData(4), nullptr);
  EXPECT_EQ(Inventory().FindWeaponData(4)->materialCount, 2);
  ASSERT_NE(weaponView->FindWeaponData(4), nullptr);
  // Compares addresses: the weapon screen has to point at the inventory's own record and not at a
  // copy with equal values.
  EXPECT_EQ(weaponView->FindWeaponData(4)->userData, Inventory().FindWeaponData(4));
}

// The x3 for gems and x2 for items in the labels count the win itself, so the bonus is two more
// shares of gems and one more of items.
TEST_F(ResultViewTest, BothBonusButtonsShowTheyWereGrantedAndDoNothingMore) {
  battle->curRewards = {{RewardType::Gem, 1, 300}, {RewardType::Gem, 2, 1}, {RewardType::Potion, 1, 1}};
  result->Open();
  for (const Ref<Image>* button : {&result->videoButton1, &result->videoButton2}) {
    EXPECT_EQ((*button)->color, Color::Grey());
  }
  EXPECT_EQ(Label(result->videoButton1), "보석 x3배 보상완료");
  EXPECT_EQ(Label(result->videoButton2), "아이템 x2배 보상완료");
  const UserInventoryDataBase granted = Inventory();
  // The click has to be accepted, so the unchanged inventory shows that the button grants nothing
  // and not that the click missed.
  EXPECT_TRUE(UiQuery::Click(result->videoButton1->gameObject()));
  EXPECT_TRUE(UiQuery::Click(result->videoButton2->gameObject()));
  EXPECT_EQ(Inventory(), granted);
}

// close is a plain function pointer, so the lambdas below can capture nothing and get the running
// test as their argument.
struct CloseCase {
  std::string name;
  void (*close)(ResultViewTest&);
  friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

// Public ways to what the fixture keeps protected: the closing lambdas stand outside the class and
// could not reach it otherwise.
class CloseTest : public ResultViewTest, public ::testing::WithParamInterface<CloseCase> {
 public:
  EscapeSystem& Escape() { return *escape; }
  GameObject* CloseButton() { return Object("RootView/Panel/ButtonClose"); }
};

// Open() adds one back-key action, and closing has to take it away again, by the back key and by
// the button alike. An action left behind would outlive the screen it closes.
TEST_P(CloseTest, ClosingHidesTheScreenAndClearsItsBonusMarks) {
  result->Open();
  ASSERT_EQ(escape->escapeActions.size(), 1u);
  GetParam().close(*this);
  EXPECT_FALSE(result->IsActive());
  EXPECT_FALSE(result->rewarded1);
  EXPECT_FALSE(result->rewarded2);
  EXPECT_TRUE(escape->escapeActions.empty());
}

// The casts down to CloseTest hold because only CloseTest's own test runs these cases and passes
// itself in.
INSTANTIATE_TEST_SUITE_P(
    Ways, CloseTest,
    ::testing::Values(CloseCase{"BackKey", [](ResultViewTest& t) { static_cast<CloseTest&>(t).Escape().OnBackKey(); }},
                      CloseCase{"CloseButton",
                                [](ResultViewTest& t) {
                                  GameObject* button = static_cast<CloseTest&>(t).CloseButton();
                                  // A failed assert returns from the lambda only; the checks in
                                  // the test still run after it.
                                  ASSERT_NE(button, nullptr);
                                  EXPECT_TRUE(UiQuery::Click(*button));
                                }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// A missing line and a count of 0 differ: no line gives +0, while 0 under the #,### pattern has no
// digit to show and leaves a bare plus. Fractions are rounded, so 999.5 becomes 1,000 and gains a
// separator.
TEST(ResultViewTexts, GemAmountsInGroupsOfThreeAndNothingWonAsZero) {
  EXPECT_EQ(ResultView::GemText(nullptr), "+0");
  const std::vector<std::pair<float, std::string>> cases = {
      {300, "+300"}, {1234, "+1,234"}, {1234567, "+1,234,567"}, {999.5f, "+1,000"}, {0, "+"}};
  for (const auto& [count, text] : cases) {
    const Line line{RewardType::Gem, 1, count};
    EXPECT_EQ(ResultView::GemText(&line), text) << count;
  }
}

}  // namespace
}  // namespace velkora::test
