/*
 * Checks the catalogue's sort comparators, what Load does to the template lists and the
 * localisation text, and the lookups by idx, stage number and text key. Tests fill the catalogue's
 * lists directly and call Load when they need sorting or parsed rows; the lookups by idx and stage
 * also work on lists as they were added. The record tests at the end replace the process-wide
 * clock and store, because the one-argument text lookup and the sheet without arguments read the
 * live player records.
 */
#include "content/game_data_base.h"

#include "content_test_support.h"
#include "platform/clock.h"
#include "platform/data/json.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/user_info_data_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

using ::testing::ElementsAre;

StageData Block(int32_t idx) {
  StageData block;
  block.idx = idx;
  return block;
}

// Reads through each reference, so it suits lists whose templates are all alive; the test with a
// destroyed template indexes the list instead.
template <class T>
std::vector<int32_t> Order(const std::vector<Ref<T>>& list) {
  std::vector<int32_t> idx;
  for (const Ref<T>& item : list) idx.push_back(item->idx);
  return idx;
}

TEST(GameDataBaseConstants, AreTheLimitsOfTheSkillScreen) {
  EXPECT_EQ(GameDataBase::Last_Force_Icon_Idx, 53);
  EXPECT_EQ(GameDataBase::Max_Skill_Level, 300);
  EXPECT_EQ(GameDataBase::Max_SwordForce_Upgrade_Level, 10000);
}

struct ItemOrderCase {
  int32_t rarityA, idxA, rarityB, idxB;
  int32_t expected;  // sign of the comparison
};

TEST(GameDataBaseComparators, ItemsGoRarestFirstThenHigherIdx) {
  // A negative result puts the first item in front. The last row shows that rarity is compared as
  // a signed number: -1 ranks below 0, so the higher idx 9 does not help.
  const std::vector<ItemOrderCase> cases = {
      {5, 2, 3, 7, -1},                    // rarer first, whatever the idx
      {3, 7, 5, 2, 1},  {3, 7, 3, 4, -1},  // equal rarity: higher idx first
      {3, 4, 3, 7, 1},  {3, 4, 3, 4, 0},  {-1, 9, 0, 1, 1},
  };
  for (const ItemOrderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rarity " << c.rarityA << " idx " << c.idxA << " vs rarity " << c.rarityB
                                    << " idx " << c.idxB);
    WeaponDataBehaviour wa, wb;
    wa.rarity = c.rarityA, wa.idx = c.idxA, wb.rarity = c.rarityB, wb.idx = c.idxB;
    RelicDataBehaviour ra, rb;
    ra.rarity = c.rarityA, ra.idx = c.idxA, rb.rarity = c.rarityB, rb.idx = c.idxB;
    TrapBehaviour ta, tb;
    ta.rarity = c.rarityA, ta.idx = c.idxA, tb.rarity = c.rarityB, tb.idx = c.idxB;
    EXPECT_EQ(GameDataBase::SortWeapons(wa, wb), c.expected);
    EXPECT_EQ(GameDataBase::SortRelics(ra, rb), c.expected);
    EXPECT_EQ(GameDataBase::SortTraps(ta, tb), c.expected);
  }
}

TEST(GameDataBaseComparators, EnemiesGoByLowerIdx) {
  EnemyBehaviour a, b;
  a.idx = 1, b.idx = 5;
  EXPECT_LT(GameDataBase::SortEnemys(a, b), 0);
  EXPECT_GT(GameDataBase::SortEnemys(b, a), 0);
  b.idx = 1;
  EXPECT_EQ(GameDataBase::SortEnemys(a, b), 0);
}

class GameDataBaseTest : public CatalogueTest {};

TEST_F(GameDataBaseTest, LoadSortsTheTemplatesAndLeavesTheStageBlocks) {
  AddWeapon(4, 3);
  AddWeapon(2, 5);
  AddWeapon(7, 3);
  AddRelic(1, 1);
  AddRelic(3, 2);
  AddTrap(8, 1);
  AddTrap(9, 4);
  AddTrap(2, 1);
  AddEnemy(5);
  AddEnemy(1);
  AddEnemy(3);
  catalogue->normalStageDatas = {Block(2), Block(1)};
  // Load parses this text too, so it has to be valid JSON; an empty list is enough here.
  catalogue->localizationsDataText = {"rows", "[]"};

  catalogue->Load();

  // Weapon 2 leads with rarity 5; 7 and 4 tie at rarity 3, so the higher idx goes first.
  EXPECT_THAT(Order(catalogue->weapons), ElementsAre(2, 7, 4));
  EXPECT_THAT(Order(catalogue->relics), ElementsAre(3, 1));
  EXPECT_THAT(Order(catalogue->traps), ElementsAre(9, 8, 2));
  EXPECT_THAT(Order(catalogue->enemys), ElementsAre(1, 3, 5));
  EXPECT_EQ(catalogue->normalStageDatas[0].idx, 2);
  EXPECT_EQ(catalogue->normalStageDatas[1].idx, 1);
}

TEST_F(GameDataBaseTest, LookupsFindTheFirstTemplateOfAnIdxOrNone) {
  WeaponDataBehaviour* first = AddWeapon(7, 1);
  AddWeapon(7, 1);
  RelicDataBehaviour* relic = AddRelic(2, 1);
  TrapBehaviour* trap = AddTrap(3, 1);
  EnemyBehaviour* enemy = AddEnemy(12);

  // Two weapons share idx 7, and comparing pointers tells which one came back. Each lookup
  // searches its own list, so 7 finds a weapon but no relic.
  EXPECT_EQ(catalogue->FindWeaponData(7), first);
  EXPECT_EQ(catalogue->FindRelicData(2), relic);
  EXPECT_EQ(catalogue->FindTrapData(3), trap);
  EXPECT_EQ(catalogue->FindEnemyOfIdx(12), enemy);
  EXPECT_EQ(catalogue->FindWeaponData(8), nullptr);
  EXPECT_EQ(catalogue->FindRelicData(7), nullptr);
  EXPECT_EQ(catalogue->FindTrapData(0), nullptr);
  EXPECT_EQ(catalogue->FindEnemyOfIdx(-12), nullptr);
}

TEST_F(GameDataBaseTest, ATemplateThatIsGoneIsSkippedAndSortsLast) {
  WeaponDataBehaviour* gone = AddWeapon(5, 6);
  AddWeapon(5, 1);
  AddWeapon(1, 2);
  // The catalogue keeps its reference after the object is destroyed, so the list still has three
  // slots and the dead one tests false. It held the highest rarity, so the sort and the lookup of
  // idx 5 must both test the reference before they read through it. The raw pointer is not used
  // after the flush.
  scene.Destroy(&gone->gameObject());
  scene.FlushDestroyed();
  catalogue->localizationsDataText = {"rows", "[]"};
  catalogue->Load();

  ASSERT_EQ(catalogue->weapons.size(), 3u);
  EXPECT_EQ(catalogue->weapons[0]->idx, 1);
  EXPECT_EQ(catalogue->weapons[1]->idx, 5);
  EXPECT_FALSE(catalogue->weapons[2]);
  EXPECT_EQ(catalogue->FindWeaponData(5)->rarity, 1);
}

TEST_F(GameDataBaseTest, AStageNumberFindsTheBlockOfItsTen) {
  for (int32_t idx = 1; idx <= 3; ++idx) catalogue->normalStageDatas.push_back(Block(idx));
  // A stage's block is its tenth rounded up: 10 gives 1, 11 gives 2, and 31 asks for a fourth
  // block that is not there. 0 and the negative stages match nothing because the smallest block
  // idx is 1.
  const std::vector<std::pair<int32_t, int32_t>> cases = {
      {1, 1}, {9, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {30, 3}, {31, 0}, {0, 0}, {-5, 0}, {-15, 0},
  };
  for (const auto& [stage, block] : cases) {
    SCOPED_TRACE(stage);
    const StageData* found = catalogue->FindNormalSatageData(stage);
    if (block == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->idx, block);
    }
  }
  EXPECT_EQ(catalogue->GetLastNormalStageIdx(), 30);
}

TEST_F(GameDataBaseTest, BlockZeroServesStageZeroWhenTheContentHasOne) {
  catalogue->normalStageDatas = {Block(0), Block(1)};
  ASSERT_NE(catalogue->FindNormalSatageData(0), nullptr);
  EXPECT_EQ(catalogue->FindNormalSatageData(0)->idx, 0);
  // A tenth of -9 rounds up to 0, so this stage shares block 0.
  EXPECT_EQ(catalogue->FindNormalSatageData(-9)->idx, 0);
}

TEST_F(GameDataBaseTest, NoBlocksCoverNoStages) { EXPECT_EQ(catalogue->GetLastNormalStageIdx(), 0); }

struct LookupCase {
  SystemLanguage language;
  std::string uid;
  std::string expected;
};

TEST_F(GameDataBaseTest, LocalisationFallsBackToTheKey) {
  // A lookup takes the first row whose uid equals the key, so the second damage row is not
  // reached. A blank or absent cell gives the key back and not another language: onlyKorean read
  // in English stays onlyKorean although its Korean text exists.
  catalogue->localizationsDataText = {"localisation.json", R"([
    {"uid": "damage", "kr": "공격력", "en": "Damage", "jp": "攻撃力"},
    {"uid": "골드가 부족합니다.", "kr": "골드가 부족합니다.", "en": "", "jp": "ゴールドが足りません。"},
    {"uid": "onlyKorean", "kr": "한국어"},
    {"uid": "damage", "kr": "두 번째", "en": "Second", "jp": "二番目"}
  ])"};
  catalogue->Load();
  const std::vector<LookupCase> cases = {
      {SystemLanguage::Korean, "damage", "공격력"},
      {SystemLanguage::English, "damage", "Damage"},
      {SystemLanguage::Japanese, "damage", "攻撃力"},
      {static_cast<SystemLanguage>(14), "damage", "damage"},  // a language with no column
      {static_cast<SystemLanguage>(0), "damage", "damage"},
      {SystemLanguage::English, "골드가 부족합니다.", "골드가 부족합니다."},  // an empty cell
      {SystemLanguage::Japanese, "골드가 부족합니다.", "ゴールドが足りません。"},
      {SystemLanguage::English, "onlyKorean", "onlyKorean"},  // a cell the row never wrote
      {SystemLanguage::Korean, "onlyKorean", "한국어"},
      {SystemLanguage::English, "Damage", "Damage"},  // keys compare exactly: no row
      {SystemLanguage::English, "damage ", "damage "},
      {SystemLanguage::Korean, "", ""},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.language) << " " << c.uid);
    EXPECT_EQ(catalogue->FindLocalizationsText(c.uid, c.language), c.expected);
  }
}

TEST_F(GameDataBaseTest, AnEmptyTableGivesEveryKeyBack) {
  // A row set before Load shows that the parsed rows replace the old list and are not appended to
  // it.
  catalogue->localizationsDatas = {{"stale", "낡은", "stale", "古い"}};
  catalogue->localizationsDataText = {"localisation.json", "[]"};
  catalogue->Load();
  EXPECT_TRUE(catalogue->localizationsDatas.empty());
  EXPECT_EQ(catalogue->FindLocalizationsText("stale", SystemLanguage::English), "stale");
}

TEST_F(GameDataBaseTest, LoadKeepsTheRowsInTheirOrder) {
  // Row order matters because the lookup takes the first row of a repeated uid; reordering the
  // rows could change which one wins.
  catalogue->localizationsDataText = {"localisation.json", R"([{"uid": "b"}, {"uid": "a"}, {"uid": "c"}])"};
  catalogue->Load();
  ASSERT_EQ(catalogue->localizationsDatas.size(), 3u);
  EXPECT_EQ(catalogue->localizationsDatas[0].uid, "b");
  EXPECT_EQ(catalogue->localizationsDatas[1].uid, "a");
  EXPECT_EQ(catalogue->localizationsDatas[2].uid, "c");
}

TEST_F(GameDataBaseTest, ALocalisationTextThatIsNotJsonNamesItsFileLineAndColumn) {
  catalogue->localizationsDatas = {{"kept", "그대로", "kept", "そのまま"}};
  catalogue->localizationsDataText = {"data/localisation.json",
                                      "[\n  {\"uid\": \"a\", \"kr\": \"가\"}\n  {\"uid\": \"b\"}\n]"};
  try {
    catalogue->Load();
    FAIL() << "a broken text loaded";
  } catch (const DataError& error) {
    EXPECT_EQ(error.File(), "data/localisation.json");
    EXPECT_EQ(error.Pos().line, 3);
    EXPECT_EQ(error.Pos().column, 3);
  }
  // The old row is still there, so Load must replace the list only after the whole text has been
  // parsed.
  ASSERT_EQ(catalogue->localizationsDatas.size(), 1u);
  EXPECT_EQ(catalogue->localizationsDatas[0].uid, "kept");
}

// The one-argument lookup reads the player's language from the live information record each time.
class GameDataBaseRecordTest : public CatalogueTest {
 protected:
  // A fixed clock and an in-memory store give each test a new player's records, without depending
  // on the time of the run or on saved data.
  void SetUp() override {
    Clock::Shared() = Clock::Fixed(639336168000000000);
    DataBaseRoot::UseStore(&store);
  }
  // The store is a member and dies after this, so DataBaseRoot must let go of its address first.
  // Unloading the records and resetting the clock keep this test's language and time out of the
  // next one.
  void TearDown() override {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  KeyValueStore store = KeyValueStore::OpenInMemory();
};

TEST_F(GameDataBaseRecordTest, TheLanguageIsReadAtEveryLookup) {
  catalogue->localizationsDataText = {"localisation.json", R"([{"uid": "damage", "kr": "공격력", "en": "Damage"}])"};
  catalogue->Load();
  EXPECT_EQ(catalogue->FindLocalizationsText("damage"), "공격력");  // a new player reads Korean
  UserInfoDataBase::Inst().language = SystemLanguage::English;
  EXPECT_EQ(catalogue->FindLocalizationsText("damage"), "Damage");
  UserInfoDataBase::Inst().language = SystemLanguage::Japanese;
  EXPECT_EQ(catalogue->FindLocalizationsText("damage"), "damage");
}

TEST_F(GameDataBaseRecordTest, TheSheetOfTheLiveRecordsIsTheSheetOfThoseRecords) {
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 2)});
  AddRelic(1, 1, {RelicLine(StatType::castleHp, 5, 1)});
  AddTrap(1, 1, {TrapLine(StatType::trapDamage, 5, 2)});
  const StatSheet sheet = catalogue->GetAllStats();
  EXPECT_EQ(sheet, catalogue->GetAllStats(UserInventoryDataBase::Inst(), UserBattleDataBase::Inst()));
  // A new player's records already own weapon 1 and relic 1: damage is 5 from the weapon plus 10
  // from sword force, and castleHp is the base 10 plus 5.
  EXPECT_EQ(sheet[StatType::damage], 15.0f);
  EXPECT_EQ(sheet[StatType::castleHp], 15.0f);
}

}  // namespace
}  // namespace velkora
