#pragma once
// The scene's 2D physics: trigger callbacks between areas and overlap queries. Box2D lends the shapes
// and its exact overlap test; which areas meet is found here.
//
// Each fixed step, after every FixedUpdate, the world takes the world transform of every object that
// has areas (only those whose Transform::Version() changed), finds every pair of areas that touch now
// and delivers the enter and exit callbacks against the pairs of the step before: the pairs that
// parted first, then those that met, each by the creation index of the pair's older area and then of
// its newer one (Area2D::CreationIndex), the older area's components first: where the areas stand
// decides which pairs report, never their order. Game code runs only during that delivery, so a callback may
// create, hide and destroy objects (destruction waits for the end of the step, as everywhere). Objects
// are moved only by their transforms: bodies never collide physically and never move by themselves.
//
// Queries see every area where its object stands at the moment of the query, and return solid
// (non-trigger) areas only, on the layers of `layerMask`, oldest area first (Area2D::CreationIndex),
// touching edges included.

#include "platform/geometry.h"
#include "platform/physics/physics_layers.h"
#include "platform/scene/scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velkora {

class Area2D;

class PhysicsWorld final : public SceneSystem {
 public:
  // Joins `scene` as one of its systems and takes in the areas already active there. One world per
  // scene, and it must go before its scene does.
  explicit PhysicsWorld(Scene& scene, PhysicsLayers layers = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of `scene`, or null when it has none.
  static PhysicsWorld* Of(const Scene& scene);
  // Lets data name BoxArea2D and CircleArea2D; a world does it when made.
  static void RegisterComponentTypes();

  const PhysicsLayers& Layers() const { return layers_; }

  // A box of `size` centred on `center`, turned by `angleDegrees` counter-clockwise.
  std::vector<Area2D*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask);
  // `area` where its object stands now (whether or not it is active), never finding itself.
  std::vector<Area2D*> OverlapArea(const Area2D& area, uint32_t layerMask);
  // As above, into `results` (cleared first), so a caller that keeps the vector allocates nothing.
  void OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask, std::vector<Area2D*>& results);
  void OverlapArea(const Area2D& area, uint32_t layerMask, std::vector<Area2D*>& results);

  void OnFixedStep(Scene& scene) override;

  size_t BodyCount() const;
  size_t AreaCount() const;

 private:
  friend class Area2D;
  struct Impl;

  void Register(Area2D& area);
  void Unregister(Area2D& area, bool deliverExits);
  void ShapeChanged(const Area2D& area);
  void TriggerChanged(const Area2D& area);

  Scene& scene_;
  PhysicsLayers layers_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velkora
