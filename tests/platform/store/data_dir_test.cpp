#include "platform/store/data_dir.h"

#include "child_process.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "scratch_dir.h"
#include "unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

// On success the DataDir is destroyed on return, so a passing call leaves the folder free for the
// next open. An exception of another type is not caught here and fails the test.
std::string OpenError(const std::filesystem::path& path) {
  try {
    DataDir dir = DataDir::Open(path);
    return {};
  } catch (const StoreError& e) {
    return e.what();
  }
}

TEST(DataDirTest, MissingFolderIsCreatedWithItsParents) {
  ScratchDir scratch;
  std::filesystem::path nested = scratch.Path() / "xdg" / "velkora" / "profile";
  DataDir dir = DataDir::Open(nested);
  EXPECT_EQ(dir.Path(), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(std::filesystem::exists(nested / "velkora.lock"));
}

TEST(DataDirTest, PathIsAbsoluteAndPlain) {
  ScratchDir scratch;
  // The "." goes, "b/.." cancels itself out and the trailing slash is dropped, so /a/./b/../c/
  // must come out as /a/c.
  DataDir dir = DataDir::Open(scratch.Path().string() + "/a/./b/../c/");
  EXPECT_EQ(dir.Path(), scratch.Path() / "a" / "c");
  EXPECT_TRUE(dir.Path().is_absolute());
}

TEST(DataDirTest, FolderThatCannotBeCreatedStopsWithItsName) {
  ScratchDir scratch;
  std::ofstream(scratch.Path() / "file") << "not a folder";
  struct Case {
    std::filesystem::path path;
    std::string says;
  };
  // The first path has a regular file where a parent folder is needed, the second is that file
  // itself, and the last is empty.
  std::vector<Case> cases = {
      {scratch.Path() / "file" / "velkora", "cannot create the data dir " + (scratch.Path() / "file/velkora").string()},
      {scratch.Path() / "file", "the data dir " + (scratch.Path() / "file").string() + " is not a folder"},
      {"", "cannot use the data dir"},
  };
  for (const Case& c : cases) {
    std::string error = OpenError(c.path);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "file" / "velkora"));
}

TEST(DataDirTest, UnwritableFolderStopsWithItsName) {
  ScratchDir scratch;
  std::filesystem::path dir = scratch.Path() / "readonly";
  std::filesystem::create_directory(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::string error = AsUnprivilegedUser(scratch.Path(), [&] { return OpenError(dir); });
  EXPECT_NE(error.find("cannot write to the data dir " + dir.string()), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST(DataDirTest, ResolveStaysInsideTheFolder) {
  ScratchDir scratch;
  DataDir dir = DataDir::Open(scratch.Path());
  struct Case {
    std::string relative;
    std::optional<std::filesystem::path> resolved;  // nullopt: refused
  };
  // The last case goes down one level and up two, so it ends beside the folder although it starts
  // inside it.
  std::vector<Case> cases = {
      {"prefs.sqlite", scratch.Path() / "prefs.sqlite"},
      {"screenshots/shot-0001.png", scratch.Path() / "screenshots" / "shot-0001.png"},
      {"./cloud/account.sqlite", scratch.Path() / "cloud" / "account.sqlite"},
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"..", std::nullopt},
      {"../other/prefs.sqlite", std::nullopt},
      {"screenshots/../../prefs.sqlite", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    if (c.resolved) {
      EXPECT_EQ(dir.Resolve(c.relative), *c.resolved);
    } else {
      EXPECT_THROW(dir.Resolve(c.relative), StoreError);
    }
  }
}

TEST(DataDirTest, HoldsTheLockForItsLifetime) {
  ScratchDir scratch;
  {
    DataDir first = DataDir::Open(scratch.Path());
    std::string error = OpenError(scratch.Path());
    EXPECT_NE(error.find("the data dir " + scratch.Path().string() + " is in use"), std::string::npos) << error;
    // The lock belongs to the moved-to object now; the emptied one, still in scope, must not have
    // released it.
    DataDir moved = std::move(first);
    EXPECT_NE(OpenError(scratch.Path()), "");
  }
  EXPECT_EQ(OpenError(scratch.Path()), "");
}

// A second start of the game on the same folder stops at once; the running one keeps saving as if nothing
// happened, and once it has quit the folder is free again.
TEST(DataDirTest, SecondGameOnTheFolderIsRefusedAndTheFirstKeepsSaving) {
  ScratchDir scratch;
  // Both pipes have to exist before the fork, so that parent and child share them.
  NumberPipe toParent, toChild;
  ChildProcess first = ChildProcess::Start([&] {
    toParent.CloseRead();
    toChild.CloseWrite();
    DataDir dir = DataDir::Open(scratch.Path());
    KeyValueStore store = KeyValueStore::Open(dir);
    toParent.Send(1);
    std::optional<uint64_t> word = toChild.Receive();
    store.Set("UserBattleDataBase", "saved after the refusal");
    store.Flush();
    // A closed pipe gives nullopt, which is not 2, so it also ends in 4. That differs from the 2
    // that Start uses for an escaped exception.
    return word == 2 ? 0 : 4;
  });
  // With the parent's own write end closed, a child that dies before reporting makes Receive
  // return nullopt instead of blocking forever.
  toParent.CloseWrite();
  toChild.CloseRead();
  ASSERT_EQ(toParent.Receive(), 1u);

  std::string error = OpenError(scratch.Path());
  EXPECT_EQ(error, "the data dir " + scratch.Path().string() + " is in use by another Velkora (process " +
                       std::to_string(first.Pid()) + "); close it or start with another --data-dir");

  // Sent after the refusal, so the child's Set and Flush are sure to come later than the failed
  // open.
  toChild.Send(2);
  // Waiting for the exit matters: until the child has gone, the open below would be refused.
  EXPECT_EQ(first.Wait(), 0);
  DataDir dir = DataDir::Open(scratch.Path());
  EXPECT_EQ(KeyValueStore::Open(dir).Get("UserBattleDataBase"), "saved after the refusal");
}

}  // namespace
}  // namespace velkora
