#include "platform/store/instance_lock.h"

#include "platform/store/store_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace velkora {
namespace {

// The id a running holder wrote into the file, or "" when there is none to read. The file is only read
// here: the holder owns its contents.
std::string ReadHolder(int fd) {
  char buffer[32] = {};
  ssize_t n = pread(fd, buffer, sizeof(buffer) - 1, 0);
  if (n <= 0) return {};
  std::string text(buffer, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return text;
}

void WriteHolder(int fd) {
  std::string text = std::to_string(getpid()) + "\n";
  // The id is a courtesy for the refusal message; the lock itself does not depend on it.
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd, text.data(), text.size(), 0);
  }
}

}  // namespace

InstanceLock InstanceLock::Acquire(const std::filesystem::path& dir) {
  std::filesystem::path file = dir / kFileName;
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    int error = errno;
    throw StoreError("cannot write to the data dir " + dir.string() + ": " + std::strerror(error));
  }
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    if (error == EINTR) continue;
    std::string holder = error == EWOULDBLOCK ? ReadHolder(fd) : std::string();
    close(fd);
    if (error == EWOULDBLOCK) {
      throw StoreError("the data dir " + dir.string() + " is in use by another Velkora" +
                       (holder.empty() ? std::string() : " (process " + holder + ")") +
                       "; close it or start with another --data-dir");
    }
    throw StoreError("cannot lock the data dir " + dir.string() + ": " + std::strerror(error));
  }
  WriteHolder(fd);
  return InstanceLock(std::move(file), fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : file_(std::move(other.file_)), fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() noexcept {
  // Closing the last descriptor of the open file drops the flock; the file stays for the next holder.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace velkora
