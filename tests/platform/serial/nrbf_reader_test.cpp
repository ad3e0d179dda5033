/*
 * Checks that NrbfReader turns streams of the .NET binary format into an NrbfMessage and refuses
 * malformed ones with an NrbfError. Input comes from stored texts decoded from Base64 and from
 * StreamBuilder, which writes a stream piece by piece and so can also produce broken ones. Good
 * streams are checked by following members and references from the root, bad ones by the reason
 * and often the offset in the error. The last tests hand the reader known classes, which it may
 * share with equal records without skipping the name checks or the caller's allowClass.
 */
#include "platform/serial/nrbf_reader.h"

#include "nrbf_test_support.h"
#include "platform/serial/base64.h"
#include "platform/serial/nrbf_system_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velkora {
namespace {

using test::StreamBuilder;

std::vector<uint8_t> FixtureBuffer(const std::string& name) {
  return DecodeBase64(test::ReadTextFile(test::FixturePath(name)));
}

TEST(NrbfReaderTest, ReadsAStoredRecordAndStopsAtItsEnd) {
  std::vector<uint8_t> buffer = FixtureBuffer("battle_played");
  // The buffer is longer than the message: 373 of its 512 bytes belong to it, and Read reports
  // that number through `length`.
  ASSERT_EQ(buffer.size(), 512u);
  size_t length = 0;
  NrbfMessage message = NrbfReader().Read(buffer, &length);
  EXPECT_EQ(length, 373u);

  const NrbfObject& root = message.Get(message.Root());
  EXPECT_EQ(root.ClassName(), "UserBattleDataBase");
  EXPECT_EQ(root.cls->libraryName, "Velkora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  EXPECT_FALSE(root.isValueType);
  EXPECT_EQ(root.Member("highestStage").AsInt32(), 57);
  EXPECT_TRUE(root.Member("autoTargeting").AsBoolean());
  const NrbfObject& traps = message.Deref(root.Member("placedTraps"));
  ASSERT_EQ(traps.kind, NrbfObjectKind::PrimitiveArray);
  std::vector<int32_t> slots;
  for (size_t i = 0; i < traps.Length(); ++i) slots.push_back(traps.PrimitiveAt<int32_t>(i));
  EXPECT_EQ(slots, (std::vector<int32_t>{2, 0, 5, 1, 0, 3, 1, 0, 4, 2}));
  // Ten elements end at index 9, int64_t is not the stored element type, and the root is no
  // primitive array. Each misuse throws instead of reading other bytes.
  EXPECT_THROW(traps.PrimitiveAt<int32_t>(10), NrbfError);
  EXPECT_THROW(traps.PrimitiveAt<int64_t>(0), NrbfError);
  EXPECT_THROW(root.PrimitiveAt<int32_t>(0), NrbfError);

  // Whatever follows the end record is never looked at.
  std::vector<uint8_t> noisy(buffer.begin(), buffer.begin() + 373);
  noisy.insert(noisy.end(), {0xFF, 0x00, 0x07, 0x12});
  EXPECT_EQ(NrbfReader().Read(noisy).Get(NrbfRef{0}).Member("skill1Level").AsInt32(), 14);
}

TEST(NrbfReaderTest, MarksInlineRecordsAsValueTypes) {
  NrbfMessage message = NrbfReader().Read(FixtureBuffer("info_played"));
  const NrbfObject& root = message.Get(message.Root());
  const NrbfObject& language = message.Deref(root.Member("language"));
  EXPECT_TRUE(language.isValueType);
  EXPECT_EQ(language.ClassName(), "SystemLanguage");
  EXPECT_EQ(language.Member("value__").AsInt32(), 10);
  EXPECT_FALSE(message.Deref(root.Member("books")).isValueType);
  // The full 64 bits are compared, including the top two, which the format uses for the kind of
  // time and not for ticks.
  EXPECT_EQ(root.Member("cloudLoadCoolTime").AsDateTime(), 0x88df6b59f11aec07ull);
}

TEST(NrbfReaderTest, AcceptsRecordKindsAndOrdersOtherWritersChoose) {
  // The root comes last and refers forward and backward; members without types carry their own records
  // (MemberPrimitiveTyped, BinaryObjectString); a library record stands between two member values; a
  // BinaryArray holds Int32s; ArraySingleString and ArraySingleObject hold strings, nulls and references.
  StreamBuilder s;
  // The root id is named up front, although object 10 is written after the objects it uses.
  s.Header(10);
  // An ArraySingleString (17) with id 20 and three slots: a new string 21, a null (10) and a
  // reference back to that string.
  s.Byte(17).Int32(20).Int32(3).Byte(6).Int32(21).String("a").Byte(10).Reference(21);
  // A BinaryArray (7) with id 30: kind 0, rank 1, length 2, then primitive (0) Int32 (8) as
  // element type and the values 7 and -8.
  s.Byte(7).Int32(30).Byte(0).Int32(1).Int32(2).Byte(0).Byte(8).Int32(7).Int32(-8);
  s.Library(5, "Far, Version=1.0");
  // A ClassWithMembers (3) lists four names but no types, so each value below has to say what it
  // is.
  s.Byte(3).Int32(10).String("Loose").Int32(4).String("n").String("text").String("list").String("array");
  s.Int32(5);
  // A MemberPrimitiveTyped record (8) carrying an Int64 (9).
  s.Byte(8).Byte(9).Int64(-3);
  s.Byte(6).Int32(22).String("hello");
  s.Library(6, "Other");
  // Object 20 has been read by now, but 40 is defined on the next line, so this covers a backward
  // and a forward reference.
  s.Reference(20).Reference(40);
  // An ArraySingleObject (16) with three slots: one run record (13) fills two with nulls and the
  // last refers to string 22.
  s.Byte(16).Int32(40).Int32(3).Byte(13).Byte(2).Reference(22);
  s.End();

  std::vector<std::pair<std::string, std::string>> classes;
  NrbfReadOptions options;
  options.allowClass = [&](std::string_view name, std::string_view library) {
    classes.emplace_back(name, library);
    return true;
  };
  NrbfMessage message = NrbfReader(options).Read(s.Bytes());
  // The callback is asked once, with the library behind id 5. Library 6 belongs to no class and is
  // not reported.
  EXPECT_EQ(classes, (std::vector<std::pair<std::string, std::string>>{{"Loose", "Far, Version=1.0"}}));

  const NrbfObject& root = message.Get(message.Root());
  EXPECT_FALSE(root.cls->hasMemberTypes);
  EXPECT_EQ(root.Member("n").AsInt64(), -3);
  EXPECT_EQ(message.Deref(root.Member("text")).text, "hello");
  const NrbfObject& list = message.Deref(root.Member("list"));
  ASSERT_EQ(list.values.size(), 3u);
  EXPECT_EQ(message.Deref(list.values[0]).text, "a");
  EXPECT_TRUE(list.values[1].IsNull());
  // The refs themselves are equal: a repeated reference leads to the same object, not to a copy.
  EXPECT_EQ(list.values[2], list.values[0]);
  const NrbfObject& array = message.Deref(root.Member("array"));
  ASSERT_EQ(array.values.size(), 3u);
  EXPECT_TRUE(array.values[0].IsNull() && array.values[1].IsNull());
  EXPECT_EQ(message.Deref(array.values[2]).text, "hello");
  // Nothing refers to this array, yet it is kept. Refs count objects in the order they begin:
  // array 20 is 0, its string 21 is 1, and this one is 2.
  const NrbfObject& ints = message.Get(NrbfRef{2});
  ASSERT_EQ(ints.kind, NrbfObjectKind::PrimitiveArray);
  EXPECT_EQ(ints.PrimitiveAt<int32_t>(1), -8);
}

TEST(NrbfReaderTest, AcceptsCyclesThroughReferenceObjects) {
  // An object array that holds itself and a class whose member refers back to it: legal .NET graphs.
  StreamBuilder s;
  // The value of `next` names object 3 before its record appears, so it can be resolved only after
  // more of the stream is read.
  s.Header().Library(2).ObjectClass(1, "Node", {"next"}, 2).Reference(3);
  s.Byte(16).Int32(3).Int32(2).Reference(3).Reference(1).End();
  NrbfMessage message = NrbfReader().Read(s.Bytes());
  const NrbfObject& array = message.Deref(message.Get(message.Root()).Member("next"));
  EXPECT_EQ(message.Deref(array.values[0]).kind, NrbfObjectKind::ObjectArray);
  EXPECT_EQ(array.values[1].Ref(), message.Root());
}

// Every prefix of a stored message is refused, alone and followed by the buffer's zero padding (which
// covers a message cut at each record boundary).
class TruncationTest : public testing::TestWithParam<std::string> {};

TEST_P(TruncationTest, RefusesEveryPrefix) {
  std::vector<uint8_t> buffer = FixtureBuffer(GetParam());
  size_t length = 0;
  // One reader serves all the reads, so a read that threw must not affect the following ones.
  NrbfReader reader;
  // This complete read supplies the message's length, which keeps the cuts out of the padding
  // after it.
  reader.Read(buffer, &length);
  for (size_t cut = 0; cut < length; ++cut) {
    std::vector<uint8_t> prefix(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_THROW(reader.Read(prefix), NrbfError) << "cut at " << cut;
    // A zero is also the record kind of a stream header. After a cut at a record boundary the
    // reader therefore meets a second header instead of the end of the input.
    prefix.resize(cut + 256, 0);
    EXPECT_THROW(reader.Read(prefix), NrbfError) << "cut at " << cut << ", padded";
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TruncationTest, testing::ValuesIn(test::FixtureNames()));

struct HostileCase {
  std::string name;
  std::vector<uint8_t> bytes;
  // A part of the expected reason, enough to show that the stream was refused for this fault and
  // not for another.
  std::string reason;
  NrbfLimits limits{};
};

// Defines library 2, the id that the class records in the cases refer to. The default root id is
// 1.
StreamBuilder WithHeader() {
  StreamBuilder s;
  s.Header().Library(2);
  return s;
}

std::vector<HostileCase> HostileCases() {
  std::vector<HostileCase> cases;
  auto add = [&](std::string name, const StreamBuilder& s, std::string reason, NrbfLimits limits = {}) {
    cases.push_back({std::move(name), s.Bytes(), std::move(reason), limits});
  };
  // A class "C" with one member "m" of binary type Object, so the value is the record under test.
  auto holder = [] {
    StreamBuilder s = WithHeader();
    s.ObjectClass(1, "C", {"m"}, 2);
    return s;
  };
  // A class "C" with one member "m" declared an Int32 array.
  auto intArrayHolder = [] {
    StreamBuilder s = WithHeader();
    // One member of binary type 7, a primitive array, with element type 8, Int32. The closing 2 is
    // the library id, and the member's value comes next.
    s.Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(7).Byte(8).Int32(2);
    return s;
  };

  add("empty input", StreamBuilder(), "ends after 0 bytes");
  add("no header", StreamBuilder().Byte(5).Int32(1), "does not start with a stream header");
  add("format 2.0", StreamBuilder().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End(), "format version 2.0");
  add("root id 0", StreamBuilder().Header(0).End(), "no root");
  add("no end record", WithHeader().Int32Class(1, "C", {"a"}, 2).Int32(5), "ends after");
  add("unknown record kind", WithHeader().Byte(19), "unknown record type 19");
  add("record kind 255", WithHeader().Byte(255), "unknown record type 255");
  add("method call", WithHeader().Byte(21), "MethodCall cannot stand at the top level");
  add("reference at the top level", WithHeader().Reference(1), "MemberReference cannot stand at the top level");
  add("second header", WithHeader().Header(), "SerializedStreamHeader cannot stand at the top level");
  add("header as a value", holder().Header(), "SerializedStreamHeader cannot stand where a value");
  // The length byte promises 50 bytes and a single one follows; the reason names both numbers.
  add("string past the end", WithHeader().Byte(6).Int32(1).Byte(50).Byte('a'), "a string of 50 bytes with 1");
  // A length is written in groups of 7 bits, lowest first, with the high bit set while more
  // follow. These five bytes hold 35 one bits, so the length would be 2^35 - 1.
  add("string length beyond 2^31", WithHeader().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F),
      "beyond 2^31");
  // 0xC3 opens a two-byte character, but 0x28 is no continuation byte.
  add("class name not UTF-8", WithHeader().Byte(5).Int32(1).Byte(2).Byte(0xC3).Byte(0x28), "not valid UTF-8");
  // C0 AF spells '/' in two bytes, and UTF-8 allows a character its shortest form only.
  add("overlong UTF-8", WithHeader().Byte(6).Int32(1).Byte(2).Byte(0xC0).Byte(0xAF), "not valid UTF-8");
  // A billion members are claimed and nothing follows, so the count alone has to be reason enough
  // to refuse.
  add("member count past the end", WithHeader().Byte(5).Int32(1).String("C").Int32(1000000000), "more than the");
  add("negative member count", WithHeader().Byte(5).Int32(1).String("C").Int32(-1), "negative member count");
  // 1000 Int32s need 4000 bytes and just 4 are present.
  add("primitive array past the end", WithHeader().Byte(15).Int32(1).Int32(1000).Byte(8).Int32(0),
      "1000 values of 4 bytes");
  add("negative array length", WithHeader().Byte(15).Int32(1).Int32(-5).Byte(8), "negative array length");
  add("null run past the array's end", WithHeader().Byte(16).Int32(1).Int32(3).Byte(13).Byte(4),
      "a run of 4 nulls with 3");
  add("null run of zero", WithHeader().Byte(16).Int32(1).Int32(3).Byte(13).Byte(0), "zero nulls");
  // A null run takes five bytes whatever its count, so the size of the input does not bound the
  // array. 2^30 nulls fit in a tiny stream, which is why elements have a limit of their own.
  add("nulls beyond the element limit", WithHeader().Byte(16).Int32(1).Int32(1 << 30).Byte(14).Int32(1 << 30),
      "array elements");
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so the product has to be formed in a wider
  // type for the limit to notice it.
  add("rectangular array beyond the element limit",
      WithHeader().Byte(7).Int32(1).Byte(2).Int32(2).Int32(1 << 16).Int32(1 << 16).Byte(2), "array elements");
  add("null run among members", holder().Byte(13).Byte(1), "run of nulls among a class's members");
  add("duplicate object id", WithHeader().Byte(6).Int32(1).String("a").Byte(6).Int32(1).String("b").End(),
      "object id 1 is defined twice");
  add("duplicate library id", WithHeader().Library(2, "Again"), "library id 2 is defined twice");
  add("object id 0", WithHeader().Byte(6).Int32(0).String("a").End(), "object id 0");
  // References may point forward, so a missing object 7 is certain only when the end record is
  // reached.
  add("unresolved reference", holder().Reference(7).End(), "object id 7, which the message never defines");
  add("root never defined", StreamBuilder().Header(9).Byte(6).Int32(1).String("a").End(),
      "root object id 9 is never defined");
  // The target is written after the reference, so its fit with the declared Int32 array can be
  // judged only once it is known. Here it is a string; in the next case it is an array of Int64
  // (9).
  add("reference to the wrong kind", intArrayHolder().Reference(3).Byte(6).Int32(3).String("s").End(),
      "does not fit the declared type");
  add("reference to the wrong element type", intArrayHolder().Reference(3).Byte(15).Int32(3).Int32(0).Byte(9).End(),
      "does not fit the declared type");
  add("inline record of the wrong kind", intArrayHolder().Byte(6).Int32(3).String("s").End(),
      "BinaryObjectString does not fit the declared type");
  // Unlike an object, a library has to be defined before the record that uses it.
  add("library used before it is defined", StreamBuilder().Header().Int32Class(1, "C", {"a"}, 4),
      "library id 4 is not defined before");
  // Record 1 is a ClassWithId: it takes its class from an earlier object. Here no object 50
  // exists, and in the next case the object named is a string, which has no class record.
  add("class metadata never defined", WithHeader().Byte(1).Int32(1).Int32(50), "metadata id 50 is not defined");
  add("class metadata of a string", WithHeader().Byte(6).Int32(3).String("s").Byte(1).Int32(1).Int32(3),
      "names no class record");
  // Value types have negative ids in these cases. A value stored inside itself could have no
  // finite size, while a cycle through reference objects is accepted.
  add("value type holding itself", holder().ObjectClass(-3, "V", {"self"}, 2).Reference(-3).End(), "contains itself");
  // Member a is V -3, whose `other` refers to -4. Member b is -4, which takes its class from -3
  // and refers back to -3. Neither contains itself directly, so the loop shows up only on the
  // second step.
  add("two value types holding each other",
      WithHeader()
          .ObjectClass(1, "C", {"a", "b"}, 2)
          .ObjectClass(-3, "V", {"other"}, 2)
          .Reference(-4)
          .Byte(1)
          .Int32(-4)
          .Int32(-3)
          .Reference(-3)
          .End(),
      "contains itself");
  {
    StreamBuilder deep = holder();
    // Each class opens as the value of the previous one's m, and the ids count down so that none
    // repeats. The hundred levels pass the limit of 64 before the data runs out.
    for (int i = 0; i < 100; ++i) deep.ObjectClass(-3 - i, "V" + std::to_string(i), {"m"}, 2);
    add("nesting too deep", deep, "nest deeper than 64");
  }
  // m is declared as class X (binary type 4) from library 2, but its value is a
  // MemberPrimitiveTyped record with the Int32 1.
  add("primitive where a class is declared",
      WithHeader()
          .Byte(5)
          .Int32(1)
          .String("C")
          .Int32(1)
          .String("m")
          .Byte(4)
          .String("X")
          .Int32(2)
          .Int32(2)
          .Byte(8)
          .Byte(8)
          .Int32(1),
      "primitive value where");
  // The array is empty, so it is the type code itself that is refused, not an element.
  add("invalid primitive type", WithHeader().Byte(15).Int32(1).Int32(0).Byte(4), "primitive type 4");
  add("Null as a member's primitive type",
      WithHeader().Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(0).Byte(17), "primitive type 17");
  add("invalid binary type", WithHeader().Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(8), "binary type 8");
  {
    StreamBuilder s = WithHeader();
    // The top two bits are clear and the other 62 are all ones: about 4.6 * 10^18 ticks, where the
    // year 9999 ends near 3.16 * 10^18.
    s.Byte(5).Int32(1).String("C").Int32(1).String("t").Byte(0).Byte(13).Int32(2).Int64(0x3FFFFFFFFFFFFFFF);
    add("DateTime beyond year 9999", s, "a DateTime of");
  }
  add("Char that is no UTF-8", holder().Byte(8).Byte(3).Byte(0xFF), "Char");
  // F0 9F 98 80 is valid UTF-8 for U+1F600, but that takes two UTF-16 units and a Char holds one.
  add("Char beyond one UTF-16 unit", holder().Byte(8).Byte(3).Byte(0xF0).Byte(0x9F).Byte(0x98).Byte(0x80), "Char");
  // Char is stored as UTF-8 and Decimal as text, so their elements have no fixed width as those of
  // an Int32 array do.
  add("Char array", WithHeader().Byte(15).Int32(1).Int32(1).Byte(3).Byte('a'), "arrays of Char");
  add("Decimal array", WithHeader().Byte(15).Int32(1).Int32(1).Byte(5).String("1"), "arrays of Decimal");
  add("Decimal that is no number", holder().Byte(8).Byte(5).String("1e5"), "not a decimal number");
  add("array kind 6", WithHeader().Byte(7).Int32(1).Byte(6), "array kind 6");
  add("array of rank 0", WithHeader().Byte(7).Int32(1).Byte(2).Int32(0), "rank 0");
  // Kind 0 is a one-dimensional array, so a rank of 2 contradicts it.
  add("single array of rank 2", WithHeader().Byte(7).Int32(1).Byte(0).Int32(2), "rank 2");
  {
    StreamBuilder s = WithHeader();
    for (int i = 0; i < 5; ++i) s.Byte(6).Int32(10 + i).String("s");
    // The 3 is the object limit, which the fourth of the five strings exceeds.
    add("too many objects", s, "more than 3 objects", NrbfLimits{64, 3, 1u << 24});
  }
  add("class in a library named \"\"", StreamBuilder().Header().Library(2, "").Int32Class(1, "C", {"a"}, 2),
      "library with an empty name");
  return cases;
}

TEST(NrbfReaderTest, RefusesHostileStreams) {
  for (const HostileCase& c : HostileCases()) {
    NrbfReadOptions options;
    options.limits = c.limits;
    try {
      NrbfReader(options).Read(c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const NrbfError& error) {
      EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << c.name << ": " << error.what();
      // Every refusal has to say where it happened. An offset equal to the size is allowed, since
      // input that is cut short fails at its very end, and for empty input 0 is the only choice.
      EXPECT_TRUE(error.HasOffset()) << c.name;
      EXPECT_LE(error.Offset(), c.bytes.size()) << c.name;
    }
  }
}

TEST(NrbfReaderTest, RefusesClassesTheCallerDoesNotAllow) {
  NrbfReadOptions options;
  // All other classes pass, so the refusal comes well into the stream, at 0x997, and not at the
  // root.
  options.allowClass = [](std::string_view name, std::string_view) { return name != "BookType"; };
  try {
    NrbfReader(options).Read(FixtureBuffer("info_played"));
    ADD_FAILURE() << "accepted";
  } catch (const NrbfError& error) {
    EXPECT_EQ(error.Reason(), "class BookType is not allowed here");
    EXPECT_EQ(error.Offset(), 0x997u);
  }
}

TEST(NrbfReaderTest, AcceptsAnyLibraryName) {
  std::vector<uint8_t> buffer = DecodeBase64(test::ReadTextFile(test::PeerStreamPath("blob_otherlib")));
  NrbfMessage message = NrbfReader().Read(buffer);
  const NrbfObject& root = message.Get(message.Root());
  // The name of the generic class spells out its element type with that type's library, so the
  // library text appears here as well as in the element's own class.
  EXPECT_EQ(root.ClassName(),
            "System.Collections.Generic.List`1[[UserDataBase, Other.Game, Version=1.2.3.4, Culture=neutral, "
            "PublicKeyToken=0123456789abcdef]]");
  const NrbfObject& items = message.Deref(root.Member("_items"));
  EXPECT_EQ(message.Deref(items.values[0]).cls->libraryName,
            "Other.Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=0123456789abcdef");
}

// ---------------------------------------------------------------- known classes

// "C" in library "Lib" with members a (Int32) and b (system class "Box"), as a caller would build it.
NrbfClassPtr KnownC(std::string name = "C", std::string member = "b") {
  // Each call makes a new object, so comparing pointers later tells a shared class from one that
  // is merely equal.
  return std::make_shared<const NrbfClass>(NrbfClass{std::move(name),
                                                     "Lib",
                                                     {{"a", NrbfMemberType::Primitive(NrbfPrimitive::Int32)},
                                                      {std::move(member), NrbfMemberType::SystemClass("Box")}},
                                                     true});
}

struct KnownCase {
  std::string name;
  std::vector<uint8_t> bytes;
  // Whether the object must point to the known class itself and not to an equal or different one.
  bool shared;
};

// A class record of "C" (a = 7, b = null) with the given parts: a ClassWithMembersAndTypes (5),
// SystemClassWithMembersAndTypes (4) or ClassWithMembers (3).
std::vector<uint8_t> CStream(std::string_view library, std::string_view member, std::string_view box,
                             uint8_t recordKind = 5) {
  StreamBuilder s;
  s.Header().Library(2, library).Byte(recordKind).Int32(1).String("C").Int32(2).String("a").String(member);
  // The type bytes of all members come first, 0 for a primitive and 3 for a system class. Their
  // details follow in the same order: 8 for Int32, then the system class's name.
  if (recordKind == 5 || recordKind == 4) s.Byte(0).Byte(3).Byte(8).String(box);
  // A system class record (4) has no library id; the library defined above it then goes unused.
  if (recordKind == 5 || recordKind == 3) s.Int32(2);
  // Without declared types the 7 needs a MemberPrimitiveTyped wrapper (8, then 8 for Int32). The
  // null (10) is a record already and stays as it is.
  if (recordKind == 3) {
    s.Byte(8).Byte(8).Int32(7).Byte(10);
  } else {
    s.Int32(7).Byte(10);
  }
  return s.Bytes();
}

TEST(NrbfReaderTest, SharesAKnownClassOnlyWithRecordsEqualToIt) {
  const std::vector<KnownCase> cases{
      {"equal", CStream("Lib", "b", "Box"), true},
      {"another member name", CStream("Lib", "c", "Box"), false},
      {"another member type name", CStream("Lib", "b", "Bux"), false},
      {"another library", CStream("Other", "b", "Box"), false},
      {"a system class of that name", CStream("Lib", "b", "Box", 4), false},
      {"no member types", CStream("Lib", "b", "Box", 3), false},
  };
  NrbfClassPtr known = KnownC();
  NrbfReadOptions options;
  // The first candidate differs in its class name and the second in a member name, so the reader
  // has to get past both to reach the equal one.
  options.knownClasses = {KnownC("D"), KnownC("C", "x"), known};
  for (const KnownCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second object of the class follows the first record: a ClassWithId, then the end.
    std::vector<uint8_t> bytes = c.bytes;
    StreamBuilder rest;
    // Object 3 takes the class of object 1, with a = 8 and b = null.
    rest.Byte(1).Int32(3).Int32(1).Int32(8).Byte(10).End();
    if (c.name == "no member types") {
      // A ClassWithId inherits the lack of member types too, so here the 8 has to be wrapped as
      // well.
      rest = StreamBuilder();
      rest.Byte(1).Int32(3).Int32(1).Byte(8).Byte(8).Int32(8).Byte(10).End();
    }
    bytes.insert(bytes.end(), rest.Bytes().begin(), rest.Bytes().end());
    NrbfMessage message = NrbfReader(options).Read(bytes);
    const NrbfObject& first = message.Get(message.Root());
    const NrbfObject& second = message.Get(NrbfRef{1});
    EXPECT_EQ(first.cls == known, c.shared);
    // The second record names object 1 for its class, so both objects point to one class whether
    // or not it is the known one.
    EXPECT_EQ(second.cls, first.cls);
    EXPECT_EQ(first.Member("a").AsInt32(), 7);
    EXPECT_EQ(second.Member("a").AsInt32(), 8);
    // Whatever was not shared describes what the record says.
    NrbfMessage plain = NrbfReader().Read(bytes);
    // Compares contents: a read without known classes shows what the record itself describes.
    EXPECT_EQ(*first.cls, *plain.Get(plain.Root()).cls);
  }
}

TEST(NrbfReaderTest, StoredRecordsShareTheClassesTheyWereReadWith) {
  for (const std::string& name : test::FixtureNames()) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> buffer = FixtureBuffer(name);
    NrbfMessage first = NrbfReader().Read(buffer);
    NrbfReadOptions options;
    for (const NrbfObject& object : first.Objects()) {
      // Added once per object, so a class with several objects is in the list several times.
      if (object.IsClass()) options.knownClasses.push_back(object.cls);
    }
    NrbfMessage again = NrbfReader(options).Read(buffer);
    // The loop indexes both messages with one counter, so unequal sizes have to end the test here.
    ASSERT_EQ(again.Objects().size(), first.Objects().size());
    for (size_t i = 0; i < again.Objects().size(); ++i) {
      const NrbfObject& object = again.Objects()[i];
      EXPECT_EQ(object.values, first.Objects()[i].values);
      if (!object.IsClass()) continue;
      // Looks for the pointer, which proves sharing; the comparison of contents further down
      // proves that the right class was shared.
      EXPECT_NE(std::find(options.knownClasses.begin(), options.knownClasses.end(), object.cls),
                options.knownClasses.end())
          << object.cls->name;
      EXPECT_EQ(*object.cls, *first.Objects()[i].cls);
    }
  }
}

TEST(NrbfReaderTest, KnownClassesStillCheckTheirNamesAndAskTheCaller) {
  // Names of a known class's length that are not UTF-8, and a known class the caller refuses.
  NrbfReadOptions options;
  // C3 A9 is one valid two-byte character and C3 28 is a broken sequence of the same length. A
  // match on length alone would let the broken name through.
  options.knownClasses = {KnownC("\xc3\xa9", "\xc3\xa9")};
  StreamBuilder badMember;
  // The stream stops right after the broken name. A reader that missed it would fail for running
  // out of bytes, and the check on the reason would show that.
  badMember.Header().Library(2, "Lib").Byte(5).Int32(1).String("\xc3\xa9").Int32(2).String("a").String("\xc3\x28");
  StreamBuilder badName;
  badName.Header().Library(2, "Lib").Byte(5).Int32(1).String("\xc3\x28").Int32(2);
  for (const StreamBuilder* s : {&badMember, &badName}) {
    try {
      NrbfReader(options).Read(s->Bytes());
      ADD_FAILURE() << "accepted";
    } catch (const NrbfError& error) {
      EXPECT_NE(error.Reason().find("not valid UTF-8"), std::string::npos) << error.what();
    }
  }
  // The record equals this class and could be shared, but the caller is still asked and the
  // refusal stands.
  options.knownClasses = {KnownC()};
  options.allowClass = [](std::string_view name, std::string_view) { return name != "C"; };
  try {
    NrbfReader(options).Read(CStream("Lib", "b", "Box"));
    ADD_FAILURE() << "accepted";
  } catch (const NrbfError& error) {
    EXPECT_EQ(error.Reason(), "class C is not allowed here");
  }
}

}  // namespace
}  // namespace velkora
