/*
 * Works out which folders the game reads and keeps one answer for the whole process. Find starts
 * from the paths set at build time, lets an installed tree beside the program replace all three,
 * and then applies a named data folder on top. Current runs Find on first use if Use has not
 * stored an answer before.
 */
#include "platform/game_data.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#ifndef VELKORA_SOURCE_DATA_DIR
#define VELKORA_SOURCE_DATA_DIR "data"
#endif
#ifndef VELKORA_GENERATED_DATA_DIR
#define VELKORA_GENERATED_DATA_DIR "data"
#endif

namespace velkora {

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreadable path into a plain false instead of an
// exception.
bool IsDataFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "content", error);
}

std::optional<GameDataFolders>& Chosen() {
  static std::optional<GameDataFolders> folders;
  return folders;
}

}  // namespace

GameDataFolders GameData::Find(std::string_view override, const fs::path& program) {
  GameDataFolders found{VELKORA_SOURCE_DATA_DIR, fs::path(VELKORA_GENERATED_DATA_DIR) / "art",
                        fs::path(VELKORA_GENERATED_DATA_DIR) / "sound"};
  std::error_code error;
  if (!program.empty()) {
    // A program at /usr/bin/velkora gives /usr/bin/../share/velkora, which normalises to
    // /usr/share/velkora. The step is textual, so the folder need not exist yet.
    const fs::path installed = (program.parent_path() / ".." / "share" / "velkora").lexically_normal();
    if (IsDataFolder(installed)) found = {installed, installed / "generated" / "art", installed / "generated" / "sound"};
  }
  std::string chosen(override);
  if (chosen.empty()) {
    // An empty variable counts the same as an unset one.
    const char* env = std::getenv("VELKORA_GAME_DATA");
    chosen = env ? env : "";
  }
  if (chosen.empty()) return found;
  const fs::path data = fs::absolute(chosen, error).lexically_normal();
  found.data = error ? fs::path(chosen) : data;
  if (fs::is_directory(found.data / "generated", error)) {
    found.art = found.data / "generated" / "art";
    found.sound = found.data / "generated" / "sound";
  }
  return found;
}

const GameDataFolders& GameData::Current() {
  if (!Chosen()) Chosen() = Find({}, ProgramPath());
  return *Chosen();
}

void GameData::Use(GameDataFolders folders) { Chosen() = std::move(folders); }

fs::path GameData::ProgramPath() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program;
}

}  // namespace velkora
