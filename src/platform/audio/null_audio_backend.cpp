/*
 * Simulates playback by bookkeeping alone: starting a clip appends a cue to the history and a
 * voice to the live list. Whether a voice still sounds is worked out from the clock when asked,
 * not tracked by events. Ended voices therefore linger in the list until the next start sweeps
 * them out, and queries must test a found voice before trusting it.
 */
#include "platform/audio/null_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/log.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <iterator>

namespace velkora {

VoiceId NullAudioBackend::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  // Must precede the overwrite of musicVoice_: a looping voice never ends by itself, so its entry
  // would otherwise stay for good. A null clip thus still ends the old music.
  Stop(musicVoice_);
  musicVoice_ = Start(clip, volume, loop, AudioOutput::Music);
  return musicVoice_;
}

VoiceId NullAudioBackend::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  return Start(clip, volume, loop, AudioOutput::Effects);
}

// Changes the live voice only; the recorded cue keeps its starting volume.
void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_) {
    if (v.id == voice) v.volume = ClampVolume(volume);
  }
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (voice != kNoVoice && voice == musicVoice_) {
    // Logged before the erase below, since IsPlaying needs the entry; music that already ran out
    // logs nothing.
    if (logCues_ && IsPlaying(voice)) Log::Format("Music stops at {:.3f} s", Now());
    musicVoice_ = kNoVoice;
  }
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

std::string NullAudioBackend::MusicClip() const {
  const Voice* v = Find(musicVoice_);
  return v && Plays(*v) ? v->clip : std::string();
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && Plays(*v);
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && Plays(*v) ? v->volume : 0.0f;
}

std::vector<AudioCue> NullAudioBackend::CuesAfter(uint64_t sequence) const {
  std::vector<AudioCue> after;
  // Sequences ascend, so everything from the first match on qualifies. With cues 3 to 5 kept, 3
  // yields 4 and 5.
  auto first =
      std::find_if(cues_.begin(), cues_.end(), [sequence](const AudioCue& c) { return c.sequence > sequence; });
  after.assign(first, cues_.end());
  return after;
}

VoiceId NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                                AudioOutput output) {
  if (!clip) return kNoVoice;
  std::erase_if(voices_, [this](const Voice& v) { return !Plays(v); });
  volume = ClampVolume(volume);
  const double now = Now();
  AudioCue cue{nextSequence_++, clip->Name(), now, volume, output, loop};
  if (logCues_) {
    Log::Format("{}: {} at volume {:.2f}{} at {:.3f} s", output == AudioOutput::Music ? "Music" : "Sound", cue.clip,
                volume, loop ? ", looping," : "", now);
  }
  if (cues_.size() == kMaxKeptCues) cues_.pop_front();
  cues_.push_back(std::move(cue));
  const VoiceId id = NewVoice();
  voices_.push_back({id, now, clip->Length(), volume, loop, output, clip->Name()});
  return id;
}

double NullAudioBackend::Now() const {
  if (!time_) return 0.0;
  return time_->inFixedStep ? time_->fixedTime : time_->time;
}

bool NullAudioBackend::Plays(const Voice& voice) const {
  // Tested before looping, so an empty clip never counts as playing.
  if (voice.length <= 0.0) return false;
  if (voice.loop) return true;
  // Started at 2.0 with length 0.5, a voice plays at 2.4 and is over at 2.5.
  if (time_) return Now() < voice.start + voice.length;
  // Without a clock, music plays until stopped or replaced and a one-shot is over at once, so the
  // voices kept stay few however many cues play.
  return voice.output == AudioOutput::Music;
}

// The pointer goes stale once Start or Stop alters voices_.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
  if (id == kNoVoice) return nullptr;
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

}  // namespace velkora
