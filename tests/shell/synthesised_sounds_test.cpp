// What the build synthesises (tools/sound) into the folder the game plays from: every sound on the list
// is there and loud enough to hear without clipping, the cues are short, and each music loop lasts at
// least 30 s and closes on the level it opens with, so it repeats without a click.

#include "platform/audio/audio_service.h"
#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velkora {
namespace {

std::vector<std::string> ListedSounds() {
  std::ifstream in(AudioService::DefaultClipDirectory() / "sounds.txt");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

WavSound Read(const std::string& name) {
  std::ifstream in(AudioService::DefaultClipDirectory() / (name + ".wav"), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return WavFile::Decode(bytes);
}

double Peak(const WavSound& sound) {
  int peak = 0;
  for (int16_t sample : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak / 32767.0;
}

double Seconds(const WavSound& sound) {
  return static_cast<double>(sound.samples.size()) / sound.channels / sound.sampleRate;
}

bool IsMusic(const std::string& name) { return name.rfind("bgm_", 0) == 0; }

TEST(SynthesisedSounds, EveryListedSoundIsAudibleAndNeverClips) {
  const std::vector<std::string> names = ListedSounds();
  ASSERT_FALSE(names.empty()) << "no sounds.txt in " << AudioService::DefaultClipDirectory();
  for (const std::string& name : names) {
    const WavSound sound = Read(name);
    ASSERT_FALSE(sound.samples.empty()) << name;
    const double peak = Peak(sound);
    EXPECT_GT(peak, 0.3) << name << " is too quiet to hear";
    EXPECT_LT(peak, 0.99) << name << " reaches full scale and clips";
    if (IsMusic(name)) {
      EXPECT_GE(Seconds(sound), 30.0) << name << ": a music loop of under 30 s grates on repeat";
    } else {
      EXPECT_LE(Seconds(sound), 2.0) << name << ": a cue outlasts the moment it marks";
    }
  }
}

TEST(SynthesisedSounds, MusicLoopsCloseOnTheLevelTheyOpenWith) {
  for (const std::string& name : ListedSounds()) {
    if (!IsMusic(name)) continue;
    const WavSound sound = Read(name);
    ASSERT_GE(sound.samples.size(), 2u) << name;
    // The step from the last sample back to the first is no bigger than a loud step inside the loop.
    const double seam = std::abs(sound.samples.front() - sound.samples.back()) / 32767.0;
    double largestStep = 0.0;
    for (size_t i = 1; i < sound.samples.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(sound.samples[i] - sound.samples[i - 1]) / 32767.0);
    }
    EXPECT_LE(seam, largestStep) << name;
    EXPECT_LT(seam, 0.2) << name << " clicks where it repeats";
  }
}

}  // namespace
}  // namespace velkora
