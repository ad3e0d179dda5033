#include "platform/physics/area_2d.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace velkora {

namespace {
uint64_t nextCreationIndex = 1;
}

Area2D::Area2D(AreaShape shape) : shape_(shape), creationIndex_(nextCreationIndex++) {}

// Reached with the area still in a world only when the scene is torn down without disabling it first;
// there is nobody sound left to tell.
Area2D::~Area2D() {
  if (world_) world_->Unregister(*this, false);
}

void Area2D::Fields(FieldVisitor& v) {
  v("isTrigger", isTrigger_);
  v("offset", offset_);
}

void Area2D::SetIsTrigger(bool isTrigger) {
  if (isTrigger == isTrigger_) return;
  isTrigger_ = isTrigger;
  if (world_) world_->TriggerChanged(*this);
}

void Area2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Area2D::ShapeChanged() {
  if (world_) world_->ShapeChanged(*this);
}

Vec2 Area2D::WorldCenter() const { return transform().TransformPoint(offset_); }

void Area2D::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Register(*this);
}

void Area2D::OnDisable() {
  if (world_) world_->Unregister(*this, true);
}

}  // namespace velkora
