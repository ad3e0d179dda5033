#include "platform/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace velkora {

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& file, int error) {
  throw FileWriteError("cannot write " + file.string() + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the write went through; a file it could not
// create is not its own to remove.
class TemporaryFile {
 public:
  TemporaryFile(std::filesystem::path path, int createFlag) : path_(std::move(path)) {
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | createFlag | O_CLOEXEC, 0644);
    owned_ = fd_ >= 0;
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (owned_) unlink(path_.c_str());
  }

  int Fd() const { return fd_; }
  // Closes it; the system's error, or 0.
  int Close() {
    int result = close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Keep() { owned_ = false; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool owned_ = false;
};

void WriteThrough(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                  const std::filesystem::path& temporary, int createFlag) {
  TemporaryFile out(temporary, createFlag);
  if (out.Fd() < 0) Refuse(file, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(out.Fd(), bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    // A write of nothing means no room, as the next call would say.
    if (written <= 0) Refuse(file, written < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(written);
  }
  if (fsync(out.Fd()) != 0) Refuse(file, errno);
  if (int error = out.Close(); error != 0) Refuse(file, error);
  if (std::rename(temporary.c_str(), file.c_str()) != 0) Refuse(file, errno);
  out.Keep();
}

}  // namespace

void WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  std::filesystem::path temporary = file;
  temporary += ".part";
  WriteThrough(file, bytes, temporary, O_TRUNC);
}

void WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    const std::filesystem::path& uniqueTemporary) {
  WriteThrough(file, bytes, uniqueTemporary, O_EXCL);
}

}  // namespace velkora
