/*
 * Pins down the JSON parser's values, positions and exact error texts. Most tests parse text held
 * in memory under a fixed file name, and compare either the resulting tree or the whole message of
 * the error thrown. The file tests write into a temporary directory of their own and check that
 * the path given takes the place of that name. Messages are compared in full, so rewording one in
 * the parser means changing it here too.
 */
#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace velkora {
namespace {

JsonValue Parse(std::string_view text) { return JsonValue::Parse(text, "t.json"); }

// Gives the error's text, or "no error" when the text parses, so a wrongly accepted input shows up
// as an ordinary mismatch.
std::string ErrorOf(std::string_view text) {
  try {
    Parse(text);
  } catch (const DataError& e) {
    return e.what();
  }
  return "no error";
}

TEST(JsonTest, ReadsEveryKindWithItsPosition) {
  JsonValue root = Parse(
      "{\n  \"name\": \"Goblin\",\n  \"hp\": 120,\n  \"speed\": 1.5,\n"
      "  \"boss\": false,\n  \"drops\": [null, true]\n}");
  ASSERT_TRUE(root.IsObject());
  EXPECT_EQ(root.Pos().line, 1);
  EXPECT_EQ(root.Pos().column, 1);
  ASSERT_EQ(root.Members().size(), 5u);
  EXPECT_EQ(root.Members()[0].key, "name");
  EXPECT_EQ(root.Members()[0].keyPos.line, 2);
  EXPECT_EQ(root.Members()[0].keyPos.column, 3);
  EXPECT_EQ(root.Find("name")->AsString(), "Goblin");
  // A string's position is its opening quote: two spaces, six characters of key, a colon and a
  // space put it in column 11.
  EXPECT_EQ(root.Find("name")->Pos().column, 11);
  EXPECT_EQ(root.Find("hp")->AsInt64(), 120);
  EXPECT_DOUBLE_EQ(root.Find("speed")->AsDouble(), 1.5);
  EXPECT_EQ(root.Find("speed")->NumberText(), "1.5");
  EXPECT_TRUE(root.Find("boss")->IsBool());
  EXPECT_FALSE(root.Find("boss")->AsBool());
  const JsonValue& drops = *root.Find("drops");
  ASSERT_EQ(drops.Items().size(), 2u);
  EXPECT_TRUE(drops.Items()[0].IsNull());
  EXPECT_TRUE(drops.Items()[1].AsBool());
  EXPECT_EQ(drops.Items()[1].Pos().line, 6);
  // The array opens in column 12 and null takes 13 to 16, so after the comma and space true starts
  // in column 19.
  EXPECT_EQ(drops.Items()[1].Pos().column, 19);
  EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(JsonTest, DuplicateKeysStayInOrderAndFindTakesTheFirst) {
  JsonValue root = Parse(R"({"a": 1, "b": 2, "a": 3})");
  ASSERT_EQ(root.Members().size(), 3u);
  EXPECT_EQ(root.Members()[2].key, "a");
  EXPECT_EQ(root.Members()[2].value.AsInt64(), 3);
  // Find yields 1, not the later 3; a caller who must notice duplicates has to walk Members.
  EXPECT_EQ(root.Find("a")->AsInt64(), 1);
}

TEST(JsonTest, StringEscapesIncludingSurrogatePairs) {
  // In a raw literal the backslashes reach the parser unchanged. The last two escapes form one
  // character: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes in UTF-8.
  JsonValue value = Parse(R"("q\" b\\ s\/ \b\f\n\r\t \u0041\u00e9\uD55C \ud83d\ude00")");
  EXPECT_EQ(value.AsString(), "q\" b\\ s/ \b\f\n\r\t A\xC3\xA9\xED\x95\x9C \xF0\x9F\x98\x80");
  // UTF-8 written directly in a string passes through byte for byte.
  EXPECT_EQ(Parse("\"\xED\x95\x9C\xEA\xB8\x80\"").AsString(), "\xED\x95\x9C\xEA\xB8\x80");
}

// integer is true when the text has no fraction or exponent and fits int64_t. unsignedValue is
// what AsUInt64 returns, with none for negative numbers, fractions, exponents and values above
// 2^64 - 1.
struct NumberCase {
  const char* text;
  bool integer;
  std::optional<uint64_t> unsignedValue;
};

TEST(JsonTest, NumbersKeepTheirTextAndKnowWhenTheyAreIntegers) {
  // The edges matter here: 9223372036854775808 is one too large for int64_t, so it is no integer
  // yet still has an unsigned value. 1e2 is not an integer although it equals 100, because the
  // written form decides.
  const std::vector<NumberCase> cases = {
      {"0", true, 0},
      {"-0", true, 0},
      {"42", true, 42},
      {"-7", true, std::nullopt},
      {"1.0", false, std::nullopt},
      {"1e2", false, std::nullopt},
      {"9223372036854775807", true, 9223372036854775807ULL},
      {"-9223372036854775808", true, std::nullopt},
      {"9223372036854775808", false, 9223372036854775808ULL},
      {"18446744073709551615", false, 18446744073709551615ULL},
      {"18446744073709551616", false, std::nullopt},
  };
  for (const NumberCase& c : cases) {
    JsonValue value = Parse(c.text);
    EXPECT_EQ(value.NumberText(), c.text);
    EXPECT_EQ(value.IsInteger(), c.integer) << c.text;
    EXPECT_EQ(value.AsUInt64(), c.unsignedValue) << c.text;
  }
  EXPECT_EQ(Parse("-9223372036854775808").AsInt64(), INT64_MIN);
  // Asking for the wrong kind is the caller's mistake, so it raises std::logic_error and not the
  // DataError used for bad input.
  EXPECT_THROW(Parse("1.5").AsInt64(), std::logic_error);
  EXPECT_THROW(Parse("\"1\"").AsDouble(), std::logic_error);
  // Numbers outside the range of double are still valid JSON: too large becomes infinity with its
  // sign, too small becomes zero.
  EXPECT_EQ(Parse("1e999").AsDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Parse("-1e999").AsDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(Parse("1e-999").AsDouble(), 0.0);
  // The same underflow written out in digits, with no exponent to give it away.
  EXPECT_EQ(Parse("0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                  "0000000000000000000000000000000000000000000000000000000000000000000001")
                .AsDouble(),
            0.0);
}

struct ErrorCase {
  const char* text;
  const char* expected;
};

TEST(JsonTest, SyntaxErrorsSayWhereAndWhatWasExpected) {
  const std::vector<ErrorCase> cases = {
      {"", "t.json:1:1: expected a value, found the end of the file"},
      {"{\"a\": 1 \"b\": 2}", "t.json:1:9: expected ',' or '}', found '\"'"},
      {"[1, 2", "t.json:1:6: expected ',' or ']', found the end of the file"},
      {"{\"items\": [1,\n  2 x]}", "t.json:2:5: items: expected ',' or ']', found 'x'"},
      {"{\"a\": {\"b\": [0, {\"c\" 1}]}}", "t.json:1:22: a.b[1]: expected ':', found '1'"},
      {"[1,]", "t.json:1:4: [1]: expected a value, found ']'"},
      {"{\"a\": 1,}", "t.json:1:9: expected a member name in double quotes, found '}'"},
      {"{a: 1}", "t.json:1:2: expected a member name in double quotes, found 'a'"},
      {"tru", "t.json:1:1: expected a value, found 't'"},
      {"1 2", "t.json:1:3: expected the end of the document, found '2'"},
      {"01", "t.json:1:1: a number may not start with 0 followed by digits"},
      {"-", "t.json:1:2: expected a digit, found the end of the file"},
      {"1.", "t.json:1:3: expected a digit after '.', found the end of the file"},
      {"1e+", "t.json:1:4: expected a digit in the exponent, found the end of the file"},
      {"\"abc", "t.json:1:1: unterminated string"},
      {"\"a\\q\"", "t.json:1:3: invalid escape '\\q'"},
      {"\"a\nb\"", "t.json:1:3: control character 0x0A in a string (write it as an escape)"},
      {"\"\\u12G4\"", "t.json:1:6: expected four hex digits after \\u, found 'G'"},
      {"\"\\ud83d\"", "t.json:1:2: unpaired surrogate \\uD83D"},
      {"\"\\ud83d\\u0041\"", "t.json:1:2: unpaired surrogate \\uD83D"},
      {"\"\\ude00\"", "t.json:1:2: unpaired surrogate \\uDE00"},
      {"\"\xC3\"", "t.json:1:2: invalid UTF-8 in a string"},
      {"[\xE2\x82\xAC]", "t.json:1:2: [0]: expected a value, found '\xE2\x82\xAC'"},
      {"[\x01]", "t.json:1:2: [0]: expected a value, found byte 0x01"},
      {"{\"a\":\r\n\r\n  ?}", "t.json:3:3: a: expected a value, found '?'"},
  };
  for (const ErrorCase& c : cases) EXPECT_EQ(ErrorOf(c.text), c.expected) << c.text;
}

TEST(JsonTest, DataErrorPartsAndShortForms) {
  DataError full("content/enemy.json", SourcePos{3, 7}, "Items[2].hp", "expected a number");
  EXPECT_STREQ(full.what(), "content/enemy.json:3:7: Items[2].hp: expected a number");
  EXPECT_EQ(full.File(), "content/enemy.json");
  EXPECT_EQ(full.Pos().column, 7);
  EXPECT_EQ(full.FieldPath(), "Items[2].hp");
  EXPECT_EQ(full.Message(), "expected a number");
  // An empty path is left out along with its separator, and a default position drops the line and
  // column.
  EXPECT_STREQ(DataError("a.json", SourcePos{1, 2}, "", "m").what(), "a.json:1:2: m");
  EXPECT_STREQ(DataError("a.json", SourcePos{}, "", "m").what(), "a.json: m");
}

TEST(JsonTest, DepthIsBoundedWithAnErrorNotAStackOverflow) {
  std::string ok = std::string(256, '[') + std::string(256, ']');
  EXPECT_TRUE(Parse(ok).IsArray());
  EXPECT_EQ(ErrorOf(std::string(257, '[') + std::string(257, ']')), "t.json:1:257: nested deeper than 256 levels");
  // The error comes at the same column as with 257 brackets, so parsing stops at the limit however
  // much input follows.
  EXPECT_EQ(ErrorOf(std::string(1'000'000, '[')), "t.json:1:257: nested deeper than 256 levels");
  std::string objects;
  // Objects count towards the limit too, and 300 levels exceed it before the missing closing
  // braces matter.
  for (int i = 0; i < 300; ++i) objects += "{\"k\":";
  EXPECT_NE(ErrorOf(objects).find("nested deeper than 256 levels"), std::string::npos);
}

TEST(JsonTest, ByteOrderMarkIsSkippedAndColumnsStartAfterIt) {
  JsonValue value = Parse("\xEF\xBB\xBF{\"a\": 1}");
  EXPECT_EQ(value.Find("a")->AsInt64(), 1);
  EXPECT_EQ(value.Pos().column, 1);
  // The mark's three bytes are not counted: after it, '[', '1' and a space put the 2 in column 4.
  EXPECT_EQ(ErrorOf("\xEF\xBB\xBF[1 2]"), "t.json:1:4: expected ',' or ']', found '2'");
}

// Most names carry their article so that they fit straight into a sentence such as "expected a
// number".
TEST(JsonTest, KindNames) {
  EXPECT_EQ(JsonValue::KindName(JsonValue::Kind::Null), "null");
  EXPECT_EQ(JsonValue::KindName(JsonValue::Kind::Bool), "a boolean");
  EXPECT_EQ(JsonValue::KindName(JsonValue::Kind::Number), "a number");
  EXPECT_EQ(JsonValue::KindName(JsonValue::Kind::String), "a string");
  EXPECT_EQ(JsonValue::KindName(JsonValue::Kind::Array), "an array");
  EXPECT_EQ(JsonValue::KindName(JsonValue::Kind::Object), "an object");
}

class JsonFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running in parallel out of each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("velkora_json_" + std::to_string(::getpid()) + "_" +
                                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // Binary mode writes the text unchanged, which keeps line and column checks exact. The
    // temporary stream closes at the end of the statement, so the file is complete before its path
    // is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(JsonFileTest, ReadsAFileAndNamesItInErrors) {
  std::string good = Write("good.json", "{\"Items\": [{\"uid\": \"a\"}]}");
  EXPECT_EQ(JsonValue::ParseFile(good).Find("Items")->Items()[0].Find("uid")->AsString(), "a");
  std::string bad = Write("bad.json", "{\n\"Items\": [}");
  try {
    JsonValue::ParseFile(bad);
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), bad + ":2:11: Items[0]: expected a value, found '}'");
  }
}

TEST_F(JsonFileTest, MissingFilesAndDirectoriesAreClearErrors) {
  std::string missing = (dir_ / "missing.json").string();
  try {
    JsonValue::ParseFile(missing);
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    // Nothing was read, so the message has no line or column.
    EXPECT_EQ(std::string(e.what()), missing + ": cannot open the file: No such file or directory");
  }
  try {
    // On Linux a directory can be opened for reading and fails only when read, so it needs its own
    // message.
    JsonValue::ParseFile(dir_.string());
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), dir_.string() + ": cannot read the file: it is a directory");
  }
}

}  // namespace
}  // namespace velkora
