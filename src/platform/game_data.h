#pragma once
// Where the game's own files are: the data folder it reads (content, layouts, clips, localisation, the
// art's sources) and the folders the build generates from it (the rasterised sprite sheets and the
// synthesised sounds).
//
// An installed game keeps them beside its program, in ../share/velkora (the data) and
// ../share/velkora/generated (art/ and sound/). A game run from its build tree reads the source tree's
// data and the build tree's generated folders. `--game-data DIR` or $VELKORA_GAME_DATA names another data
// folder, which may hold generated/ of its own; without one the generated folders stay those found
// above, so a changed copy of the data plays with the art and sounds it was built with.

#include <filesystem>
#include <string_view>

namespace velkora {

struct GameDataFolders {
  std::filesystem::path data;
  std::filesystem::path art;    // the rasterised sprite sheets
  std::filesystem::path sound;  // the synthesised sounds
};

class GameData final {
 public:
  GameData() = delete;

  // The folders for `override` (--game-data; empty for none), else $VELKORA_GAME_DATA, for the program at
  // `program`.
  static GameDataFolders Find(std::string_view override, const std::filesystem::path& program);
  // What Find gives this process without --game-data, until Use replaces it.
  static const GameDataFolders& Current();
  static void Use(GameDataFolders folders);
  // This process's program file (/proc/self/exe); empty when the system does not say.
  static std::filesystem::path ProgramPath();
};

}  // namespace velkora
