/*
 * Checks how a ScriptValue is looked up by path, compared with JSON from a script and written back
 * as text. One record built by Inventory() feeds the match, miss and text tests, so changing its
 * fields or their order can break expectations far from it. The parameterized cases walk a path
 * with Find, then either compare the value it leads to through Matches or check the message left
 * in `why`. Tests without parameters cover floats that have no JSON number and the empty path.
 * Each test builds its own record, so no state passes between them.
 */
#include "platform/script/script_value.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velkora {
namespace {

// An inventory-like record: lists of entries, a map of sections, scalars of every stored kind.
ScriptValue Inventory() {
  // idx is added before grade and the text test expects that order, while the match case {"grade":
  // 2, "idx": 1} shows that comparing objects ignores it.
  ScriptValue weapon = ScriptValue::Object();
  weapon.Add("idx", ScriptValue::Int(1));
  weapon.Add("grade", ScriptValue::Int(2));
  ScriptValue weapons = ScriptValue::List();
  weapons.Append(std::move(weapon));
  ScriptValue enemy = ScriptValue::List();
  enemy.Append(ScriptValue::Int(1));
  enemy.Append(ScriptValue::Int(3));
  ScriptValue books = ScriptValue::Object();
  books.Add("Enemy", std::move(enemy));
  ScriptValue record = ScriptValue::Object();
  record.Add("weaponList", std::move(weapons));
  record.Add("books", std::move(books));
  // The nearest float to 0.1 is about 0.10000000149, so both that long number and plain 0.1 must
  // match once they are narrowed to a float.
  record.Add("gold", ScriptValue::Float(0.1f));
  record.Add("potion1", ScriptValue::Int(10));
  // 18446744073709551615 fits neither a signed 64-bit integer nor, exactly, a double. As doubles
  // it and ...614 both round to 2^64, so the pair of cases would catch a comparison that goes
  // through double.
  record.Add("lastNumber", ScriptValue::UInt(std::numeric_limits<uint64_t>::max()));
  record.Add("tutorialClear", ScriptValue::Bool(false));
  // A default-constructed value is null. The key is still found, unlike one that was never added,
  // and it matches null but not 0.
  record.Add("absent", ScriptValue());
  return record;
}

struct MatchCase {
  std::string path;
  // Parsed as JSON, so a string needs its own quotes: 10 is a number, "\"10\"" is a string.
  std::string value;  // as a script writes it
  bool matches;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.path << " " << c.value; }

class ScriptValueMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ScriptValueMatchTest, ComparesAsStored) {
  const ScriptValue record = Inventory();
  std::string why;
  // The returned pointer is used in later statements, so the record is kept in a local instead of
  // a temporary. The assertion ends the test on null, before the pointer is followed.
  const ScriptValue* value = record.Find(GetParam().path, "Inv", why);
  ASSERT_NE(value, nullptr) << why;
  EXPECT_EQ(value->Matches(JsonValue::Parse(GetParam().value, "test")), GetParam().matches)
      << GetParam().path << " " << GetParam().value << " against " << value->ToText();
}

// Integers compare by value, not spelling: 10, 10.0 and 1e1 all match a stored 10. For the float,
// 0.1000001 is about 13 float steps from 0.1f and must fail. Lists need equal length and order,
// and objects need every field, so {"idx": 1} fails against an entry that also has grade. A path
// may start with a dot.
INSTANTIATE_TEST_SUITE_P(
    Values, ScriptValueMatchTest,
    ::testing::Values(MatchCase{"potion1", "10", true}, MatchCase{"potion1", "9", false},
                      MatchCase{"potion1", "10.0", true}, MatchCase{"potion1", "1e1", true},
                      MatchCase{"potion1", "10.5", false}, MatchCase{"potion1", "\"10\"", false},
                      MatchCase{"potion1", "true", false},
                      // A float field takes the script's number as a float: 0.1 is the stored 0.1f.
                      MatchCase{"gold", "0.1", true}, MatchCase{"gold", "0.10000000149011612", true},
                      MatchCase{"gold", "0.1000001", false}, MatchCase{"gold", "0", false},
                      MatchCase{"lastNumber", "18446744073709551615", true},
                      MatchCase{"lastNumber", "18446744073709551614", false}, MatchCase{"lastNumber", "-1", false},
                      MatchCase{"tutorialClear", "false", true}, MatchCase{"tutorialClear", "0", false},
                      MatchCase{"absent", "null", true}, MatchCase{"absent", "0", false},
                      MatchCase{"books.Enemy", "[1,3]", true}, MatchCase{"books.Enemy", "[1, 3]", true},
                      MatchCase{"books.Enemy", "[3,1]", false}, MatchCase{"books.Enemy", "[1,3,5]", false},
                      MatchCase{"books.Enemy", "[1]", false}, MatchCase{"books.Enemy[1]", "3", true},
                      MatchCase{"weaponList[0].grade", "2", true}, MatchCase{".weaponList[0].grade", "2", true},
                      MatchCase{"weaponList[0]", "{\"grade\": 2, \"idx\": 1}", true},
                      MatchCase{"weaponList[0]", "{\"idx\": 1}", false},
                      MatchCase{"weaponList", "[{\"idx\": 1, \"grade\": 2}]", true}));

TEST(ScriptValueTest, FloatsNamedByTheirStoredTexts) {
  // JSON has no literal for NaN or the infinities, so they match by quoted name. NaN is also
  // unequal to itself, so a plain == could not find this match.
  EXPECT_TRUE(ScriptValue::Float(std::nanf("")).Matches(JsonValue::Parse("\"NaN\"", "t")));
  EXPECT_FALSE(ScriptValue::Float(std::nanf("")).Matches(JsonValue::Parse("0", "t")));
  EXPECT_TRUE(ScriptValue::Float(-INFINITY).Matches(JsonValue::Parse("\"-Infinity\"", "t")));
  // The quoted form is no general fallback: a float with an ordinary number does not match its
  // text.
  EXPECT_FALSE(ScriptValue::Float(1.0f).Matches(JsonValue::Parse("\"1\"", "t")));
}

struct MissCase {
  std::string path;
  std::string why;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.path; }

class ScriptValueMissTest : public ::testing::TestWithParam<MissCase> {};

TEST_P(ScriptValueMissTest, SaysWhichStepFoundNothing) {
  std::string why;
  // The temporary record is gone after this statement, but `why` belongs to the test and can still
  // be read on the next line.
  EXPECT_EQ(Inventory().Find(GetParam().path, "Inv", why), nullptr);
  EXPECT_EQ(why, GetParam().why);
}

// A message names the path up to the step that failed, beginning with the name given to Find. For
// weaponList[1].grade the list has one entry, so the walk stops at Inv.weaponList and grade is not
// mentioned. A negative index counts as malformed, not as out of range.
INSTANTIATE_TEST_SUITE_P(Paths, ScriptValueMissTest,
                         ::testing::Values(MissCase{"potion3", "Inv has no potion3"},
                                           MissCase{"weaponList[1].grade", "Inv.weaponList has 1 entry, none at [1]"},
                                           MissCase{"books.Enemy[2]", "Inv.books.Enemy has 2 entries, none at [2]"},
                                           MissCase{"books.Trap", "Inv.books has no Trap"},
                                           MissCase{"potion1.count", "Inv.potion1 has no fields"},
                                           MissCase{"potion1[0]", "Inv.potion1 is not a list"},
                                           MissCase{"weaponList[x]", "\"[x]\" is not an index such as [0]"},
                                           MissCase{"weaponList[0", "\"[0\" is not an index such as [0]"},
                                           MissCase{"weaponList[-1]", "\"[-1]\" is not an index such as [0]"},
                                           MissCase{"books..Enemy", "the path \"books..Enemy\" has an empty step"}));

TEST(ScriptValueTest, WritesWhatItSawAsAScriptWould) {
  // The whole text is compared, so this also fixes the spacing after colons and commas and the
  // order in which fields were added.
  EXPECT_EQ(Inventory().ToText(),
            "{\"weaponList\": [{\"idx\": 1, \"grade\": 2}], \"books\": {\"Enemy\": [1, 3]}, \"gold\": 0.1, "
            "\"potion1\": 10, \"lastNumber\": 18446744073709551615, \"tutorialClear\": false, \"absent\": null}");
  EXPECT_EQ(ScriptValue::String("a \"b\"\n").ToText(), "\"a \\\"b\\\"\\n\"");
  // Quoted, so that the text parses as JSON and matches the same value again.
  EXPECT_EQ(ScriptValue::Float(std::nanf("")).ToText(), "\"NaN\"");
  EXPECT_EQ(ScriptValue::List().ToText(), "[]");
  // The whole value is the path "" leads to.
  std::string why;
  // The pointer leads to the temporary record, which lives until the end of the full expression,
  // so GetKind has to be called in the same statement.
  EXPECT_EQ(Inventory().Find("", "Inv", why)->GetKind(), ScriptValue::Kind::Object);
}

}  // namespace
}  // namespace velkora
