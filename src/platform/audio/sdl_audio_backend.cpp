/*
 * Plays clips through SDL_mixer, with one music stream and a fixed set of effect channels. A clip
 * is decoded on first use and cached by address; each successful start then gets a new voice id,
 * noted as the music voice or against its channel. Later calls find their target by that id, so an
 * id whose channel or stream has been taken over matches nothing and cannot disturb the newer
 * sound. Ids are not cleared when a sound runs out, so playing state is asked of SDL_mixer.
 */
#include "platform/audio/sdl_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_error.h"
#include "platform/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace velkora {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;

// Shared by the whole process: set once the device has opened, cleared by the destructor.
bool deviceOpen = false;

// Maps 0..1 to SDL_mixer's 0..128 with rounding, so 0.5 gives 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)); }

// The stream reads the clip's bytes in place without copying them, so the clip must outlive it.
SDL_RWops* ReadClip(const AudioClip& clip) {
  return SDL_RWFromConstMem(clip.WavBytes().data(), static_cast<int>(clip.WavBytes().size()));
}

}  // namespace

struct SdlAudioBackend::Impl {
  // Each decoded form holds its clip, so the clip's bytes (which SDL_mixer's music reads from while it
  // plays) and the key's address stay valid as long as the entry.
  struct Chunk {
    std::shared_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  struct Music {
    std::shared_ptr<const AudioClip> clip;
    Mix_Music* music = nullptr;
  };

  std::unordered_map<const AudioClip*, Chunk> chunks;
  std::unordered_map<const AudioClip*, Music> music;
  // The voice last started on each channel; it may have ended already.
  std::vector<VoiceId> channelVoices = std::vector<VoiceId>(kEffectChannels, kNoVoice);
  VoiceId musicVoice = kNoVoice;

  // Null, logged once per clip, when SDL_mixer cannot decode it.
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    // The entry goes in before decoding, so a clip that fails keeps a null entry and is neither
    // decoded nor logged again.
    auto [it, added] = chunks.try_emplace(clip.get(), Chunk{clip, nullptr});
    if (added) {
      // The 1 makes SDL_mixer close the stream itself.
      it->second.chunk = Mix_LoadWAV_RW(ReadClip(*clip), 1);
      if (!it->second.chunk) Log::Format("Sound clip {} cannot be played: {}", clip->Name(), Mix_GetError());
    }
    return it->second.chunk;
  }

  Mix_Music* MusicOf(const std::shared_ptr<const AudioClip>& clip) {
    auto [it, added] = music.try_emplace(clip.get(), Music{clip, nullptr});
    if (added) {
      it->second.music = Mix_LoadMUS_RW(ReadClip(*clip), 1);
      if (!it->second.music) Log::Format("Music clip {} cannot be played: {}", clip->Name(), Mix_GetError());
    }
    return it->second.music;
  }

  int ChannelOf(VoiceId voice) const {
    // Unused channels hold kNoVoice, so without this test the search would return one of them.
    if (voice == kNoVoice) return -1;
    for (size_t ch = 0; ch < channelVoices.size(); ++ch) {
      if (channelVoices[ch] == voice) return static_cast<int>(ch);
    }
    return -1;
  }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (deviceOpen) throw AudioError("the sound device is open already");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioError(std::string("no sound system: ") + SDL_GetError());
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    // Copied before the subsystem shuts down, as later SDL calls may replace the error text.
    std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw AudioError("no sound device: " + reason);
  }
  Mix_AllocateChannels(kEffectChannels);
  deviceOpen = true;
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::make_unique<Impl>()));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlAudioBackend::~SdlAudioBackend() {
  // SDL_Quit may have closed the device already; then there is nothing left to halt or close.
  const bool audioUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (audioUp) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
  }
  // The clips are released with impl_, after this body, so the bytes a music object reads outlive
  // it.
  for (auto& [key, entry] : impl_->music) {
    if (entry.music) Mix_FreeMusic(entry.music);
  }
  for (auto& [key, entry] : impl_->chunks) {
    if (entry.chunk) Mix_FreeChunk(entry.chunk);
  }
  if (audioUp) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  deviceOpen = false;
}

VoiceId SdlAudioBackend::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  Mix_Music* music = impl_->MusicOf(clip);
  // Leaving before the halt keeps the current music playing when the new clip cannot be decoded.
  if (!music) return kNoVoice;
  Mix_HaltMusic();
  // Cleared before the start, so a failed one leaves no id for music that was already halted.
  impl_->musicVoice = kNoVoice;
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
    Log::Format("Music clip {} did not start: {}", clip->Name(), Mix_GetError());
    return kNoVoice;
  }
  impl_->musicVoice = NewVoice();
  return impl_->musicVoice;
}

VoiceId SdlAudioBackend::PlayEffect(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = impl_->ChunkOf(clip);
  if (!chunk) return kNoVoice;
  // Takes the lowest idle channel. When all are busy the new effect is dropped rather than cutting
  // off one that is playing.
  for (int ch = 0; ch < kEffectChannels; ++ch) {
    if (Mix_Playing(ch)) continue;
    // The volume goes first, so the start is not heard at the channel's previous level.
    Mix_Volume(ch, MixVolume(volume));
    // A loop count of -1 repeats until halted; 0 plays once.
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return kNoVoice;
    const VoiceId voice = NewVoice();
    impl_->channelVoices[static_cast<size_t>(ch)] = voice;
    return voice;
  }
  return kNoVoice;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (voice == kNoVoice) return;
  if (voice == impl_->musicVoice) {
    Mix_VolumeMusic(MixVolume(volume));
  } else if (int ch = impl_->ChannelOf(voice); ch >= 0 && Mix_Playing(ch)) {
    Mix_Volume(ch, MixVolume(volume));
  }
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (voice == kNoVoice) return;
  if (voice == impl_->musicVoice) {
    Mix_HaltMusic();
    impl_->musicVoice = kNoVoice;
  } else if (int ch = impl_->ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    impl_->channelVoices[static_cast<size_t>(ch)] = kNoVoice;
  }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  if (voice == kNoVoice) return false;
  // The id outlives music that ran out, so the stream itself is asked.
  if (voice == impl_->musicVoice) return Mix_PlayingMusic() != 0;
  const int ch = impl_->ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace velkora
