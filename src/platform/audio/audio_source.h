#pragma once
// A sound emitter on an object. Its own clip plays with Play, on the music stream or on an effects
// channel as `output` says, and is stopped with Stop, by a change of clip, or when the source stops
// being active and enabled. PlayOneShot mixes any number of further clips over it on effects channels;
// those are not stopped, they run out. A source that is not active and enabled plays nothing.
//
// Clips are named (see AudioClipLibrary); an empty name is no clip. Volumes are factors from 0 to 1: a
// one-shot plays at the source's volume times its own.

#include "platform/audio/audio_backend.h"
#include "platform/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class AudioSource final : public Component {
  VELKORA_COMPONENT(AudioSource)

 public:
  void Fields(FieldVisitor& v) override {
    v("clip", clip_);
    v("volume", volume_);
    v("loop", loop_);
    v("output", output_, kAudioOutputNames);
  }

  // Lets layouts and templates name "AudioSource".
  static void RegisterComponentTypes();

  const std::string& Clip() const { return clip_; }
  // Another clip stops the one playing; the same clip plays on.
  void SetClip(std::string clip);
  float Volume() const { return volume_; }
  // Also the level of the clip playing now (one-shots already started keep theirs).
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  // For the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  AudioOutput Output() const { return output_; }
  // For the next Play.
  void SetOutput(AudioOutput output) { output_ = output; }

  // Starts the clip from its beginning, in place of this source's clip if it plays.
  void Play();
  void Stop();
  // Whether this source's own clip is playing (one-shots do not count).
  bool IsPlaying() const;
  // `clip` once, at Volume() times `volumeScale`, overlapping whatever plays.
  void PlayOneShot(std::string_view clip, float volumeScale = 1.0f);

  void OnDisable() override { Stop(); }

 private:
  bool CanPlay();

  std::string clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  AudioOutput output_ = AudioOutput::Effects;
  VoiceId voice_ = kNoVoice;
  bool reportedInactive_ = false;
};

}  // namespace velkora
