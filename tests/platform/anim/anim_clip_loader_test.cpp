/*
 * Reads clips from JSON text or from a sample file and checks both the values that come out and
 * the exact error for each kind of bad input. ReadText feeds in-memory text through the parser and
 * the loader under the name test.json. The error suite pairs a faulty document with a marker
 * inside it; PlaceOf turns the marker into a line and column, so the expected place is computed
 * from the text instead of being counted by hand.
 */
#include "platform/anim/anim_clip_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// The line numbers and values expected below are tied to this file's layout, so adding a line near
// its top breaks them.
const std::string kSample = std::string(VELKORA_SOURCE_DIR) + "/tests/fixtures/anim/sample.json";

// PlaceOf writes the same file name into its expected prefix, so the name must change in both.
std::vector<AnimClip> ReadText(const std::string& text) {
  return AnimClipLoader::Read(JsonValue::Parse(text, "test.json"), "test.json");
}

TEST(AnimClipLoader, ReadsEveryPartOfAClip) {
  std::vector<AnimClip> clips = AnimClipLoader::ReadFile(kSample);
  ASSERT_EQ(clips.size(), 2u);

  const AnimClip& attack = clips[0];
  EXPECT_EQ(attack.name, "SampleAttack");
  EXPECT_EQ(attack.length, 0.5);
  EXPECT_FALSE(attack.loop);
  // A clip remembers its file and line, which lets later errors about its events point back at the
  // source.
  EXPECT_EQ(attack.file, kSample);
  EXPECT_EQ(attack.pos.line, 3);
  // Written out of order in the file; kept by time.
  ASSERT_EQ(attack.events.size(), 2u);
  EXPECT_EQ(attack.events[0].operation, "OnThrowDamage");
  EXPECT_EQ(attack.events[0].time, 0.25);
  // The argument is compared as an int32_t, so a loader that stored 2 as a float would fail here.
  EXPECT_EQ(attack.events[0].arg, OperationArg(int32_t{2}));
  EXPECT_EQ(attack.events[0].pos.line, 8);
  EXPECT_EQ(attack.events[1].operation, "OnAttackEnd");
  // An event written without an argument holds a default-built OperationArg, not a zero.
  EXPECT_EQ(attack.events[1].arg, OperationArg());

  ASSERT_EQ(attack.sprite.keys.size(), 3u);
  EXPECT_EQ(attack.sprite.keys[1].time, 0.125);
  EXPECT_EQ(attack.sprite.keys[1].value, "sample_attack_1");
  ASSERT_EQ(attack.position.keys.size(), 3u);
  EXPECT_EQ(attack.position.keys[1].value, Vec2(-1, 0.5f));
  ASSERT_EQ(attack.rotation.keys.size(), 1u);
  EXPECT_EQ(attack.rotation.keys[0].value, -20.0f);
  EXPECT_EQ(attack.scale.keys[1].value, Vec2(2, 0.5f));
  ASSERT_EQ(attack.tint.keys.size(), 2u);
  EXPECT_EQ(attack.tint.keys[0].value, Color::White());
  EXPECT_EQ(attack.tint.keys[1].value, (Color{1, 0, 0.5f, 0.5f}));
  EXPECT_TRUE(attack.DrivesVisual());

  const AnimClip& walk = clips[1];
  EXPECT_TRUE(walk.loop);
  // The first clip has sprite and tint keys and drives a visual; this one does not, although it
  // has events.
  EXPECT_FALSE(walk.DrivesVisual());
  EXPECT_TRUE(walk.position.Empty());
  ASSERT_EQ(walk.events.size(), 2u);
  EXPECT_EQ(walk.events[0].arg, OperationArg(std::string("left")));
}

// The spelling of the number picks the kind: 7 becomes an int32_t, while 0.5 and 1e2 become
// floats, even though 1e2 is the whole number 100. An empty string is still a string argument,
// different from having none.
TEST(AnimClipLoader, AnEventArgumentKeepsTheKindItIsWrittenIn) {
  struct Case {
    const char* arg;
    OperationArg expected;
  };
  // In C++, -2147483648 is a minus applied to a literal too big for a 32-bit int, so the smallest
  // value is spelt as a difference.
  const std::vector<Case> cases = {
      {"7", int32_t{7}}, {"-2147483648", int32_t{-2147483647 - 1}}, {"0.5", 0.5f},
      {"1e2", 100.0f},   {"\"left\"", std::string("left")},         {"\"\"", std::string()},
  };
  for (const Case& c : cases) {
    // The argument is pasted in as raw JSON, so a string case has to bring its own quotes.
    std::vector<AnimClip> clips = ReadText(std::string(R"({"clips": [{"name": "A", "length": 1, "events": [)") +
                                           R"({"time": 0, "operation": "Op", "arg": )" + c.arg + "}]}]}");
    EXPECT_EQ(clips[0].events[0].arg, c.expected) << c.arg;
  }
}

// Sorting by time has to be stable: Second and Third share 0.5 and must stay as written, while
// First at 0.2 moves ahead of both. End at 1 shows that a time equal to the clip's length is still
// inside it.
TEST(AnimClipLoader, EventsAtOneTimeFireInTheOrderWritten) {
  std::vector<AnimClip> clips = ReadText(R"({"clips": [{"name": "A", "length": 1, "events": [
    {"time": 0.5, "operation": "Second"}, {"time": 0.2, "operation": "First"}, {"time": 0.5, "operation": "Third"},
    {"time": 1, "operation": "End"}]}]})");
  std::vector<std::string> order;
  for (const AnimEvent& e : clips[0].events) order.push_back(e.operation);
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Second", "Third", "End"}));
}

// An empty list is valid, whereas a clip without a name or length is not.
TEST(AnimClipLoader, AFileMayHoldNoClips) { EXPECT_TRUE(ReadText(R"({"clips": []})").empty()); }

// One faulty document with the place, field path and message its error must carry.
struct ErrorCase {
  const char* what;
  // The whole document, or one built by Clip around a single clip's members.
  std::string text;
  // The error points at the first occurrence of this text.
  std::string at;
  // Empty when the fault lies in the document's top-level object. Otherwise it starts with
  // clips[0] until the clip's name is known, and with that name afterwards, as in A.length.
  std::string path;
  std::string message;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

// "test.json:LINE:COLUMN: " of the first occurrence of `at` in `text`.
std::string PlaceOf(const std::string& text, const std::string& at) {
  // Only the first match counts, so a marker has to be long enough to be unique up to the faulty
  // spot.
  size_t offset = text.find(at);
  // The returned text can't equal a real error, so a mistyped marker fails its case with a
  // readable reason.
  if (offset == std::string::npos) return "marker not found: " + at;
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      // The next line starts just behind the newline, so columns are counted from there.
      lineStart = i + 1;
    }
  }
  return "test.json:" + std::to_string(line) + ":" + std::to_string(offset - lineStart + 1) + ": ";
}

class AnimClipLoaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(AnimClipLoaderErrors, NameFileLineColumnAndField) {
  const ErrorCase& c = GetParam();
  // The full text is compared, so place, path and wording are all fixed; an empty path also drops
  // its colon.
  std::string expected = PlaceOf(c.text, c.at) + (c.path.empty() ? "" : c.path + ": ") + c.message;
  try {
    ReadText(c.text);
    // FAIL returns from the test body, so a document that loads without an error ends its case
    // here.
    FAIL() << c.what << ": no error";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), expected) << c.what;
  }
}

// Wraps one clip's members (after "name": "A", "length": 1) in a whole file, the clip on line 3.
std::string Clip(const std::string& members) {
  // The members text must begin with a comma, because it follows the length directly. The length
  // of 1 is also why the range messages below read "0 to 1 seconds".
  return "{\n  \"clips\": [\n    {\"name\": \"A\", \"length\": 1" + members + "}\n  ]\n}";
}

// The place depends on the kind of fault. A missing field points at the opening brace of the
// object that lacks it, an unknown field at its own name, and a bad value at the value or at the
// faulty array element. Some markers are longer than the value they point at: for "loop": 1 the
// marker is 1}, since a bare 1 would match the length first, and the second key at 0.5 is marked
// together with its value, since 0.5 alone would match the first key. Equal key times are refused,
// though equal event times are allowed.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimClipLoaderErrors,
    ::testing::Values(
        ErrorCase{"a document that is not an object", "[1]", "[1]", "",
                  "expected an object with \"clips\", found an array"},
        ErrorCase{"no clips", "{\n  \"clip\": []\n}", "\"clip\"", "", "unknown field \"clip\""},
        ErrorCase{"clips not a list", "{\"clips\": {}}", "{}", "clips", "expected an array of clips, found an object"},
        ErrorCase{"a clip that is not an object", "{\"clips\": [1, 2]}", "1", "clips[0]",
                  "expected a clip object, found a number"},
        ErrorCase{"a clip without a name", "{\"clips\": [\n  {\"length\": 1}]}", "{\"length\"", "clips[0]",
                  "missing required field \"name\""},
        ErrorCase{"an empty name", "{\"clips\": [{\"name\": \"\"}]}", "\"\"", "clips[0].name", "expected a clip name"},
        ErrorCase{"no length", "{\"clips\": [\n  {\"name\": \"A\"}]}", "{\"name\"", "A",
                  "missing required field \"length\""},
        ErrorCase{"a length of 0", "{\"clips\": [{\"name\": \"A\", \"length\": 0}]}", "0}", "A.length",
                  "a clip lasts more than 0 seconds"},
        ErrorCase{"a negative length", "{\"clips\": [{\"name\": \"A\", \"length\": -1}]}", "-1", "A.length",
                  "a clip lasts more than 0 seconds"},
        ErrorCase{"a length in text", "{\"clips\": [{\"name\": \"A\", \"length\": \"1\"}]}", "\"1\"", "A.length",
                  "expected a number, found a string"},
        ErrorCase{"a huge length", "{\"clips\": [{\"name\": \"A\", \"length\": 1e300}]}", "1e300", "A.length",
                  "the number 1e300 is out of range"},
        ErrorCase{"loop not a flag", Clip(", \"loop\": 1"), "1}", "A.loop", "expected true or false, found a number"},
        ErrorCase{"a misspelt field", Clip(", \"lop\": true"), "\"lop\"", "A", "unknown field \"lop\""},
        ErrorCase{"events not a list", Clip(", \"events\": {}"), "{}", "A.events",
                  "expected an array of events, found an object"},
        ErrorCase{"an event after the end",
                  Clip(",\n \"events\": [{\"time\": 0, \"operation\": \"X\"}, {\"time\": 1.5, \"operation\": \"Y\"}]"),
                  "1.5", "A.events[1].time", "the time 1.5 lies outside the clip (0 to 1 seconds)"},
        ErrorCase{"an event before the start", Clip(", \"events\": [{\"time\": -0.1, \"operation\": \"X\"}]"), "-0.1",
                  "A.events[0].time", "the time -0.1 lies outside the clip (0 to 1 seconds)"},
        ErrorCase{"an event without time", Clip(", \"events\": [{\"operation\": \"X\"}]"), "{\"operation\"",
                  "A.events[0]", "missing required field \"time\""},
        ErrorCase{"an event without operation", Clip(", \"events\": [{\"time\": 0}]"), "{\"time\"", "A.events[0]",
                  "missing required field \"operation\""},
        ErrorCase{"an empty operation", Clip(", \"events\": [{\"time\": 0, \"operation\": \"\"}]"), "\"\"",
                  "A.events[0].operation", "expected the name of an operation"},
        ErrorCase{"an argument of the wrong kind",
                  Clip(", \"events\": [{\"time\": 0, \"operation\": \"X\", \"arg\": true}]"), "true", "A.events[0].arg",
                  "expected a number or a string, found a boolean"},
        ErrorCase{"an integer argument beyond 32 bits",
                  Clip(", \"events\": [{\"time\": 0, \"operation\": \"X\", \"arg\": 2147483648}]"), "2147483648",
                  "A.events[0].arg", "the integer 2147483648 does not fit in 32 bits"},
        ErrorCase{"a misspelt event field", Clip(", \"events\": [{\"time\": 0, \"operation\": \"X\", \"param\": 1}]"),
                  "\"param\"", "A.events[0]", "unknown field \"param\""},
        ErrorCase{"an unknown track", Clip(", \"tracks\": {\"color\": []}"), "\"color\"", "A.tracks",
                  "unknown field \"color\""},
        ErrorCase{"a track without keys", Clip(", \"tracks\": {\"rotation\": []}"), "[]", "A.tracks.rotation",
                  "a track needs at least one key"},
        ErrorCase{"a key that is not an object", Clip(", \"tracks\": {\"rotation\": [[0, 1]]}"), "[0, 1]",
                  "A.tracks.rotation[0]", "expected a key {\"time\": ..., \"value\": ...}, found an array"},
        ErrorCase{"keys at the same time",
                  Clip(",\n \"tracks\": {\"position\": [{\"time\": 0.5, \"value\": [0, 0]},\n {\"time\": 0.5, "
                       "\"value\": [1, 0]}]}"),
                  "0.5, \"value\": [1", "A.tracks.position[1].time",
                  "keys must come in strictly increasing time order"},
        ErrorCase{"keys out of order",
                  Clip(", \"tracks\": {\"rotation\": [{\"time\": 0.5, \"value\": 0}, {\"time\": 0.25, \"value\": 1}]}"),
                  "0.25", "A.tracks.rotation[1].time", "keys must come in strictly increasing time order"},
        ErrorCase{"a key after the end", Clip(", \"tracks\": {\"rotation\": [{\"time\": 2, \"value\": 0}]}"), "2,",
                  "A.tracks.rotation[0].time", "the time 2 lies outside the clip (0 to 1 seconds)"},
        ErrorCase{"a key without value", Clip(", \"tracks\": {\"rotation\": [{\"time\": 0}]}"), "{\"time\"",
                  "A.tracks.rotation[0]", "missing required field \"value\""},
        ErrorCase{"a misspelt key field", Clip(", \"tracks\": {\"rotation\": [{\"time\": 0, \"val\": 0}]}"), "\"val\"",
                  "A.tracks.rotation[0]", "unknown field \"val\""},
        ErrorCase{"a position of one number", Clip(", \"tracks\": {\"position\": [{\"time\": 0, \"value\": [1]}]}"),
                  "[1]", "A.tracks.position[0].value", "expected [x, y]"},
        ErrorCase{"a scale axis in text", Clip(", \"tracks\": {\"scale\": [{\"time\": 0, \"value\": [1, \"2\"]}]}"),
                  "\"2\"", "A.tracks.scale[0].value[1]", "expected a number, found a string"},
        ErrorCase{"a rotation in text", Clip(", \"tracks\": {\"rotation\": [{\"time\": 0, \"value\": \"90\"}]}"),
                  "\"90\"", "A.tracks.rotation[0].value", "expected a number, found a string"},
        ErrorCase{"an empty sprite name", Clip(", \"tracks\": {\"sprite\": [{\"time\": 0, \"value\": \"\"}]}"), "\"\"",
                  "A.tracks.sprite[0].value", "expected a sprite name"},
        ErrorCase{"a bad colour code", Clip(", \"tracks\": {\"tint\": [{\"time\": 0, \"value\": \"#GG0000\"}]}"),
                  "\"#GG", "A.tracks.tint[0].value", "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        ErrorCase{"a colour channel above 1", Clip(", \"tracks\": {\"tint\": [{\"time\": 0, \"value\": [1, 2, 1]}]}"),
                  "2, 1]", "A.tracks.tint[0].value[1]", "a colour channel lies from 0 to 1"},
        ErrorCase{"a colour of two channels", Clip(", \"tracks\": {\"tint\": [{\"time\": 0, \"value\": [1, 1]}]}"),
                  "[1, 1]", "A.tracks.tint[0].value", "expected [r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\""}));

// A syntax error stops the parser before the loader sees any clip, yet it arrives as the same
// DataError type.
TEST(AnimClipLoader, ASyntaxErrorNamesItsLineAndColumn) {
  try {
    ReadText("{\"clips\": [\n  {\"name\": \"A\" \"length\": 1}]}");
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_EQ(e.File(), "test.json");
    EXPECT_EQ(e.Pos().line, 2);
    EXPECT_GT(e.Pos().column, 0);
  }
}

// A file that can't be read throws the same type as one with bad content, so a caller needs one
// handler for both.
TEST(AnimClipLoader, AMissingFileIsAnError) {
  EXPECT_THROW(AnimClipLoader::ReadFile(std::string(VELKORA_SOURCE_DIR) + "/tests/fixtures/anim/none.json"), DataError);
}

}  // namespace
}  // namespace velkora
