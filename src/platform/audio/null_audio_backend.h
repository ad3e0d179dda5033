#pragma once
// The backend of tests and headless runs, and the fall-back when no sound device opens: it plays
// nothing and records every cue with its game time and volume, so a test or a scenario can check what
// was heard. Voices last as long as their clips in game time, so IsPlaying answers as on a device.

#include "platform/audio/audio_backend.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace velkora {

struct Time;

struct AudioCue {
  uint64_t sequence = 0;  // 1 for a backend's first cue, one more for each after it
  std::string clip;
  double time = 0.0;    // game seconds
  float volume = 0.0f;  // as played: the source's volume times the one-shot's
  AudioOutput output = AudioOutput::Effects;
  bool loop = false;
};

class NullAudioBackend final : public AudioBackend {
 public:
  // The oldest cues are forgotten beyond this, so a long headless run keeps bounded memory.
  static constexpr size_t kMaxKeptCues = 100000;

  // `time` (which must outlive the backend) gives the game time of each cue: the fixed step's time
  // during a fixed step, else the frame's. Without one every cue happens at 0.
  explicit NullAudioBackend(const Time* time = nullptr) : time_(time) {}

  // Headless runs also write each cue to the debug log.
  void SetLogCues(bool logCues) { logCues_ = logCues; }

  VoiceId PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  VoiceId PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

  // In the order played, the oldest first.
  const std::deque<AudioCue>& Cues() const { return cues_; }
  // The cues after the one numbered `sequence` (0: all kept).
  std::vector<AudioCue> CuesAfter(uint64_t sequence) const;
  // The number of the latest cue; 0 before the first.
  uint64_t LastSequence() const { return nextSequence_ - 1; }
  void ClearCues() { cues_.clear(); }

  // The voice of the music stream while music plays, else kNoVoice.
  VoiceId MusicVoice() const { return IsPlaying(musicVoice_) ? musicVoice_ : kNoVoice; }
  // The clip of the music while music plays, else empty.
  std::string MusicClip() const;
  // The volume a live voice plays at now; 0 for one that ended.
  float VoiceVolume(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id;
    double start;
    double length;
    float volume;
    bool loop;
    AudioOutput output;
    std::string clip;
  };

  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, AudioOutput output);
  double Now() const;
  bool Plays(const Voice& voice) const;
  const Voice* Find(VoiceId id) const;

  const Time* time_;
  bool logCues_ = false;
  std::deque<AudioCue> cues_;
  uint64_t nextSequence_ = 1;
  std::vector<Voice> voices_;  // started and not known to have ended
  VoiceId musicVoice_ = kNoVoice;
};

}  // namespace velkora
