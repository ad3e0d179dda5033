/*
 * Checks a backend that plays no sound but records each cue and works out from game time whether a
 * voice still plays. The tests set the fields of a plain Time by hand, so stamps and clip lengths
 * are checked without waiting. A play call adds a numbered cue and returns a voice id, which the
 * later calls for stopping, volume and state take.
 */
#include "platform/audio/null_audio_backend.h"

#include "platform/log.h"
#include "platform/scene/time.h"
#include "test_clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace velkora {
namespace {

class NullAudioBackendTest : public ::testing::Test {
 protected:
  Time time;
  // Holds the address of `time`, which is declared first and so outlives it.
  NullAudioBackend backend{&time};
  std::shared_ptr<const AudioClip> hit = MakeTestClip("hit", 0.2);
  std::shared_ptr<const AudioClip> music = MakeTestClip("music", 4.0);
};

TEST_F(NullAudioBackendTest, RecordsEveryCueWithItsGameTimeAndVolume) {
  time.time = 1.5;
  backend.PlayEffect(hit, 0.6f, false);
  time.inFixedStep = true;
  // Differs from `time.time`, still 1.5, so the second cue shows which of the two clocks was read.
  time.fixedTime = 1.52;
  backend.PlayEffect(hit, 0.3f, false);
  time.inFixedStep = false;
  backend.PlayMusic(music, 0.5f, true);

  const auto& cues = backend.Cues();
  ASSERT_EQ(cues.size(), 3u);
  EXPECT_EQ(cues[0].sequence, 1u);
  EXPECT_EQ(cues[0].clip, "hit");
  EXPECT_DOUBLE_EQ(cues[0].time, 1.5);
  EXPECT_FLOAT_EQ(cues[0].volume, 0.6f);
  EXPECT_EQ(cues[0].output, AudioOutput::Effects);
  EXPECT_FALSE(cues[0].loop);
  EXPECT_DOUBLE_EQ(cues[1].time, 1.52) << "a cue in a fixed step has the step's time";
  EXPECT_EQ(cues[2].output, AudioOutput::Music);
  EXPECT_TRUE(cues[2].loop);
  EXPECT_EQ(backend.LastSequence(), 3u);
}

TEST_F(NullAudioBackendTest, VolumesAreClamped) {
  struct Case {
    float given;
    float played;
  };
  // NaN compares false with both bounds, so an ordinary clamp would let it through; here it has to
  // come out as silence.
  for (const Case c : std::vector<Case>{{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}, {NAN, 0.0f}}) {
    backend.PlayEffect(hit, c.given, false);
    EXPECT_FLOAT_EQ(backend.Cues().back().volume, c.played) << c.given;
  }
}

TEST_F(NullAudioBackendTest, AVoiceLastsAsLongAsItsClipInGameTime) {
  const VoiceId once = backend.PlayEffect(hit, 1.0f, false);
  const VoiceId looping = backend.PlayEffect(hit, 1.0f, true);
  EXPECT_NE(once, looping);
  EXPECT_TRUE(backend.IsPlaying(once));
  time.time = 0.19;
  EXPECT_TRUE(backend.IsPlaying(once));
  // The end is exclusive: a 0.2 s clip started at 0 still plays at 0.19 and is over at exactly
  // 0.2.
  time.time = 0.2;
  EXPECT_FALSE(backend.IsPlaying(once));
  time.time = 100.0;
  EXPECT_TRUE(backend.IsPlaying(looping));
  backend.Stop(looping);
  EXPECT_FALSE(backend.IsPlaying(looping));
  EXPECT_FALSE(backend.IsPlaying(kNoVoice));
}

TEST_F(NullAudioBackendTest, NewMusicReplacesTheMusicPlaying) {
  const VoiceId first = backend.PlayMusic(music, 0.5f, true);
  EXPECT_EQ(backend.MusicVoice(), first);
  // The same clip again still gets a voice of its own, and the first voice ends.
  const VoiceId second = backend.PlayMusic(music, 0.5f, true);
  EXPECT_FALSE(backend.IsPlaying(first));
  EXPECT_TRUE(backend.IsPlaying(second));
  EXPECT_EQ(backend.MusicVoice(), second);
  backend.SetVolume(second, 0.2f);
  EXPECT_FLOAT_EQ(backend.VoiceVolume(second), 0.2f);
  backend.Stop(second);
  EXPECT_EQ(backend.MusicVoice(), kNoVoice);
}

TEST_F(NullAudioBackendTest, NoClipPlaysNothingAndRecordsNothing) {
  EXPECT_EQ(backend.PlayEffect(nullptr, 1.0f, false), kNoVoice);
  EXPECT_EQ(backend.PlayMusic(nullptr, 1.0f, true), kNoVoice);
  EXPECT_TRUE(backend.Cues().empty());
}

TEST_F(NullAudioBackendTest, CuesAfterASequenceAreTheNewOnes) {
  backend.PlayEffect(hit, 1.0f, false);
  // The mark is 1 here. CuesAfter leaves the mark itself out, so it gives cues 2 and 3, and a mark
  // of 0 gives all three because numbering starts at 1.
  const uint64_t mark = backend.LastSequence();
  backend.PlayEffect(music, 1.0f, false);
  backend.PlayEffect(hit, 1.0f, false);
  const std::vector<AudioCue> after = backend.CuesAfter(mark);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].clip, "music");
  EXPECT_EQ(after[1].clip, "hit");
  EXPECT_EQ(backend.CuesAfter(0).size(), 3u);
  EXPECT_TRUE(backend.CuesAfter(backend.LastSequence()).empty());
}

TEST_F(NullAudioBackendTest, OnlyTheNewestCuesAreKept) {
  NullAudioBackend unclocked;
  // Five plays too many push out cues 1 to 5, so the oldest one kept is number 6, while the
  // sequence goes on counting the dropped ones.
  for (size_t i = 0; i < NullAudioBackend::kMaxKeptCues + 5; ++i) unclocked.PlayEffect(hit, 1.0f, false);
  EXPECT_EQ(unclocked.Cues().size(), NullAudioBackend::kMaxKeptCues);
  EXPECT_EQ(unclocked.Cues().front().sequence, 6u);
  EXPECT_EQ(unclocked.LastSequence(), NullAudioBackend::kMaxKeptCues + 5);
}

TEST_F(NullAudioBackendTest, WithoutAClockMusicPlaysUntilStoppedAndOneShotsAreOverAtOnce) {
  NullAudioBackend unclocked;
  // Not looping, so it is being music that keeps this voice playing when no clock can tell its
  // end.
  const VoiceId bgm = unclocked.PlayMusic(music, 1.0f, false);
  const VoiceId shot = unclocked.PlayEffect(hit, 1.0f, false);
  EXPECT_TRUE(unclocked.IsPlaying(bgm));
  EXPECT_FALSE(unclocked.IsPlaying(shot));
  EXPECT_DOUBLE_EQ(unclocked.Cues().back().time, 0.0);
}

TEST_F(NullAudioBackendTest, LogsEachCueWhenAsked) {
  std::vector<std::string> lines;
  Log::SetEchoToStderr(false);
  Log::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
  backend.PlayEffect(hit, 0.6f, false);
  backend.SetLogCues(true);
  time.time = 2.0;
  backend.PlayEffect(hit, 0.6f, false);
  const VoiceId bgm = backend.PlayMusic(music, 0.5f, true);
  time.time = 3.5;
  backend.Stop(bgm);
  // The voice has already ended, so this second stop must add no line to the log.
  backend.Stop(bgm);
  // The sink refers to the local `lines`, so it has to be taken away before the test returns.
  Log::SetSink(nullptr);
  Log::SetEchoToStderr(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"Sound: hit at volume 0.60 at 2.000 s",
                                             "Music: music at volume 0.50, looping, at 2.000 s",
                                             "Music stops at 3.500 s"}));
}

TEST_F(NullAudioBackendTest, NamesTheMusicWhilePlaying) {
  EXPECT_EQ(backend.MusicClip(), "");
  const VoiceId bgm = backend.PlayMusic(music, 0.5f, true);
  EXPECT_EQ(backend.MusicClip(), "music");
  backend.Stop(bgm);
  EXPECT_EQ(backend.MusicClip(), "");
}

}  // namespace
}  // namespace velkora
