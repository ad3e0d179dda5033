#pragma once
// Every sound of the game, by the name its file gets: the cues the sound system plays and the music.

#include "sound_buffer.h"

#include <string>
#include <vector>

namespace velkora {

class Synth;

struct CueRecipe {
  std::string name;
  SoundBuffer (*make)(Synth&);
};

class CueBook final {
 public:
  CueBook() = delete;

  static const std::vector<CueRecipe>& Recipes();
};

}  // namespace velkora
