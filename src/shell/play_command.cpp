#include "shell/play_command.h"

#include <CLI/CLI.hpp>

#include "platform/command.h"
#include "platform/settings.h"

namespace velkora {

void RegisterPlayCommand(CLI::App& app, LaunchSettings& settings) {
  CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default command)");
  play->add_flag("--headless", settings.headless, "No window: offscreen drawing and virtual time");
  play->add_option("--quit-after", settings.quitAfter, "Quit after this many game seconds")->check(CLI::NonNegativeNumber);
  play->add_option("--screenshot", settings.screenshotOnQuit, "Write a PNG of the last frame here when quitting");
  play->callback([&settings] { throw CommandExit{RunPlay(settings)}; });
}

int RunPlay(const LaunchSettings&) { return kExitOk; }

}  // namespace velkora
