#include "loop_composer.h"

#include <array>

namespace velkora {

namespace {

std::array<int, 3> ChordTones(const Chord& chord) {
  return {chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7};
}

// Chord tones for the arpeggio's eighth notes: up through the chord and an octave, then back; the second
// half of the loop runs down from the octave instead, so the two halves answer each other.
constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 0, 1};
constexpr std::array<int, 8> kArpeggioDown = {3, 2, 1, 0, 1, 2, 3, 2};
// The tune, in eighths: an index into the chord's tones an octave up (3 is the octave), or -1 to hold.
constexpr std::array<std::array<int, 8>, 4> kTune = {{
    {2, -1, 1, 0, 1, -1, -1, -1},
    {0, -1, 1, 2, 3, -1, 2, -1},
    {2, -1, 3, 2, 1, -1, 0, -1},
    {1, -1, 0, -1, 0, -1, -1, -1},
}};

}  // namespace

SoundBuffer LoopComposer::Compose(const LoopStyle& style) {
  beat_ = 60.0 / style.beatsPerMinute;
  SoundBuffer loop(beat_ * 4.0 * static_cast<double>(style.bars.size()));
  for (size_t bar = 0; bar < style.bars.size(); ++bar) {
    AddBar(loop, style, style.bars[bar], static_cast<int>(bar), static_cast<double>(bar) * beat_ * 4.0);
  }
  loop.Normalise(0.7);
  return loop;
}

void LoopComposer::AddBar(SoundBuffer& loop, const LoopStyle& style, const Chord& chord, int barIndex,
                          double barStart) {
  const std::array<int, 3> tones = ChordTones(chord);
  const double eighth = beat_ / 2.0;

  // Pad: the chord held through the bar, soft and dark.
  for (int tone : tones) {
    Voice pad{.wave = Wave::Triangle, .seconds = beat_ * 4.2, .startHz = NoteHz(tone), .gain = 0.10};
    pad.envelope = {.attack = 0.25, .decay = 1.0, .sustain = 0.8, .release = 0.3};
    pad.lowPassHz = 1400.0;
    loop.AddWrapped(synth_.Render(pad), barStart);
  }

  // Bass: the root two octaves down, on the first and third beats (and pushing in between in battle).
  std::vector<double> bassBeats = {0.0, 2.0};
  if (style.fullDrums) bassBeats = {0.0, 1.5, 2.0, 3.0, 3.5};
  for (double at : bassBeats) {
    Voice bass{.wave = Wave::Triangle,
               .seconds = style.fullDrums ? eighth * 0.95 : beat_ * 0.9,
               .startHz = NoteHz(chord.root - 12),
               .gain = 0.45};
    bass.envelope = {.attack = 0.005, .decay = 0.4, .sustain = 0.5, .release = 0.05};
    loop.AddWrapped(synth_.Render(bass), barStart + at * beat_);
  }

  // Arpeggio: eighths through the chord an octave up.
  const int bars = static_cast<int>(style.bars.size());
  const std::array<int, 8>& arpeggio = barIndex < bars / 2 ? kArpeggio : kArpeggioDown;
  for (size_t i = 0; i < arpeggio.size(); ++i) {
    const int index = arpeggio[i];
    const int note = (index == 3 ? tones[0] + 12 : tones[static_cast<size_t>(index)]) + 12;
    Voice arp{.wave = Wave::Square, .seconds = eighth * 0.9, .startHz = NoteHz(note), .gain = style.arpeggioGain};
    arp.duty = 0.25;
    arp.lowPassHz = 2600.0;
    arp.envelope = {.attack = 0.004, .decay = 0.18, .sustain = 0.25, .release = 0.04};
    loop.AddWrapped(synth_.Render(arp), barStart + static_cast<double>(i) * eighth);
  }

  // Tune: over the second half of the loop only, so it comes and goes each time round.
  if (style.tune && barIndex >= bars / 2) {
    const std::array<int, 8>& line = kTune[static_cast<size_t>(barIndex - bars / 2) % kTune.size()];
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] < 0) continue;
      size_t held = 1;
      while (i + held < line.size() && line[i + held] < 0) ++held;
      const int index = line[i];
      const int note = (index == 3 ? tones[0] + 12 : tones[static_cast<size_t>(index)]) + 24;
      Voice tune{
          .wave = Wave::Sine, .seconds = eighth * static_cast<double>(held), .startHz = NoteHz(note), .gain = 0.22};
      tune.vibratoHz = 5.0;
      tune.vibratoSemitones = 0.12;
      tune.envelope = {.attack = 0.03, .decay = 0.5, .sustain = 0.6, .release = 0.08};
      loop.AddWrapped(synth_.Render(tune), barStart + static_cast<double>(i) * eighth);
      Voice shade = tune;
      shade.wave = Wave::Triangle;
      shade.gain = 0.08;
      loop.AddWrapped(synth_.Render(shade), barStart + static_cast<double>(i) * eighth);
    }
  }

  // Drums: kick on one and three, hats on the eighths, snare on two and four in battle.
  for (double at : {0.0, 2.0}) {
    Voice kick{
        .wave = Wave::Sine, .seconds = 0.2, .startHz = 150.0, .endHz = 45.0, .gain = style.fullDrums ? 0.8 : 0.45};
    kick.envelope = {.attack = 0.002, .decay = 0.16, .sustain = 0.0, .release = 0.02};
    loop.AddWrapped(synth_.Render(kick), barStart + at * beat_);
  }
  for (int i = 0; i < 8; ++i) {
    Voice hat{.wave = Wave::Noise, .seconds = 0.04, .gain = (i % 2 == 0 ? 0.10 : 0.06) * (style.fullDrums ? 1.5 : 1.0)};
    hat.highPassHz = 7000.0;
    hat.envelope = {.attack = 0.001, .decay = 0.03, .sustain = 0.0, .release = 0.005};
    loop.AddWrapped(synth_.Render(hat), barStart + i * eighth);
  }
  if (style.fullDrums) {
    for (double at : {1.0, 3.0}) {
      Voice snare{.wave = Wave::Noise, .seconds = 0.16, .gain = 0.45};
      snare.highPassHz = 1200.0;
      snare.lowPassHz = 7000.0;
      snare.envelope = {.attack = 0.001, .decay = 0.12, .sustain = 0.0, .release = 0.02};
      loop.AddWrapped(synth_.Render(snare), barStart + at * beat_);
      Voice body{.wave = Wave::Triangle, .seconds = 0.07, .startHz = 200.0, .endHz = 160.0, .gain = 0.3};
      body.envelope = {.attack = 0.001, .decay = 0.06, .sustain = 0.0, .release = 0.01};
      loop.AddWrapped(synth_.Render(body), barStart + at * beat_);
    }
    // A short roll closes every fourth bar, marking the phrases of a long loop.
    if (barIndex % 4 == 3) {
      for (double at : {3.5, 3.75}) {
        Voice roll{.wave = Wave::Noise, .seconds = 0.1, .gain = 0.3};
        roll.highPassHz = 1500.0;
        roll.envelope = {.attack = 0.001, .decay = 0.08, .sustain = 0.0, .release = 0.01};
        loop.AddWrapped(synth_.Render(roll), barStart + at * beat_);
      }
    }
  }
}

}  // namespace velkora
