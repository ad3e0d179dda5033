#pragma once
// Background music: a few bars of chords played by bass, pad, arpeggio, an optional tune and drums,
// rendered as one seamless loop (the last notes ring on into the first beat).

#include "sound_buffer.h"
#include "synth.h"

#include <vector>

namespace velkora {

struct Chord {
  int root = 0;  // semitones from A4, around the third octave
  bool minor = true;
};

struct LoopStyle {
  double beatsPerMinute = 100.0;
  std::vector<Chord> bars;  // one chord a bar of four beats
  bool fullDrums = false;   // snare and a busier bass, for battle
  bool tune = false;        // a soft tune over the second half
  double arpeggioGain = 0.12;
};

class LoopComposer final {
 public:
  explicit LoopComposer(Synth& synth) : synth_(synth) {}

  SoundBuffer Compose(const LoopStyle& style);

 private:
  void AddBar(SoundBuffer& loop, const LoopStyle& style, const Chord& chord, int barIndex, double barStart);

  Synth& synth_;
  double beat_ = 0.6;  // seconds
};

}  // namespace velkora
