#pragma once
// Position, rotation and scale of a GameObject relative to its parent; world values are derived and
// cached until this transform or one of its ancestors changes.

#include <cstdint>

#include "platform/geometry.h"

namespace velkora {

class GameObject;

class Transform final {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec2 LocalPosition() const { return localPosition_; }
  float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 s);

  Vec2 Position() const;  // world
  float Rotation() const;  // world, degrees
  Vec2 LossyScale() const;  // world, ignoring skew
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);
  void Translate(Vec2 worldDelta) { SetPosition(Position() + worldDelta); }

  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Bumped on every change of the world placement; lets physics skip bodies that did not move.
  uint32_t Version() const;

 private:
  friend class GameObject;
  friend class Scene;
  struct World {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1, 1};
    float cos = 1.0f;
    float sin = 0.0f;
  };
  const World& GetWorld() const;
  void MarkDirty();

  GameObject& owner_;
  Vec2 localPosition_;
  float localRotation_ = 0.0f;
  Vec2 localScale_{1, 1};
  mutable World world_;
  mutable bool dirty_ = true;
  mutable uint32_t version_ = 0;
};

}  // namespace velkora
