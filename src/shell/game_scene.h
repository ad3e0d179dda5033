#pragma once
// The game's scene as `velkora play` builds it, at start-up and again on every reload: the animation
// clips of data/anim, the rarity colours, and the main canvas of data/ui/main_canvas.json with the
// views in it, loaded from the bottom up so later layouts draw on top. The component types the layouts
// name must be registered first. A broken file stops the build with a DataError naming it.

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class GameObject;
class Scene;

class GameScene final {
 public:
  // A desktop's screen keeps up with more frames than a phone's 30.
  static constexpr int kDesktopFrameRate = 60;

  // The game's data folder as built.
  static std::string DefaultDataDir();
  // The view layouts of data/ui placed under the main canvas, in draw order.
  static const std::vector<std::string_view>& WorldLayouts();
  static const std::vector<std::string_view>& ViewLayouts();

  // Returns the main canvas.
  static GameObject* Build(Scene& scene, const std::string& dataDir = DefaultDataDir());
};

}  // namespace velkora
