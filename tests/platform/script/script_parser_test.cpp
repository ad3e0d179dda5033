/*
 * Feeds short script texts to ScriptParser and compares what comes back with expected values built
 * by hand. Small builder functions fill in one ScriptCommand each, and tables of rows pair a text
 * with either the command it must give or the error it must raise. Two of the tables share one
 * test body for accepted lines, and a third drives the body for refused ones. The tests after them
 * cover what a single line can't show: the settings at the head of a script, line counting, a byte
 * order mark, empty scripts and reading from disk.
 */
#include "platform/script/script_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace velkora {
namespace {

// The base of the other builders. The line is 1 because each row that uses a builder is a script
// of one line. Fields that no builder sets keep the defaults of ScriptCommand, so a new field with
// a default needs no change here.
ScriptCommand Command(ScriptOp op) {
  ScriptCommand command;
  command.op = op;
  command.line = 1;
  return command;
}

ScriptCommand Named(ScriptOp op, std::string name) {
  ScriptCommand command = Command(op);
  command.name = std::move(name);
  return command;
}

// Where the operands go depends on the check. Text, no-text and popup leave the name empty and put
// the unquoted text in `text`; record and stored put the path in `name` and the value in `text`.
// An expect row leaves the seconds at 0, while a wait-until row has to pass its timeout, even when
// the script gives none.
ScriptCommand Check(ScriptOp op, ScriptCheck check, std::string name, std::string text = {}, double seconds = 0.0) {
  ScriptCommand command = Named(op, std::move(name));
  command.check = check;
  command.text = std::move(text);
  command.seconds = seconds;
  return command;
}

ScriptCommand Clicked(std::string name, OperationArg arg) {
  ScriptCommand command = Named(ScriptOp::Click, std::move(name));
  command.arg = std::move(arg);
  return command;
}

// One row: `line` is the script text itself, not a line number, and must hold exactly one command.
struct LineCase {
  std::string line;
  ScriptCommand command;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.line); }

// Holds no state of its own; the Commands and ClickArguments tables both run through it.
class ScriptParserLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptParserLineTest, ReadsTheCommand) {
  const Script script = ScriptParser::Parse(GetParam().line, "s.vks");
  // Has to be an ASSERT: with no commands parsed, the index below would read past the end of the
  // vector.
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0], GetParam().command);
}

ScriptCommand Wait(double seconds) {
  ScriptCommand command = Command(ScriptOp::Wait);
  command.seconds = seconds;
  return command;
}

ScriptCommand Frames(int64_t frames) {
  ScriptCommand command = Command(ScriptOp::Frames);
  command.frames = frames;
  return command;
}

// A touch gives only `from` and leaves `to` at zero; a drag gives both. "drag 100 200.5 -3 720"
// becomes from {100, 200.5} and to {-3, 720}, so fractions and negative coordinates are accepted.
ScriptCommand Pointer(ScriptOp op, Vec2 from, Vec2 to = {}) {
  ScriptCommand command = Command(op);
  command.from = from;
  command.to = to;
  return command;
}

// The text stays a string even when it looks like a number: "5" in quotes arrives as the single
// character 5.
ScriptCommand Typed(std::string name, std::string text) {
  ScriptCommand command = Named(ScriptOp::Type, std::move(name));
  command.text = std::move(text);
  return command;
}

// Unlike a click by name, the quoted label goes in `text` and `name` stays empty.
ScriptCommand ClickText(std::string text) {
  ScriptCommand command = Command(ScriptOp::ClickText);
  command.text = std::move(text);
  return command;
}

constexpr ScriptOp kExpect = ScriptOp::Expect;
constexpr ScriptOp kUntil = ScriptOp::WaitUntil;
// Taken from the parser, so the wait-until row without SECONDS follows a change of the default. A
// written 0 is kept as 0 and doesn't fall back to this value.
constexpr double kDefault = ScriptParser::kDefaultTimeout;

// Rows that look alike pin different rules. Popup text is unescaped, so \n becomes a line break,
// but a record value keeps its source text, quotes and backslashes included. A # starts a comment
// except inside quotes: "[1, 3]  # met so far" yields [1, 3], while ["a#b"] survives whole. Key
// names are lowered, so Space gives space. Leading tabs, repeated blanks and a trailing carriage
// return are dropped.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptParserLineTest,
    ::testing::Values(
        LineCase{"wait 1.5", Wait(1.5)}, LineCase{"wait 0", Wait(0.0)}, LineCase{"frames 3", Frames(3)},
        LineCase{"click ButtonUpgrade", Named(ScriptOp::Click, "ButtonUpgrade")},
        LineCase{"click NormalStageSelectView.ButtonStart",
                 Named(ScriptOp::Click, "NormalStageSelectView.ButtonStart")},
        LineCase{"click \"LobbyView/Button Play\"", Named(ScriptOp::Click, "LobbyView/Button Play")},
        LineCase{"click-text \"Play\"", ClickText("Play")},
        LineCase{"type NormalStageSelectView.stageInputField \"5\"",
                 Typed("NormalStageSelectView.stageInputField", "5")},
        LineCase{"touch 640 360", Pointer(ScriptOp::Touch, {640, 360})},
        LineCase{"drag 100 200.5 -3 720", Pointer(ScriptOp::Drag, {100, 200.5f}, {-3, 720})},
        LineCase{"key escape", Named(ScriptOp::Key, "escape")},
        LineCase{"key Space", Named(ScriptOp::Key, "space")},
        LineCase{"key q", Named(ScriptOp::Key, "q")},
        LineCase{"key 1", Named(ScriptOp::Key, "1")},
        LineCase{"expect visible NormalStageSelectView", Check(kExpect, ScriptCheck::Visible, "NormalStageSelectView")},
        LineCase{"expect hidden LobbyView/ButtonPlay", Check(kExpect, ScriptCheck::Hidden, "LobbyView/ButtonPlay")},
        LineCase{"expect gone Enemy1", Check(kExpect, ScriptCheck::Gone, "Enemy1")},
        LineCase{"expect text \"+1,000\"", Check(kExpect, ScriptCheck::Text, "", "+1,000")},
        LineCase{"expect no-text \"Stage 5\"", Check(kExpect, ScriptCheck::NoText, "", "Stage 5")},
        LineCase{"expect popup \"a \\\"b\\\"\\nc\\\\\"", Check(kExpect, ScriptCheck::Popup, "", "a \"b\"\nc\\")},
        LineCase{"expect state Play", Check(kExpect, ScriptCheck::State, "Play")},
        LineCase{"expect sound ui_click", Check(kExpect, ScriptCheck::Sound, "ui_click")},
        LineCase{"expect record UserInventoryDataBase.potion1 10",
                 Check(kExpect, ScriptCheck::Record, "UserInventoryDataBase.potion1", "10")},
        LineCase{"expect record UserInfoDataBase.books.Enemy [1, 3]  # met so far",
                 Check(kExpect, ScriptCheck::Record, "UserInfoDataBase.books.Enemy", "[1, 3]")},
        LineCase{"expect record R.names [\"a#b\"]", Check(kExpect, ScriptCheck::Record, "R.names", "[\"a#b\"]")},
        LineCase{"expect record R.time {\"ticks\": 1, \"kind\": \"Local\"}",
                 Check(kExpect, ScriptCheck::Record, "R.time", "{\"ticks\": 1, \"kind\": \"Local\"}")},
        LineCase{"expect record R.name \"a \\\"b\\\"\"",
                 Check(kExpect, ScriptCheck::Record, "R.name", "\"a \\\"b\\\"\"")},
        LineCase{"expect stored UserInventoryDataBase.gold 8900",
                 Check(kExpect, ScriptCheck::Stored, "UserInventoryDataBase.gold", "8900")},
        LineCase{"expect music none", Check(kExpect, ScriptCheck::Music, "none")},
        LineCase{"wait-until visible PopupView 30", Check(kUntil, ScriptCheck::Visible, "PopupView", "", 30)},
        LineCase{"wait-until hidden PopupView", Check(kUntil, ScriptCheck::Hidden, "PopupView", "", kDefault)},
        LineCase{"wait-until text \"Victory\" 2.5", Check(kUntil, ScriptCheck::Text, "", "Victory", 2.5)},
        LineCase{"wait-until state Lobby 0", Check(kUntil, ScriptCheck::State, "Lobby", "", 0)},
        LineCase{"screenshot shots/lobby.png", Named(ScriptOp::Screenshot, "shots/lobby.png")},
        LineCase{"dump \"out/scene tree.json\"", Named(ScriptOp::Dump, "out/scene tree.json")},
        LineCase{"pause", Command(ScriptOp::Pause)}, LineCase{"resume", Command(ScriptOp::Resume)},
        LineCase{"quit", Command(ScriptOp::Quit)},
        LineCase{"\t click  ButtonPlay   # the lobby's", Named(ScriptOp::Click, "ButtonPlay")},
        LineCase{"click ButtonPlay\r", Named(ScriptOp::Click, "ButtonPlay")}));

// The argument a click names picks one of several buttons bound to the same operation.
INSTANTIATE_TEST_SUITE_P(
    ClickArguments, ScriptParserLineTest,
    ::testing::Values(
        LineCase{"click WeaponView.ButtonChangeSortType(2)", Clicked("WeaponView.ButtonChangeSortType", int32_t{2})},
        LineCase{"click Shift(-3)", Clicked("Shift", int32_t{-3})},
        LineCase{"click Zoom(1.5)", Clicked("Zoom", 1.5f)}, LineCase{"click Zoom(2e1)", Clicked("Zoom", 20.0f)},
        LineCase{"click ShopView.PuchasceGemItem(\"trap1\")", Clicked("ShopView.PuchasceGemItem", std::string("trap1"))},
        LineCase{"click Say(\"a b) # \\\"c\\\\\\n\")  # a comment",
                 Clicked("Say", std::string("a b) # \"c\\\n"))},
        LineCase{"click Say(\"\")", Clicked("Say", std::string())},
        LineCase{"click SettingView.ButtonBgmOnOff(false)", Clicked("SettingView.ButtonBgmOnOff", false)},
        LineCase{"click SettingView.ButtonBgmOnOff( true )", Clicked("SettingView.ButtonBgmOnOff", true)},
        LineCase{"click TrapPlacePanel.ButtonSelect(3)\r", Clicked("TrapPlacePanel.ButtonSelect", int32_t{3})}));

// One refused script, which may span several lines.
struct BadCase {
  std::string text;
  // Counted from 1. When two lines conflict, the later one is blamed: "seed 7\nseed 8" expects 2.
  int line;
  std::string message;  // a part of what() after "FILE:LINE: "
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class ScriptParserErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ScriptParserErrorTest, NamesTheFileAndLine) {
  try {
    ScriptParser::Parse(GetParam().text, "tests/scenarios/x.vks");
    // Reached only when Parse returns normally. An exception of another type isn't caught below,
    // and googletest reports it as a failure of the row.
    FAIL() << "accepted: " << GetParam().text;
  } catch (const ScriptSyntaxError& e) {
    EXPECT_EQ(e.Line(), GetParam().line);
    const std::string prefix = "tests/scenarios/x.vks:" + std::to_string(GetParam().line) + ": ";
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptParserErrorTest,
    ::testing::Values(
        BadCase{"jump 3", 1, "unknown command \"jump\""},
        BadCase{"# setup\n\nwait 1\nclik ButtonPlay", 4, "unknown command \"clik\""},
        BadCase{"wait", 1, "usage: wait SECONDS"}, BadCase{"wait 1 2", 1, "usage: wait SECONDS"},
        BadCase{"wait soon", 1, "\"soon\" is not a number of seconds"},
        BadCase{"wait -1", 1, "is not a number of seconds"}, BadCase{"wait nan", 1, "is not a number"},
        BadCase{"wait \"1\"", 1, "is not a number"}, BadCase{"frames 2.5", 1, "is not a number of frames"},
        BadCase{"frames -2", 1, "is not a number of frames"}, BadCase{"click", 1, "usage: click NAME"},
        BadCase{"click \"\"", 1, "NAME is empty"}, BadCase{"click-text Play", 1, "TEXT goes in double quotes"},
        BadCase{"type Field 5", 1, "TEXT goes in double quotes"}, BadCase{"touch 1", 1, "usage: touch X Y"},
        BadCase{"touch left 3", 1, "\"left\" is not a coordinate"}, BadCase{"drag 1 2 3", 1, "usage: drag X1 Y1 X2 Y2"},
        BadCase{"key enter", 1, "unknown key \"enter\""},
        BadCase{"key nokey", 1, "unknown key \"nokey\""},
        BadCase{"expect", 1, "expect takes one of visible, hidden, gone, text"},
        BadCase{"expect shown X", 1, "not \"shown\""}, BadCase{"expect visible", 1, "usage: expect visible NAME"},
        BadCase{"expect visible A B", 1, "usage: expect visible NAME"},
        BadCase{"expect text Play", 1, "TEXT goes in double quotes"},
        BadCase{"expect popup \"unterminated", 1, "no closing quote"},
        BadCase{"expect popup \"a\\tb\"", 1, "unknown escape \\t"},
        BadCase{"expect text \"a\"b", 1, "runs on after a closing quote"},
        BadCase{"expect record UserInventoryDataBase.potion1", 1, "usage: expect record PATH VALUE"},
        BadCase{"expect record UserInventoryDataBase.potion1 [1,", 1, "VALUE is not a number, true, false or JSON"},
        BadCase{"expect record UserInventoryDataBase.potion1 ten", 1, "VALUE is not"},
        BadCase{"wait-until record R.x 1", 1, "wait-until takes one of"},
        BadCase{"wait-until stored R.x 1", 1, "wait-until takes one of"},
        BadCase{"expect stored R.x", 1, "usage: expect stored PATH VALUE"},
        BadCase{"expect music", 1, "usage: expect music CLIP"},
        BadCase{"wait-until visible A soon", 1, "\"soon\" is not a number of seconds"},
        BadCase{"wait-until visible A 1 2", 1, "usage: wait-until visible NAME [SECONDS]"},
        BadCase{"screenshot", 1, "usage: screenshot FILE"}, BadCase{"pause now", 1, "usage: pause"},
        BadCase{"quit\n# done\nwait 1", 3, "nothing runs after the quit on line 1"},
        BadCase{"wait 1\nseed 7", 2, "seed comes before every other command"},
        BadCase{"seed 7\nseed 8", 2, "the seed is given twice"}, BadCase{"seed -7", 1, "is not a seed"},
        BadCase{"seed 1x", 1, "is not a seed"}, BadCase{"click A\nnow 2026-12-23T10:00:00", 2, "now comes before"},
        BadCase{"now 2026-13-01T00:00:00", 1, "2026-13-01T00:00:00"}, BadCase{"now", 1, "usage: now"},
        BadCase{"\"wait\" 1", 1, "unknown command \"wait\""},
        BadCase{"click A B", 1, "usage: click NAME or click NAME(ARG)"},
        BadCase{"click (2)", 1, "usage: click NAME or click NAME(ARG)"},
        BadCase{"click A (2)", 1, "usage: click NAME or click NAME(ARG)"},
        BadCase{"click A()", 1, "the brackets hold no argument"},
        BadCase{"click A(2", 1, "ends with a closing bracket"},
        BadCase{"click A(2) B", 1, "ends with a closing bracket"},
        BadCase{"click A(two)", 1, "\"two\" is not a number, a quoted text, true or false"},
        BadCase{"click A(True)", 1, "\"True\" is not a number"},
        BadCase{"click A(\"x\\ty\")", 1, "unknown escape \\t"},
        BadCase{"click A(\"x\" 2)", 1, "runs on after its closing quote"},
        BadCase{"click A(\"x)", 1, "no closing quote"}));

TEST(ScriptParserTest, TakesSeedAndClockFromTheHead) {
  const Script script =
      ScriptParser::Parse("# a whole flow\nseed 7\nnow 2026-12-23T10:00:00\n\nwait 1\nclick ButtonPlay\n", "flow.vks");
  EXPECT_EQ(script.file, "flow.vks");
  EXPECT_EQ(script.seed, 7u);
  EXPECT_EQ(script.now, "2026-12-23T10:00:00");
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 5);
  EXPECT_EQ(script.commands[1].line, 6);
  EXPECT_EQ(script.commands[1].name, "ButtonPlay");
}

TEST(ScriptParserTest, SkipsAByteOrderMark) {
  // The three leading bytes are the UTF-8 byte order mark; left in place they would become part of
  // the first word. A hex escape swallows every hex digit after it, and here the s of seed ends
  // it. A script starting with a letter from a to f would need the literal split after the mark.
  const Script script = ScriptParser::Parse("\xEF\xBB\xBFseed 3\nclick \"확인\"", "bom.vks");
  EXPECT_EQ(script.seed, 3u);
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].name, "확인");
}

TEST(ScriptParserTest, AnEmptyScriptHasNothingToRun) {
  // Three ways to hold no command: no text at all, bare line breaks, and a comment followed by a
  // line of blanks.
  for (const char* text : {"", "\n\n", "# only a comment\n   \n"}) {
    const Script script = ScriptParser::Parse(text, "empty.vks");
    EXPECT_TRUE(script.commands.empty()) << text;
    EXPECT_FALSE(script.seed);
  }
}

TEST(ScriptParserTest, ReadsAFileAndRefusesOneThatIsNotThere) {
  const std::filesystem::path dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "script_parser";
  // Succeeds when the folder is already there, so the test can run again in the same build folder.
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "flow.vks").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before ParseFile opens it. A named stream would still be open then, with its text
  // possibly unwritten.
  std::ofstream(file) << "wait 1\r\nquit\r\n";
  const Script script = ScriptParser::ParseFile(file);
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].op, ScriptOp::Quit);
  EXPECT_EQ(script.commands[1].line, 2);

  // The second entry is the folder created above: it exists, but can't be read as a script, and
  // has its own reason.
  const std::pair<std::string, std::string> unreadable[] = {
      {(dir / "missing.vks").string(), "No such file or directory"},
      {dir.string(), "is a folder, not a script"},
  };
  for (const auto& [missing, reason] : unreadable) {
    try {
      ScriptParser::ParseFile(missing);
      FAIL() << missing;
    } catch (const ScriptFileError& e) {
      // The whole message is compared here, path first and without a line number, since no line
      // was read.
      EXPECT_EQ(std::string(e.what()), missing + ": " + reason);
    }
  }
}

}  // namespace
}  // namespace velkora
