#pragma once

#include <functional>
#include <iosfwd>

namespace CLI {
class App;
}

namespace velkora {

class Scene;
struct LaunchSettings;

// Fills the scene at start-up and again on every reload: the game's start-up plugs itself in here.
using SceneBuilder = std::function<void(Scene&)>;

// Runs before anything starts; false (after its lines on `err`) stops the game with exit code 1.
using StartCheck = std::function<bool(std::ostream& err)>;

// `velkora play`: the game in a window, or headless.
void RegisterPlayCommand(CLI::App& app, LaunchSettings& settings, SceneBuilder builder = {}, StartCheck startCheck = {});
int RunPlay(const LaunchSettings& settings, const SceneBuilder& builder = {}, const StartCheck& startCheck = {});

}  // namespace velkora
