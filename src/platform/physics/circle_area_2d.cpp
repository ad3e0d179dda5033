/*
 * Adds a radius to the area's fields; setting an equal radius returns before ShapeChanged.
 */
#include "platform/physics/circle_area_2d.h"

namespace velkora {

void CircleArea2D::Fields(FieldVisitor& v) {
  Area2D::Fields(v);
  v("radius", radius_);
}

void CircleArea2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

}  // namespace velkora
