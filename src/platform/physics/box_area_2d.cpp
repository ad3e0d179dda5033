/*
 * Adds a size to the area's fields; setting a different one calls ShapeChanged.
 */
#include "platform/physics/box_area_2d.h"

namespace velkora {

void BoxArea2D::Fields(FieldVisitor& v) {
  Area2D::Fields(v);
  v("size", size_);
}

void BoxArea2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

}  // namespace velkora
