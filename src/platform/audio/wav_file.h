#pragma once
// RIFF/WAVE files of 8- or 16-bit integer PCM: the format the sound cues are synthesised in. Reading
// checks every length against the bytes that are really there, so a damaged or hostile file is refused
// with an AudioError instead of being read past its end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velkora {

struct WavFormat {
  int channels = 1;
  int sampleRate = 44100;
  int bitsPerSample = 16;
  size_t frameCount = 0;  // samples per channel

  double Seconds() const { return static_cast<double>(frameCount) / sampleRate; }
};

// Samples in memory, interleaved by channel.
struct WavSound {
  int channels = 1;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
};

class WavFile final {
 public:
  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxSampleRate = 384000;

  WavFile() = delete;

  // The format of a file and how many frames its data holds. Throws AudioError saying what is wrong;
  // the caller adds the file's name.
  static WavFormat ReadFormat(std::span<const uint8_t> bytes);
  // The samples as 16-bit values (8-bit files are widened). Throws AudioError.
  static WavSound Decode(std::span<const uint8_t> bytes);
  // A 16-bit PCM file of `sound`. Throws AudioError for a channel count or rate out of range, or a
  // sample count that does not fill whole frames.
  static std::vector<uint8_t> Encode(const WavSound& sound);
};

}  // namespace velkora
