// A disk that fills during play: the save fails, the player sees why in a popup, the quit whose save
// fails exits 1 with the cause, and the records of the last good save stay. The data dir is a small
// tmpfs, mounted in a mount namespace of the test's own (as root, or wherever unshare may).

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
)";

TEST(FullDiskTest, AFailedSaveIsShownAFailedQuitSaveExitsOneAndNoScreenshotIsHalfWritten) {
  ScratchFolder scratch;
  const std::filesystem::path mounted = scratch.Path() / "mounted";
  const std::filesystem::path seed = scratch.Path() / "seed";
  std::filesystem::create_directories(mounted);
  ProgramRun probe = RunProgram("/usr/bin/unshare", {"--mount", "mount", "-t", "tmpfs", "tmpfs", mounted.string()}, "",
                                scratch.Path());
  if (probe.exitCode != 0) GTEST_SKIP() << "no tmpfs can be mounted here: " << probe.err;

  // A player without an inventory record yet: the start makes one, which only a save can store.
  const std::filesystem::path fixtures = std::filesystem::path(VELKORA_SOURCE_DIR) / "tests/fixtures/records";
  for (const auto& [key, fixture] : {std::pair{"UserInfoDataBase", "info_new.json"}, {"UserBattleDataBase", "battle_new.json"}}) {
    ASSERT_EQ(RunProgram(VELKORA_BINARY, {"save", "encode", key, "--data-dir", seed.string()},
                         SlurpFile(fixtures / fixture), scratch.Path())
                  .exitCode,
              0);
  }
  const std::filesystem::path script = scratch.Path() / "full_disk.vks";
  std::ofstream(script) << "seed 1\n"
                           "frames 3\n"
                           "pause\n"
                           "expect popup \"저장하지 못했습니다. 다음 저장 때 다시 시도합니다.\\n저장 공간이 부족합니다.\"\n"
                           "quit\n";
  ProgramRun run = RunProgram("/usr/bin/unshare",
                              {"--mount", "--propagation", "private", "sh", "-c", kFullDiskRun, "sh", mounted.string(),
                               seed.string(), script.string(), scratch.Path().string(), VELKORA_BINARY},
                              "", scratch.Path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string playErr = SlurpFile(scratch.Path() / "play.err");
  EXPECT_EQ(SlurpFile(scratch.Path() / "play.exit"), "1\n") << playErr;
  EXPECT_THAT(playErr, HasSubstr("velkora: the records could not be saved on quit: "));
  EXPECT_THAT(playErr, HasSubstr("disk is full"));
  // The screenshot on quit fails as a whole: no truncated picture is left behind.
  EXPECT_EQ(SlurpFile(scratch.Path() / "shot.exit"), "1\n");
  EXPECT_THAT(SlurpFile(scratch.Path() / "shot.err"), HasSubstr("velkora: screenshot not written: cannot write "));
  EXPECT_THAT(SlurpFile(scratch.Path() / "files"), Not(HasSubstr("last.png")));
  const std::string check = SlurpFile(scratch.Path() / "check.out");
  for (const char* key : {"UserInfoDataBase: fine", "UserBattleDataBase: fine", "UserInventoryDataBase: not stored yet"}) {
    EXPECT_THAT(check, HasSubstr(key));
  }
}

}  // namespace
}  // namespace velkora
