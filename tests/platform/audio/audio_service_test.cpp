/*
 * Checks which backend the audio service chooses: a recording one before opening, in headless
 * runs, when muted or when no device opens, and a real device otherwise. A non-null Recorder tells
 * the tests that cues are being recorded. The service keeps its state in static functions shared
 * by the whole process, so TearDown undoes what a test opened, loaded or muted.
 */
#include "platform/audio/audio_service.h"

#include "platform/log.h"
#include "platform/scene/time.h"
#include "test_clips.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

namespace fs = std::filesystem;

class AudioServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(VELKORA_TEST_BINARY_DIR) / "audio_service" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto clip = MakeTestClip("click", 0.1);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a test opens the service on the folder.
    std::ofstream(folder / "click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(clip->WavBytes().data()),
               static_cast<std::streamsize>(clip->WavBytes().size()));
    Log::SetEchoToStderr(false);
    Log::SetSink([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    // Open was given this fixture's clock, so the service is closed while that clock still exists.
    // The log sink is removed only afterwards, which lets lines written during closing reach a
    // live vector.
    AudioService::Close();
    AudioService::Clips().Clear();
    AudioService::SetMuted(false);
    SDL_Quit();
    Log::SetSink(nullptr);
    Log::SetEchoToStderr(true);
    fs::remove_all(folder);
  }
  size_t LinesContaining(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : logged) n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path folder;
  Time time;
  std::vector<std::string> logged;
};

TEST_F(AudioServiceTest, BeforeOpeningEverythingPlaysIntoANullBackend) {
  ASSERT_NE(AudioService::Recorder(), nullptr);
  // Comparing addresses shows that the recorder is the active backend itself and not a second
  // object beside it.
  EXPECT_EQ(&AudioService::Backend(), AudioService::Recorder());
}

TEST_F(AudioServiceTest, HeadlessRunsRecordAndLogTheirCuesOnTheSceneClock) {
  AudioService::Open(time, true, folder);
  NullAudioBackend* recorder = AudioService::Recorder();
  ASSERT_NE(recorder, nullptr);
  ASSERT_NE(AudioService::Clips().Find("click"), nullptr);
  // The clock moves after Open, so a cue stamped 3.0 shows that the time is read when the cue
  // plays, not when the service opens.
  time.time = 3.0;
  AudioService::Backend().PlayEffect(AudioService::Clips().Find("click"), 1.0f, false);
  ASSERT_EQ(recorder->Cues().size(), 1u);
  EXPECT_DOUBLE_EQ(recorder->Cues()[0].time, 3.0);
  EXPECT_EQ(LinesContaining("Sound: click"), 1u);
}

TEST_F(AudioServiceTest, AMutedWindowOpensNoDeviceAndStillRecords) {
  AudioService::SetMuted(true);
  AudioService::Open(time, false, folder);
  ASSERT_NE(AudioService::Recorder(), nullptr);
  // SDL_WasInit returns the flags of the subsystems that are running, so 0 means that SDL audio
  // was never started.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  AudioService::Backend().PlayEffect(AudioService::Clips().Find("click"), 1.0f, false);
  EXPECT_EQ(AudioService::Recorder()->Cues().size(), 1u);
  EXPECT_EQ(LinesContaining("Sound: click"), 0u) << "only headless runs log their cues";
}

TEST_F(AudioServiceTest, WithoutADeviceTheGameGoesOnSilentlyAfterOneLine) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because setenv may invalidate the pointer from getenv. After that, the
  // pointer only tells whether the variable existed.
  const std::string saved = before ? before : "";
  // SDL has no driver of this name, so starting audio fails and the service has to fall back to
  // recording.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioService::Open(time, false, folder);
  // The environment is put back before the checks. A variable that was not set is removed again,
  // since an empty value is not the same as none.
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_NE(AudioService::Recorder(), nullptr);
  EXPECT_EQ(LinesContaining("Sound is off"), 1u);
}

TEST_F(AudioServiceTest, AWindowWithADevicePlaysThroughIt) {
  // The last argument is 0, so a driver already chosen in the environment is kept.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioService::Open(time, false, folder);
  // A recorder here means that no device opened, which leaves nothing to test on this machine.
  if (AudioService::Recorder()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  const VoiceId voice = AudioService::Backend().PlayEffect(AudioService::Clips().Find("click"), 1.0f, false);
  EXPECT_TRUE(AudioService::Backend().IsPlaying(voice));
  AudioService::Close();
  // Closing brings the recording backend back, so callers still have a backend to play into.
  EXPECT_NE(AudioService::Recorder(), nullptr);
  AudioService::Open(time, false, folder);
  EXPECT_EQ(AudioService::Recorder(), nullptr) << "closing let the device open again";
}

TEST_F(AudioServiceTest, TheClipFolderCanBeMovedByTheEnvironment) {
  setenv("VELKORA_SOUND_DIR", folder.c_str(), 1);
  EXPECT_EQ(AudioService::DefaultClipDirectory(), folder);
  unsetenv("VELKORA_SOUND_DIR");
  EXPECT_FALSE(AudioService::DefaultClipDirectory().empty());
}

}  // namespace
}  // namespace velkora
