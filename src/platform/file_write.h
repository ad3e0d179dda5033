#pragma once
// Writing a whole file so that it is either complete or not there: the bytes go to a temporary file
// beside it, which is flushed to disk and then renamed over the target. A full disk or an unwritable
// folder is a FileWriteError, and no truncated file is left behind.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace velkora {

// `what()` is one line naming the file and the system's reason ("No space left on device").
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The temporary file is `file` with ".part" added; one left by a crash is written over.
void WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);
// Through a temporary the caller names, for folders others write in at the same time: it must not exist yet.
void WriteWholeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                    const std::filesystem::path& uniqueTemporary);

}  // namespace velkora
