#pragma once
// What the battle's test fixtures share: a silent stand-in for a sound cue, and an enemy that keeps the
// damage it was dealt.

#include "battle/enemy_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"

#include <memory>
#include <string>
#include <vector>

namespace velkora::test {

// A cue named `name` that plays 0.3 s of silence, so the sound system's guards and records work.
inline std::shared_ptr<const AudioClip> SilentClip(const std::string& name) {
  WavSound silence;
  silence.sampleRate = 1000;
  silence.samples.assign(300, 0);
  return AudioClip::FromWav(name, WavFile::Encode(silence));
}

// An enemy that keeps the damage it was dealt; its effects are the real enemy's.
class DamageLog final : public EnemyBehaviour {
 public:
  std::vector<float> damages;
  void OnTakeDamage(float damage, bool) override { damages.push_back(damage); }
};

}  // namespace velkora::test
