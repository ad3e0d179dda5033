/*
 * Checks WAV bytes and wraps them in a shared, constant clip; a bad format throws before any clip
 * exists.
 */
#include "platform/audio/audio_clip.h"

namespace velkora {

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> wavBytes) {
  const WavFormat format = WavFile::ReadFormat(wavBytes);
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(wavBytes), format));
}

}  // namespace velkora
