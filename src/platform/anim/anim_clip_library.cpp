/*
 * Keeps clips in a map by name, each behind a shared pointer to const. A directory load goes file
 * by file through LoadFile, whose clips go one by one through Add, where a name already taken
 * throws. Find shares ownership, so a clip outlives Clear while someone still holds it.
 */
#include "platform/anim/anim_clip_library.h"

#include "platform/anim/anim_clip_loader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace velkora {

AnimClipLibrary& AnimClipLibrary::Shared() {
  static AnimClipLibrary library;
  return library;
}

void AnimClipLibrary::Add(AnimClip clip) {
  if (auto it = clips_.find(clip.name); it != clips_.end()) {
    const AnimClip& first = *it->second;
    throw DataError(clip.file, clip.pos, clip.name,
                    "a second clip named \"" + clip.name + "\"; the first is at " + first.file + ":" +
                        std::to_string(first.pos.line) + ":" + std::to_string(first.pos.column));
  }
  // The name is copied first because the next line moves the whole clip, its name included, into
  // the shared pointer.
  std::string name = clip.name;
  clips_.emplace(std::move(name), std::make_shared<const AnimClip>(std::move(clip)));
}

void AnimClipLibrary::LoadFile(const std::string& path) {
  for (AnimClip& clip : AnimClipLoader::ReadFile(path)) Add(std::move(clip));
}

void AnimClipLibrary::LoadDirectory(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::vector<std::string> files;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json" && it->is_regular_file(error)) files.push_back(it->path().string());
  }
  if (error) throw DataError(directory, {}, "", "cannot read the clip folder: " + error.message());
  // Directory iteration has no specified order; sorting fixes the load order, and with it which of
  // two clips with the same name counts as the first.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) LoadFile(file);
}

std::shared_ptr<const AnimClip> AnimClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace velkora
