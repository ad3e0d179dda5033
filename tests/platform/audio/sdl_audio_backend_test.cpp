/*
 * Plays generated tones through a real backend and asks it which voices are still running. The
 * fixture opens the backend before a test and closes it, then SDL, afterwards, so the tests share
 * no voices. Clips last five seconds, far longer than a test body takes, so a voice that stops
 * playing was stopped or replaced, not finished.
 */
#include "platform/audio/sdl_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_error.h"
#include "platform/audio/wav_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace velkora {
namespace {

// Builds a sine and sends it through the WAV encoder, so the clip is loaded like file content.
// Five seconds at 22050 Hz gives 110250 frames; a fractional frame is cut off.
std::shared_ptr<const AudioClip> Tone(const char* name, double seconds) {
  WavSound sound;
  sound.sampleRate = 22050;
  const auto frames = static_cast<size_t>(seconds * sound.sampleRate);
  for (size_t i = 0; i < frames; ++i) {
    sound.samples.push_back(static_cast<int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.1)));
  }
  return AudioClip::FromWav(name, WavFile::Encode(sound));
}

// SDL's dummy driver mixes in real time without a device, as CI runs it.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    try {
      backend = SdlAudioBackend::Open();
    } catch (const AudioError& e) {
      // A skip raised in SetUp also keeps the test body from running, so no test dereferences the
      // null backend.
      GTEST_SKIP() << e.what();
    }
  }
  void TearDown() override {
    // The backend must go first: as a member it would otherwise outlive SDL_Quit and release its
    // audio after SDL has shut down.
    backend.reset();
    SDL_Quit();
  }

  std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, EffectsOverlapAndStopOneByOne) {
  const auto clip = Tone("tone", 5.0);
  const VoiceId a = backend->PlayEffect(clip, 0.5f, false);
  const VoiceId b = backend->PlayEffect(clip, 0.5f, true);
  ASSERT_NE(a, kNoVoice);
  ASSERT_NE(b, kNoVoice);
  EXPECT_NE(a, b);
  EXPECT_TRUE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
  backend->Stop(a);
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
  backend->SetVolume(b, 0.1f);
  EXPECT_TRUE(backend->IsPlaying(b));
}

TEST_F(SdlAudioBackendTest, AtLeastTheChannelCountOfEffectsPlayTogether) {
  const auto clip = Tone("tone", 5.0);
  for (int i = 0; i < AudioBackend::kEffectChannels; ++i) {
    EXPECT_NE(backend->PlayEffect(clip, 0.2f, false), kNoVoice) << i;
  }
  EXPECT_EQ(backend->PlayEffect(clip, 0.2f, false), kNoVoice) << "every channel is busy";
}

TEST_F(SdlAudioBackendTest, AStoppedChannelsNextSoundIsNotTheOldVoice) {
  const auto clip = Tone("tone", 5.0);
  const VoiceId old = backend->PlayEffect(clip, 0.5f, false);
  backend->Stop(old);
  const VoiceId next = backend->PlayEffect(clip, 0.5f, false);
  EXPECT_TRUE(backend->IsPlaying(next));
  EXPECT_FALSE(backend->IsPlaying(old));
  // The old id names the same channel at most by its past, so a late Stop must not reach the sound
  // that followed.
  backend->Stop(old);
  EXPECT_TRUE(backend->IsPlaying(next)) << "stopping an ended voice leaves the channel's new sound alone";
}

TEST_F(SdlAudioBackendTest, MusicIsOneStreamThatNewMusicReplaces) {
  const auto clip = Tone("theme", 5.0);
  const VoiceId first = backend->PlayMusic(clip, 0.5f, true);
  ASSERT_NE(first, kNoVoice);
  EXPECT_TRUE(backend->IsPlaying(first));
  const VoiceId second = backend->PlayMusic(clip, 0.5f, true);
  EXPECT_FALSE(backend->IsPlaying(first));
  EXPECT_TRUE(backend->IsPlaying(second));
  backend->Stop(second);
  EXPECT_FALSE(backend->IsPlaying(second));
}

// The fixture's own backend still holds the device here.
TEST_F(SdlAudioBackendTest, OnlyOneDeviceOpensAtATime) { EXPECT_THROW(SdlAudioBackend::Open(), AudioError); }

}  // namespace
}  // namespace velkora
