#pragma once
// The scene's physics world, kept on the application object so that it lives and dies with the scene
// it serves: a reload destroys it together with the old objects, and the new build opens a new one
// before any area of the field or of a template copy is shown. The layers and the pairs that meet come
// from data/physics.json.

#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>

namespace velkora {

class PhysicsSystem final : public Component {
  VELKORA_COMPONENT(PhysicsSystem)

 public:
  // Throws DataError when the layers file is broken.
  void Open(const std::string& layersFile);

  // Null until Open.
  PhysicsWorld* World() const { return world_.get(); }

  void OnDestroy() override;

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace velkora
