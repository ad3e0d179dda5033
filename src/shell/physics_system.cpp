/*
 * Builds, replaces and drops the scene's physics world.
 */
#include "shell/physics_system.h"

#include "platform/scene/game_object.h"

namespace velkora {

void PhysicsSystem::Open(const std::string& layersFile) {
  // Loaded first, so a throw keeps the old world.
  PhysicsLayers layers = PhysicsLayers::Load(layersFile);
  // Without this the two worlds would briefly coexist.
  world_.reset();
  world_ = std::make_unique<PhysicsWorld>(gameObject().scene(), std::move(layers));
}

void PhysicsSystem::OnDestroy() { world_.reset(); }

}  // namespace velkora
