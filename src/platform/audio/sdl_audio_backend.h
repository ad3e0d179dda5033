#pragma once
// The sound device through SDL2_mixer: the music stream is SDL_mixer's music, effects are its mixing
// channels. A clip is decoded once, on its first play, and kept for as long as the backend lives.
// SDL_mixer has one device per process, so at most one of these is open at a time.

#include "platform/audio/audio_backend.h"

#include <memory>

namespace velkora {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default sound device (44100 Hz, 16-bit stereo) with kEffectChannels channels. Throws
  // AudioError with SDL's reason when there is no device or one is open already.
  static std::unique_ptr<SdlAudioBackend> Open();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  VoiceId PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

 private:
  struct Impl;
  explicit SdlAudioBackend(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora
