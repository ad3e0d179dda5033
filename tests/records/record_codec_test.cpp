/*
 * Holds the record codec to fixed texts in both directions and to its refusals. Each fixture is a
 * Base64 text beside a JSON of the same records, so decoding and encoding are checked apart from
 * each other and then once more as a round trip. Messages that need another member order, a
 * foreign class name or a null where an object belongs are put together below the codec with
 * NrbfMessage and NrbfWriter, then handed to DecodeRecord like stored text. The last part searches
 * for the largest inventory the encoder accepts and checks that the decoder takes it too.
 */
#include "records/record_codec.h"

#include "platform/data/json.h"
#include "platform/serial/base64.h"
#include "platform/serial/nrbf_message.h"
#include "platform/serial/nrbf_system_types.h"
#include "platform/serial/nrbf_writer.h"
#include "record_test_env.h"
#include "records/record_json.h"
#include "records/user_inventory_data_base.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace velkora {
namespace {

// Every class built by hand below carries this one library name, so the built messages differ from
// each other in class name, members or values and not in the library.
constexpr std::string_view kLibrary = "Velkora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

RecordRoot FromJson(const std::string& text) { return RecordJson::Read(JsonValue::Parse(text, "t.json"), "t.json"); }

struct FixtureCase {
  const char* name;
  // Size of the buffer before Base64, zero padding included. The text covers the padding too: 512
  // bytes become 4 * 171 = 684 characters, however short the message inside is.
  size_t bufferBytes;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class RecordCodecFixtureTest : public RecordTest, public ::testing::WithParamInterface<FixtureCase> {};

// The comparison is between JSON texts, so a change in how RecordJson::Write lays out its output
// fails here as well, even when the decoder is right.
TEST_P(RecordCodecFixtureTest, DecodesToTheFixtureJson) {
  std::string name = GetParam().name;
  EXPECT_EQ(RecordJson::Write(RecordCodec::Decode(ReadFixture(name + ".b64"))), ReadFixture(name + ".json"));
}

// Starts from the JSON and not from the decoded text, so an error that the decoder and the encoder
// share cannot cancel itself out. The buffer size is checked separately to name the growth as the
// cause when only the padding differs.
TEST_P(RecordCodecFixtureTest, EncodesToTheFixtureTextByteForByte) {
  std::string name = GetParam().name;
  RecordRoot root = FromJson(ReadFixture(name + ".json"));
  EXPECT_EQ(RecordCodec::Encode(root), ReadFixture(name + ".b64"));
  EXPECT_EQ(RecordCodec::EncodeBuffer(root).size(), GetParam().bufferBytes);
}

// No JSON stands between the two calls, so whatever the text depends on has to survive in the
// decoded records themselves.
TEST_P(RecordCodecFixtureTest, ReencodingWhatWasReadGivesTheSameText) {
  std::string text = ReadFixture(std::string(GetParam().name) + ".b64");
  EXPECT_EQ(RecordCodec::Encode(RecordCodec::Decode(text)), text);
}

// The names serve twice: as the stem of the .b64 and .json files and as the test name suffix.
// GoogleTest takes only letters, digits and underscores there, so a fixture file has to be named
// within those.
INSTANTIATE_TEST_SUITE_P(Fixtures, RecordCodecFixtureTest,
                         ::testing::Values(FixtureCase{"info_new", 2048}, FixtureCase{"info_first_run", 4096},
                                           FixtureCase{"info_played", 4096}, FixtureCase{"battle_new", 512},
                                           FixtureCase{"battle_played", 512}, FixtureCase{"inventory_new", 2048},
                                           FixtureCase{"inventory_played", 4096}, FixtureCase{"cloud_blob", 8192}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordTest, TheMessageAloneReadsLikeThePaddedBuffer) {
  std::vector<uint8_t> buffer = DecodeBase64(ReadFixture("inventory_played.b64"));
  RecordRoot padded = RecordCodec::DecodeBuffer(buffer);
  // The padding is zeros after the end record (0x0b), the last byte that is not zero.
  while (!buffer.empty() && buffer.back() == 0) buffer.pop_back();
  // Zeros that belong to the message lie before the end record, so the loop above cannot eat into
  // them. If this fails, the buffer did not end as expected and the comparison below would mean
  // nothing.
  ASSERT_EQ(buffer.back(), 0x0b);
  RecordPtr fromMessage = RecordCodec::DecodeRecord(EncodeBase64(buffer), "UserInventoryDataBase");
  EXPECT_TRUE(SameRecord(*fromMessage, *std::get<RecordPtr>(padded)));
}

// Each value sits at an edge where a narrower or signed conversion on the way would change it.
TEST_F(RecordTest, AFreshRecordSurvivesEncodingWithEveryOddValue) {
  UserInventoryDataBase inventory{BlankRecord{}};
  inventory.AddWeapon(3, 2'000'000'000);
  // A blank inventory has no weapons, so index 0 is the entry AddWeapon has just made.
  inventory.weaponList[0].grade = -1;
  // Does not fit a signed 64-bit integer; read as one it would come back as -1.
  inventory.lastNumber = UINT64_MAX;
  // Differs from 0.0f only in the sign bit, and the two compare equal with ==, so a codec that
  // dropped the sign would be easy to miss.
  inventory.gold = -0.0f;
  inventory.dia = 3.40282347e+38f;
  inventory.potion1 = INT32_MIN;
  std::string text = RecordCodec::Encode(inventory);
  EXPECT_TRUE(SameRecord(*RecordCodec::DecodeRecord(text, "UserInventoryDataBase"), inventory));

  UserInfoDataBase info{BlankRecord{}};
  // Not a language of the enum: the number has to pass through unchanged instead of being checked
  // or clamped.
  info.language = static_cast<SystemLanguage>(-7);
  info.firstStartTime = DateTime::FromParts(kMaxTicks, DateTimeKind::LocalAmbiguousDst);
  // A missing book has to come back as missing, not as an empty one.
  info.books.reset();
  EXPECT_TRUE(SameRecord(*RecordCodec::DecodeRecord(RecordCodec::Encode(info), "UserInfoDataBase"), info));
}

// Within a message the second entry is a reference to the first one's object. The final check
// compares pointers, not contents: two equal copies would fail it, because a change made through
// one entry would no longer show in the other.
TEST_F(RecordTest, TheSameRecordTwiceInAListStaysOneRecord) {
  RecordPtrList list;
  auto battle = std::make_shared<UserBattleDataBase>();
  list.Add(battle);
  list.Add(battle);
  RecordPtrList back = std::get<RecordPtrList>(RecordCodec::Decode(RecordCodec::Encode(RecordRoot{list})));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], back[1]);
}

// Texts beyond the room kept between decodes are read in room of their own, and the next small one still
// reads in the kept room.
TEST_F(RecordTest, ALargeRecordReadsAsWellAsASmallOne) {
  UserInventoryDataBase inventory{BlankRecord{}};
  for (int32_t i = 0; i < 5000; ++i) {
    // The values vary with i so that entries swapped or shifted are noticed. The shift by 33 puts
    // the last field beyond 32 bits from i = 1 on, where it is 8,589,934,592.
    inventory.weaponList.Add({i, static_cast<uint64_t>(i) * 3, i % 7, int64_t{i} << 33});
  }
  std::string text = RecordCodec::Encode(inventory);
  // Guards the premise of the test: if the format or the entry count shrank, the text might fit
  // the kept room and the large path would go untested.
  ASSERT_GT(text.size(), 200'000u);
  EXPECT_TRUE(SameRecord(*RecordCodec::DecodeRecord(text, "UserInventoryDataBase"), inventory));
  // Has to come after the large text, since the point is that the large one left nothing behind
  // that disturbs a small one.
  std::string small = ReadFixture("battle_played.b64");
  EXPECT_EQ(RecordCodec::Encode(RecordCodec::Decode(small)), small);
}

// The reader shares our own classes with what it reads; another writer's library names, and members in
// another order, are matched by name instead, and must read as the same records.
TEST_F(RecordTest, RecordsUnderAnotherLibraryNameReadAsOurs) {
  std::ifstream in(std::string(VELKORA_SOURCE_DIR) + "/tests/platform/serial/peer_streams/blob_otherlib.b64");
  std::ostringstream other;
  other << in.rdbuf();
  // A file that cannot be opened leaves the stream empty without an exception, so a missing
  // fixture is caught here and not as a puzzling decode error.
  ASSERT_FALSE(other.str().empty());
  // Encoding writes our own library name again, so equal texts show that the foreign name was
  // dropped on reading and that the records are those of the cloud_blob fixture.
  EXPECT_EQ(RecordCodec::Encode(RecordCodec::Decode(other.str())), ReadFixture("cloud_blob.b64"));
}

TEST_F(RecordTest, MembersInAnotherOrderAreMatchedByName) {
  UserBattleDataBase expected{BlankRecord{}};
  // Pairs each member name with the field it must land in, so that one loop can fill both the
  // message and the expected record. Together with the two members placed ahead of them, the order
  // is the exact reverse of the one in BattleClass.
  std::vector<std::pair<const char*, int32_t*>> ints{{"equipedSwordForceSkinIdx", &expected.equipedSwordForceSkinIdx},
                                                     {"swordForceLevel", &expected.swordForceLevel},
                                                     {"skill4Level", &expected.skill4Level},
                                                     {"skill3Level", &expected.skill3Level},
                                                     {"skill2Level", &expected.skill2Level},
                                                     {"skill1Level", &expected.skill1Level},
                                                     {"lateSelectStageNum", &expected.lateSelectStageNum},
                                                     {"highestStage", &expected.highestStage}};
  NrbfMessage message;
  std::vector<NrbfMember> members{{"autoTargeting", NrbfMemberType::Primitive(NrbfPrimitive::Boolean)},
                                  {"placedTraps", NrbfMemberType::PrimitiveArray(NrbfPrimitive::Int32)}};
  expected.autoTargeting = true;
  expected.placedTraps = {3, 0, 0, 1, 0, 0, 0, 0, 2, 9};
  // Values belong to members by position, so this list and the member list have to grow in step:
  // the flag, the trap row, then the eight numbers.
  std::vector<NrbfValue> values{NrbfValue::Boolean(true), NrbfValue::Object(message.AddPrimitiveArray<int32_t>(
                                                              NrbfPrimitive::Int32, expected.placedTraps))};
  // Gives every number its own value, from 10 for equipedSwordForceSkinIdx to 17 for highestStage,
  // so a reader that went by position would put them in the wrong fields and fail.
  for (size_t i = 0; i < ints.size(); ++i) {
    *ints[i].second = static_cast<int32_t>(10 + i);
    members.push_back({ints[i].first, NrbfMemberType::Primitive(NrbfPrimitive::Int32)});
    values.push_back(NrbfValue::Int32(*ints[i].second));
  }
  auto cls = std::make_shared<const NrbfClass>(
      NrbfClass{"UserBattleDataBase", std::string(kLibrary), std::move(members), true});
  message.SetRoot(message.AddClassObject(cls, std::move(values)));
  RecordPtr read = RecordCodec::DecodeRecord(NrbfWriter().WriteBase64(message), "UserBattleDataBase");
  EXPECT_TRUE(SameRecord(*read, expected));
}

// ---------------------------------------------------------------- refused texts

NrbfClassPtr BattleClass(std::string name, NrbfMemberType slotsType) {
  // BattleText fills its values by position, so this order is a contract with it: eight numbers,
  // the trap row, the flag. A member added or moved here needs the same change there.
  std::vector<NrbfMember> members;
  for (const char* field : {"highestStage", "lateSelectStageNum", "skill1Level", "skill2Level", "skill3Level",
                            "skill4Level", "swordForceLevel", "equipedSwordForceSkinIdx"}) {
    members.push_back({field, NrbfMemberType::Primitive(NrbfPrimitive::Int32)});
  }
  members.push_back({"placedTraps", std::move(slotsType)});
  members.push_back({"autoTargeting", NrbfMemberType::Primitive(NrbfPrimitive::Boolean)});
  return std::make_shared<const NrbfClass>(NrbfClass{std::move(name), std::string(kLibrary), std::move(members), true});
}

// A battle record's message with `slots` as its trap row (null when empty and `nullSlots`).
std::string BattleText(std::string className, std::vector<int32_t> slots, bool nullSlots = false) {
  NrbfMessage message;
  std::vector<NrbfValue> values(8, NrbfValue::Int32(1));
  // With nullSlots set, no array is added to the message and slots is not read.
  values.push_back(nullSlots ? NrbfValue::Null()
                             : NrbfValue::Object(message.AddPrimitiveArray<int32_t>(NrbfPrimitive::Int32, slots)));
  values.push_back(NrbfValue::Boolean(false));
  message.SetRoot(message.AddClassObject(
      BattleClass(std::move(className), NrbfMemberType::PrimitiveArray(NrbfPrimitive::Int32)), std::move(values)));
  return NrbfWriter().WriteBase64(message);
}

// An inventory whose weapon list holds a null entry.
std::string InventoryWithNullWeapon() {
  NrbfMessage message;
  std::vector<NrbfMember> members;
  std::vector<NrbfValue> values;
  // Adds the member and its value together, which keeps the two lists in step. It captures by
  // reference, so the calls below must run in the order in which the members should stand.
  auto addList = [&](const char* field, const char* entry) {
    NrbfListType type{NrbfElementType::Class(entry, std::string(kLibrary))};
    std::vector<NrbfValue> items;
    // Only the weapon list gets an entry; the other two stay empty, so the refusal can only point
    // at weaponList[0].
    if (std::string(field) == "weaponList") items.push_back(NrbfValue::Null());
    members.push_back({field, NrbfMemberType::SystemClass(type.listClass->name)});
    values.push_back(NrbfValue::Object(AddList(message, type, items, 4, 1)));
  };
  addList("weaponList", "UserInventoryDataBase+UserWeaponData");
  // The remaining members get their proper types and ordinary values, which leaves the null weapon
  // as the one thing to refuse.
  members.push_back({"curEquipedWeaponIdx", NrbfMemberType::Primitive(NrbfPrimitive::Int32)});
  values.push_back(NrbfValue::Int32(1));
  addList("relicList", "UserInventoryDataBase+UserRelicData");
  addList("trapList", "UserInventoryDataBase+UserTrapData");
  for (const char* field : {"gold", "dia"}) {
    members.push_back({field, NrbfMemberType::Primitive(NrbfPrimitive::Single)});
    values.push_back(NrbfValue::Single(0));
  }
  for (const char* field : {"potion1", "potion2"}) {
    members.push_back({field, NrbfMemberType::Primitive(NrbfPrimitive::Int32)});
    values.push_back(NrbfValue::Int32(10));
  }
  members.push_back({"lastNumber", NrbfMemberType::Primitive(NrbfPrimitive::UInt64)});
  values.push_back(NrbfValue::UInt64(0));
  auto cls = std::make_shared<const NrbfClass>(
      NrbfClass{"UserInventoryDataBase", std::string(kLibrary), std::move(members), true});
  message.SetRoot(message.AddClassObject(cls, std::move(values)));
  return NrbfWriter().WriteBase64(message);
}

// An inventory whose relic list claims two million empty slots: a few bytes of null runs in the stream.
std::string InventoryWithHugeRelicRoom() {
  NrbfMessage message;
  std::vector<NrbfMember> members;
  std::vector<NrbfValue> values;
  // Unlike the helper above, it takes the capacity for each list and adds no items, so the room
  // claimed is not backed by any entry.
  auto addList = [&](const char* field, const char* entry, int32_t capacity) {
    NrbfListType type{NrbfElementType::Class(entry, std::string(kLibrary))};
    members.push_back({field, NrbfMemberType::SystemClass(type.listClass->name)});
    values.push_back(NrbfValue::Object(AddList(message, type, {}, capacity, 0)));
  };
  addList("weaponList", "UserInventoryDataBase+UserWeaponData", 0);
  members.push_back({"curEquipedWeaponIdx", NrbfMemberType::Primitive(NrbfPrimitive::Int32)});
  values.push_back(NrbfValue::Int32(1));
  // The text stays short while the claim is large, so a limit on text length would not stop it;
  // the refusal has to come from the claimed room itself.
  addList("relicList", "UserInventoryDataBase+UserRelicData", 2'000'000);
  addList("trapList", "UserInventoryDataBase+UserTrapData", 0);
  for (const char* field : {"gold", "dia"}) {
    members.push_back({field, NrbfMemberType::Primitive(NrbfPrimitive::Single)});
    values.push_back(NrbfValue::Single(0));
  }
  for (const char* field : {"potion1", "potion2"}) {
    members.push_back({field, NrbfMemberType::Primitive(NrbfPrimitive::Int32)});
    values.push_back(NrbfValue::Int32(10));
  }
  members.push_back({"lastNumber", NrbfMemberType::Primitive(NrbfPrimitive::UInt64)});
  values.push_back(NrbfValue::UInt64(0));
  auto cls = std::make_shared<const NrbfClass>(
      NrbfClass{"UserInventoryDataBase", std::string(kLibrary), std::move(members), true});
  message.SetRoot(message.AddClassObject(cls, std::move(values)));
  return NrbfWriter().WriteBase64(message);
}

// The string spells a record's class name, yet a string is not a record. The refusal expected for
// it starts its list of classes with UserInfoDataBase although a battle record is asked for.
std::string StringRoot() {
  NrbfMessage message;
  message.SetRoot(message.AddString("UserBattleDataBase"));
  return NrbfWriter().WriteBase64(message);
}

struct RefusedCase {
  const char* name;
  std::string text;
  const char* className;
  const char* reason;  // a part of the message
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RecordCodecRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RecordCodecRefusalTest, RefusesWithAReason) {
  const RefusedCase& c = GetParam();
  try {
    // Only a RecordError counts as a refusal. Another exception type passes the handler below and
    // fails the test, so lower layers' errors have to arrive here as RecordError.
    RecordCodec::DecodeRecord(c.text, c.className);
    FAIL() << "accepted";
  } catch (const RecordError& e) {
    EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
  }
}

// GoogleTest builds these values while registering tests, before any SetUp runs, so the helpers
// used here must not rely on a fixture's state. Each case is wrong in one respect: foreign_class
// has ten proper slots and only its class name is off, while nine_slots has the right name and a
// row one short.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordCodecRefusalTest,
    ::testing::Values(
        RefusedCase{"empty", "  \n", "UserBattleDataBase", "the text is empty"},
        RefusedCase{"not_base64", "%%%%", "UserBattleDataBase", "not Base64"},
        RefusedCase{"not_a_message", "AAAAAAAAAAAAAAAA", "UserBattleDataBase", ""},
        RefusedCase{"wrong_record", ReadFixture("battle_new.b64"), "UserInfoDataBase",
                    "holds a UserBattleDataBase, not a UserInfoDataBase"},
        RefusedCase{"list_for_a_record", ReadFixture("cloud_blob.b64"), "UserInfoDataBase",
                    "holds a list of records, not a UserInfoDataBase"},
        RefusedCase{"foreign_class", BattleText("System.Diagnostics.Process", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}),
                    "UserBattleDataBase", ""},
        RefusedCase{"nine_slots", BattleText("UserBattleDataBase", {0, 0, 0, 0, 0, 0, 1, 0, 0}), "UserBattleDataBase",
                    "UserBattleDataBase.placedTraps: holds 9 slots, not ten"},
        RefusedCase{"no_slots", BattleText("UserBattleDataBase", {}, true), "UserBattleDataBase",
                    "UserBattleDataBase.placedTraps: expected ten Int32 slots, found null"},
        RefusedCase{"null_weapon", InventoryWithNullWeapon(), "UserInventoryDataBase",
                    "UserInventoryDataBase.weaponList[0]: expected UserInventoryDataBase+UserWeaponData, found null"},
        RefusedCase{"huge_room", InventoryWithHugeRelicRoom(), "UserInventoryDataBase", ""},
        RefusedCase{"string_root", StringRoot(), "UserBattleDataBase", "the root: expected UserInfoDataBase"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

// An inventory of `weapons` entries, built without the store (no collection book is touched).
UserInventoryDataBase InventoryOf(int32_t weapons) {
  UserInventoryDataBase inventory{BlankRecord{}};
  // Entries go straight into the list, without AddWeapon, and may all be alike, since only their
  // number matters: each is an object of its own in the message.
  for (int32_t i = 0; i < weapons; ++i) inventory.weaponList.Add({.idx = 1, .number = 0, .grade = 1, .materialCount = 0});
  return inventory;
}

// Turns a refusal into false whatever its reason; the reason is checked once, at the end of the
// test below.
bool Encodes(int32_t weapons) {
  try {
    RecordCodec::Encode(InventoryOf(weapons));
    return true;
  } catch (const RecordError&) {
    return false;
  }
}

// The encoder refuses exactly where the decoder would: the largest inventory it writes loads again,
// and one entry more is refused with the reader's limit named.
TEST(RecordCodecLimitTest, TheEncoderStopsWhereTheDecoderDoes) {
  // The two bounds keep their meaning throughout: accepted encodes, refused does not. The two
  // asserts establish that, and 70,000 entries exceed the 65,536 objects allowed by themselves.
  int32_t accepted = 1;
  int32_t refused = 70'000;
  ASSERT_TRUE(Encodes(accepted));
  ASSERT_FALSE(Encodes(refused));
  // Halving the gap relies on every size below an accepted one being accepted too. Each trial
  // encodes a whole inventory, and the gap of 69,999 closes in at most 17 of them; the first tries
  // 35,000.
  while (refused - accepted > 1) {
    // While the gap is above 1 the middle lies strictly between the bounds, so each round moves
    // one of them and the loop ends with refused == accepted + 1.
    const int32_t middle = accepted + (refused - accepted) / 2;
    (Encodes(middle) ? accepted : refused) = middle;
  }
  // The limit is found and not written down, because the inventory and its lists are objects too
  // and take their share of the 65,536.
  const RecordPtr loaded =
      RecordCodec::DecodeRecord(RecordCodec::Encode(InventoryOf(accepted)), UserInventoryDataBase::kClassName);
  // The cast relies on DecodeRecord having refused any other class than the one named.
  EXPECT_EQ(static_cast<const UserInventoryDataBase&>(*loaded).weaponList.size(), static_cast<size_t>(accepted));
  try {
    RecordCodec::Encode(InventoryOf(refused));
    FAIL() << refused;
  } catch (const RecordError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 65536 objects"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace velkora
