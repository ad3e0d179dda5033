/*
 * Builds .NET object graphs through AddList, AddDictionary, AddEnumValue and MakeDateTime, writes
 * them as Base64 and compares the text with stored records. Other tests go the opposite way: they
 * decode a stored text, parse it into an NrbfMessage and view its parts with ReadList,
 * ReadDictionary and ReadEnumValue. Both directions draw on the shapes in GameShapes, built once
 * and handed out as const. Graphs grow from the leaves up, since a parent's values hold the
 * references returned when its children were added, and SetRoot comes last. The refusal tests
 * damage a graph or an argument and look for a phrase in the error.
 */
#include "platform/serial/nrbf_system_types.h"

#include "nrbf_test_support.h"
#include "platform/serial/base64.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

// The library name is part of the written stream, so changing a single character here breaks the
// byte-for-byte comparisons.
const std::string kLibrary = "Velkora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

NrbfMemberType Prim(NrbfPrimitive type) { return NrbfMemberType::Primitive(type); }

// Returns a shared pointer because one class describes many objects: every weapon row, for
// instance, is added with the same NrbfClassPtr. The order of the members is the order in which
// AddClassObject expects their values.
NrbfClassPtr MakeClass(std::string name, std::vector<NrbfMember> members) {
  auto cls = std::make_shared<NrbfClass>();
  cls->name = std::move(name);
  cls->libraryName = kLibrary;
  cls->members = std::move(members);
  return cls;
}

std::string FixtureText(const std::string& name) { return test::ReadTextFile(test::FixturePath(name)); }

// Undoes the storage steps in order, Base64 first and then the record stream. The reader is not
// asked where the message ends, so bytes after it go unnoticed here; StoredTextTest checks that
// length.
NrbfMessage ReadFixture(const std::string& name) { return NrbfReader().Read(DecodeBase64(FixtureText(name))); }

// Wraps plain integers so that they can serve both as consecutive member values and as list items.
std::vector<NrbfValue> Int32s(std::initializer_list<int32_t> values) {
  std::vector<NrbfValue> out;
  for (int32_t v : values) out.push_back(NrbfValue::Int32(v));
  return out;
}

// The game's shapes, built once as a records mapper would.
struct Shapes {
  // Member initialisers run in declaration order. The dictionary reads intList.listClass, and the
  // three entry lists read the names of weapon, relic and trap, so each of those has to stay
  // declared above its user.
  NrbfListType intList{NrbfElementType::Primitive(NrbfPrimitive::Int32)};
  NrbfClassPtr bookType = MakeEnumClass("BookType", kLibrary);
  NrbfClassPtr language = MakeEnumClass("SystemLanguage", kLibrary);
  // Keys are enum values of a library class, while the values are given as a system class under
  // the full generic name of the list. The last argument names the comparer class stored with the
  // dictionary.
  NrbfDictionaryType books{NrbfElementType::Class("BookType", kLibrary),
                           NrbfElementType::SystemClass(intList.listClass->name),
                           "System.Collections.Generic.EnumEqualityComparer`1"};
  // The plus sign is how .NET names a nested type: outer class, plus, inner class.
  NrbfClassPtr weapon = Entry("UserInventoryDataBase+UserWeaponData", false);
  NrbfClassPtr relic = Entry("UserInventoryDataBase+UserRelicData", false);
  NrbfClassPtr trap = Entry("UserInventoryDataBase+UserTrapData", true);
  NrbfListType weaponList{NrbfElementType::Class(weapon->name, kLibrary)};
  NrbfListType relicList{NrbfElementType::Class(relic->name, kLibrary)};
  NrbfListType trapList{NrbfElementType::Class(trap->name, kLibrary)};

  // The first four members are common to the three kinds of entry and only traps get the fifth.
  // The inventory test relies on this: it looks at the member count to decide whether a row needs
  // a placableCount value.
  static NrbfClassPtr Entry(std::string name, bool placable) {
    std::vector<NrbfMember> members{{"idx", Prim(NrbfPrimitive::Int32)},
                                    {"number", Prim(NrbfPrimitive::UInt64)},
                                    {"grade", Prim(NrbfPrimitive::Int64)},
                                    {"materialCount", Prim(NrbfPrimitive::Int64)}};
    if (placable) members.push_back({"placableCount", Prim(NrbfPrimitive::Int32)});
    return MakeClass(std::move(name), std::move(members));
  }
};

// The function-local static is built on the first call and then shared, so tests work with the
// same class pointers and must not change what they point to.
const Shapes& GameShapes() {
  static const Shapes shapes;
  return shapes;
}

TEST(NrbfSystemTypesTest, BuildsTheBattleRecordByteForByte) {
  auto cls = MakeClass("UserBattleDataBase", {{"highestStage", Prim(NrbfPrimitive::Int32)},
                                              {"lateSelectStageNum", Prim(NrbfPrimitive::Int32)},
                                              {"skill1Level", Prim(NrbfPrimitive::Int32)},
                                              {"skill2Level", Prim(NrbfPrimitive::Int32)},
                                              {"skill3Level", Prim(NrbfPrimitive::Int32)},
                                              {"skill4Level", Prim(NrbfPrimitive::Int32)},
                                              {"swordForceLevel", Prim(NrbfPrimitive::Int32)},
                                              {"equipedSwordForceSkinIdx", Prim(NrbfPrimitive::Int32)},
                                              {"placedTraps", NrbfMemberType::PrimitiveArray(NrbfPrimitive::Int32)},
                                              {"autoTargeting", Prim(NrbfPrimitive::Boolean)}});
  NrbfMessage message;
  // Ten slots with only the seventh set. The array is stored as raw Int32 elements, not as one
  // value object per slot.
  const int32_t slots[10] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  NrbfRef traps = message.AddPrimitiveArray<int32_t>(NrbfPrimitive::Int32, slots);
  // These eight values fill the Int32 members in declaration order: the first three are 1,
  // skill2Level to skill4Level are 0, and swordForceLevel and equipedSwordForceSkinIdx are 1. The
  // array reference and the flag must follow, because values are matched to members by position.
  std::vector<NrbfValue> values = Int32s({1, 1, 1, 0, 0, 0, 1, 1});
  values.push_back(NrbfValue::Object(traps));
  values.push_back(NrbfValue::Boolean(false));
  // The root is added last but still gets the first id in the stream, because the writer numbers
  // objects as it reaches them from the root and not in the order they were added.
  message.SetRoot(message.AddClassObject(cls, values));
  // The text covers the writer's whole buffer, including any unused tail, so this comparison also
  // fails when the buffer grows differently.
  EXPECT_EQ(NrbfWriter().WriteBase64(message), FixtureText("battle_new"));
}

TEST(NrbfSystemTypesTest, BuildsTheInformationRecordByteForByte) {
  const Shapes& s = GameShapes();
  auto cls = MakeClass("UserInfoDataBase", {{"soundBgmOn", Prim(NrbfPrimitive::Boolean)},
                                            {"soundEffectOn", Prim(NrbfPrimitive::Boolean)},
                                            {"tutorialClear", Prim(NrbfPrimitive::Boolean)},
                                            {"languageSelectClear", Prim(NrbfPrimitive::Boolean)},
                                            {"language", NrbfMemberType::Class("SystemLanguage", kLibrary)},
                                            {"books", NrbfMemberType::SystemClass(s.books.dictionaryClass->name)},
                                            {"firstStartTime", Prim(NrbfPrimitive::DateTime)},
                                            {"cloudLoadCoolTime", Prim(NrbfPrimitive::DateTime)}});
  // One dictionary entry before it is built: the enum key, the items of its list and the length of
  // the array behind that list.
  struct Section {
    int32_t key;
    std::vector<NrbfValue> items;
    int32_t capacity;
  };
  // The capacities follow the growth of a .NET list, which starts at 4 and doubles: 3 items fit in
  // 4, 6 and 8 items need 8, and 12 items need 16. The spare slots are part of the stored array,
  // so a tighter capacity would change the bytes.
  const std::vector<Section> sections{{0, Int32s({1, 3, 2, 7, 5, 4}), 8},
                                      {1, Int32s({1, 2, 4}), 4},
                                      {2, Int32s({1, 3, 2, 6, 4, 8, 5, 7}), 8},
                                      {3, Int32s({1, 2, 3, 5, 4, 6, 8, 7, 9, 10, 12, 11}), 16}};
  NrbfMessage message;
  std::vector<std::pair<NrbfValue, NrbfValue>> pairs;
  for (const Section& section : sections) {
    // The last argument is the list's version, which .NET raises by one for each added item; a
    // list filled only by adding therefore has a version equal to its size.
    NrbfRef list =
        AddList(message, s.intList, section.items, section.capacity, static_cast<int32_t>(section.items.size()));
    pairs.emplace_back(AddEnumValue(message, s.bookType, section.key), NrbfValue::Object(list));
  }
  // Version 4 matches four insertions, and 7 is the bucket count. ReadsTheBookOfAStoredRecord
  // finds the same two figures in this fixture.
  NrbfRef books = AddDictionary(message, s.books, pairs, 4, 7);
  // DateTime ticks are steps of 100 ns. The first value falls on a whole second, while the second
  // ends in 1234567, a fraction of .1234567 s, so a loss of low digits would show in the text.
  message.SetRoot(
      message.AddClassObject(cls, {NrbfValue::Boolean(false), NrbfValue::Boolean(true), NrbfValue::Boolean(true),
                                   NrbfValue::Boolean(true), AddEnumValue(message, s.language, 10),
                                   NrbfValue::Object(books), MakeDateTime(639336168000000000, NrbfDateTimeKind::Local),
                                   MakeDateTime(639347706151234567, NrbfDateTimeKind::Local)}));
  EXPECT_EQ(NrbfWriter().WriteBase64(message), FixtureText("info_played"));
}

// Reuses the class and the plain values of the stored record and rebuilds only the parts that are
// objects of their own.
TEST(NrbfSystemTypesTest, BuildsANewInformationRecordWithItsEmptyBook) {
  const Shapes& s = GameShapes();
  NrbfMessage reference = ReadFixture("info_new");
  const NrbfObject& root = reference.Get(reference.Root());
  NrbfMessage message;
  // A copy, so that the two object members can be replaced without touching the message that was
  // read.
  std::vector<NrbfValue> values = root.values;
  // Positions 4 and 5 are language and books. Their old values refer to objects inside reference,
  // and such a reference has no meaning in another message, so both must be added to message
  // afresh.
  values[4] = AddEnumValue(message, s.language, 23);
  // No pairs, version 0 and 0 buckets describe a dictionary that has never held anything.
  values[5] = NrbfValue::Object(AddDictionary(message, s.books, {}, 0, 0));
  message.SetRoot(message.AddClassObject(root.cls, values));
  EXPECT_EQ(NrbfWriter().WriteBase64(message), FixtureText("info_new"));
}

TEST(NrbfSystemTypesTest, BuildsTheInventoryRecordByteForByte) {
  const Shapes& s = GameShapes();
  auto cls =
      MakeClass("UserInventoryDataBase", {{"weaponList", NrbfMemberType::SystemClass(s.weaponList.listClass->name)},
                                          {"curEquipedWeaponIdx", Prim(NrbfPrimitive::Int32)},
                                          {"relicList", NrbfMemberType::SystemClass(s.relicList.listClass->name)},
                                          {"trapList", NrbfMemberType::SystemClass(s.trapList.listClass->name)},
                                          {"gold", Prim(NrbfPrimitive::Single)},
                                          {"dia", Prim(NrbfPrimitive::Single)},
                                          {"potion1", Prim(NrbfPrimitive::Int32)},
                                          {"potion2", Prim(NrbfPrimitive::Int32)},
                                          {"lastNumber", Prim(NrbfPrimitive::UInt64)}});
  // A source row for all three tables; placableCount is used for traps only and is left at 0
  // elsewhere.
  struct Row {
    int32_t idx;
    uint64_t number;
    int64_t grade, materialCount;
    int32_t placableCount;
  };
  // This is 2^63 - 8, so the numbers cross the signed limit within the tables: k + 7 is the
  // largest Int64, and from k + 8 on the values fit only in a UInt64. Each offset from 0 to 16
  // occurs once across the three tables.
  constexpr uint64_t k = 9223372036854775800ull;
  // The materialCount of 5000000000 does not fit in 32 bits, so the row fails if that member is
  // ever narrowed.
  const std::vector<Row> weapons{{1, k, 12, 3, 0},     {3, k + 3, 7, 15, 0},          {2, k + 4, 9, 2, 0},
                                 {7, k + 8, 3, 27, 0}, {5, k + 11, 2, 5000000000, 0}, {4, k + 14, 1, 1, 0}};
  const std::vector<Row> relics{{1, k + 1, 10, 4, 0}, {2, k + 5, 6, 9, 0}, {4, k + 9, 2, 31, 0}};
  const std::vector<Row> traps{{1, k + 2, 8, 5, 3},  {3, k + 6, 4, 12, 2}, {2, k + 7, 5, 3, 2},  {6, k + 10, 1, 2, 1},
                               {4, k + 12, 2, 8, 1}, {8, k + 13, 1, 1, 1}, {5, k + 15, 3, 6, 1}, {7, k + 16, 1, 2, 1}};
  NrbfMessage message;
  // Adds one object per row, then the list that refers to them, and returns the reference as a
  // member value. The version equals the row count, as for a list filled by adding.
  auto list = [&](const NrbfListType& type, const NrbfClassPtr& entry, const std::vector<Row>& rows, int32_t capacity) {
    std::vector<NrbfValue> items;
    for (const Row& row : rows) {
      std::vector<NrbfValue> v{NrbfValue::Int32(row.idx), NrbfValue::UInt64(row.number), NrbfValue::Int64(row.grade),
                               NrbfValue::Int64(row.materialCount)};
      // An object must supply exactly one value per member or the writer refuses it, so the fifth
      // value is added only for the class that declares it.
      if (entry->members.size() == 5) v.push_back(NrbfValue::Int32(row.placableCount));
      items.push_back(NrbfValue::Object(message.AddClassObject(entry, v)));
    }
    return NrbfValue::Object(AddList(message, type, items, capacity, static_cast<int32_t>(rows.size())));
  };
  // The capacities follow the doubling rule again: 6 weapons in 8 slots, 3 relics in 4, and 8
  // traps filling 8 exactly.
  NrbfValue weaponList = list(s.weaponList, s.weapon, weapons, 8);
  NrbfValue relicList = list(s.relicList, s.relic, relics, 4);
  NrbfValue trapList = list(s.trapList, s.trap, traps, 8);
  // 1234.5 is exact as a Single while 0.1 is rounded, so the pair shows that float bits are kept
  // as they are. The last number, k + 17, is one above the highest in the rows.
  message.SetRoot(message.AddClassObject(
      cls, {weaponList, NrbfValue::Int32(7), relicList, trapList, NrbfValue::Single(1234.5f), NrbfValue::Single(0.1f),
            NrbfValue::Int32(3), NrbfValue::Int32(27), NrbfValue::UInt64(k + 17)}));
  EXPECT_EQ(NrbfWriter().WriteBase64(message), FixtureText("inventory_played"));
}

TEST(NrbfSystemTypesTest, ReadsTheBookOfAStoredRecord) {
  const Shapes& s = GameShapes();
  NrbfMessage message = ReadFixture("info_played");
  const NrbfObject& root = message.Get(message.Root());
  EXPECT_EQ(ReadEnumValue(message, root.Member("language"), "SystemLanguage"), 10);

  // The shape passed in states which key and value types are expected; a different shape is
  // refused, as the refusal tests show.
  NrbfDictionaryView books = ReadDictionary(message, root.Member("books"), s.books);
  EXPECT_EQ(books.version, 4);
  EXPECT_EQ(books.hashSize, 7);
  ASSERT_EQ(books.pairs.size(), 4u);
  // Pairs come back in the order they were stored, so index 3 is the section with key 3.
  EXPECT_EQ(ReadEnumValue(message, books.pairs[3].first, "BookType"), 3);
  NrbfListView enemies = ReadList(message, books.pairs[3].second, s.intList);
  // Size and capacity are separate figures: this section has 12 items in an array of 16, and slots
  // 12 to 15 are spare. Its items end in 12, 11, so index 11 holds 11.
  EXPECT_EQ(enemies.size, 12);
  EXPECT_EQ(enemies.version, 12);
  EXPECT_EQ(enemies.Capacity(), 16);
  EXPECT_EQ(enemies.items->PrimitiveAt<int32_t>(11), 11);

  NrbfMessage fresh = ReadFixture("info_new");
  // A dictionary without pairs is valid when its bucket count is also 0.
  NrbfDictionaryView empty = ReadDictionary(fresh, fresh.Get(fresh.Root()).Member("books"), s.books);
  EXPECT_EQ(empty.hashSize, 0);
  EXPECT_TRUE(empty.pairs.empty());
}

TEST(NrbfSystemTypesTest, ReadsListsWhateverLibraryTheirElementsComeFrom) {
  const Shapes& s = GameShapes();
  NrbfMessage message = NrbfReader().Read(DecodeBase64(test::ReadTextFile(test::PeerStreamPath("blob_otherlib"))));
  // The expected element type still names kLibrary. The list has to be accepted on its type names
  // alone, without requiring equal library names.
  NrbfListType records{NrbfElementType::Class("UserDataBase", kLibrary)};
  NrbfListView list = ReadList(message, NrbfValue::Object(message.Root()), records);
  EXPECT_EQ(list.size, 6);
  // Elements that are objects sit in values as references and need Deref, unlike the Int32 items
  // above, which are read in place with PrimitiveAt.
  const NrbfObject& inventory = message.Deref(list.items->values[2]);
  NrbfListView weapons = ReadList(message, inventory.Member("weaponList"), s.weaponList);
  EXPECT_EQ(weapons.size, 1);
  EXPECT_EQ(message.Deref(weapons.items->values[0]).Member("idx").AsInt32(), 1);
}

TEST(NrbfSystemTypesTest, SharesTheEmptyArrayOfEmptyListsAndTheDefaultComparer) {
  const Shapes& s = GameShapes();
  NrbfMessage message;
  NrbfRef a = AddList(message, s.intList, {}, 0, 0);
  NrbfRef b = AddList(message, s.intList, {}, 0, 0);
  NrbfRef c = AddList(message, s.weaponList, {}, 0, 0);
  // The first value of a list object is its item array. Equal references mean that both lists
  // point at one stored array, so the writer emits it once and refers to it afterwards.
  EXPECT_EQ(message.Get(a).values[0], message.Get(b).values[0]);
  // Sharing stops at the element type: an empty Int32 array cannot stand in for an empty array of
  // weapon entries.
  EXPECT_NE(message.Get(a).values[0], message.Get(c).values[0]);
  NrbfRef first = AddDictionary(message, s.books, {}, 0, 0);
  NrbfRef second = AddDictionary(message, s.books, {}, 0, 0);
  // Position 1 of a dictionary object is its comparer, which is shared in the same way.
  EXPECT_EQ(message.Get(first).values[1], message.Get(second).values[1]);
}

TEST(NrbfSystemTypesTest, RefusesShapesTheRecordsCannotUse) {
  const Shapes& s = GameShapes();
  // The reason is a fragment of the expected error text, so a case fails when the call is refused
  // for some other cause.
  struct Case {
    std::string name;
    std::function<void()> run;
    std::string reason;
  };
  // The cases below capture info and root by reference and run only in the final loop, so both
  // must stay alive until then.
  NrbfMessage info = ReadFixture("info_played");
  const NrbfObject& root = info.Get(info.Root());
  // Assembles the list object by hand from its item array, size and version. AddList takes the
  // size from the items it is given, so it could not produce a size that disagrees with the array.
  auto listWithSize = [&](int32_t size) {
    NrbfMessage m;
    NrbfRef items = m.AddPrimitiveArray<int32_t>(NrbfPrimitive::Int32, std::vector<int32_t>{1, 2});
    m.SetRoot(
        m.AddClassObject(s.intList.listClass, {NrbfValue::Object(items), NrbfValue::Int32(size), NrbfValue::Int32(0)}));
    return m;
  };
  const std::vector<Case> cases{
      {"list above its array",
       [&] {
         // The array always has two items, so a size of 3 reaches one past its end.
         auto m = listWithSize(3);
         ReadList(m, NrbfValue::Object(m.Root()), s.intList);
       },
       "a list of 3 items in an array of 2"},
      {"negative list size",
       [&] {
         auto m = listWithSize(-1);
         ReadList(m, NrbfValue::Object(m.Root()), s.intList);
       },
       "a list of -1 items"},
      {"list of another element type", [&] { ReadList(info, root.Member("books"), s.weaponList); }, "expected a list"},
      {"enum of another type", [&] { ReadEnumValue(info, root.Member("language"), "BookType"); },
       "expected an enumeration value"},
      {"enum where a null stands", [&] { ReadEnumValue(info, NrbfValue::Null(), "BookType"); },
       "a null where an enumeration value"},
      {"dictionary where a list stands",
       [&] {
         // The first pair's value is a genuine list, which makes it an existing object of the
         // wrong kind.
         NrbfDictionaryView books = ReadDictionary(info, root.Member("books"), s.books);
         ReadDictionary(info, books.pairs[0].second, s.books);
       },
       "expected a dictionary"},
      {"primitive where a list stands", [&] { ReadList(info, root.Member("soundBgmOn"), s.intList); },
       "expected an object"},
      {"list smaller than its items",
       [&] {
         // Two items with a capacity of 1: the refusal comes while building, before anything is
         // written.
         NrbfMessage m;
         AddList(m, s.intList, Int32s({1, 2}), 1, 2);
       },
       "a list of 2 items with room for 1"},
      {"list item of another type",
       [&] {
         // The value 1 would fit in an Int32; it is the declared type of the item that is refused,
         // not its size.
         NrbfMessage m;
         AddList(m, s.intList, std::vector<NrbfValue>{NrbfValue::Int64(1)}, 4, 1);
       },
       "expected a Int32"},
      {"pairs without buckets",
       [&] {
         // The expected reason speaks of the bucket count and not of the null key or value.
         NrbfMessage m;
         std::vector<std::pair<NrbfValue, NrbfValue>> pairs{{NrbfValue::Null(), NrbfValue::Null()}};
         AddDictionary(m, s.books, pairs, 1, 0);
       },
       "1 pairs in 0 buckets"},
      {"DateTime beyond year 9999", [] { MakeDateTime(kNrbfMaxDateTimeTicks + 1, NrbfDateTimeKind::Local); },
       "a DateTime of"},
  };
  // The failure line is reached only when a case returns normally. An exception other than
  // NrbfError is not caught here and fails the whole test.
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const NrbfError& error) {
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

TEST(NrbfSystemTypesTest, ReadsStoredDictionariesOnlyWhenDotNetWouldKeepTheirPairs) {
  const Shapes& s = GameShapes();
  NrbfMessage message = ReadFixture("info_played");
  // Keeps the reference so that the stored object can be altered in place. Its values are version,
  // comparer, bucket count and pairs, in that order.
  NrbfRef books = message.Get(message.Root()).Member("books").Ref();
  // With 0 buckets .NET would drop the pairs; with buckets and no pairs it fails.
  message.GetMutable(books).values[2] = NrbfValue::Int32(0);
  EXPECT_THROW(ReadDictionary(message, NrbfValue::Object(books), s.books), NrbfError);
  // Restores the bucket count first, so that the missing pairs are the only fault in the second
  // check.
  message.GetMutable(books).values[2] = NrbfValue::Int32(7);
  message.GetMutable(books).values[3] = NrbfValue::Null();
  EXPECT_THROW(ReadDictionary(message, NrbfValue::Object(books), s.books), NrbfError);
}

TEST(NrbfSystemTypesTest, NamesTypesAsTheFormatterDoes) {
  // Each argument carries its own library, and NrbfGenericName puts each in its own brackets
  // inside an outer pair. Without those brackets the commas within a library name would run into
  // the commas between arguments.
  std::vector<std::string> arguments{NrbfQualifiedName("BookType", kLibrary),
                                     NrbfQualifiedName("System.Int32", kNrbfCoreLibrary)};
  EXPECT_EQ(NrbfGenericName("System.Collections.Generic.KeyValuePair`2", arguments),
            "System.Collections.Generic.KeyValuePair`2[[BookType, " + kLibrary + "],[System.Int32, " +
                std::string(kNrbfCoreLibrary) + "]]");
  EXPECT_EQ(GameShapes().intList.listClass->name,
            "System.Collections.Generic.List`1[[System.Int32, " + std::string(kNrbfCoreLibrary) + "]]");

  struct Case {
    std::string name, stripped;
  };
  // Library parts are dropped at every nesting level: in the D`2 case both the inner System.Int32
  // and the List`1 around it lose theirs. Commas between arguments and inside an array rank such
  // as [,] are not library separators and stay, as does a trailing [].
  const std::vector<Case> cases{
      {"UserInfoDataBase", "UserInfoDataBase"},
      {"X, Lib, Version=1.0", "X"},
      {"List`1[[X, Lib, Version=1.0]]", "List`1[[X]]"},
      {"D`2[[K, A],[List`1[[System.Int32, mscorlib, Version=4.0.0.0]], mscorlib]]",
       "D`2[[K],[List`1[[System.Int32]]]]"},
      {"KeyValuePair`2[[K, A],[V, B]][]", "KeyValuePair`2[[K],[V]][]"},
      {"System.Int32[,]", "System.Int32[,]"},
  };
  for (const Case& c : cases) EXPECT_EQ(NrbfTypeNameWithoutLibraries(c.name), c.stripped) << c.name;
}

}  // namespace
}  // namespace velkora
