#pragma once
// What the battle's test fixtures share: forgetting the records a test loaded, and a silent stand-in for
// a sound cue.

#include "../records/forget_records.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"

#include <memory>
#include <string>

namespace velkora::test {

// A cue named `name` that plays 0.3 s of silence, so the sound system's guards and records work.
inline std::shared_ptr<const AudioClip> SilentClip(const std::string& name) {
  WavSound silence;
  silence.sampleRate = 1000;
  silence.samples.assign(300, 0);
  return AudioClip::FromWav(name, WavFile::Encode(silence));
}

}  // namespace velkora::test
