/*
 * Drives an audio source component on a scene object and reads the results from a recording
 * backend installed in the audio service. The source looks its clip up by name in the service's
 * library and plays it through the current backend, which reports cues, voices and volumes. The
 * backend runs on the scene's clock, so clips end as frames advance. The tests cover replacing,
 * stopping, hiding, destroying and copying a source.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_service.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "test_clips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<NullAudioBackend>(&scene.time());
    recorder = backend.get();
    // Ownership passes to the service, so recorder is only a borrowed pointer and must not be used
    // once the service has let this backend go.
    AudioService::Use(std::move(backend));
    AudioService::Clips().Add(MakeTestClip("theme", 2.0));
    AudioService::Clips().Add(MakeTestClip("click", 0.1));
    Log::SetEchoToStderr(false);
    Log::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    object = scene.CreateObject("Speaker");
    source = object->AddComponent<AudioSource>();
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEchoToStderr(true);
    // The backend holds the address of the scene's clock. TearDown runs before the members are
    // destroyed, so the service drops that backend while the scene still exists.
    AudioService::Close();
    AudioService::Clips().Clear();
  }

  void FrameAt(double time) {
    scene.RunFixedStep();
    scene.RunFrame(time, time);
  }
  VoiceId MusicVoice() const { return recorder->MusicVoice(); }

  // The scene owns the object and its component; the pointers below only borrow them and are not
  // deleted here.
  Scene scene;
  NullAudioBackend* recorder = nullptr;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
  std::vector<std::string> logged;
};

TEST_F(AudioSourceTest, PlaysItsClipOnTheOutputItNames) {
  source->SetClip("theme");
  source->SetOutput(AudioOutput::Music);
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  ASSERT_EQ(recorder->Cues().size(), 1u);
  // This reference points into the recorder's list, so it is read before the second Play adds
  // another cue.
  const AudioCue& cue = recorder->Cues().back();
  EXPECT_EQ(cue.clip, "theme");
  EXPECT_EQ(cue.output, AudioOutput::Music);
  EXPECT_TRUE(cue.loop);
  EXPECT_FLOAT_EQ(cue.volume, 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NE(MusicVoice(), kNoVoice);

  source->SetOutput(AudioOutput::Effects);
  source->Play();
  EXPECT_EQ(recorder->Cues().back().output, AudioOutput::Effects);
  // The second Play goes to the effects output, yet the music voice is gone, so Play must have
  // stopped the source's earlier voice itself.
  EXPECT_EQ(MusicVoice(), kNoVoice) << "playing again replaces what this source played";
}

TEST_F(AudioSourceTest, AClipPlayedOnceEndsWithItsLength) {
  source->SetClip("click");
  source->Play();
  // The click lasts 0.1 s: it still plays after the frame at 0.05 and has ended by the one at 0.1.
  FrameAt(0.05);
  EXPECT_TRUE(source->IsPlaying());
  FrameAt(0.1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheOnePlayingAndTheSameClipPlaysOn) {
  source->SetOutput(AudioOutput::Music);
  source->SetClip("theme");
  source->Play();
  // Setting the name already in use leaves the voice running, while a different name stops it at
  // once and starts nothing until the next Play.
  source->SetClip("theme");
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip("click");
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(MusicVoice(), kNoVoice);
  EXPECT_EQ(source->Clip(), "click");
}

TEST_F(AudioSourceTest, VolumeReachesTheClipPlaying) {
  source->SetOutput(AudioOutput::Music);
  source->SetClip("theme");
  source->Play();
  source->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(recorder->VoiceVolume(MusicVoice()), 0.25f);
  // Volumes above 1 are cut to 1, so 7.0 is stored as 1.0.
  source->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeTimesTheirOwn) {
  source->SetClip("theme");
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot("click", 0.6f);
  source->PlayOneShot("click", 0.6f);
  // The theme is cue 0 and the clicks are cues 1 and 2. Each click plays at 0.5 * 0.6 = 0.3 and
  // does not take over the source's loop setting.
  ASSERT_EQ(recorder->Cues().size(), 3u);
  EXPECT_FLOAT_EQ(recorder->Cues()[1].volume, 0.3f);
  EXPECT_FALSE(recorder->Cues()[2].loop);
  EXPECT_TRUE(source->IsPlaying()) << "one-shots leave the source's own clip alone";
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing) {
  source->SetClip("absent");
  source->Play();
  source->PlayOneShot("absent", 1.0f);
  EXPECT_TRUE(recorder->Cues().empty());
  EXPECT_FALSE(source->IsPlaying());
  // Play and PlayOneShot both look for the same absent name, but it is reported once.
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(AudioSourceTest, HidingTheObjectStopsTheClipAndAHiddenSourcePlaysNothing) {
  source->SetOutput(AudioOutput::Music);
  source->SetClip("theme");
  source->Play();
  object->SetActive(false);
  EXPECT_EQ(MusicVoice(), kNoVoice);
  source->Play();
  source->PlayOneShot("click", 1.0f);
  // The one cue is the theme from before hiding. Both attempts on the hidden object are dropped
  // and share a single log line that names the object.
  EXPECT_EQ(recorder->Cues().size(), 1u);
  ASSERT_EQ(logged.size(), 1u) << "said once, not per cue";
  EXPECT_NE(logged[0].find("Speaker"), std::string::npos);

  object->SetActive(true);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsClip) {
  source->SetOutput(AudioOutput::Music);
  source->SetClip("theme");
  source->Play();
  scene.Destroy(object);
  // The voice is checked only after the flush, so this test does not tell whether it ends in
  // Destroy or here.
  scene.FlushDestroyed();
  EXPECT_EQ(MusicVoice(), kNoVoice);
}

TEST_F(AudioSourceTest, AVoiceOfAReplacedBackendIsNotTakenForANewOne) {
  source->SetClip("theme");
  source->SetLoop(true);
  source->Play();
  auto fresh = std::make_unique<NullAudioBackend>(&scene.time());
  NullAudioBackend* next = fresh.get();
  AudioService::Use(std::move(fresh));
  // Each backend has now started one voice, so the two ids may be equal. The source has to notice
  // that the backend changed, or it would report this voice as its own.
  next->PlayEffect(AudioService::Clips().Find("theme"), 1.0f, true);
  EXPECT_FALSE(source->IsPlaying());
}

// Needs no fixture because nothing is played: the clip is kept by name, which can be set and
// copied without such a clip in the library.
TEST(AudioSourceFieldsTest, ReadsAndCopiesItsFields) {
  Scene scene;
  GameObject* original = scene.CreateObject("Original");
  auto* source = original->AddComponent<AudioSource>();
  source->SetClip("theme");
  source->SetVolume(0.3f);
  source->SetLoop(true);
  source->SetOutput(AudioOutput::Music);
  const GameObject* copy = scene.Instantiate(*original);
  const auto* copied = copy->GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Clip(), "theme");
  EXPECT_FLOAT_EQ(copied->Volume(), 0.3f);
  EXPECT_TRUE(copied->Loop());
  EXPECT_EQ(copied->Output(), AudioOutput::Music);
  EXPECT_FALSE(copied->IsPlaying());
}

}  // namespace
}  // namespace velkora
