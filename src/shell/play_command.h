#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace velkora {

class Scene;
struct LaunchSettings;

// Fills the scene at start-up and again on every reload: the game's start-up plugs itself in here.
using SceneBuilder = std::function<void(Scene&)>;

// `velkora play`: the game in a window, or headless.
void RegisterPlayCommand(CLI::App& app, LaunchSettings& settings, SceneBuilder builder = {});
int RunPlay(const LaunchSettings& settings, const SceneBuilder& builder = {});

}  // namespace velkora
