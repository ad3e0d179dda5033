#include "platform/store/instance_lock.h"

#include "child_process.h"
#include "platform/store/store_error.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace velkora {
namespace {

// What Acquire said, or "" when it succeeded.
std::string Refusal(const std::filesystem::path& dir) {
  try {
    InstanceLock lock = InstanceLock::Acquire(dir);
    return {};
  } catch (const StoreError& e) {
    return e.what();
  }
}

// A child that takes the lock, reports 1 when it holds it, then waits for the parent's word: 0 to exit
// holding it to the end, anything else to write that number as proof it still runs.
ChildProcess StartHolder(const std::filesystem::path& dir, NumberPipe& toParent, NumberPipe& toChild) {
  ChildProcess child = ChildProcess::Start([&] {
    toParent.CloseRead();
    toChild.CloseWrite();
    InstanceLock lock = InstanceLock::Acquire(dir);
    toParent.Send(1);
    while (auto word = toChild.Receive()) {
      if (*word == 0) return 0;
      toParent.Send(*word);
    }
    return 0;
  });
  // Only the child may write here, so its death reads as the end of the pipe.
  toParent.CloseWrite();
  toChild.CloseRead();
  return child;
}

TEST(InstanceLockTest, SecondProcessIsRefusedWhileTheFirstRunsOnUntouched) {
  ScratchDir scratch;
  NumberPipe toParent, toChild;
  ChildProcess holder = StartHolder(scratch.Path(), toParent, toChild);
  ASSERT_EQ(toParent.Receive(), 1u);

  std::string refusal = Refusal(scratch.Path());
  EXPECT_NE(refusal.find(scratch.Path().string()), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("in use by another Velkora"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("process " + std::to_string(holder.Pid())), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find('\n'), std::string::npos) << "one line only: " << refusal;

  // The refusal must not have disturbed the holder or its record of itself.
  toChild.Send(42);
  EXPECT_EQ(toParent.Receive(), 42u);
  EXPECT_NE(Refusal(scratch.Path()).find("process " + std::to_string(holder.Pid())), std::string::npos);

  toChild.Send(0);
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_EQ(Refusal(scratch.Path()), "") << "the lock outlived the process that held it";
}

TEST(InstanceLockTest, KilledHolderLeavesNoStaleLock) {
  ScratchDir scratch;
  NumberPipe toParent, toChild;
  ChildProcess holder = StartHolder(scratch.Path(), toParent, toChild);
  ASSERT_EQ(toParent.Receive(), 1u);
  holder.Kill();
  EXPECT_EQ(holder.Wait(), 128 + SIGKILL);
  EXPECT_TRUE(std::filesystem::exists(scratch.Path() / InstanceLock::kFileName));
  EXPECT_EQ(Refusal(scratch.Path()), "");
}

TEST(InstanceLockTest, SameProcessCannotTakeItTwiceAndMovingKeepsIt) {
  ScratchDir scratch;
  std::optional<InstanceLock> first = InstanceLock::Acquire(scratch.Path());
  EXPECT_NE(Refusal(scratch.Path()), "");

  InstanceLock moved = std::move(*first);
  first.reset();  // a moved-from lock holds nothing to release
  EXPECT_NE(Refusal(scratch.Path()), "");
  EXPECT_EQ(moved.File(), scratch.Path() / InstanceLock::kFileName);

  ScratchDir other;
  moved = InstanceLock::Acquire(other.Path());  // releases the old one on assignment
  EXPECT_EQ(Refusal(scratch.Path()), "");
}

// Programs the game starts (the browser through xdg-open) must not inherit the lock, or closing the game
// while the browser lives would keep the next start out.
TEST(InstanceLockTest, LockIsNotInheritedAcrossExec) {
  ScratchDir scratch;
  InstanceLock lock = InstanceLock::Acquire(scratch.Path());
  int found = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(entry.path(), ec) != lock.File()) continue;
    int fd = std::stoi(entry.path().filename().string());
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    ++found;
  }
  EXPECT_EQ(found, 1);
}

TEST(InstanceLockTest, MissingFolderIsReportedByName) {
  ScratchDir scratch;
  std::filesystem::path missing = scratch.Path() / "nowhere";
  std::string refusal = Refusal(missing);
  EXPECT_NE(refusal.find(missing.string()), std::string::npos) << refusal;
}

}  // namespace
}  // namespace velkora
