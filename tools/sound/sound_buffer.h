#pragma once
// Mono samples as floats while a sound is being made; turned into 16-bit WAV data at the end.

#include "platform/audio/wav_file.h"

#include <cstddef>
#include <vector>

namespace velkora {

class SoundBuffer final {
 public:
  static constexpr int kSampleRate = 44100;

  SoundBuffer() = default;
  explicit SoundBuffer(double seconds);

  size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  float& operator[](size_t i) { return samples_[i]; }
  float operator[](size_t i) const { return samples_[i]; }

  // Mixes `other` in from `atSeconds` on, growing this buffer to hold all of it.
  void Add(const SoundBuffer& other, double atSeconds, double gain = 1.0);
  // As Add, but what runs past the end comes back in at the start, so a loop's last notes ring into
  // its first beat and the loop joins without a seam. The length stays as it is.
  void AddWrapped(const SoundBuffer& other, double atSeconds, double gain = 1.0);
  // Scales the loudest sample to `peak`; silence stays silent.
  void Normalise(double peak);
  // Fades the last `seconds` to zero, so a sound never ends on a click.
  void FadeOut(double seconds);

  WavSound ToWav() const;

 private:
  std::vector<float> samples_;
};

}  // namespace velkora
