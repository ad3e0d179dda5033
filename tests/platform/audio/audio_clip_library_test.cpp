/*
 * Checks how a folder of WAV files becomes a set of clips looked up by name, and what is logged
 * when a file, a folder or a clip cannot be used. The fixture gives the running test an empty
 * folder on disk and gathers log lines in a vector. A test writes files, loads the folder, then
 * reads both the library and the gathered lines.
 */
#include "platform/audio/audio_clip_library.h"

#include "platform/log.h"
#include "test_clips.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velkora {
namespace {

namespace fs = std::filesystem;

class AudioClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(VELKORA_TEST_BINARY_DIR) / "clip_library" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A run that broke off before TearDown may have left files here, and they would be loaded as
    // extra clips.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Log::SetEchoToStderr(false);
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture
    // goes away.
    Log::SetSink([this](std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::SetEchoToStderr(true);
    fs::remove_all(folder);
  }

  void Write(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder / file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteClip(const std::string& file, double seconds) {
    // Only the bytes of this clip are written, so its own name is lost and the loaded clip takes
    // its name from the file.
    const auto clip = MakeTestClip("unused", seconds);
    Write(file, {clip->WavBytes().begin(), clip->WavBytes().end()});
  }
  size_t LinesContaining(const std::string& text) const {
    size_t n = 0;
    // Each comparison adds 0 or 1, so a line counts once even if the text occurs in it twice.
    for (const std::string& line : logged) n += line.find(text) != std::string::npos;
    return n;
  }

  fs::path folder;
  std::vector<std::string> logged;
  AudioClipLibrary library;
};

TEST_F(AudioClipLibraryTest, ClipsAreNamedAfterTheirWavFiles) {
  WriteClip("damaged.wav", 0.25);
  WriteClip("bgm_home.wav", 2.0);
  Write("notes.txt", {'h', 'i'});
  // A directory is skipped even when its name ends in .wav, so two of the four entries load.
  fs::create_directories(folder / "nested.wav");

  EXPECT_EQ(library.LoadDirectory(folder), 2u);
  // The names come back sorted: "damaged" was written first but is listed second.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"bgm_home", "damaged"}));
  ASSERT_NE(library.Find("damaged"), nullptr);
  EXPECT_DOUBLE_EQ(library.Find("damaged")->Length(), 0.25);
  EXPECT_EQ(library.Find("damaged")->Name(), "damaged");
  EXPECT_TRUE(logged.empty());
}

TEST_F(AudioClipLibraryTest, ABrokenFileIsLoggedAndTheOthersLoad) {
  WriteClip("good.wav", 0.1);
  Write("broken.wav", {'R', 'I', 'F', 'F', 0, 0});
  EXPECT_EQ(library.LoadDirectory(folder), 1u);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"good"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("broken.wav"), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find("not a WAV file"), std::string::npos) << logged[0];
}

TEST_F(AudioClipLibraryTest, AMissingFolderIsLoggedAndLeavesTheLibraryEmpty) {
  EXPECT_EQ(library.LoadDirectory(folder / "absent"), 0u);
  EXPECT_EQ(library.Size(), 0u);
  EXPECT_EQ(LinesContaining("absent"), 1u);
}

TEST_F(AudioClipLibraryTest, AMissingClipIsLoggedOnceAndAnEmptyNameNever) {
  library.LoadDirectory(folder);
  // Six calls in this loop leave one line, for "stun"; the empty name adds none. The later miss on
  // "slow" brings the total to two, so the once-only rule holds per name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(library.Resolve("stun"), nullptr);
    EXPECT_EQ(library.Resolve(""), nullptr);
  }
  EXPECT_EQ(library.Resolve("slow"), nullptr);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("\"stun\""), std::string::npos) << logged[0];
  EXPECT_NE(logged[0].find(folder.string()), std::string::npos) << logged[0];
  EXPECT_NE(logged[1].find("\"slow\""), std::string::npos) << logged[1];
}

TEST_F(AudioClipLibraryTest, AClipAddedLaterIsFoundAndReplacesOneOfItsName) {
  // This miss logs the single line counted at the end. It must not make the library remember "die"
  // as absent, or the clip added next would stay unreachable.
  EXPECT_EQ(library.Resolve("die"), nullptr);
  library.Add(MakeTestClip("die", 0.5));
  ASSERT_NE(library.Resolve("die"), nullptr);
  library.Add(MakeTestClip("die", 1.0));
  EXPECT_DOUBLE_EQ(library.Find("die")->Length(), 1.0);
  EXPECT_EQ(library.Size(), 1u);
  EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
}  // namespace velkora
