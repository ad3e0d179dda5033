#pragma once
// One sound by name: the bytes of its WAV file, checked when the clip is made, and its format. A clip
// never changes once made, so backends may keep what they derive from it (decoded chunks) for as long as
// they hold the clip.

#include "platform/audio/wav_file.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace velkora {

class AudioClip final {
 public:
  // Throws AudioError when `wavBytes` is not a WAV file a backend can play.
  static std::shared_ptr<const AudioClip> FromWav(std::string name, std::vector<uint8_t> wavBytes);

  const std::string& Name() const { return name_; }
  const WavFormat& Format() const { return format_; }
  // Seconds the clip lasts when played once.
  double Length() const { return format_.Seconds(); }
  std::span<const uint8_t> WavBytes() const { return bytes_; }

 private:
  AudioClip(std::string name, std::vector<uint8_t> bytes, WavFormat format)
      : name_(std::move(name)), bytes_(std::move(bytes)), format_(format) {}

  std::string name_;
  std::vector<uint8_t> bytes_;
  WavFormat format_;
};

}  // namespace velkora
