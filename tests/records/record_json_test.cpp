/*
 * Turns records into JSON text and back, and pins both the exact text and the refusals. Fixture
 * text must read into records and print unchanged, and new records must print like the fixtures.
 * Hand-built records cover values the fixtures may lack: special floats, a missing book, and lists
 * whose room or change count is unusual. The error cases feed broken JSON through the same reader
 * and look for the field or place in a one-line DataError.
 */
#include "records/record_json.h"

#include "platform/data/json.h"
#include "record_test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velkora {
namespace {

// The name t.json is passed to both the parser and the record reader, so a message can place an
// error in the text, as in "t.json:3:".
RecordRoot ReadJson(const std::string& text) { return RecordJson::Read(JsonValue::Parse(text, "t.json"), "t.json"); }

class RecordJsonFixtureTest : public RecordTest, public ::testing::WithParamInterface<const char*> {};

// The peer's own JSON reads into records that print back as the very same text.
TEST_P(RecordJsonFixtureTest, PrintsBackTheFixtureTextExactly) {
  std::string text = ReadFixture(std::string(GetParam()) + ".json");
  EXPECT_EQ(RecordJson::Write(ReadJson(text)), text);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordJsonFixtureTest,
                         ::testing::Values("info_new", "info_first_run", "info_played", "battle_new", "battle_played",
                                           "inventory_new", "inventory_played", "cloud_blob"));

TEST_F(RecordTest, ANewRecordPrintsAsThePeerPrintsIt) {
  // Loading the whole set also puts the first items into the info record's book, so that record is
  // compared with info_first_run and not with info_new.
  DataBaseRoot::LoadUserData();
  EXPECT_EQ(RecordJson::Write(UserInventoryDataBase::Inst()), ReadFixture("inventory_new.json"));
  EXPECT_EQ(RecordJson::Write(UserBattleDataBase::Inst()), ReadFixture("battle_new.json"));
  EXPECT_EQ(RecordJson::Write(UserInfoDataBase::Inst()), ReadFixture("info_first_run.json"));
}

struct FloatCase {
  float value;
  const char* text;
};

TEST(RecordJsonTest, FloatsUseTheRoundTripTextAndNamesForSpecialValues) {
  // Negative zero and the infinities are printed as quoted names, while ordinary values stay bare
  // JSON numbers. The smallest and largest finite floats check the exponent form, with a capital E
  // and an explicit sign.
  for (const FloatCase& c : std::vector<FloatCase>{{0.1f, "0.1"},
                                                   {1234.5f, "1234.5"},
                                                   {1.401298e-45f, "1.401298E-45"},
                                                   {3.40282347e+38f, "3.40282347E+38"},
                                                   {-0.0f, "\"-0\""},
                                                   {std::numeric_limits<float>::infinity(), "\"Infinity\""},
                                                   {-std::numeric_limits<float>::infinity(), "\"-Infinity\""}}) {
    UserInventoryDataBase inventory{BlankRecord{}};
    inventory.gold = c.value;
    std::string json = RecordJson::Write(inventory);
    // The comma ends the match, so a longer text such as 0.10000000149 cannot pass for 0.1.
    EXPECT_NE(json.find(std::string("\"gold\": ") + c.text + ","), std::string::npos) << json;
    auto back = std::get<RecordPtr>(ReadJson(json));
    float read = dynamic_cast<UserInventoryDataBase&>(*back).gold;
    // Negative zero compares equal to zero, so the sign bit needs its own check.
    EXPECT_EQ(std::signbit(read), std::signbit(c.value));
    EXPECT_EQ(read, c.value) << c.text;
  }
}

// NaN is unequal to itself, so it cannot join the table above, which compares the value read back
// with ==.
TEST(RecordJsonTest, NotANumberSurvivesTheRoundTrip) {
  UserInventoryDataBase inventory{BlankRecord{}};
  inventory.dia = std::numeric_limits<float>::quiet_NaN();
  std::string json = RecordJson::Write(inventory);
  EXPECT_NE(json.find("\"dia\": \"NaN\""), std::string::npos);
  auto back = std::get<RecordPtr>(ReadJson(json));
  EXPECT_TRUE(std::isnan(dynamic_cast<UserInventoryDataBase&>(*back).dia));
}

TEST(RecordJsonTest, ListsAndBooksCarryRoomAndChangeCountOnlyWhenUnusual) {
  UserInfoDataBase info{BlankRecord{}};
  // The Enemy list has room for 16 but holds one element, so it must print as an object with
  // capacity, version and items instead of a plain array. The dictionary starts at change count 5
  // with 7 buckets.
  info.books = UserInfoDataBase::Books::Restore(
      {{BookType::Enemy, UserInfoDataBase::BookList::Restore(std::vector<int32_t>{4}, 16, 9)}}, 5, 7);
  // This add raises the change count from 5 to 6, and two entries still fit in 7 buckets. Section
  // 9 has no name to print, so its key becomes the number, and its untouched list prints as a bare
  // [].
  info.books->Add(static_cast<BookType>(9), UserInfoDataBase::BookList{});
  std::string json = RecordJson::Write(info);
  EXPECT_NE(json.find("\"$version\": 6,\n    \"$hashSize\": 7,\n"), std::string::npos) << json;
  EXPECT_NE(json.find("\"Enemy\": {\n      \"capacity\": 16,\n      \"version\": 9,\n      \"items\": [4]\n    },"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"9\": []"), std::string::npos) << json;
  auto back = std::get<RecordPtr>(ReadJson(json));
  // The text shows what is written; comparing whole records shows that the reader takes both the
  // long and the short form back.
  EXPECT_EQ(dynamic_cast<UserInfoDataBase&>(*back), info);
}

TEST(RecordJsonTest, AMissingBookIsNull) {
  UserInfoDataBase info{BlankRecord{}};
  // No dictionary at all differs from an empty one: it prints as null and must read back without a
  // value, not as an empty book.
  info.books.reset();
  std::string json = RecordJson::Write(info);
  EXPECT_NE(json.find("\"books\": null,"), std::string::npos);
  EXPECT_FALSE(dynamic_cast<UserInfoDataBase&>(*std::get<RecordPtr>(ReadJson(json))).books.has_value());
}

struct BadJsonCase {
  const char* name;
  const char* json;
  const char* error;  // a part of the one-line message
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadJsonCase& c, std::ostream* os) { *os << c.name; }

class RecordJsonErrorTest : public ::testing::TestWithParam<BadJsonCase> {};

// The message must contain the expected part and no line break, since callers print it as a single
// line. Accepting the JSON is a failure too, which FAIL reports before any catch is reached.
TEST_P(RecordJsonErrorTest, RefusesWithTheFieldAndPlace) {
  const BadJsonCase& c = GetParam();
  try {
    ReadJson(c.json);
    FAIL() << "accepted " << c.json;
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
  }
}

// The head ends just before placedTraps, so a tail supplies the last two fields in whatever state
// a case needs. It spans three lines and the tail continues the third, which is why the extra
// field is expected at "t.json:3:".
constexpr const char* kBattleHead = R"({"class": "UserBattleDataBase", "highestStage": 1, "lateSelectStageNum": 1,
 "skill1Level": 1, "skill2Level": 0, "skill3Level": 0, "skill4Level": 0, "swordForceLevel": 1,
 "equipedSwordForceSkinIdx": 1, )";

std::string Battle(const std::string& tail) { return std::string(kBattleHead) + tail; }

// The cases keep bare pointers into these strings, so they must live at namespace scope and
// outlast the tests.
const std::string kMissingField = Battle(R"("placedTraps": [0,0,0,0,0,0,1,0,0,0]})");
const std::string kExtraField = Battle(R"("placedTraps": [0,0,0,0,0,0,1,0,0,0], "autoTargeting": false, "x": 1})");
const std::string kSwapped = Battle(R"("autoTargeting": false, "placedTraps": [0,0,0,0,0,0,1,0,0,0]})");
const std::string kShortSlots = Battle(R"("placedTraps": [0,0,0], "autoTargeting": false})");
const std::string kNullSlots = Battle(R"("placedTraps": null, "autoTargeting": false})");
const std::string kBoolAsNumber = Battle(R"("placedTraps": [0,0,0,0,0,0,1,0,0,0], "autoTargeting": 0})");

// Fields are checked in order and reading stops at the first fault, so many cases leave out what
// follows the bad field. The overflow case uses 2147483648, one above the largest Int32. The
// section_twice case names one section both ways, "Weapon" and "0", to show that a name and its
// number are the same key. A $hashSize of 4 is refused here although the dictionary's own Restore
// would round it up to 7, since the text would not print back the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordJsonErrorTest,
    ::testing::Values(
        BadJsonCase{"no_class", R"({"highestStage": 1})", "a record's first key must be \"class\""},
        BadJsonCase{"unknown_class", R"({"class": "Wallet"})", "unknown record class \"Wallet\""},
        BadJsonCase{"missing_field", kMissingField.c_str(), "UserBattleDataBase field autoTargeting is missing"},
        BadJsonCase{"extra_field", kExtraField.c_str(), "t.json:3:"},
        BadJsonCase{"misordered", kSwapped.c_str(), "field placedTraps is out of order"},
        BadJsonCase{"short_slots", kShortSlots.c_str(), "$.placedTraps: expected 10 slots, found 3"},
        BadJsonCase{"null_slots", kNullSlots.c_str(), "$.placedTraps: expected an array of 10 integers"},
        BadJsonCase{"bool_as_number", kBoolAsNumber.c_str(), "$.autoTargeting: expected true or false"},
        BadJsonCase{"int32_overflow", R"({"class": "UserBattleDataBase", "highestStage": 2147483648})",
                    "$.highestStage: 2147483648 is out of range for an Int32"},
        BadJsonCase{"fraction_for_integer", R"({"class": "UserBattleDataBase", "highestStage": 1.5})",
                    "$.highestStage: 1.5 is not an Int32"},
        BadJsonCase{"negative_serial",
                    R"({"class": "UserInventoryDataBase", "weaponList": [{"idx": 1, "number": -1}]})",
                    "$.weaponList[0].number: -1 is not a UInt64"},
        BadJsonCase{"entry_missing_field",
                    R"({"class": "UserInventoryDataBase", "weaponList": [{"idx": 1, "number": 0, "grade": 1}]})",
                    "UserInventoryDataBase+UserWeaponData field materialCount is missing"},
        BadJsonCase{"room_below_count",
                    R"({"class": "UserInventoryDataBase", "weaponList": {"capacity": 0, "version": 1, "items": [
                       {"idx": 1, "number": 0, "grade": 1, "materialCount": 1}]}})",
                    "$.weaponList: a list's room of 0 is below its 1 elements"},
        BadJsonCase{"bad_date", R"({"class": "UserInfoDataBase", "soundBgmOn": true, "soundEffectOn": true,
                       "tutorialClear": false, "languageSelectClear": false, "language": 23, "books": {},
                       "firstStartTime": {"ticks": 1, "kind": "Later"}})",
                    "$.firstStartTime.kind: kind must be one of"},
        BadJsonCase{"section_twice", R"({"class": "UserInfoDataBase", "soundBgmOn": true, "soundEffectOn": true,
                       "tutorialClear": false, "languageSelectClear": false, "language": 23,
                       "books": {"Weapon": [1], "0": [2]}})",
                    "book section 0 is given twice"},
        BadJsonCase{"unknown_section", R"({"class": "UserInfoDataBase", "soundBgmOn": true, "soundEffectOn": true,
                       "tutorialClear": false, "languageSelectClear": false, "language": 23,
                       "books": {"Shop": [1]}})",
                    "\"Shop\" is not a book section"},
        BadJsonCase{"unreachable_hash_size", R"({"class": "UserInfoDataBase", "soundBgmOn": true,
                       "soundEffectOn": true, "tutorialClear": false, "languageSelectClear": false, "language": 23,
                       "books": {"$hashSize": 4, "Weapon": [1]}})",
                    "$hashSize 4 cannot be reached"},
        BadJsonCase{"null_in_record_list", R"([null])", "$[0]: expected a record object, found null"},
        BadJsonCase{"bad_float_text", R"({"class": "UserInventoryDataBase", "weaponList": [], "curEquipedWeaponIdx": 1,
                       "relicList": [], "trapList": [], "gold": "lots"})",
                    "$.gold: \"lots\" is not a Single"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
