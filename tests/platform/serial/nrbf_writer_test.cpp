#include "platform/serial/nrbf_writer.h"

#include "nrbf_test_support.h"
#include "platform/serial/base64.h"
#include "platform/serial/nrbf_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velkora {
namespace {

using test::StreamBuilder;

// Uses a new writer each time and copies the bytes into a vector of their own while that writer is
// still alive.
std::vector<uint8_t> Written(const NrbfMessage& message) {
  NrbfWriter writer;
  auto bytes = writer.WriteMessage(message);
  return {bytes.begin(), bytes.end()};
}

// With hasMemberTypes false the class is written without declared member types, and each value has
// to carry its own record.
NrbfClassPtr MakeClass(std::string name, std::string library, std::vector<NrbfMember> members,
                       bool hasMemberTypes = true) {
  auto cls = std::make_shared<NrbfClass>();
  cls->name = std::move(name);
  cls->libraryName = std::move(library);
  cls->members = std::move(members);
  cls->hasMemberTypes = hasMemberTypes;
  return cls;
}

const NrbfMemberType kInt32 = NrbfMemberType::Primitive(NrbfPrimitive::Int32);

// Every stored record .NET wrote, read into the model and written back, gives the same text: the
// writer's record choices, ids, metadata reuse, null runs and buffer growth all match the formatter's.
struct StoredText {
  std::string name;  // the fixture's name, which names the test case
  std::string path;
};
// Lists the case by its fixture's name, not by its whole path.
void PrintTo(const StoredText& text, std::ostream* os) { *os << text.name; }

class StoredTextTest : public testing::TestWithParam<StoredText> {};

TEST_P(StoredTextTest, WritesBackTheSameText) {
  std::string text = test::ReadTextFile(GetParam().path);
  std::vector<uint8_t> buffer = DecodeBase64(text);
  size_t messageLength = 0;
  NrbfMessage message = NrbfReader().Read(buffer, &messageLength);

  NrbfWriter writer;
  EXPECT_EQ(writer.WriteBase64(message), text);
  EXPECT_EQ(writer.MessageLength(), messageLength);
  EXPECT_EQ(writer.BufferCapacity(), buffer.size());
  // The writer keeps state between calls; a second write must not depend on the first.
  EXPECT_EQ(writer.WriteBase64(message), text);
}

std::vector<StoredText> StoredTexts() {
  std::vector<StoredText> texts;
  for (const auto& name : test::FixtureNames()) texts.push_back({name, test::FixturePath(name)});
  for (const auto& name : test::PeerStreamNames()) texts.push_back({name, test::PeerStreamPath(name)});
  return texts;
}

INSTANTIATE_TEST_SUITE_P(MonoStreams, StoredTextTest, testing::ValuesIn(StoredTexts()),
                         [](const testing::TestParamInfo<StoredText>& info) { return info.param.name; });

TEST(NrbfWriterTest, GrowsTheBufferAsAMemoryStream) {
  struct Case {
    size_t capacity, end, grown;
  };
  // A buffer that is large enough stays as it is. Otherwise it becomes the largest of the needed
  // end, 256 and twice the old capacity: 0 to 1 gives 256, 512 to 1132 gives 1132 because doubling
  // falls short, and 4428 to 8332 gives 8856 because doubling is more.
  const std::vector<Case> cases{
      {0, 0, 0},         {0, 1, 256},        {0, 300, 300},      {256, 256, 256},    {256, 257, 512},
      {512, 1132, 1132}, {1132, 1133, 2264}, {1024, 4428, 4428}, {4428, 8332, 8856},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NrbfWriter::GrownCapacity(c.capacity, c.end), c.grown) << c.capacity << " -> " << c.end;
  }
}

TEST(NrbfWriterTest, WritesAStringInFullOnceAndThenAsAReference) {
  auto cls =
      MakeClass("Names", "Lib",
                {{"a", NrbfMemberType::String()}, {"b", NrbfMemberType::String()}, {"c", NrbfMemberType::Object()}});
  NrbfMessage message;
  // Two separate string objects with equal text; the test depends on their having different
  // references.
  NrbfRef shared = message.AddString("x");
  NrbfRef equalText = message.AddString("x");
  message.SetRoot(message.AddClassObject(
      cls, {NrbfValue::Object(shared), NrbfValue::Object(shared), NrbfValue::Object(equalText)}));

  StreamBuilder expected;
  // The root takes id 1 and its library id 2, so the strings start at 3, although they were added
  // to the message before the root.
  expected.Header().Library(2).Byte(5).Int32(1).String("Names").Int32(3).String("a").String("b").String("c");
  // The member types are String, String and Object. None of them has extra details, so the library
  // id comes next.
  expected.Byte(1).Byte(1).Byte(2).Int32(2);
  // An object looked up again right after itself takes no id; a different object with the same text is
  // another string.
  expected.Byte(6).Int32(3).String("x").Reference(3).Byte(6).Int32(4).String("x").End();
  EXPECT_EQ(Written(message), expected.Bytes());
}

TEST(NrbfWriterTest, ReusesClassMetadataOnlyForTheSameMembers) {
  auto first = MakeClass("Item", "Lib", {{"n", kInt32}});
  // Being a separate instance, this shows that reuse is decided by comparing the class contents
  // and not the pointers.
  auto sameAgain = MakeClass("Item", "Lib", {{"n", kInt32}});  // equal content, another instance
  auto otherMembers = MakeClass("Item", "Lib", {{"m", kInt32}});
  auto holder = MakeClass("Holder", "Lib",
                          {{"a", NrbfMemberType::Class("Item", "Lib")},
                           {"b", NrbfMemberType::Class("Item", "Lib")},
                           {"c", NrbfMemberType::Class("Item", "Lib")}});
  NrbfMessage message;
  // The final true marks a value type. Such objects are written inside their holder, and the
  // expected stream gives them negative ids.
  NrbfValue a = NrbfValue::Object(message.AddClassObject(first, {NrbfValue::Int32(1)}, true));
  NrbfValue b = NrbfValue::Object(message.AddClassObject(otherMembers, {NrbfValue::Int32(2)}, true));
  NrbfValue c = NrbfValue::Object(message.AddClassObject(sameAgain, {NrbfValue::Int32(3)}, true));
  message.SetRoot(message.AddClassObject(holder, {a, b, c}));

  StreamBuilder expected;
  expected.Header().Library(2).Byte(5).Int32(1).String("Holder").Int32(3).String("a").String("b").String("c");
  // Three Class type codes, then a name and library id for each member; the last 2 is the library
  // of Holder itself.
  expected.Byte(4).Byte(4).Byte(4).String("Item").Int32(2).String("Item").Int32(2).String("Item").Int32(2).Int32(2);
  expected.Int32Class(-3, "Item", {"n"}, 2).Int32(1);
  // The class name matches the earlier one but the member is m instead of n, so the full metadata
  // has to be written again.
  expected.Int32Class(-4, "Item", {"m"}, 2).Int32(2);
  // Record type 1 carries only the new id -5 and the id -3 of the object whose metadata it
  // borrows. It points back past -4, the most recent Item, because that one has other members.
  expected.Byte(1).Int32(-5).Int32(-3).Int32(3).End();
  EXPECT_EQ(Written(message), expected.Bytes());
}

TEST(NrbfWriterTest, WritesNullRunsWithTheShortestRecord) {
  NrbfMessage message;
  NrbfRef item = message.AddString("s");
  std::vector<NrbfValue> values;
  // Runs of 1, 2, 255 and 256 sit on both sides of each change of record type; the string between
  // them ends one run and starts the next.
  auto nulls = [&](size_t n) { values.insert(values.end(), n, NrbfValue::Null()); };
  nulls(1);
  values.push_back(NrbfValue::Object(item));
  nulls(2);
  values.push_back(NrbfValue::Object(item));
  nulls(255);
  values.push_back(NrbfValue::Object(item));
  nulls(256);
  message.SetRoot(message.AddObjectArray(NrbfMemberType::Object(), values));

  StreamBuilder expected;
  // Record type 16 is a one-dimensional object array, with its id and total length. The length
  // counts every null, however few records the nulls take: 517 here.
  expected.Header().Byte(16).Int32(1).Int32(static_cast<int32_t>(values.size()));
  expected.Byte(10).Byte(6).Int32(2).String("s");
  // A single null has its own record, type 10. Type 13 holds the run length in one byte, so it
  // serves up to 255.
  expected.Byte(13).Byte(2).Reference(2);
  expected.Byte(13).Byte(255).Reference(2);
  // From 256 on the count needs four bytes, record type 14. This run also ends the array, so the
  // writer must flush pending nulls before the end record.
  expected.Byte(14).Int32(256).End();
  EXPECT_EQ(Written(message), expected.Bytes());
}

TEST(NrbfWriterTest, WritesRecordKindsTheRecordsNeverUseSoThatTheReaderTakesThemBack) {
  // Members without types (values carry their records), primitives boxed in objects, string and object
  // arrays, a rectangular array and an array with lower bounds, strings, a Decimal and a Char.
  auto untyped = MakeClass(
      "Loose", "", {{"i", NrbfMemberType::Object()}, {"s", NrbfMemberType::Object()}, {"d", NrbfMemberType::Object()}},
      false);
  // The declared names follow .NET: [,] is an array of two dimensions, and [*] is one dimension
  // whose lower bound need not be 0.
  auto root = MakeClass("Root", "Lib",
                        {{"loose", NrbfMemberType::SystemClass("Loose")},
                         {"strings", NrbfMemberType::StringArray()},
                         {"objects", NrbfMemberType::ObjectArray()},
                         {"grid", NrbfMemberType::SystemClass("System.Int32[,]")},
                         {"offset", NrbfMemberType::SystemClass("System.Object[*]")},
                         {"letter", NrbfMemberType::Primitive(NrbfPrimitive::Char)},
                         {"price", NrbfMemberType::Primitive(NrbfPrimitive::Decimal)},
                         {"span", NrbfMemberType::Primitive(NrbfPrimitive::TimeSpan)}});
  NrbfMessage message;
  // Text is held as UTF-8, so these four characters take five bytes. The string is used in two
  // places and has to come back intact in both.
  NrbfRef text = message.AddString("caf\xc3\xa9");
  NrbfValue loose = NrbfValue::Object(
      message.AddClassObject(untyped, {NrbfValue::Int32(-7), NrbfValue::Object(text), NrbfValue::Double(0.5)}));
  NrbfValue strings =
      NrbfValue::Object(message.AddObjectArray(NrbfMemberType::String(), {NrbfValue::Object(text), NrbfValue::Null(),
                                                                          NrbfValue::Object(message.AddString(""))}));
  // The loose object is also a member of the root, so the second place it appears must refer to
  // the first.
  NrbfValue objects = NrbfValue::Object(
      message.AddObjectArray(NrbfMemberType::Object(), {NrbfValue::Boolean(true), loose, NrbfValue::UInt64(~0ull)}));
  // Filled in field by field and passed to Add, since the array shape and lengths have to be set
  // directly.
  NrbfObject grid;
  grid.kind = NrbfObjectKind::PrimitiveArray;
  grid.elementType = NrbfMemberType::Primitive(NrbfPrimitive::Int32);
  grid.arrayKind = NrbfArrayKind::Rectangular;
  grid.lengths = {2, 3};
  // Two rows of three give six elements, each stored as four little-endian bytes, 24 bytes in raw.
  for (int i = 0; i < 6; ++i) grid.raw.insert(grid.raw.end(), {static_cast<uint8_t>(i), 0, 0, 0});
  NrbfValue gridValue = NrbfValue::Object(message.Add(grid));
  NrbfObject offset;
  offset.kind = NrbfObjectKind::ObjectArray;
  offset.elementType = NrbfMemberType::Object();
  offset.arrayKind = NrbfArrayKind::SingleOffset;
  // Length 2 with lower bound 5 means the valid .NET indexes are 5 and 6, while values still
  // counts from 0.
  offset.lengths = {2};
  offset.lowerBounds = {5};
  offset.values = {NrbfValue::Double(1.5), NrbfValue::Null()};
  NrbfValue offsetValue = NrbfValue::Object(message.Add(offset));
  // A Decimal is added to the message as text, and its trailing zero must survive; the other
  // primitives are plain values.
  message.SetRoot(
      message.AddClassObject(root, {loose, strings, objects, gridValue, offsetValue, NrbfValue::Char(u'\u00e9'),
                                    message.AddDecimal("-12.50"), NrbfValue::TimeSpan(-5)}));

  NrbfWriter writer;
  auto first = writer.WriteMessage(message);
  std::vector<uint8_t> bytes(first.begin(), first.end());
  // Equal bytes after a second write would not reveal a value that is misread and then written
  // back the same way, so the members are also checked one by one.
  NrbfMessage back = NrbfReader().Read(bytes);
  EXPECT_EQ(Written(back), bytes);

  const NrbfObject& readRoot = back.Get(back.Root());
  EXPECT_EQ(readRoot.Member("letter").Expect(NrbfPrimitive::Char), 0xE9u);
  EXPECT_EQ(back.DecimalText(readRoot.Member("price")), "-12.50");
  const NrbfObject& readLoose = back.Deref(readRoot.Member("loose"));
  EXPECT_FALSE(readLoose.cls->hasMemberTypes);
  EXPECT_EQ(readLoose.Member("i").AsInt32(), -7);
  EXPECT_EQ(back.Deref(readLoose.Member("s")).text, "caf\xc3\xa9");
  EXPECT_EQ(readLoose.Member("d").AsDouble(), 0.5);
  const NrbfObject& readGrid = back.Deref(readRoot.Member("grid"));
  EXPECT_EQ(readGrid.lengths, (std::vector<int32_t>{2, 3}));
  // Elements are stored row by row, so index 5 is row 1, column 2: 1 * 3 + 2.
  EXPECT_EQ(readGrid.PrimitiveAt<int32_t>(5), 5);
  const NrbfObject& readOffset = back.Deref(readRoot.Member("offset"));
  EXPECT_EQ(readOffset.lowerBounds, (std::vector<int32_t>{5}));
  EXPECT_EQ(readOffset.values[0].AsDouble(), 1.5);
  const NrbfObject& readObjects = back.Deref(readRoot.Member("objects"));
  EXPECT_TRUE(readObjects.values[0].AsBoolean());
  // All 64 bits are set, so a signed reading would turn this into -1.
  EXPECT_EQ(readObjects.values[2].AsUInt64(), ~0ull);
}

TEST(NrbfWriterTest, RefusesGraphsTheFormatCannotHold) {
  struct Case {
    std::string name;
    // Building only fills the model. The faults are meant to surface in WriteMessage, so build
    // runs outside the try block, and an exception from it fails the test.
    std::function<void(NrbfMessage&)> build;
    std::string reason;
  };
  auto one = MakeClass("One", "Lib", {{"n", kInt32}});
  auto holder = MakeClass("Holder", "Lib", {{"o", NrbfMemberType::Class("One", "Lib")}});
  auto self = MakeClass("Self", "Lib", {{"me", NrbfMemberType::Class("Self", "Lib")}});
  const std::vector<Case> cases{
      {"no root", [](NrbfMessage& m) { m.AddString("s"); }, "no root"},
      {"too few values", [&](NrbfMessage& m) { m.SetRoot(m.AddClassObject(one, {})); }, "0 values for 1 members"},
      {"wrong primitive", [&](NrbfMessage& m) { m.SetRoot(m.AddClassObject(one, {NrbfValue::Int64(1)})); },
       "declared Int32"},
      {"object for a primitive",
       [&](NrbfMessage& m) { m.SetRoot(m.AddClassObject(one, {NrbfValue::Object(m.AddString("s"))})); },
       "declared Int32"},
      {"primitive for a class", [&](NrbfMessage& m) { m.SetRoot(m.AddClassObject(holder, {NrbfValue::Int32(1)})); },
       "where an object is declared"},
      {"string for a class",
       [&](NrbfMessage& m) { m.SetRoot(m.AddClassObject(holder, {NrbfValue::Object(m.AddString("s"))})); },
       "does not fit"},
      {"reference outside the message",
       [&](NrbfMessage& m) { m.SetRoot(m.AddClassObject(holder, {NrbfValue::Object(NrbfRef{99})})); },
       "refers to object 99"},
      {"value type containing itself",
       [&](NrbfMessage& m) {
         // The object must exist before it can refer to itself, so it starts with a null that is
         // replaced afterwards. A value type is written in place and not by reference, so this one
         // would nest without end; the writer stops it with a depth limit.
         NrbfRef r = m.AddClassObject(self, {NrbfValue::Null()}, true);
         m.GetMutable(r).values[0] = NrbfValue::Object(r);
         m.SetRoot(m.AddClassObject(self, {NrbfValue::Object(r)}));
       },
       "nest deeper"},
      {"array shape without its elements",
       [](NrbfMessage& m) {
         // The lengths ask for 2 * 2 = 4 elements but only 3 are present.
         NrbfObject grid;
         grid.kind = NrbfObjectKind::ObjectArray;
         grid.arrayKind = NrbfArrayKind::Rectangular;
         grid.lengths = {2, 2};
         grid.values.resize(3);
         m.SetRoot(m.Add(grid));
       },
       "holds 3 elements"},
      {"lone surrogate Char",
       [&](NrbfMessage& m) {
         // D800 is one half of a surrogate pair and has no UTF-8 form by itself.
         auto c = MakeClass("C", "Lib", {{"c", NrbfMemberType::Primitive(NrbfPrimitive::Char)}});
         m.SetRoot(m.AddClassObject(c, {NrbfValue::Char(u'\xd800')}));
       },
       "not a whole character"},
      {"Char array",
       [](NrbfMessage& m) {
         // The two bytes are one UTF-16 unit, the letter A. The array is refused for its element
         // type, not for its content.
         m.SetRoot(m.AddPrimitiveArrayRaw(NrbfPrimitive::Char, {65, 0}));
       },
       "arrays of Char"},
      {"class type without a library",
       [&](NrbfMessage& m) {
         auto bad = MakeClass("Bad", "Lib", {{"x", NrbfMemberType::Class("X", "")}});
         m.SetRoot(m.AddClassObject(bad, {NrbfValue::Null()}));
       },
       "no valid type"},
  };
  for (const Case& c : cases) {
    NrbfMessage message;
    c.build(message);
    // A new writer for each case keeps state left by a refused write away from the next one.
    NrbfWriter writer;
    try {
      writer.WriteMessage(message);
      ADD_FAILURE() << c.name << ": written";
    } catch (const NrbfError& error) {
      // Checks the wording as well as the exception type, so a graph refused for a different
      // reason still counts as a failure.
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace velkora
