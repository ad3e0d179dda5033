/*
 * Follows records between the key-value store and memory through Load, Inst, Save and Unload. Inst
 * loads on first use and then returns the same live record, while an explicit Load makes another.
 * Loaded records also join a shared list that saving everything walks through. The fixture
 * supplies the in-memory store and the fixed clock, and both the list and the live records are
 * shared state that it clears around each test. Unreadable texts must be kept aside and replaced
 * by new records.
 */
#include "records/user_data_base.h"

#include "platform/log.h"
#include "record_test_env.h"
#include "records/record_codec.h"
#include "records/record_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class LoadTest : public RecordTest {
 protected:
  // Kept-aside texts sit in the same store under the class name, .corrupt. and a suffix, so tests
  // find them by prefix instead of guessing the full key.
  std::vector<std::string> AsideKeys(const std::string& className) { return store.Keys(className + ".corrupt."); }
};

TEST_F(LoadTest, AFirstRunWritesThreeNewRecords) {
  DataBaseRoot::LoadUserData();
  EXPECT_THAT(store.Keys(), ElementsAre("UserBattleDataBase", "UserInfoDataBase", "UserInventoryDataBase"));
  // What each Load wrote at once, before anything else changed it.
  EXPECT_EQ(*store.Get("UserInfoDataBase"), ReadFixture("info_new.b64"));
  EXPECT_EQ(*store.Get("UserBattleDataBase"), ReadFixture("battle_new.b64"));
  EXPECT_EQ(*store.Get("UserInventoryDataBase"), ReadFixture("inventory_new.b64"));

  ASSERT_THAT(DataBaseRoot::userDataBaseList, SizeIs(3));
  EXPECT_EQ(DataBaseRoot::userDataBaseList[0]->ClassName(), "UserInfoDataBase");
  EXPECT_EQ(DataBaseRoot::userDataBaseList[1]->ClassName(), "UserBattleDataBase");
  EXPECT_EQ(DataBaseRoot::userDataBaseList[2]->ClassName(), "UserInventoryDataBase");
  // The list and Inst must share one object, or saving everything would miss changes made through
  // Inst.
  EXPECT_EQ(DataBaseRoot::userDataBaseList[0].get(), &UserInfoDataBase::Inst());

  // Saving everything then stores the book with the first three items.
  DataBaseRoot::SaveUserDataAll();
  EXPECT_EQ(*store.Get("UserInfoDataBase"), ReadFixture("info_first_run.b64"));
  EXPECT_EQ(store.PendingChanges(), 0u);
}

TEST_F(LoadTest, InstLoadsOnceAndKeepsTheRecord) {
  store.Set("UserBattleDataBase", ReadFixture("battle_played.b64"));
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  EXPECT_EQ(battle.highestStage, 57);
  // A second load would have made another object and a second list entry.
  EXPECT_EQ(&UserBattleDataBase::Inst(), &battle);
  EXPECT_THAT(DataBaseRoot::userDataBaseList, SizeIs(1));
}

TEST_F(LoadTest, StoredRecordsLoadAsTheyWereWritten) {
  for (const char* name : {"info_played", "battle_played", "inventory_played"}) {
    // The decoded record is used just for its class name, which is also its key in the store.
    RecordPtr record = std::get<RecordPtr>(RecordCodec::Decode(ReadFixture(std::string(name) + ".b64")));
    store.Set(record->ClassName(), ReadFixture(std::string(name) + ".b64"));
  }
  DataBaseRoot::LoadUserData();
  EXPECT_EQ(RecordJson::Write(UserInfoDataBase::Inst()), ReadFixture("info_played.json"));
  EXPECT_EQ(RecordJson::Write(UserInventoryDataBase::Inst()), ReadFixture("inventory_played.json"));
  // The weapon is looked up through the loaded record, so this also checks that the equipped index
  // finds its entry in the loaded list.
  EXPECT_EQ(UserInventoryDataBase::Inst().GetCurEquipedWeaponData()->idx, 7);
  EXPECT_EQ(store.PendingChanges(), 3u);  // the three Sets above; loading wrote nothing
}

TEST_F(LoadTest, LoadingAgainAppendsAndTheLastLoadedIsWhatSavingKeeps) {
  DataBaseRoot::LoadUserData();
  // The reference stays valid after the second load because the list still holds the first record,
  // which also means the two addresses cannot be the same by reuse.
  UserBattleDataBase& first = UserBattleDataBase::Inst();
  first.highestStage = 30;  // changed in memory, never written: lost on reload
  DataBaseRoot::LoadUserData();
  ASSERT_THAT(DataBaseRoot::userDataBaseList, SizeIs(6));
  UserBattleDataBase& second = UserBattleDataBase::Inst();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(second.highestStage, 1);
  // Entries 0 to 2 come from the first load and 3 to 5 from the second, in the order info, battle,
  // inventory, so the newer battle record is entry 4.
  EXPECT_EQ(DataBaseRoot::userDataBaseList[4].get(), &second);

  second.highestStage = 9;
  // The older record still carries 30 and is saved as well. The 9 wins because the newer one is
  // written later under the same key.
  DataBaseRoot::SaveUserDataAll();
  // Unloading makes the next Inst read the store again, so the value checked is the saved one and
  // not the one in memory.
  UserBattleDataBase::Unload();
  EXPECT_EQ(UserBattleDataBase::Inst().highestStage, 9);
}

TEST_F(LoadTest, SaveWritesTheRecordAtOnceWithoutFlushing) {
  store.Flush();
  // The first Inst finds nothing stored and writes a new record. The flush after it clears that
  // change, so the single pending one below can come only from Save.
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  store.Flush();
  battle.SetHighestStageNum(12);
  battle.Save();
  EXPECT_EQ(store.PendingChanges(), 1u);
  UserBattleDataBase copy = battle;
  copy.highestStage = 40;
  // The static form writes the record it is handed, which need not be the live one: the store gets
  // 40 while the live record still has 12.
  UserBattleDataBase::Save(copy);
  UserBattleDataBase::Unload();
  EXPECT_EQ(UserBattleDataBase::Inst().highestStage, 40);
}

TEST_F(LoadTest, WithoutAStoreLoadingSaysWhatToDo) {
  // Takes back the store that the fixture set, as a program that forgot to set one would find it.
  DataBaseRoot::UseStore(nullptr);
  try {
    UserInfoDataBase::Load();
    FAIL() << "loaded without a store";
  } catch (const std::logic_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("DataBaseRoot::UseStore"));
  }
}

struct DamagedCase {
  const char* name;
  const char* className;
  std::string text;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedRecordTest : public LoadTest, public ::testing::WithParamInterface<DamagedCase> {};

// A text that cannot be read is kept aside, flushed, logged once, and a new record takes its place.
TEST_P(DamagedRecordTest, IsKeptAsideAndReplacedByANewRecord) {
  const DamagedCase& c = GetParam();
  store.Set("UserInfoDataBase", ReadFixture("info_first_run.b64"));
  store.Set("UserBattleDataBase", ReadFixture("battle_new.b64"));
  store.Set("UserInventoryDataBase", ReadFixture("inventory_new.b64"));
  // Overwrites one of three good records, and the flush then brings the pending count to zero, so
  // what loading writes can be counted.
  store.Set(c.className, c.text);
  store.Flush();
  LogCapture log;
  DataBaseRoot::LoadUserData();

  std::vector<std::string> aside = AsideKeys(c.className);
  ASSERT_THAT(aside, SizeIs(1));
  EXPECT_EQ(*store.Get(aside[0]), c.text);
  EXPECT_EQ(store.PendingChanges(), 1u) << "the kept-aside text was flushed at once; only the new record is pending";
  // The aside key begins with the class name, so these three checks together mean one line in
  // total, and that line names the key.
  ASSERT_EQ(log.Count(aside[0]), 1) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Count(c.className), 1);
  EXPECT_EQ(log.Lines().size(), 1u);

  RecordPtr fresh = MakeBlankRecord(c.className);
  for (const RecordPtr& record : DataBaseRoot::userDataBaseList) {
    if (record->ClassName() == c.className) fresh = record;
  }
  std::string written = *store.Get(c.className);
  EXPECT_TRUE(SameRecord(*RecordCodec::DecodeRecord(written, c.className), *fresh));
}

// The last two texts are intact but do not fit their key: one holds a record of another class, the
// other a list of records. Both count as damaged, just like text that cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecordTest,
    ::testing::Values(DamagedCase{"not_base64", "UserInfoDataBase", "this is not a record"},
                      DamagedCase{"cut_short", "UserBattleDataBase", ReadFixture("battle_played.b64").substr(0, 200)},
                      DamagedCase{"another_class", "UserInventoryDataBase", ReadFixture("battle_played.b64")},
                      DamagedCase{"list_of_records", "UserBattleDataBase", ReadFixture("cloud_blob.b64")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTest, EveryDamagedTextIsKeptEvenWithinOneSecond) {
  // The clock stands still, so the time alone cannot tell the aside keys apart. Two different
  // texts must both survive, while the repeated one is kept once, leaving two keys from three
  // loads.
  for (const char* text : {"damaged once", "damaged twice", "damaged twice"}) {
    store.Set("UserBattleDataBase", text);
    UserBattleDataBase::Load();
  }
  std::vector<std::string> aside = AsideKeys("UserBattleDataBase");
  std::vector<std::string> texts;
  for (const std::string& key : aside) texts.push_back(*store.Get(key));
  EXPECT_THAT(texts, ::testing::UnorderedElementsAre("damaged once", "damaged twice"));
}

TEST_F(LoadTest, AnEmptyTextCountsAsNothingStored) {
  // An empty text holds nothing worth keeping, so loading writes a new record with no aside key
  // and no log line.
  store.Set("UserBattleDataBase", "");
  LogCapture log;
  UserBattleDataBase::Load();
  EXPECT_TRUE(AsideKeys("UserBattleDataBase").empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(*store.Get("UserBattleDataBase"), ReadFixture("battle_new.b64"));
}

}  // namespace
}  // namespace velkora
