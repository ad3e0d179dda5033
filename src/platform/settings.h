#pragma once
// Settings of one launch, merged from the command line in one place (app/main.cpp) and read by every
// module that needs them. Flags are optional overrides; what a flag does not say keeps its default.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace velkora {

struct WindowSize {
  int width = 1280;
  int height = 720;
};

struct LaunchSettings {
  std::optional<std::string> dataDir;  // --data-dir; see ResolveDataDir for the fallbacks
  std::optional<uint64_t> seed;  // --seed; else seeded from the time
  std::optional<std::string> now;  // --now ISO-TIME: a fixed local clock
  double speed = 0.0;  // --speed: headless pacing as a multiple of real time; 0 runs as fast as possible
  WindowSize window;  // --window WxH
  bool fullscreen = false;
  bool headless = false;
  double quitAfter = 0.0;  // --quit-after SECONDS of game time; 0 runs until quit
  std::optional<std::string> screenshotOnQuit;  // --screenshot FILE, written just before quitting
  std::optional<std::string> font;  // --font FILE: the face of every text instead of Noto Sans CJK
  std::optional<std::string> script;  // --script FILE: a scenario script drives the game
  std::optional<std::string> language;  // --lang kr|en|jp: a new player's language (the first run only)
  std::optional<int> fps;  // --fps N: frames a second instead of the game's own rate
  std::optional<std::string> cloudDir;  // --cloud-dir: the local game service's folder; see ResolveCloudDir
  bool desktopPlatform = false;  // --platform desktop: no game service at all
};

// Parses "WxH" (both 1 to 16384); nullopt when malformed.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

// No folder of saves can be found: the environment names none and there is no home.
class DataDirUnknown : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// --data-dir, else $VELKORA_DATA_DIR, else $XDG_DATA_HOME/velkora, else $HOME/.local/share/velkora. As
// the XDG base directory rule says, an XDG_DATA_HOME that is not an absolute path is ignored; without
// HOME there is no default, and DataDirUnknown asks for --data-dir.
std::string ResolveDataDir(const std::optional<std::string>& flag);

}  // namespace velkora
