// `velkora cloud list|restore` on a cloud folder: the versions newest first with the highest stage
// inside, and an older version made the one the game loads again.

#include "platform/gameservice/cloud_folder.h"
#include "program_run.h"
#include "record_test_env.h"
#include "records/cloud_save_blob.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int64_t kHour = 3600 * kTicksPerSecond;
const std::string kSlot(CloudSaveBlob::kSlotName);

// The test and the program it starts share nothing but the folder on disk: versions are committed
// through folder_, the program works on them in its own process, and folder_ then reads back what
// it left.
class CloudCommandTest : public RecordTest {
 protected:
  ProgramRun Velkora(std::vector<std::string> args) {
    args.push_back("--cloud-dir");
    args.push_back(folder_.Root().string());
    return RunProgram(VELKORA_BINARY, std::move(args), "", scratch_.Path());
  }

  // The blob of a player at `stage`.
  std::vector<uint8_t> Blob(int32_t stage) {
    // The records are shared by the whole process, so they are loaded afresh for each blob, and
    // two blobs of one test differ by the stage set here and not by what the earlier call left.
    DataBaseRoot::UnloadUserData();
    DataBaseRoot::LoadUserData();
    UserBattleDataBase::Inst().SetHighestStageNum(stage);
    return CloudSaveBlob::Write(DataBaseRoot::userDataBaseList);
  }

  // The line of `list` that names `id`.
  static std::string LineOf(const std::string& listing, const std::string& id) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(id) != std::string::npos) return line;
    }
    // An id that is not listed gives an empty line, in which the callers' searches find nothing,
    // so their expectations fail.
    return "";
  }

  ScratchFolder scratch_;
  // Declared after scratch_, whose path its initializer needs.
  CloudFolder folder_{scratch_.Path() / "cloud"};
};

TEST_F(CloudCommandTest, RestoreMakesAnOlderVersionTheOneTheGameLoads) {
  folder_.OpenAccount(true, kFixtureTicks);
  // The older version has the higher stage and the longer played time (37 and 30 hours against 4
  // and 2), so only the later commit can put the other one first.
  const SlotVersion older = folder_.CommitVersion(kSlot, kFixtureTicks, 30 * kHour, "Saved game at A", {}, Blob(37));
  const SlotVersion newer =
      folder_.CommitVersion(kSlot, kFixtureTicks + kHour, 2 * kHour, "Saved game at B", {older.id}, Blob(4));

  ProgramRun listed = Velkora({"cloud", "list"});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_LT(listed.out.find(newer.id), listed.out.find(older.id));  // newest first
  EXPECT_EQ(LineOf(listed.out, newer.id).rfind("* ", 0), 0u) << listed.out;
  for (const char* part : {"2026-12-23 11:00:00", "02:00:00", " 4 ", "Saved game at B"}) {
    EXPECT_NE(LineOf(listed.out, newer.id).find(part), std::string::npos) << part << " in " << listed.out;
  }
  // 30 hours are listed as one day and six hours. The spaces around 37 keep it from matching
  // digits inside an id or a time.
  for (const char* part : {"1.06:00:00", " 37 ", "Saved game at A"}) {
    EXPECT_NE(LineOf(listed.out, older.id).find(part), std::string::npos) << part << " in " << listed.out;
  }

  // The fixture's time is 10:00, so a restore at 12:00 is committed two hours after it, and one
  // hour after the newer version.
  ProgramRun restored = Velkora({"cloud", "restore", older.id, "--now", "2026-12-23T12:00:00"});
  ASSERT_EQ(restored.exitCode, 0) << restored.err;
  const std::vector<SlotVersion> versions = folder_.Versions(kSlot);
  ASSERT_EQ(versions.size(), 3u);  // nothing is lost: both versions stay
  const std::optional<SlotVersion> loaded = CloudFolder::Resolve(versions);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->committedTicks, kFixtureTicks + 2 * kHour);
  EXPECT_EQ(loaded->playedTimeTicks, 30 * kHour);
  EXPECT_EQ(folder_.ReadVersion(kSlot, loaded->id), folder_.ReadVersion(kSlot, older.id));
  EXPECT_EQ(loaded->description, "Restored 12/23/2026 10:00:00: Saved game at A");
}

TEST_F(CloudCommandTest, AnUnknownVersionOrAMissingFolderIsOneLineAndExit1) {
  // Must run before OpenAccount: once the account is open, the same command finds an empty folder
  // and exits 0.
  ProgramRun missing = Velkora({"cloud", "list"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("no cloud folder at"), std::string::npos) << missing.err;
  folder_.OpenAccount(true, kFixtureTicks);
  ProgramRun empty = Velkora({"cloud", "list"});
  EXPECT_EQ(empty.exitCode, 0);
  EXPECT_NE(empty.out.find("holds no version yet"), std::string::npos) << empty.out;
  // One id that no version has, and one that is a relative path: both get the same answer.
  for (const char* version : {"00000000000000000001-0000000000000000", "../account"}) {
    ProgramRun unknown = Velkora({"cloud", "restore", version});
    EXPECT_EQ(unknown.exitCode, 1) << version;
    EXPECT_NE(unknown.err.find("has no readable version"), std::string::npos) << unknown.err;
  }
}

TEST_F(CloudCommandTest, NoFolderForTheSavesIsOneLineAndExit1) {
  const ProgramSetup homeless{{}, {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt},
                                   {"VELKORA_DATA_DIR", std::nullopt}, {"VELKORA_CLOUD_DIR", std::nullopt}}};
  for (const char* command : {"list", "restore"}) {
    std::vector<std::string> args = {"cloud", command};
    if (std::string(command) == "restore") args.push_back("00000000000000000001-0000000000000000");
    // Run without the fixture's helper, which would add --cloud-dir and so name a folder.
    ProgramRun run = RunProgram(VELKORA_BINARY, args, "", scratch_.Path(), homeless);
    EXPECT_EQ(run.exitCode, 1) << command << ": " << run.err;
    EXPECT_NE(run.err.find("velkora cloud: no folder for the saves"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace velkora
