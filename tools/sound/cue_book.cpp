/*
 * Builds the game's effects and music from synthesised voices. An effect renders each layer
 * through the shared Synth, adds it to a buffer at an offset in seconds, and passes the mix
 * through Finish for its fade and final level. The two music loops instead describe tempo, chords
 * and options in a LoopStyle and leave the rest to LoopComposer. The table at the end ties each
 * name to its function, and nothing is rendered until a caller invokes one.
 */
#include "cue_book.h"

#include "loop_composer.h"
#include "synth.h"

namespace velkora {

namespace {

// Notes in semitones from A4.
constexpr int kC4 = -9;
constexpr int kEb4 = -6;
constexpr int kG4 = -2;
constexpr int kB3 = -10;
// An octave is 12 semitones, so C5 is C4's -9 plus 12, and C6 is 12 more, at 15.
constexpr int kC5 = 3;
constexpr int kE5 = 7;
constexpr int kG5 = 10;
constexpr int kC6 = 15;

// The level for effects that do not ask for their own; the button click and the bow shots pass
// lower ones.
constexpr double kEffectPeak = 0.85;

// An envelope for struck sounds: almost instant attack and no sustain, so the decay alone shapes
// the length. Hit(0.035) spends 0.002 + 0.035 = 0.037 s on attack and decay, which fits the
// click's 0.045 s voice.
Envelope Hit(double decay) { return {.attack = 0.002, .decay = decay, .sustain = 0.0, .release = 0.01}; }

// Fading comes first so that the peak is set on the sound as it will be heard. Because the whole
// mix is levelled here, the gains of the voices only balance the layers against each other;
// loudness is chosen with peak. The 5 ms fade keeps the end from clicking.
SoundBuffer Finish(SoundBuffer sound, double peak = kEffectPeak) {
  sound.FadeOut(0.005);
  sound.Normalise(peak);
  return sound;
}

SoundBuffer ButtonClick(Synth& synth) {
  SoundBuffer out;
  out.Add(
      synth.Render({.wave = Wave::Sine, .seconds = 0.045, .startHz = 1800.0, .endHz = 1100.0, .envelope = Hit(0.035)}),
      0.0);
  // A burst of noise above 3 kHz gives the click its edge, and is over well before the falling
  // sine.
  Voice tick{.wave = Wave::Noise, .seconds = 0.012, .gain = 0.35, .envelope = Hit(0.008)};
  tick.highPassHz = 3000.0;
  out.Add(synth.Render(tick), 0.0);
  return Finish(out, 0.7);
}

// A short bright line of notes: the battle horn and the victory fanfare.
void AddBrassNote(SoundBuffer& out, Synth& synth, int note, double at, double seconds, double gain) {
  Voice lead{.wave = Wave::Square, .seconds = seconds, .startHz = NoteHz(note), .gain = gain};
  lead.duty = 0.3;
  lead.lowPassHz = 4200.0;
  lead.vibratoHz = 5.5;
  // Only held notes waver: BattleStart's 0.12 s notes stay straight, while its last, at 0.5 s,
  // gets 0.15 semitones.
  lead.vibratoSemitones = seconds > 0.3 ? 0.15 : 0.0;
  lead.envelope = {.attack = 0.01, .decay = 0.15, .sustain = 0.65, .release = 0.08};
  out.Add(synth.Render(lead), at);
  // Copies the filter, vibrato and envelope so both voices move together, an octave apart. For C6
  // at gain 1.0, the body is note 15 - 12 = 3 at gain 0.6. If lead were given an endHz, body would
  // need its own too.
  Voice body = lead;
  body.wave = Wave::Triangle;
  body.startHz = NoteHz(note - 12);
  body.gain = gain * 0.6;
  out.Add(synth.Render(body), at);
}

SoundBuffer BattleStart(Synth& synth) {
  SoundBuffer out;
  // Each short note lasts 0.12 s and the next starts 0.11 s later, so they overlap by 0.01 s and
  // the line has no gaps.
  AddBrassNote(out, synth, kC5, 0.0, 0.12, 0.8);
  AddBrassNote(out, synth, kG5, 0.11, 0.12, 0.8);
  AddBrassNote(out, synth, kC6, 0.22, 0.5, 1.0);
  return Finish(out);
}

SoundBuffer StageWin(Synth& synth) {
  SoundBuffer out;
  const int line[] = {kC5, kE5, kG5};
  // The notes start at 0, 0.09 and 0.18 s; the top note at 0.27 s keeps the same spacing.
  for (int i = 0; i < 3; ++i) AddBrassNote(out, synth, line[i], 0.09 * i, 0.1, 0.8);
  AddBrassNote(out, synth, kC6, 0.27, 0.8, 1.0);
  // A soft C major chord enters with the top note and lasts until 1.12 s, slightly beyond that
  // note's end at 1.07 s.
  for (int note : {kC5, kE5, kG5}) {
    Voice pad{.wave = Wave::Triangle, .seconds = 0.85, .startHz = NoteHz(note), .gain = 0.3};
    pad.envelope = {.attack = 0.05, .decay = 0.6, .sustain = 0.4, .release = 0.2};
    out.Add(synth.Render(pad), 0.27);
  }
  return Finish(out);
}

SoundBuffer BattleLose(Synth& synth) {
  SoundBuffer out;
  struct Step {
    int note;
    int toNote;
    double at;
    double seconds;
  };
  // A falling C minor line. The first two steps hold their pitch; the last, longer one sinks a
  // semitone from C4 to B3, so the phrase ends unresolved.
  for (const Step& s : {Step{kG4, kG4, 0.0, 0.34}, Step{kEb4, kEb4, 0.35, 0.34}, Step{kC4, kB3, 0.7, 0.75}}) {
    Voice tone{.wave = Wave::Triangle,
               .seconds = s.seconds,
               .startHz = NoteHz(s.note),
               .endHz = NoteHz(s.toNote),
               .gain = 0.8};
    tone.vibratoHz = 4.0;
    // The threshold singles out the last step: 0.75 s gets the wide vibrato, the 0.34 s steps the
    // slight one.
    tone.vibratoSemitones = s.seconds > 0.5 ? 0.3 : 0.08;
    tone.envelope = {.attack = 0.02, .decay = 0.4, .sustain = 0.5, .release = 0.15};
    out.Add(synth.Render(tone), s.at);
    // Made from the finished tone, so the reed follows the same glide and vibrato; only its wave,
    // level and filter differ.
    Voice reed = tone;
    reed.wave = Wave::Saw;
    reed.gain = 0.3;
    reed.lowPassHz = 1100.0;
    out.Add(synth.Render(reed), s.at);
  }
  return Finish(out);
}

// Two short high alarm beeps, a fifth apart: the castle's walls are giving way.
SoundBuffer CastleWarning(Synth& synth) {
  SoundBuffer out;
  // The voices start 0.18 s apart and last 0.14 s each, which keeps the beeps separate. The middle
  // one is four semitones lower than its neighbours.
  for (const auto& [note, at] : {std::pair{kE5, 0.0}, std::pair{kC5, 0.18}, std::pair{kE5, 0.36}}) {
    Voice beep{.wave = Wave::Square, .seconds = 0.14, .startHz = NoteHz(note), .endHz = NoteHz(note), .gain = 0.55};
    beep.lowPassHz = 2600.0;
    beep.envelope = {.attack = 0.005, .decay = 0.05, .sustain = 0.7, .release = 0.04};
    out.Add(synth.Render(beep), at);
  }
  return Finish(out);
}

SoundBuffer EnemyAttack(Synth& synth) {
  SoundBuffer out;
  Voice swoosh{.wave = Wave::Noise, .seconds = 0.22, .gain = 1.0};
  swoosh.lowPassHz = 3500.0;
  // The low-pass closes from 3500 to 500 Hz as the noise plays, so the swoosh darkens as it
  // passes.
  swoosh.lowPassEndHz = 500.0;
  swoosh.envelope = {.attack = 0.03, .decay = 0.18, .sustain = 0.0, .release = 0.02};
  out.Add(synth.Render(swoosh), 0.0);
  // The thump starts at 0.06 s, after the swoosh's 0.03 s attack, and ends at 0.21 s, just inside
  // its 0.22 s.
  out.Add(
      synth.Render(
          {.wave = Wave::Sine, .seconds = 0.15, .startHz = 140.0, .endHz = 55.0, .gain = 0.8, .envelope = Hit(0.12)}),
      0.06);
  return Finish(out);
}

SoundBuffer EnemyProjectileAttack(Synth& synth) {
  SoundBuffer out;
  // The quick fall from 1100 to 280 Hz, almost two octaves in 0.16 s, makes the shot; the noise
  // added below only roughens its start.
  Voice pew{
      .wave = Wave::Square, .seconds = 0.16, .startHz = 1100.0, .endHz = 280.0, .gain = 0.8, .envelope = Hit(0.15)};
  pew.duty = 0.3;
  pew.lowPassHz = 5000.0;
  out.Add(synth.Render(pew), 0.0);
  Voice puff{.wave = Wave::Noise, .seconds = 0.05, .gain = 0.25, .envelope = Hit(0.04)};
  puff.highPassHz = 2000.0;
  out.Add(synth.Render(puff), 0.0);
  return Finish(out);
}

// Three layers start together and end in turn: the buzz at 0.06 s, the crack at 0.09 s, and the
// falling sine at 0.15 s, which therefore sets the length.
SoundBuffer Damaged(Synth& synth) {
  SoundBuffer out;
  Voice crack{.wave = Wave::Noise, .seconds = 0.09, .gain = 0.9, .envelope = Hit(0.07)};
  crack.lowPassHz = 2500.0;
  crack.lowPassEndHz = 800.0;
  out.Add(synth.Render(crack), 0.0);
  out.Add(
      synth.Render(
          {.wave = Wave::Sine, .seconds = 0.15, .startHz = 220.0, .endHz = 90.0, .gain = 0.9, .envelope = Hit(0.12)}),
      0.0);
  Voice buzz{.wave = Wave::Square, .seconds = 0.06, .startHz = 110.0, .gain = 0.3, .envelope = Hit(0.05)};
  buzz.lowPassHz = 900.0;
  out.Add(synth.Render(buzz), 0.0);
  return Finish(out);
}

// The deep sine is the longest layer and carries the weight; the short triangle, starting about an
// octave higher, marks the moment of impact over the rumble.
SoundBuffer KnockBack(Synth& synth) {
  SoundBuffer out;
  out.Add(synth.Render(
              {.wave = Wave::Sine, .seconds = 0.35, .startHz = 95.0, .endHz = 38.0, .gain = 1.0, .envelope = Hit(0.3)}),
          0.0);
  Voice rumble{.wave = Wave::Noise, .seconds = 0.25, .gain = 0.6, .envelope = Hit(0.2)};
  rumble.lowPassHz = 700.0;
  rumble.lowPassEndHz = 200.0;
  out.Add(synth.Render(rumble), 0.0);
  out.Add(synth.Render({.wave = Wave::Triangle,
                        .seconds = 0.12,
                        .startHz = 180.0,
                        .endHz = 70.0,
                        .gain = 0.4,
                        .envelope = Hit(0.1)}),
          0.0);
  return Finish(out);
}

SoundBuffer Slow(Synth& synth) {
  SoundBuffer out;
  Voice wobble{.wave = Wave::Sine, .seconds = 0.5, .startHz = 660.0, .endHz = 260.0, .gain = 0.8};
  wobble.vibratoHz = 9.0;
  wobble.vibratoSemitones = 0.8;
  wobble.envelope = {.attack = 0.02, .decay = 0.4, .sustain = 0.3, .release = 0.15};
  out.Add(synth.Render(wobble), 0.0);
  // Half the start and end frequency of wobble, with the same vibrato, keeps this voice an octave
  // below through the whole glide. Change the two pairs together or the voices drift apart.
  Voice under = wobble;
  under.wave = Wave::Triangle;
  under.startHz = 330.0;
  under.endHz = 130.0;
  under.gain = 0.45;
  out.Add(synth.Render(under), 0.0);
  return Finish(out);
}

SoundBuffer Stun(Synth& synth) {
  SoundBuffer out;
  Voice buzz{.wave = Wave::Saw, .seconds = 0.4, .startHz = 180.0, .gain = 0.5};
  // At 28 swings a second and 2 semitones, the vibrato is heard as a rough buzz rather than as a
  // wavering note.
  buzz.vibratoHz = 28.0;
  buzz.vibratoSemitones = 2.0;
  buzz.lowPassHz = 3000.0;
  buzz.envelope = {.attack = 0.005, .decay = 0.2, .sustain = 0.5, .release = 0.1};
  out.Add(synth.Render(buzz), 0.0);
  // Three rising chirps, the last ending at 0.24 + 0.08 = 0.32 s, all within the 0.4 s buzz.
  for (double at : {0.0, 0.12, 0.24}) {
    out.Add(synth.Render({.wave = Wave::Square,
                          .seconds = 0.08,
                          .startHz = 1320.0,
                          .endHz = 1760.0,
                          .gain = 0.3,
                          .envelope = Hit(0.07)}),
            at);
  }
  Voice crackle{.wave = Wave::Noise, .seconds = 0.4, .gain = 0.15};
  crackle.highPassHz = 4000.0;
  crackle.envelope = {.attack = 0.005, .decay = 0.3, .sustain = 0.2, .release = 0.05};
  out.Add(synth.Render(crackle), 0.0);
  return Finish(out);
}

SoundBuffer Die(Synth& synth) {
  SoundBuffer out;
  Voice fall{.wave = Wave::Square, .seconds = 0.55, .startHz = 420.0, .endHz = 55.0, .gain = 0.7, .envelope = Hit(0.5)};
  fall.lowPassHz = 3000.0;
  fall.lowPassEndHz = 400.0;
  out.Add(synth.Render(fall), 0.0);
  Voice puff{.wave = Wave::Noise, .seconds = 0.4, .gain = 0.5};
  puff.lowPassHz = 1200.0;
  puff.lowPassEndHz = 200.0;
  puff.envelope = {.attack = 0.01, .decay = 0.35, .sustain = 0.0, .release = 0.03};
  // The puff starts a little after the fall and ends at 0.45 s, so the falling tone, at 0.55 s, is
  // the last thing heard.
  out.Add(synth.Render(puff), 0.05);
  out.Add(synth.Render(
              {.wave = Wave::Sine, .seconds = 0.3, .startHz = 70.0, .endHz = 40.0, .gain = 0.5, .envelope = Hit(0.25)}),
          0.0);
  return Finish(out);
}

// The bow: a plucked string and the arrow's rush. Each attack clip has its own string and weight.
SoundBuffer ArcherShot(Synth& synth, double stringHz, double rushSeconds, int rushes, double weight) {
  SoundBuffer out;
  // The plucked string sags by 6 percent, about a semitone: 392 Hz ends near 368 Hz.
  out.Add(synth.Render({.wave = Wave::Triangle,
                        .seconds = 0.12,
                        .startHz = stringHz,
                        .endHz = stringHz * 0.94,
                        .gain = 0.6,
                        .envelope = Hit(0.1)}),
          0.0);
  // Each rush starts 0.05 s after the one before, so two of them start at 0.01 and 0.06 s and
  // overlap. The low-pass sinks to 2200 Hz but stays above the 1500 Hz high-pass, so some noise
  // always gets through.
  for (int i = 0; i < rushes; ++i) {
    Voice rush{.wave = Wave::Noise, .seconds = rushSeconds, .gain = 0.7};
    rush.highPassHz = 1500.0;
    rush.lowPassHz = 8000.0;
    rush.lowPassEndHz = 2200.0;
    // Attack and decay fit the voice from 0.2 s upward: 0.02 + 0.18 = 0.2 s. A shorter rush would
    // be cut off before its decay is done.
    rush.envelope = {.attack = 0.02, .decay = rushSeconds * 0.9, .sustain = 0.0, .release = 0.02};
    out.Add(synth.Render(rush), 0.01 + 0.05 * i);
  }
  // A weight of 0 leaves the low thud out altogether, as in the first two attacks.
  if (weight > 0.0) {
    out.Add(synth.Render({.wave = Wave::Sine,
                          .seconds = 0.14,
                          .startHz = 200.0,
                          .endHz = 120.0,
                          .gain = weight,
                          .envelope = Hit(0.12)}),
            0.0);
  }
  return Finish(out, 0.75);
}

// These wrappers fix the parameters so that each attack has the plain signature a CueRecipe needs.
// The third is the heaviest: the lowest string, two rushes and a thud.
SoundBuffer ArcherAttack1(Synth& synth) { return ArcherShot(synth, 392.0, 0.2, 1, 0.0); }
SoundBuffer ArcherAttack2(Synth& synth) { return ArcherShot(synth, 440.0, 0.24, 1, 0.0); }
SoundBuffer ArcherAttack3(Synth& synth) { return ArcherShot(synth, 349.0, 0.22, 2, 0.4); }

// A bar is a root in semitones from A4 and a flag for minor: {-12, true} is A minor, while -17
// appears both as E major, with false, and as E minor, with true. The length follows from bars and
// tempo: 12 bars of 4 beats at 88 a minute last about 32.7 s.
SoundBuffer BgmHome(Synth& synth) {
  LoopStyle style;
  style.beatsPerMinute = 88.0;
  // A minor, twelve bars (about 33 s): Am F C G, Am F G E, then F G Em Am under the tune.
  style.bars = {{-12, true},  {-16, false}, {-9, false},  {-14, false}, {-12, true}, {-16, false},
                {-14, false}, {-17, false}, {-16, false}, {-14, false}, {-17, true}, {-12, true}};
  style.tune = true;
  return LoopComposer(synth).Compose(style);
}

// Bars are written as in BgmHome: {-19, true} is D minor. The last two bars stay on A major, which
// pulls back to the opening D minor when the loop starts again. Changing the tempo or the number
// of bars changes the length: 20 * 4 * 60 / 138 is about 34.8 s.
SoundBuffer BgmBattle(Synth& synth) {
  LoopStyle style;
  style.beatsPerMinute = 138.0;
  // D minor, twenty bars (about 35 s): Dm Bb C A, Dm Bb Gm A, Bb C Dm Dm, Gm A Dm C, Bb C A A; the
  // tune rides over the last ten.
  style.bars = {{-19, true},  {-23, false}, {-21, false}, {-24, false}, {-19, true},  {-23, false}, {-26, true},
                {-24, false}, {-23, false}, {-21, false}, {-19, true},  {-19, true},  {-26, true},  {-24, false},
                {-19, true},  {-21, false}, {-23, false}, {-21, false}, {-24, false}, {-24, false}};
  style.fullDrums = true;
  style.tune = true;
  style.arpeggioGain = 0.16;
  return LoopComposer(synth).Compose(style);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The functions above are private to this file and can be reached only through it, so a
// new sound needs an entry here.
const std::vector<CueRecipe>& CueBook::Recipes() {
  static const std::vector<CueRecipe> recipes = {
      {"button_click", ButtonClick},
      {"battle_start", BattleStart},
      {"stage_win", StageWin},
      {"battle_lose", BattleLose},
      {"castle_warning", CastleWarning},
      {"enemy_attack", EnemyAttack},
      {"enemy_projectile_attack", EnemyProjectileAttack},
      {"damaged", Damaged},
      {"knock_back", KnockBack},
      {"slow", Slow},
      {"stun", Stun},
      {"die", Die},
      {"archer_attack_1", ArcherAttack1},
      {"archer_attack_2", ArcherAttack2},
      {"archer_attack_3", ArcherAttack3},
      {"bgm_home", BgmHome},
      {"bgm_battle", BgmBattle},
  };
  return recipes;
}

}  // namespace velkora
