// The save inspector, run as the velkora program itself.

#include "records/save_command.h"

#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "program_run.h"
#include "record_test_env.h"
#include "records/record_codec.h"
#include "records/record_json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velkora {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test works in its own scratch folder and starts the real program as a child process, so a
// test sees what a user would: an exit code, standard output and standard error.
class SaveCommandTest : public ::testing::Test {
 protected:
  // Only the path is built here. Nothing creates the folder, so a test can begin with a data dir
  // that does not exist yet.
  void SetUp() override { dataDir_ = scratch_.Path() / "data"; }

  // `input` becomes the program's standard input, which the commands read for `--text` and for the
  // JSON to encode.
  ProgramRun Velkora(std::vector<std::string> args, const std::string& input = "") {
    return RunProgram(VELKORA_BINARY, std::move(args), input, scratch_.Path());
  }

  // The flag goes at the end, so the same helper serves commands with a key, without one, or with
  // `--force`. Runs without this helper name no data dir.
  std::vector<std::string> WithDir(std::vector<std::string> args) {
    args.push_back("--data-dir");
    args.push_back(dataDir_.string());
    return args;
  }

  // Puts `text` under `key` in the data dir's store, as a damaged or foreign save would leave it.
  void Store(const std::string& key, const std::string& text) {
    // Both objects are locals and close on return, the store before its dir. The dir must be let
    // go before the program starts, because a dir that is still held makes the program refuse to
    // run.
    DataDir dir = DataDir::Open(dataDir_);
    KeyValueStore store = KeyValueStore::Open(dir);
    store.Set(key, text);
    // The reader is another process, so the text has to be out of this one's memory before the
    // helper returns.
    store.Flush();
  }

  // Gives the text before the first line break, or the whole text when there is none.
  static std::string OneLine(const std::string& err) { return err.substr(0, err.find('\n')); }

  ScratchFolder scratch_;
  std::filesystem::path dataDir_;
};

// Three records of a first run at the fixtures' moment, as the decoder prints a list of them.
std::string FirstRunJson() {
  // The order info, battle, inventory matters, because the tests compare the printed list as one
  // text. `std::get` throws if a fixture does not decode to a record.
  RecordPtrList list;
  for (const char* name : {"info_first_run", "battle_new", "inventory_new"}) {
    list.Add(std::get<RecordPtr>(RecordCodec::Decode(ReadFixture(std::string(name) + ".b64"))));
  }
  return RecordJson::Write(RecordRoot{list});
}

TEST_F(SaveCommandTest, DecodingANewDataDirMakesAndPrintsTheFirstRunRecords) {
  // `--now` stands before the subcommand and pins the clock to the fixtures' moment, so that the
  // output can be compared with them character by character.
  ProgramRun run = Velkora(WithDir({"--now", "2026-12-23T10:00:00", "save", "decode"}));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, FirstRunJson());

  // This run has no `--now`. It reads the battle record that the first run left in the data dir,
  // and `check` then finds the records stored and fine.
  ProgramRun battle = Velkora(WithDir({"save", "decode", "UserBattleDataBase"}));
  ASSERT_EQ(battle.exitCode, 0) << battle.err;
  EXPECT_EQ(battle.out, ReadFixture("battle_new.json"));
  ProgramRun check = Velkora(WithDir({"save", "check"}));
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_THAT(check.out, HasSubstr("UserInventoryDataBase: fine"));
}

TEST_F(SaveCommandTest, DecodesAStoredTextFromStandardInput) {
  // The `-` after `--text` makes the program read standard input. The blob goes through the same
  // command as a single record and needs no key.
  ProgramRun blob = Velkora({"save", "decode", "--text", "-"}, ReadFixture("cloud_blob.b64"));
  ASSERT_EQ(blob.exitCode, 0) << blob.err;
  EXPECT_EQ(blob.out, ReadFixture("cloud_blob.json"));

  // The added line break gives the input the form that `encode --text` prints, so the output of
  // one command can be fed to the other.
  ProgramRun record = Velkora({"save", "decode", "--text", "-"}, ReadFixture("inventory_played.b64") + "\n");
  ASSERT_EQ(record.exitCode, 0) << record.err;
  EXPECT_EQ(record.out, ReadFixture("inventory_played.json"));
}

TEST_F(SaveCommandTest, EncodePrintsTheStoredTextOfEachFixture) {
  // No key is passed with `--text`; the JSON names its own class. The expected output is the
  // fixture's exact Base64 plus one line break.
  for (const char* name : {"info_played", "battle_played", "inventory_played", "cloud_blob"}) {
    ProgramRun run = Velkora({"save", "encode", "--text"}, ReadFixture(std::string(name) + ".json"));
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, ReadFixture(std::string(name) + ".b64") + "\n") << name;
  }
}

TEST_F(SaveCommandTest, EncodeStoresTheRecordForTheNextLoad) {
  // Storing and reading back are two separate processes, so the match proves that the record went
  // through the data dir and not just through memory.
  ProgramRun stored = Velkora(WithDir({"save", "encode", "UserBattleDataBase"}), ReadFixture("battle_played.json"));
  ASSERT_EQ(stored.exitCode, 0) << stored.err;
  ProgramRun decoded = Velkora(WithDir({"save", "decode", "UserBattleDataBase"}));
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(decoded.out, ReadFixture("battle_played.json"));
}

TEST_F(SaveCommandTest, ADamagedRecordFailsTheCheckAndIsKeptAsideByTheNextLoad) {
  Store("UserInventoryDataBase", "bm90IGEgcmVjb3Jk");
  // The check has to come before the decode, since the decode moves the damaged text aside and
  // puts a new record in its place. The battle line shows that checking creates no records.
  ProgramRun check = Velkora(WithDir({"save", "check"}));
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_THAT(check.out, HasSubstr("UserInventoryDataBase: cannot be read"));
  EXPECT_THAT(check.out, HasSubstr("UserBattleDataBase: not stored yet"));
  // Equal only when the first line break is also the last character, which means the message is a
  // single line. For "a\nb\n" the left side would be "a" and the right side "a\nb".
  EXPECT_EQ(OneLine(check.err), check.err.substr(0, check.err.size() - 1));

  // Loading a damaged record is not an error for `decode`. It names the copy it kept on standard
  // error and prints a new inventory, recognisable by its `lastNumber` of 3.
  ProgramRun decode = Velkora(WithDir({"save", "decode", "UserInventoryDataBase"}));
  ASSERT_EQ(decode.exitCode, 0) << decode.err;
  EXPECT_THAT(decode.err, HasSubstr("UserInventoryDataBase.corrupt."));
  EXPECT_THAT(decode.out, HasSubstr("\"lastNumber\": 3"));

  // The key now holds a readable record, but the check also reports the copy kept aside and still
  // exits with 1.
  ProgramRun after = Velkora(WithDir({"save", "check"}));
  EXPECT_EQ(after.exitCode, 1);
  EXPECT_THAT(after.out, HasSubstr("UserInventoryDataBase: fine"));
  EXPECT_THAT(after.out, HasSubstr("kept aside"));
}

// One failing command line. `input` goes to standard input and `message` is a part of the expected
// standard error. In the table below, exit code 2 stands for a command line that cannot be
// understood, and 1 for a command that was understood but failed on its key, input or data dir.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int exitCode;
  const char* message;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SaveCommandErrorTest : public SaveCommandTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SaveCommandErrorTest, FailsWithOneClearLine) {
  const ErrorCase& c = GetParam();
  std::vector<std::string> args = c.args;
  // The table is built before any test runs, when the scratch folder is not known, so it writes
  // DIR in place of the path. Only an argument that is exactly DIR is replaced; "DIR/none" reaches
  // the program as it stands.
  for (std::string& arg : args) {
    if (arg == "DIR") arg = dataDir_.string();
  }
  ProgramRun run = Velkora(args, c.input);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_THAT(run.err, HasSubstr(c.message));
  // Only failures with code 1 are held to one line: the first line break must be the last
  // character. Code 2 may print more.
  if (c.exitCode == 1) {
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

// Moves the `skill1Level` line behind `skill2Level`, so the fields read 2, 1, 3. The JSON stays
// well formed and no field is lost, which leaves the order as the only thing to refuse. The search
// strings include the indent so that whole lines move, and `skill3Level` is looked up after the
// erase because positions have shifted by then.
std::string MisorderedBattle() {
  std::string json = ReadFixture("battle_played.json");
  size_t at = json.find("  \"skill1Level\"");
  size_t next = json.find("  \"skill2Level\"");
  std::string line = json.substr(at, next - at);
  json.erase(at, line.size());
  json.insert(json.find("  \"skill3Level\""), line);
  return json;
}

// The rows go through the layers in which a command can fail: the command line, the Base64 or JSON
// text, the fields of the record, the match between class and key, and the data dir.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCommandErrorTest,
    ::testing::Values(
        ErrorCase{"unknown_key", {"save", "decode", "Wallet", "--data-dir", "DIR"}, "", 1, "unknown record key"},
        ErrorCase{"no_subcommand", {"save"}, "", 2, ""},
        ErrorCase{"encode_without_key", {"save", "encode", "--data-dir", "DIR"}, "{}", 2, "needs the KEY"},
        ErrorCase{
            "text_not_base64", {"save", "decode", "--text", "-"}, "not a save", 1, "cannot be decoded: not Base64"},
        ErrorCase{"bad_json", {"save", "encode", "--text"}, "{\"class\": ", 1, "<stdin>:1:"},
        ErrorCase{"misordered_field",
                  {"save", "encode", "UserBattleDataBase", "--data-dir", "DIR"},
                  MisorderedBattle(),
                  1,
                  "field skill1Level is out of order"},
        ErrorCase{"missing_field",
                  {"save", "encode", "--text"},
                  "{\"class\": \"UserBattleDataBase\"}",
                  1,
                  "field highestStage is missing"},
        ErrorCase{"wrong_class_for_key",
                  {"save", "encode", "UserInfoDataBase", "--data-dir", "DIR"},
                  ReadFixture("battle_new.json"),
                  1,
                  "holds a UserBattleDataBase, not a UserInfoDataBase"},
        ErrorCase{"check_without_dir", {"save", "check", "--data-dir", "DIR/none"}, "", 1, "no data dir at"},
        ErrorCase{"bad_clock", {"--now", "noon", "save", "decode", "--data-dir", "DIR"}, "", 2, "--now"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixture with one value replaced: `from` (a whole "key": value text) becomes `to`.
std::string Edited(const char* fixture, const std::string& from, const std::string& to) {
  // Only the first occurrence changes, so `from` must be long enough to hit the right one. It may
  // also stop short of the value: a `to` ending in "-" turns 500 into -500. A `from` that is not
  // found is reported and the text comes back unchanged, because `replace` at `npos` would throw.
  std::string json = ReadFixture(std::string(fixture) + ".json");
  const size_t at = json.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? json : json.replace(at, from.size(), to);
}

// A record that is well formed but holds a value no real game would reach. `path` names the
// offending value from the root of the JSON, with list places counted from 0.
struct ImplausibleCase {
  const char* name;
  const char* key;
  std::string json;
  const char* path;
  bool inventoryStored = false;  // a new player's inventory is stored first
};
void PrintTo(const ImplausibleCase& c, std::ostream* os) { *os << c.name; }

class SaveCommandImplausibleTest : public SaveCommandTest, public ::testing::WithParamInterface<ImplausibleCase> {};

TEST_P(SaveCommandImplausibleTest, IsRefusedWithItsPathUnlessForced) {
  const ImplausibleCase& c = GetParam();
  // The trap case needs an inventory in the data dir, against which the placed trap turns out not
  // to be owned.
  if (c.inventoryStored) {
    ASSERT_EQ(Velkora(WithDir({"save", "encode", "UserInventoryDataBase"}), ReadFixture("inventory_new.json")).exitCode, 0);
  }
  // The same JSON is sent twice. The first try must fail and leave the key unstored, which the
  // check between the two confirms; with `--force` it is accepted.
  ProgramRun refused = Velkora(WithDir({"save", "encode", c.key}), c.json);
  EXPECT_EQ(refused.exitCode, 1) << refused.err;
  // The colon after the path makes the match cover the whole path, so a longer path that merely
  // begins the same way does not pass.
  EXPECT_THAT(refused.err, HasSubstr(std::string("velkora save: ") + c.path + ": "));
  EXPECT_THAT(Velkora(WithDir({"save", "check"})).out, HasSubstr(std::string(c.key) + ": not stored yet"));

  ProgramRun forced = Velkora(WithDir({"save", "encode", c.key, "--force"}), c.json);
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
}

// The relic edit starts at "relicList" because the first `"idx": 1,` in that fixture belongs to a
// weapon. The doubled weapon is reported at the later entry, place 2, and not at place 0 where the
// number first stands. In the stage case the highest stage is 1, so choosing stage 2 is already
// too far.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCommandImplausibleTest,
    ::testing::Values(
        ImplausibleCase{"negative_gold", "UserInventoryDataBase",
                        Edited("inventory_played", "\"gold\": ", "\"gold\": -"), "$.gold"},
        ImplausibleCase{"negative_potion", "UserInventoryDataBase",
                        Edited("inventory_played", "\"potion2\": ", "\"potion2\": -"), "$.potion2"},
        ImplausibleCase{"unknown_weapon", "UserInventoryDataBase",
                        Edited("inventory_played", "\"idx\": 1,", "\"idx\": 999,"), "$.weaponList[0].idx"},
        ImplausibleCase{"weapon_owned_twice", "UserInventoryDataBase",
                        Edited("inventory_played", "{\"idx\": 2,", "{\"idx\": 1,"), "$.weaponList[2].idx"},
        ImplausibleCase{"unknown_relic", "UserInventoryDataBase",
                        Edited("inventory_played", "\"relicList\": [\n    {\"idx\": 1,",
                               "\"relicList\": [\n    {\"idx\": 99,"),
                        "$.relicList[0].idx"},
        ImplausibleCase{"unknown_language", "UserInfoDataBase",
                        Edited("info_played", "\"language\": ", "\"language\": 1"), "$.language"},
        ImplausibleCase{"negative_stage", "UserBattleDataBase",
                        Edited("battle_new", "\"highestStage\": 1", "\"highestStage\": -1"), "$.highestStage"},
        ImplausibleCase{"chosen_above_highest", "UserBattleDataBase",
                        Edited("battle_new", "\"lateSelectStageNum\": 1", "\"lateSelectStageNum\": 2"),
                        "$.lateSelectStageNum"},
        ImplausibleCase{"slot_of_an_unowned_trap", "UserBattleDataBase",
                        Edited("battle_new", "[0, 0, 0, 0, 0, 0, 1,", "[0, 0, 0, 0, 0, 0, 5,"), "$.placedTraps[6]",
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommandTest, ASecondProgramOnTheSameDataDirIsRefused) {
  // `held` lives until the test ends, so this process still has the dir open while the program
  // tries to use it. The refusal must name the dir and report no record as fine.
  DataDir held = DataDir::Open(dataDir_);
  ProgramRun run = Velkora(WithDir({"save", "check"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr(dataDir_.string()));
  EXPECT_THAT(run.out, Not(HasSubstr("fine")));
}

}  // namespace
}  // namespace velkora
