/*
 * Renders a voice one sample at a time: pitch, waveform, low-pass, high-pass, then gain and
 * envelope. Phase and filter states start afresh in each Render call, while the noise state
 * carries on from one call to the next. Noise voices therefore depend on the order in which a
 * Synth renders them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velkora {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a square or saw wave over one sample, which keeps high notes from aliasing
// into a harsh whine.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Equal times give equal pitch ratios: from 440 to 880, halfway is about 622, not 660.
double Glide(double from, double to, double progress) {
  if (to <= 0.0 || to == from) return from;
  return from * std::pow(to / from, progress);
}

double OnePoleFactor(double cutoffHz) { return 1.0 - std::exp(-kTwoPi * cutoffHz / SoundBuffer::kSampleRate); }

}  // namespace

double Envelope::Level(double t, double length) const {
  double level;
  if (t < attack) {
    level = t / attack;
  } else {
    // exp(-4.6) is about 0.01, so 1% of the fall remains once `decay` has passed.
    level = sustain + (1.0 - sustain) * std::exp(-4.6 * (t - attack) / decay);
  }
  const double releaseStart = length - release;
  // Multiplies the level instead of replacing it, so a release that begins during the attack or
  // decay causes no jump.
  if (release > 0.0 && t > releaseStart) level *= std::max(0.0, (length - t) / release);
  return level;
}

SoundBuffer Synth::Render(const Voice& voice) {
  SoundBuffer out(voice.seconds);
  const double dt = 1.0 / SoundBuffer::kSampleRate;
  double phase = 0.0;
  double low1 = 0.0;
  double low2 = 0.0;
  double highState = 0.0;
  for (size_t i = 0; i < out.Size(); ++i) {
    const double t = static_cast<double>(i) * dt;
    const double progress = t / voice.seconds;
    double hz = Glide(voice.startHz, voice.endHz, progress);
    if (voice.vibratoHz > 0.0)
      hz *= std::pow(2.0, voice.vibratoSemitones / 12.0 * std::sin(kTwoPi * voice.vibratoHz * t));
    // The share of a cycle covered by one sample. Adding it up in `phase` keeps the wave
    // continuous while the pitch moves.
    const double step = hz * dt;

    double sample = 0.0;
    switch (voice.wave) {
      case Wave::Sine:
        sample = std::sin(kTwoPi * phase);
        break;
      case Wave::Triangle:
        sample = 1.0 - 4.0 * std::fabs(phase - 0.5);
        break;
      case Wave::Square:
        // The second correction shifts the phase so that the falling edge, at `duty`, sits at 0
        // where PolyBlep expects a jump.
        sample = (phase < voice.duty ? 1.0 : -1.0) + PolyBlep(phase, step) -
                 PolyBlep(std::fmod(phase + 1.0 - voice.duty, 1.0), step);
        break;
      case Wave::Saw:
        sample = 2.0 * phase - 1.0 - PolyBlep(phase, step);
        break;
      case Wave::Noise:
        sample = Noise();
        break;
    }
    phase += step;
    phase -= std::floor(phase);

    if (voice.lowPassHz > 0.0) {
      const double a = OnePoleFactor(Glide(voice.lowPassHz, voice.lowPassEndHz, progress));
      low1 += a * (sample - low1);
      low2 += a * (low1 - low2);
      sample = low2;
    }
    if (voice.highPassHz > 0.0) {
      // `highState` follows the slow part of the signal, and subtracting it leaves the highs.
      highState += OnePoleFactor(voice.highPassHz) * (sample - highState);
      sample -= highState;
    }
    out[i] = static_cast<float>(sample * voice.gain * voice.envelope.Level(t, voice.seconds));
  }
  return out;
}

// The state must never be 0, or it would stay 0; the constructor turns a zero seed into 1.
float Synth::Noise() {
  // xorshift32: small, fast and the same everywhere.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace velkora
