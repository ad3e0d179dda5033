/*
 * Turns a source's clip name into voices of the shared backend. Only the voice of the source's own
 * clip is remembered, in voice_; one-shot voices are dropped at once, so nothing here can stop or
 * re-level them later. Both ways of playing pass CanPlay first and look the name up at each call.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_service.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"

namespace velkora {

void AudioSource::RegisterComponentTypes() { ComponentRegistry::Register<AudioSource>(); }

void AudioSource::SetClip(std::string clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  if (voice_ != kNoVoice) AudioService::Backend().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  Stop();
  if (!CanPlay()) return;
  auto clip = AudioService::Clips().Resolve(clip_);
  if (!clip) return;
  AudioBackend& backend = AudioService::Backend();
  // Stays kNoVoice if the backend starts nothing, and Stop and IsPlaying then have nothing to ask
  // it.
  voice_ = output_ == AudioOutput::Music ? backend.PlayMusic(clip, volume_, loop_)
                                         : backend.PlayEffect(clip, volume_, loop_);
}

void AudioSource::Stop() {
  if (voice_ == kNoVoice) return;
  AudioService::Backend().Stop(voice_);
  voice_ = kNoVoice;
}

bool AudioSource::IsPlaying() const { return voice_ != kNoVoice && AudioService::Backend().IsPlaying(voice_); }

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale) {
  if (!CanPlay()) return;
  if (auto found = AudioService::Clips().Resolve(clip)) {
    AudioService::Backend().PlayEffect(found, volume_ * ClampVolume(volumeScale), false);
  }
}

bool AudioSource::CanPlay() {
  if (IsActiveAndEnabled()) return true;
  // One log line per source, however often it is asked to play.
  if (!reportedInactive_) {
    reportedInactive_ = true;
    Log::Format("AudioSource on {} is hidden or disabled: it plays nothing", gameObject().Path());
  }
  return false;
}

}  // namespace velkora
