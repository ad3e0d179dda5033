#include "platform/store/data_dir.h"

#include "platform/store/store_error.h"

#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace velkora {

DataDir DataDir::Open(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec || path.empty()) {
    throw StoreError("cannot use the data dir \"" + path.string() +
                     "\": " + (path.empty() ? std::string("empty path") : ec.message()));
  }
  absolute = absolute.lexically_normal();
  // "dir/" names the folder "dir" in every message.
  if (!absolute.has_filename() && absolute != absolute.root_path()) absolute = absolute.parent_path();
  if (std::filesystem::exists(absolute, ec) && !std::filesystem::is_directory(absolute, ec)) {
    throw StoreError("the data dir " + absolute.string() + " is not a folder");
  }
  std::filesystem::create_directories(absolute, ec);
  if (ec) throw StoreError("cannot create the data dir " + absolute.string() + ": " + ec.message());
  // The lock file may already exist and be writable in a folder that no longer takes new files (the
  // journal, screenshots, logs), so the folder itself is checked too.
  if (access(absolute.c_str(), W_OK | X_OK) != 0) {
    throw StoreError("cannot write to the data dir " + absolute.string() + ": permission denied");
  }
  InstanceLock lock = InstanceLock::Acquire(absolute);
  return DataDir(std::move(absolute), std::move(lock));
}

std::filesystem::path DataDir::Resolve(std::string_view relative) const {
  std::filesystem::path rel(relative);
  bool escapes = rel.empty() || rel.has_root_path();
  for (const auto& step : rel) {
    if (step == "..") escapes = true;
  }
  if (escapes) {
    throw StoreError("\"" + std::string(relative) + "\" is not a path inside the data dir " + path_.string());
  }
  return (path_ / rel).lexically_normal();
}

}  // namespace velkora
