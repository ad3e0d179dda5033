#pragma once
// Keeps a second Velkora process off a data dir for as long as this one lives.
//
// The lock is flock() on a lock file in the data dir. The kernel drops it when the process ends, however it
// ends (SIGKILL, a crash), so a stale lock never blocks the next start and the file is never deleted. The
// descriptor is close-on-exec: programs the game launches (xdg-open) do not inherit the lock. A second
// Acquire on the same file from the same process is refused too.

#include <filesystem>

namespace velkora {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "velkora.lock";

  // Takes the lock on `dir`/velkora.lock, creating the file when missing. Throws StoreError naming the dir
  // when another process holds it (with that process's id when it can be read) or when the file cannot be
  // opened. Holding it, the file records this process's id.
  static InstanceLock Acquire(const std::filesystem::path& dir);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

  const std::filesystem::path& File() const { return file_; }

 private:
  InstanceLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  void Release() noexcept;

  std::filesystem::path file_;
  int fd_ = -1;
};

}  // namespace velkora
