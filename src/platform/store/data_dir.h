#pragma once
// The folder of saves, logs and screenshots of one launch, held for the life of the process.

#include "platform/store/instance_lock.h"

#include <filesystem>
#include <string_view>

namespace velkora {

class DataDir {
 public:
  // Creates `path` with its parents when missing, checks that files can be written in it and takes the
  // single-instance lock. Throws StoreError naming the folder when any of this fails; the folder's
  // contents are never changed on failure.
  static DataDir Open(const std::filesystem::path& path);

  // The folder as given, made absolute.
  const std::filesystem::path& Path() const { return path_; }

  // `relative` ("prefs.sqlite", "screenshots/shot-0001.png") inside the folder. Throws StoreError for an
  // empty or absolute path or one with a ".." step, so no name taken from input leads outside the folder.
  std::filesystem::path Resolve(std::string_view relative) const;

 private:
  DataDir(std::filesystem::path path, InstanceLock lock) : path_(std::move(path)), lock_(std::move(lock)) {}

  std::filesystem::path path_;
  InstanceLock lock_;
};

}  // namespace velkora
