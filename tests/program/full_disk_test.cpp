// A disk that fills during play: the save fails, the player sees why in a popup, the quit whose save
// fails exits 1 with the cause, and the records of the last good save stay. The data dir is a small
// tmpfs, mounted in a mount namespace of the test's own (as root, or wherever unshare may).

#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace velkora {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Mounts a 1 MiB tmpfs on $1, copies the data dir $2 into it, fills it but for eight pages (room for the
// store's shared memory and a little log, none for a save), plays the script $3, then quits with a
// screenshot, and puts the exit codes, the files left and the inspector's check of the records into $4.
constexpr const char* kFullDiskRun = R"(set -e
mount -t tmpfs -o size=1m tmpfs "$1"
cp -a "$2"/. "$1"/
dd if=/dev/zero of="$1/reserve" bs=4096 count=8 2>/dev/null
dd if=/dev/zero of="$1/filler" bs=4096 2>/dev/null || true
rm "$1/reserve"
set +e
VELKORA="$5"
"$VELKORA" play --headless --script "$3" --data-dir "$1" 2>"$4/play.err"
echo $? >"$4/play.exit"
"$VELKORA" play --headless --quit-after 0.1 --screenshot "$1/last.png" --data-dir "$4/elsewhere" 2>"$4/shot.err"
echo $? >"$4/shot.exit"
ls "$1" >"$4/files"
rm "$1/filler"
"$VELKORA" save check --data-dir "$1" >"$4/check.out" 2>&1
exit 0
)";

// A run of kFullDiskRun: a scratch folder with the data dir to seed and the script to play; the files
// the run leaves are read from the folder afterwards.
class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(mounted_);
    ProgramRun probe = RunProgram("/usr/bin/unshare", {"--mount", "mount", "-t", "tmpfs", "tmpfs", mounted_.string()},
                                  "", scratch_.Path());
    if (probe.exitCode != 0) GTEST_SKIP() << "no tmpfs can be mounted here: " << probe.err;
  }

  // Stores the record of a fixture's JSON under `key` in the seed, or with `rawText` the text as it stands.
  void Seed(const std::string& key, const std::string& fixture, bool rawText = false) {
    if (rawText) {
      // Written past the inspector, as a damaged save would be.
      DataDir dir = DataDir::Open(seed_);
      KeyValueStore store = KeyValueStore::Open(dir);
      store.Set(key, fixture);
      store.Flush();
      return;
    }
    const std::filesystem::path fixtures = std::filesystem::path(VELKORA_SOURCE_DIR) / "tests/fixtures/records";
    ASSERT_EQ(RunProgram(VELKORA_BINARY, {"save", "encode", key, "--data-dir", seed_.string()},
                         SlurpFile(fixtures / fixture), scratch_.Path())
                  .exitCode,
              0);
  }

  void Run(const std::string& script) {
    const std::filesystem::path file = scratch_.Path() / "full_disk.vks";
    std::ofstream(file) << script;
    ProgramRun run = RunProgram("/usr/bin/unshare",
                                {"--mount", "--propagation", "private", "sh", "-c", kFullDiskRun, "sh",
                                 mounted_.string(), seed_.string(), file.string(), scratch_.Path().string(),
                                 VELKORA_BINARY},
                                "", scratch_.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  std::string Left(const char* name) const { return SlurpFile(scratch_.Path() / name); }

  ScratchFolder scratch_;
  std::filesystem::path mounted_ = scratch_.Path() / "mounted";
  std::filesystem::path seed_ = scratch_.Path() / "seed";
};

TEST_F(FullDiskTest, AFailedSaveIsShownAFailedQuitSaveExitsOneAndNoScreenshotIsHalfWritten) {
  // A player without an inventory record yet: the start makes one, which only a save can store.
  Seed("UserInfoDataBase", "info_new.json");
  Seed("UserBattleDataBase", "battle_new.json");
  Run("seed 1\n"
      "frames 3\n"
      "pause\n"
      "expect popup \"저장하지 못했습니다. 다음 저장 때 다시 시도합니다.\\n저장 공간이 부족합니다.\"\n"
      "quit\n");
  const std::string playErr = Left("play.err");
  EXPECT_EQ(Left("play.exit"), "1\n") << playErr;
  EXPECT_THAT(playErr, HasSubstr("velkora: the records could not be saved on quit: "));
  EXPECT_THAT(playErr, HasSubstr("disk is full"));
  // The screenshot on quit fails as a whole: no truncated picture is left behind.
  EXPECT_EQ(Left("shot.exit"), "1\n");
  EXPECT_THAT(Left("shot.err"), HasSubstr("velkora: screenshot not written: cannot write "));
  EXPECT_THAT(Left("files"), Not(HasSubstr("last.png")));
  const std::string check = Left("check.out");
  for (const char* key : {"UserInfoDataBase: fine", "UserBattleDataBase: fine", "UserInventoryDataBase: not stored yet"}) {
    EXPECT_THAT(check, HasSubstr(key));
  }
}

// A damaged record is kept aside with a flush of its own at start-up; on a full disk that flush fails,
// and the game stops with the data dir and the cause instead of aborting, the damaged record untouched.
TEST_F(FullDiskTest, KeepingADamagedRecordAsideOnAFullDiskStopsTheStartUntouched) {
  Seed("UserInfoDataBase", "info_new.json");
  Seed("UserInventoryDataBase", "bm90IGEgcmVjb3Jk", true);
  Run("frames 3\nquit\n");
  const std::string playErr = Left("play.err");
  EXPECT_EQ(Left("play.exit"), "1\n") << playErr;
  EXPECT_THAT(playErr, HasSubstr("velkora: cannot start with the data dir "));
  EXPECT_THAT(playErr, HasSubstr("nothing in it was changed"));
  const std::string check = Left("check.out");
  EXPECT_THAT(check, HasSubstr("UserInventoryDataBase: cannot be read"));
  EXPECT_THAT(check, Not(HasSubstr("kept aside")));
  EXPECT_THAT(check, HasSubstr("UserBattleDataBase: not stored yet"));
}

}  // namespace
}  // namespace velkora
