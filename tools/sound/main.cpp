// velkora_sound_synth OUTDIR: synthesises every sound of the game into OUTDIR as NAME.wav and writes
// OUTDIR/sounds.txt, the list of names, last (the build watches that file).

#include "cue_book.h"
#include "platform/audio/wav_file.h"
#include "synth.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each sound's noise is seeded from its name, so a sound does not change when others are added.
uint32_t SeedOf(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Written beside the target and renamed over it, so a build that stops half-way leaves no torn file.
void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  const fs::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velkora_sound_synth OUTDIR\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    std::string index;
    for (const velkora::CueRecipe& recipe : velkora::CueBook::Recipes()) {
      velkora::Synth synth(SeedOf(recipe.name));
      const velkora::SoundBuffer sound = recipe.make(synth);
      WriteFile(folder / (recipe.name + ".wav"), velkora::WavFile::Encode(sound.ToWav()));
      index += recipe.name + "\n";
    }
    WriteFile(folder / "sounds.txt", std::vector<uint8_t>(index.begin(), index.end()));
  } catch (const std::exception& e) {
    std::cerr << "velkora_sound_synth: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
