/*
 * Places sounds by time in seconds, mixes them sample by sample and converts the result to 16-bit.
 * Mixing is plain addition, so sums can pass full scale. Normalise can bring them back down, and
 * ToWav clips what is still too loud.
 */
#include "sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

size_t ToSamples(double seconds) {
  return seconds > 0.0 ? static_cast<size_t>(std::lround(seconds * SoundBuffer::kSampleRate)) : 0;
}

}  // namespace

SoundBuffer::SoundBuffer(double seconds) : samples_(ToSamples(seconds), 0.0f) {}

void SoundBuffer::Add(const SoundBuffer& other, double atSeconds, double gain) {
  const size_t start = ToSamples(atSeconds);
  if (samples_.size() < start + other.Size()) samples_.resize(start + other.Size(), 0.0f);
  for (size_t i = 0; i < other.Size(); ++i) samples_[start + i] += static_cast<float>(other[i] * gain);
}

void SoundBuffer::AddWrapped(const SoundBuffer& other, double atSeconds, double gain) {
  if (samples_.empty()) return;
  const size_t start = ToSamples(atSeconds);
  for (size_t i = 0; i < other.Size(); ++i) {
    // In a loop of 10 samples with start 8, i = 3 lands on sample 1. The empty check above keeps
    // this remainder from dividing by zero.
    samples_[(start + i) % samples_.size()] += static_cast<float>(other[i] * gain);
  }
}

void SoundBuffer::Normalise(double peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0.0f) return;
  const auto scale = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= scale;
}

void SoundBuffer::FadeOut(double seconds) {
  const size_t n = std::min(ToSamples(seconds), samples_.size());
  for (size_t i = 0; i < n; ++i) {
    // Works backwards from the last sample, which becomes exactly 0. When n is 0 the loop is
    // skipped, so nothing divides by zero.
    samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
  }
}

WavSound SoundBuffer::ToWav() const {
  WavSound wav;
  wav.channels = 1;
  wav.sampleRate = kSampleRate;
  wav.samples.reserve(samples_.size());
  for (float s : samples_) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    // Clamping first keeps loud mixes from overflowing int16_t.
    wav.samples.push_back(static_cast<int16_t>(std::lround(clamped * 32767.0f)));
  }
  return wav;
}

}  // namespace velkora
