/*
 * Loads the .wav files of one folder into a map keyed by file name without extension and answers
 * lookups by name. LoadDirectory passes what ReadWholeFile returns through AudioClip::FromWav to
 * Add, and an AudioError skips only that file. Resolve is Find plus one log line for each missing
 * name, remembered in reportedMissing_ until Add or Clear forgets it.
 */
#include "platform/audio/audio_clip_library.h"

#include "platform/audio/audio_error.h"
#include "platform/log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace velkora {

namespace {

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw AudioError("cannot read it: " + error.message());
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > AudioClipLibrary::kMaxFileBytes)
    throw AudioError("larger than " + std::to_string(AudioClipLibrary::kMaxFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AudioError("cannot open it");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read means the file shrank after it was measured.
  if (static_cast<uintmax_t>(in.gcount()) != size) throw AudioError("it changed while being read");
  return bytes;
}

}  // namespace

size_t AudioClipLibrary::LoadDirectory(const std::filesystem::path& directory) {
  namespace fs = std::filesystem;
  folder_ = directory.string();
  std::error_code error;
  std::vector<fs::path> files;
  // Lists everything before loading, so an error during the walk returns 0 with no clip added.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".wav" && it->is_regular_file(error)) files.push_back(it->path());
  }
  if (error) {
    Log::Format("Sound clips not loaded from {}: {}", folder_, error.message());
    return 0;
  }
  // Directory order is unspecified; sorting makes load and log order repeatable.
  std::sort(files.begin(), files.end());
  size_t added = 0;
  for (const fs::path& file : files) {
    try {
      Add(AudioClip::FromWav(file.stem().string(), ReadWholeFile(file)));
      ++added;
    } catch (const AudioError& e) {
      Log::Format("Sound clip {} skipped: {}", file.string(), e.what());
    }
  }
  return added;
}

void AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  reportedMissing_.erase(clip->Name());
  // Replaces a clip of the same name; holders of the old one keep it through their shared_ptr.
  clips_.insert_or_assign(clip->Name(), std::move(clip));
}

void AudioClipLibrary::Clear() {
  clips_.clear();
  reportedMissing_.clear();
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Resolve(std::string_view name) {
  // An empty name finds nothing and is not reported.
  if (name.empty()) return nullptr;
  if (auto clip = Find(name)) return clip;
  // The insertion succeeds only the first time, which limits the log to one line per name.
  if (reportedMissing_.emplace(name).second) {
    Log::Format("No sound clip \"{}\"{}; it plays nothing", name, folder_.empty() ? "" : " in " + folder_);
  }
  return nullptr;
}

std::vector<std::string> AudioClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace velkora
