#pragma once
// The sound clips of the game by name: the name of a clip is its WAV file's name without ".wav". The
// clips come from the folder the build synthesises them into; a clip that is asked for and not there
// is logged once (per name) and plays nothing, so a missing sound never stops the game.

#include "platform/audio/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class AudioClipLibrary final {
 public:
  // Larger files are refused rather than read into memory.
  static constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;

  // Adds every *.wav directly in `directory`, replacing clips of the same names. A file that cannot be
  // read or is not a playable WAV is logged and skipped, and a folder that cannot be read is logged:
  // the game goes on without those sounds. Returns how many clips were added.
  size_t LoadDirectory(const std::filesystem::path& directory);
  // Replaces a clip of the same name.
  void Add(std::shared_ptr<const AudioClip> clip);
  void Clear();

  // Null when there is no such clip.
  std::shared_ptr<const AudioClip> Find(std::string_view name) const;
  // As Find, and the first miss of each name goes to the debug log. An empty name means "no clip" and
  // is never logged.
  std::shared_ptr<const AudioClip> Resolve(std::string_view name);

  size_t Size() const { return clips_.size(); }
  std::vector<std::string> Names() const;  // sorted

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> reportedMissing_;
  std::string folder_;  // where the clips were loaded from, for the messages
};

}  // namespace velkora
