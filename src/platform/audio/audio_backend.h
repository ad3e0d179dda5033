#pragma once
// What plays sound: one music stream and a set of effect channels mixed over it. AudioSource components
// play through the backend in use (AudioService); the SDL2_mixer backend drives the sound device, the
// null backend records every cue and plays nothing.
//
// Every play hands back a voice: a number that names that one playing of a clip and is never reused in
// the process, by any backend, so a source may stop or ask about what it started long after the
// channel went to another sound, or the backend was replaced.
// Volumes are factors from 0 to 1; values outside are clamped, NaN is silence.

#include "platform/scene/fields.h"

#include <cstdint>
#include <memory>

namespace velkora {

class AudioClip;

using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

enum class AudioOutput : int32_t { Effects = 0, Music = 1 };
inline constexpr EnumName kAudioOutputNames[] = {{"Effects", 0}, {"Music", 1}};

class AudioBackend {
 public:
  // At least this many effects overlap before a new one finds no channel.
  static constexpr int kEffectChannels = 32;

  virtual ~AudioBackend() = default;

  // The one music stream: new music replaces whatever music plays. kNoVoice when it cannot start.
  virtual VoiceId PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  // On a free effects channel, mixed over everything else. kNoVoice when every channel is busy.
  virtual VoiceId PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  // These do nothing for a voice that has ended.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;

 protected:
  static VoiceId NewVoice() {
    static VoiceId last = kNoVoice;
    return ++last;
  }
};

inline float ClampVolume(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }

}  // namespace velkora
