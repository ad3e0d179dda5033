/*
 * Runs the content check over the game's own data, which must pass without a line, and over
 * scratch copies with a fault put in, which must give exactly the expected lines. A Breakage row
 * holds one edit and its lines; the parameterised test applies the edit, works out positions from
 * the edited text and compares the lines in order. The tests after the table cover a missing file,
 * a broken template that stages refer to, and a check added through AddCheck. That one shares a
 * flag with its test, which switches it off after the run.
 */
#include "check/content_checker.h"

#include "content/game_data_base.h"
#include "../content/content_data_copy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Includes warnings as well as errors, in the order the checker holds them, so a test that
// compares the result also pins down the order.
std::vector<std::string> Lines(const ContentChecker& checker) {
  std::vector<std::string> lines;
  for (const ContentProblem& problem : checker.Problems()) lines.push_back(problem.Line());
  return lines;
}

// The data is checked in place, not in a copy, so nothing here may write to it.
TEST(ContentChecker, TheGamesDataPassesWithoutAWord) {
  ContentChecker checker(GameDataDir());
  checker.Run();
  // Stricter than the check for errors below, since a warning would also be a line.
  EXPECT_EQ(Lines(checker), std::vector<std::string>{});
  EXPECT_FALSE(checker.HasErrors());
  // The counts are those of the game's real content, so adding an enemy or a localisation row
  // means changing this text. The 30 blocks stand for ten stages each, which gives the 300.
  EXPECT_EQ(
      checker.SummaryLine(),
      "content ok: enemies 16, weapons 24, relics 15, traps 13, stage blocks 30, stages 300, localisation rows 261");
}

// One expected line: it points where `mark` starts in the broken file, just after `before` when given.
struct Expected {
  std::string file;
  // Searched for after the edit, so it can hold the new text, as "castleHP" does. When it is
  // empty, the position is right after the text in before, which is how the rows for files cut
  // short point at the end.
  std::string mark;
  // What follows the position in the printed line. The prefix "warning: " belongs to it and
  // decides whether the line counts as an error.
  std::string message;
  // Makes a short mark unique without moving the position: the count 0} is found through the
  // "idx": 1, "count": in front of it, and the line still points at the 0.
  std::string before = "";
};

// One edit to one file and the complete list of lines it must bring, in the checker's order. The
// lines may lie in another file than the edit: a key renamed in localisation.json also brings a
// warning in enemies.json, where the name has lost its row.
struct Breakage {
  // Becomes part of the test's name, so it must be unique in the table and hold just letters,
  // digits and underscores, as GoogleTest requires.
  std::string name;
  std::string file;
  // Has to match the file byte for byte, line breaks and indents included, so reformatting the
  // data can make a row fail before the checker runs.
  std::string from;
  std::string to;
  std::vector<Expected> lines;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Breakage& c, std::ostream* os) { *os << c.name; }

class ContentCheckerBreakages : public ::testing::TestWithParam<Breakage> {};

// Line and column of a byte offset, both from 1. In "ab\ncd" the offset 4 lies past the break at
// 2, so the line is 2, the line starts at 3 and the result is 2:2. An offset equal to the text's
// length is allowed, since the loop reads only the bytes before it.
std::string Position(const std::string& text, size_t offset) {
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return std::to_string(line) + ":" + std::to_string(offset - lineStart + 1);
}

TEST_P(ContentCheckerBreakages, PrintsExactlyTheLinesOfTheFault) {
  const Breakage& breakage = GetParam();
  ContentDataCopy data;
  // Without the edit the data would have no fault, and the comparison below would fail for a
  // misleading reason.
  ASSERT_TRUE(data.Replace(breakage.file, breakage.from, breakage.to)) << breakage.from;
  std::vector<std::string> expected;
  bool anyError = false;
  for (const Expected& line : breakage.lines) {
    // Read after the edit, because the edit can shift the columns and lines behind it.
    const std::string text = data.Read(line.file);
    const std::string context = line.before + line.mark;
    const size_t at = text.find(context);
    ASSERT_NE(at, std::string::npos) << context;
    // With two matches the expected position could be the wrong one of them. The search goes on
    // one byte after the first match, so overlapping matches are found too.
    ASSERT_EQ(text.find(context, at + 1), std::string::npos) << "the mark is not unique: " << context;
    expected.push_back(data.Path(line.file) + ":" + Position(text, at + line.before.size()) + ": " + line.message);
    // Searching backwards from 0 can match only at the start of the message. A single line without
    // the prefix is enough: LocalisationDuplicateKey has a warning and an error, so HasErrors must
    // be true, while LocalisationEmptyCell has one warning and it must be false.
    anyError = anyError || line.message.rfind("warning: ", 0) != 0;
  }

  ContentChecker checker(data.Dir().string());
  checker.Run();
  // Fails on surplus lines too, so a fault that sets off follow-on reports elsewhere is noticed.
  EXPECT_EQ(Lines(checker), expected);
  EXPECT_EQ(checker.HasErrors(), anyError);
}

// Paths from the root of the data folder, used both for the edit and for the file an expected line
// points to.
const std::string kWeapons = "content/weapons.json";
const std::string kEnemies = "content/enemies.json";
const std::string kRelics = "content/relics.json";
const std::string kTraps = "content/traps.json";
const std::string kStages = "content/stages.json";
const std::string kLocalisation = "localisation.json";

// Several edits are shaped to set off one fault alone. Block 3 renumbered to 31 follows on from
// block 30, so the one gap is at 3 and the report stands at the 4 after it; block 30 turned into 0
// leaves 1 to 29 whole. The enemy bound applies to the sum of a block's counts: 2000000000 plus
// the other entry's 6 gives 2000000006, reported at the start of the list. A row that expects two
// lines must give them in the checker's order, not in the order of cause and effect.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentCheckerBreakages,
    ::testing::Values(
        Breakage{"JsonSyntax",
                 kWeapons,
                 "\"idx\": 3, ",
                 "\"idx\": 3,, ",
                 {{kWeapons, ", \"displayName\": \"사냥꾼",
                   "[2].components[0]: expected a member name in double quotes, found ','"}}},
        Breakage{"UnknownField",
                 kEnemies,
                 "\"attackSpeed\": 1.6",
                 "\"attackSped\": 1.6",
                 {{kEnemies, "\"attackSped\"", "Templates/Enemy1.EnemyBehaviour: unknown field \"attackSped\""}}},
        Breakage{"MissingField",
                 kWeapons,
                 "\"idx\": 1, \"displayName\": \"나무 활\", ",
                 "",
                 {{kWeapons, "{\"type\": \"WeaponDataBehaviour\", \"rarity\": 1",
                   "Templates/Weapon1.WeaponDataBehaviour.idx: missing required field \"idx\""}}},
        Breakage{
            "WrongType",
            kRelics,
            "\"idx\": 2, \"displayName\": \"행운의 동전\", \"rarity\": 1",
            "\"idx\": 2, \"displayName\": \"행운의 동전\", \"rarity\": \"1\"",
            {{kRelics, "\"1\",", "Templates/Relic2.RelicDataBehaviour.rarity: expected an integer, found a string"}}},
        Breakage{"UnknownStatName",
                 kRelics,
                 "\"statType\": \"castleHp\"",
                 "\"statType\": \"castleHP\"",
                 {{kRelics, "\"castleHP\"",
                   "Templates/Relic1.RelicDataBehaviour.baseStats[0].statType: unknown value \"castleHP\""}}},
        Breakage{"UnknownComponent",
                 kTraps,
                 "\"type\": \"TrapBehaviour\", \"idx\": 4,",
                 "\"type\": \"TrapBehavior\", \"idx\": 4,",
                 {{kTraps, "\"TrapBehavior\"", "Templates/Trap4.components: unknown component type \"TrapBehavior\""}}},
        Breakage{"DuplicateIdx",
                 kWeapons,
                 "\"idx\": 2, \"displayName\"",
                 "\"idx\": 1, \"displayName\"",
                 {{kWeapons, "1, \"displayName\": \"돌팔매\"", "duplicate weapon idx 1 (first at line 5)"}}},
        Breakage{"StatTypeOutsideTheList",
                 kRelics,
                 "{\"statType\": \"castleHp\", \"statBasePoint\": 5,",
                 "{\"statType\": 42, \"statBasePoint\": 5,",
                 {{kRelics, "42, \"statBasePoint\"", "relic 1: stat type 42 is not a StatType"}}},
        Breakage{"WeaponFirstLineNotDamage",
                 kWeapons,
                 "{\"statType\": \"damage\", \"statPoint\": 6, \"statAddPoint\": 2, \"maxLevel\": 30}",
                 "{\"statType\": \"slowTime\", \"statPoint\": 6, \"statAddPoint\": 2, \"maxLevel\": 30}",
                 {{kWeapons, "\"slowTime\", \"statPoint\": 6",
                   "weapon 2: the first stat line is the damage line, not slowTime"}}},
        Breakage{"WeaponWithoutLines",
                 kWeapons,
                 "[\n         {\"statType\": \"damage\", \"statPoint\": 5, \"statAddPoint\": 2, \"maxLevel\": 30},\n"
                 "         {\"statType\": \"attackSpeed\", \"statPoint\": 2, \"statAddPoint\": 0.5, \"maxLevel\": 30}\n"
                 "       ]",
                 "[]",
                 {{kWeapons, "[]}", "weapon 1: a weapon's first stat line is its damage line, and it has no lines"}}},
        Breakage{
            "TrapSlowWithoutSlowTime",
            kTraps,
            ", {\"statType\": \"slowTime\", \"statBasePoint\": 1, \"statAddPoint\": 0.05, \"maxLevel\": 40}",
            "",
            {{kTraps, "\"slowPower\", \"statBasePoint\": 20",
              "trap 5: a slowPower line needs a slowTime line beside it"}}},
        Breakage{"StageNumberingGap",
                 kStages,
                 "{\n    \"idx\": 3,",
                 "{\n    \"idx\": 31,",
                 {{kStages, "4,", "stage blocks jump from 2 to 4: no block 3", "{\n    \"idx\": "}}},
        Breakage{"StageNumberingStart",
                 kStages,
                 "{\n    \"idx\": 1,",
                 "{\n    \"idx\": 31,",
                 {{kStages, "2,", "stage blocks start at 2: no block 1", "{\n    \"idx\": "}}},
        Breakage{"StageBlockZero",
                 kStages,
                 "{\n    \"idx\": 30,",
                 "{\n    \"idx\": 0,",
                 {{kStages, "0,", "stage block idx 0: blocks are numbered from 1", "{\n    \"idx\": "}}},
        Breakage{"StageEnemyWithoutTemplate",
                 kStages,
                 "{\"isMiddleBoss\": false, \"idx\": 1, \"count\": 6}",
                 "{\"isMiddleBoss\": false, \"idx\": 99, \"count\": 6}",
                 {{kStages, "99, \"count\"", "stage block 1: no enemy template has idx 99"}}},
        Breakage{"StageEnemyCount",
                 kStages,
                 "{\"isMiddleBoss\": false, \"idx\": 1, \"count\": 6}",
                 "{\"isMiddleBoss\": false, \"idx\": 1, \"count\": 0}",
                 {{kStages, "0}", "stage block 1: enemy 1 is sent 0 times; a count is at least 1",
                   "\"idx\": 1, \"count\": "}}},
        Breakage{"StageEnemiesPastTheBound",
                 kStages,
                 "{\"isMiddleBoss\": false, \"idx\": 1, \"count\": 6}",
                 "{\"isMiddleBoss\": false, \"idx\": 1, \"count\": 2000000000}",
                 {{kStages, "[\n      {\"isMiddleBoss\": false, \"idx\": 1, \"count\": 2000000000}",
                   "stage block 1 sends 2000000006 enemies a stage; a stage sends at most 1000"}}},
        Breakage{"StageBlockPastTheBound",
                 kStages,
                 "\"idx\": 30,",
                 "\"idx\": 10001,",
                 {{kStages, "10001,", "stage block idx 10001 is past the 10000 blocks the game plays"}}},
        Breakage{"RewardCountPastTheBound",
                 kStages,
                 "\"percent\": 25, \"minCount\": 1, \"maxCount\": 1",
                 "\"percent\": 25, \"minCount\": 1, \"maxCount\": 5000",
                 {{kStages, "5000", "stage block 1: maxCount 5000 is above the 1000 items a chance pays at most"}}},
        Breakage{"StatLevelPastTheBound",
                 kWeapons,
                 "\"statAddPoint\": 2, \"maxLevel\": 30}",
                 "\"statAddPoint\": 2, \"maxLevel\": 100000}",
                 {{kWeapons, "100000}", "weapon 1: maxLevel 100000 is outside 1 to 1000"}}},
        Breakage{"TrapPlaceCountPastTheSlots",
                 kTraps,
                 "\"maxPlaceCount\": 3,",
                 "\"maxPlaceCount\": 11,",
                 {{kTraps, "11,", "trap 1: maxPlaceCount 11 is outside 1 to the 10 slots", "\"maxPlaceCount\": "}}},
        Breakage{"StageWithoutEnemies",
                 kStages,
                 "\"enemys\": [\n      {\"isMiddleBoss\": false, \"idx\": 1, \"count\": 6},\n"
                 "      {\"isMiddleBoss\": false, \"idx\": 3, \"count\": 6}\n    ]",
                 "\"enemys\": []",
                 {{kStages, "[]\n", "stage block 1 sends no enemies"}}},
        Breakage{"RewardRarityWithoutItems",
                 kStages,
                 "{\"rarity\": 1, \"percent\": 25,",
                 "{\"rarity\": 7, \"percent\": 25,",
                 {{kStages, "7, \"percent\": 25,", "stage block 1: no weapon has rarity 7"}}},
        Breakage{
            "GemReward",
            kStages,
            "\"rewardType\": \"Potion\"",
            "\"rewardType\": \"Gem\"",
            {{kStages, "\"Gem\"", "stage block 1: a Gem reward pays nothing (a stage's gems come from its formulas)"}}},
        Breakage{"RewardTypeOutsideTheList",
                 kStages,
                 "\"rewardType\": \"Potion\"",
                 "\"rewardType\": 9",
                 {{kStages, "9, \"rarities\"", "stage block 1: reward type 9 is not a RewardType"}}},
        Breakage{"RewardChanceAboveAHundred",
                 kStages,
                 "{\"rarity\": 1, \"percent\": 25,",
                 "{\"rarity\": 1, \"percent\": 250,",
                 {{kStages, "250,", "stage block 1: a chance of 250 percent is outside 0 to 100"}}},
        Breakage{"RewardCountsBackwards",
                 kStages,
                 "\"percent\": 25, \"minCount\": 1, \"maxCount\": 1",
                 "\"percent\": 25, \"minCount\": 3, \"maxCount\": 1",
                 {{kStages, "3, \"maxCount\": 1", "stage block 1: minCount 3 is above maxCount 1"}}},
        Breakage{"LocalisationSyntax",
                 kLocalisation,
                 "{\"uid\": \"attackSpeed\",",
                 "{\"uid\": \"attackSpeed\"",
                 {{kLocalisation, "\"kr\": \"공격 속도\"", "[2]: expected ',' or '}', found '\"'"}}},
        Breakage{"LocalisationDuplicateKey",
                 kLocalisation,
                 "{\"uid\": \"진흙 골렘\", \"kr\": \"진흙 골렘\"",
                 "{\"uid\": \"들쥐 척후병\", \"kr\": \"진흙 골렘\"",
                 {{kEnemies, "\"진흙 골렘\"", "warning: enemy 2: the name \"진흙 골렘\" has no localisation row"},
                  {kLocalisation, "\"들쥐 척후병\", \"kr\": \"진흙 골렘\"",
                   "duplicate key \"들쥐 척후병\" (first at line 25)"}}},
        Breakage{"ColoursWithoutTheirClosingBrace",
                 "content/colors.json",
                 "  ]\n}",
                 "  ]",
                 {{"content/colors.json", "", "expected ',' or '}', found the end of the file", "  ]\n"}}},
        Breakage{"PhysicsLayersNotJson",
                 "physics.json",
                 "{",
                 "{,",
                 {{"physics.json", ",", "expected a member name in double quotes, found ','", "{"}}},
        Breakage{"ScreenButtonBoundToAnUnknownOperation",
                 "ui/lobby_menu.json",
                 "\"component\": \"WeaponView\", \"operation\": \"Open\"",
                 "\"component\": \"WeaponView\", \"operation\": \"Opn\"",
                 {{"ui/lobby_menu.json", "\"Opn\"",
                   "MainCanvas/LobbyMenu/RootView/ButtonWeapon.Button.onClick[0].operation: WeaponView has no "
                   "operation \"Opn\""}}},
        Breakage{"FieldLayoutCutShort",
                 "world/archer.json",
                 "  ]\n}\n",
                 "  ]\n",
                 {{"world/archer.json", "", "expected ',' or '}', found the end of the file", "  ]\n"}}},
        Breakage{"LocalisationEmptyCell",
                 kLocalisation,
                 "\"jp\": \"攻撃力\"}",
                 "\"jp\": \"\"}",
                 {{kLocalisation, "\"\"}", "warning: \"damage\" has no jp text"}}},
        Breakage{"LocalisationMissingStatName",
                 kLocalisation,
                 ",\n  {\"uid\": \"castleHp\", \"kr\": \"성벽 체력\", \"en\": \"Castle HP\", \"jp\": \"城壁の体力\"}",
                 "",
                 {{kLocalisation, "[\n", "no row for the stat name \"castleHp\""}}},
        Breakage{"LocalisationUnknownColumn",
                 kLocalisation,
                 "{\"uid\": \"damage\",",
                 "{\"uid\": \"damage\", \"cn\": \"\",",
                 {{kLocalisation, "[\n", "no row for the stat name \"damage\""},
                  {kLocalisation, "\"cn\"", "[0]: unknown field \"cn\""}}}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return info.param.name; });

// References to traps from the other files cannot be resolved once the file is gone, and must stay
// silent so that the one real cause stands out.
TEST(ContentChecker, AMissingFileIsOneLineWithoutAnEchoInTheReferencesToIt) {
  ContentDataCopy data;
  std::filesystem::remove(data.Dir() / "content/traps.json");
  ContentChecker checker(data.Dir().string());
  checker.Run();
  // There is no text to point into, so the line has the path without line and column, then the
  // system's own wording for the error.
  EXPECT_EQ(Lines(checker), std::vector<std::string>{data.Path("content/traps.json") +
                                                     ": cannot open the file: No such file or directory"});
  EXPECT_TRUE(checker.HasErrors());
}

// Stage block 1 sends enemy 1, whose template cannot be read after this edit. The one problem must
// be the template's own; a further line saying that no template has idx 1 would only repeat it.
TEST(ContentChecker, ABrokenTemplateIsNotReportedAgainThroughTheStagesThatNameIt) {
  ContentDataCopy data;
  ASSERT_TRUE(data.Replace("content/enemies.json", "\"moveSpeed\": 1.2", "\"moveSpeed\": \"fast\""));
  ContentChecker checker(data.Dir().string());
  checker.Run();
  // Has to end the test on failure, because the next comparison reads the first element.
  ASSERT_EQ(checker.Problems().size(), 1u);
  EXPECT_EQ(checker.Problems()[0].message,
            "Templates/Enemy1.EnemyBehaviour.moveSpeed: expected a number, found a string");
}

TEST(ContentChecker, AnAddedCheckRunsOverWhatWasReadAndReportsLikeTheOthers) {
  // Checks stay registered for the process, so this one goes quiet once the test is over.
  struct Seen {
    // Looked at by the added check on each run; once false, the check returns before it counts or
    // warns.
    bool active = true;
    size_t enemies = 0;
  };
  // The registered check outlives this function, so it holds a share of the state. A reference to
  // a local would dangle when a later test runs the checker.
  auto seen = std::make_shared<Seen>();
  ContentChecker::AddCheck([seen](ContentCheckContext& context) {
    if (!seen->active) return;
    // Proves that an added check is handed the catalogue after it has been read: the count must be
    // the 16 enemies of the summary line.
    seen->enemies = context.catalogue.enemys.size();
    // The pair is line and column, printed as :2:3: after the path. Going through the context
    // gives the message the same form and the same "warning: " prefix as the built-in ones.
    context.Warning(context.localisationPath, {2, 3}, "an added check was here");
  });
  ContentChecker checker(GameDataDir());
  checker.Run();
  // Must come after the run, or the check would return early and leave the count at 0.
  seen->active = false;
  EXPECT_EQ(seen->enemies, 16u);
  // The added warning is the only line, as the game's data gives none of its own.
  EXPECT_EQ(Lines(checker),
            std::vector<std::string>{GameDataDir() + "/localisation.json:2:3: warning: an added check was here"});
  EXPECT_FALSE(checker.HasErrors());
}

}  // namespace
}  // namespace velkora
