#pragma once
// Clips made in memory for the audio tests: silence of a given length at a low rate, so they are tiny.

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"

#include <cmath>
#include <memory>
#include <string>

namespace velkora {

inline std::shared_ptr<const AudioClip> MakeTestClip(const std::string& name, double seconds, int rate = 1000) {
  WavSound sound;
  sound.sampleRate = rate;
  sound.samples.assign(static_cast<size_t>(std::lround(seconds * rate)), 0);
  return AudioClip::FromWav(name, WavFile::Encode(sound));
}

}  // namespace velkora
