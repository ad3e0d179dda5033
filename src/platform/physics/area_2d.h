#pragma once
// A 2D area on a GameObject, the common part of BoxArea2D and CircleArea2D.
//
// While the area is active and enabled, and its scene has a PhysicsWorld, it stands in that world at
// its object's world transform: `offset` and the area's size follow the object's scale, the object's
// rotation turns it, and its object's Layer() decides what it meets (PhysicsLayers).
//
// A trigger area (`isTrigger`) reports what it touches: after the physics step that saw two areas
// begin or stop touching, OnTriggerEnter2D/Exit2D(other area) reach the components of each area's own
// object. A pair reports when at least one of its areas is a trigger and their layers meet; two solid
// areas never report each other. As in the common engines, every component of the object hears the
// callbacks, disabled ones too, so a behaviour may wake itself on contact. Hiding or destroying an
// object, or disabling an area, delivers at once the exits it owes, to both sides, while both areas
// still exist.
//
// Solid areas are what overlap queries find (PhysicsWorld::OverlapBox, OverlapArea); triggers never
// are.

#include "platform/geometry.h"
#include "platform/scene/component.h"

#include <cstdint>

namespace velkora {

class PhysicsWorld;

enum class AreaShape { Box, Circle };

class Area2D : public Component {
 public:
  ~Area2D() override;

  void Fields(FieldVisitor& v) override;

  AreaShape Shape() const { return shape_; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // From the object's origin, in the object's own (unscaled, unrotated) units.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  // The area's centre in world space.
  Vec2 WorldCenter() const;
  // Ordering key of overlap results: areas made earlier sort first, in any run of the same program.
  uint64_t CreationIndex() const { return creationIndex_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Area2D(AreaShape shape);
  // Tells the world a size changed, so the next step or query sees the new shape.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  AreaShape shape_;
  bool isTrigger_ = false;
  Vec2 offset_;
  uint64_t creationIndex_;
  PhysicsWorld* world_ = nullptr;  // set while the area stands in a world
  uint32_t slot_ = 0;              // its place in that world
};

}  // namespace velkora
