#pragma once

namespace CLI {
class App;
}

namespace velkora {

struct LaunchSettings;

// `velkora play`: the game in a window, or headless.
void RegisterPlayCommand(CLI::App& app, LaunchSettings& settings);
int RunPlay(const LaunchSettings& settings);

}  // namespace velkora
