#pragma once
// The instruments every cue and the music are made of: one oscillator or noise source with a pitch
// glide, vibrato, an envelope and simple filters. Noise comes from a seeded generator, so every build
// writes the same files.

#include "sound_buffer.h"

#include <cstdint>

namespace velkora {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Levels from 0 to 1 over a voice's life, in seconds.
struct Envelope {
  double attack = 0.004;  // rise to full level
  double decay = 0.1;     // fall from full level towards `sustain` (exponential, 99% done by then)
  double sustain = 1.0;   // level held until the release
  double release = 0.03;  // fall to silence at the very end

  double Level(double t, double length) const;
};

struct Voice {
  Wave wave = Wave::Sine;
  double seconds = 0.2;
  double startHz = 440.0;
  double endHz = 0.0;  // 0: no glide; otherwise the pitch glides exponentially to this
  double gain = 1.0;
  Envelope envelope{};
  double duty = 0.5;  // square waves: the share of each cycle spent high
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  double lowPassHz = 0.0;     // 0: none; two poles, so 12 dB per octave
  double lowPassEndHz = 0.0;  // 0: the cut-off stays put; otherwise it glides to this
  double highPassHz = 0.0;    // 0: none
};

class Synth final {
 public:
  explicit Synth(uint32_t seed) : noise_(seed != 0 ? seed : 1) {}

  SoundBuffer Render(const Voice& voice);

 private:
  float Noise();

  uint32_t noise_;
};

// The frequency of a note given in semitones from A4 (440 Hz).
double NoteHz(int semitonesFromA4);

}  // namespace velkora
