/*
 * Stores the local placement and derives the world placement on demand. Setters mark this
 * transform and its descendants stale; the next world read recomputes the stale part of the chain
 * towards the root and caches it. World setters convert into the parent's space and then use the
 * local setters, so changes are tracked along one path.
 */
#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <numbers>

namespace velkora {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void Transform::SetLocalPosition(Vec2 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  MarkDirty();
}

void Transform::SetLocalScale(Vec2 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  ++version_;
  ++owner_.scene_.placementEpoch_;
  // A dirty transform's descendants are all dirty already: reading a world value cleans only its path up.
  if (dirty_) return;
  dirty_ = true;
  for (GameObject* child : owner_.children_) child->transform_.MarkDirty();
}

const Transform::World& Transform::GetWorld() const {
  if (!dirty_) return world_;
  const GameObject* parent = owner_.parent_;
  if (!parent) {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  } else {
    const World& p = parent->transform_.GetWorld();
    // The offset is scaled, then rotated, then shifted. With a parent at (10, 0), turned by 90
    // degrees and scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), and ends at (10, 2).
    Vec2 scaled = Vec2::Scale(localPosition_, p.scale);
    world_.position = p.position + Vec2(scaled.x * p.cos - scaled.y * p.sin, scaled.x * p.sin + scaled.y * p.cos);
    world_.rotation = p.rotation + localRotation_;
    world_.scale = Vec2::Scale(p.scale, localScale_);
  }
  world_.cos = std::cos(world_.rotation * kDegToRad);
  world_.sin = std::sin(world_.rotation * kDegToRad);
  dirty_ = false;
  return world_;
}

Vec2 Transform::Position() const { return GetWorld().position; }
float Transform::Rotation() const { return GetWorld().rotation; }
Vec2 Transform::LossyScale() const { return GetWorld().scale; }
uint32_t Transform::Version() const { return version_; }

void Transform::SetPosition(Vec2 world) {
  const GameObject* parent = owner_.parent_;
  SetLocalPosition(parent ? parent->transform_.InverseTransformPoint(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
  const GameObject* parent = owner_.parent_;
  SetLocalRotation(parent ? worldDegrees - parent->transform_.Rotation() : worldDegrees);
}

Vec2 Transform::TransformPoint(Vec2 local) const {
  const World& w = GetWorld();
  Vec2 s = Vec2::Scale(local, w.scale);
  return w.position + Vec2(s.x * w.cos - s.y * w.sin, s.x * w.sin + s.y * w.cos);
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  const World& w = GetWorld();
  Vec2 d = world - w.position;
  // Undoes TransformPoint in reverse order, turning back by the same angle: in the example above,
  // (10, 2) gives (0, 2), then (2, 0), and finally (1, 0).
  Vec2 r(d.x * w.cos + d.y * w.sin, -d.x * w.sin + d.y * w.cos);
  // An axis scaled to zero cannot be inverted and yields 0 instead of a division by zero.
  return {w.scale.x != 0 ? r.x / w.scale.x : 0.0f, w.scale.y != 0 ? r.y / w.scale.y : 0.0f};
}

}  // namespace velkora
