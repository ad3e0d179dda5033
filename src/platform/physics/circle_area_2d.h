#pragma once
// A round area: `radius` in the object's own units, centred on `offset`. Under an uneven scale it stays
// round, with the radius scaled by the larger of the two scale factors.

#include "platform/physics/area_2d.h"

namespace velkora {

class CircleArea2D final : public Area2D {
  VELKORA_COMPONENT(CircleArea2D)

 public:
  CircleArea2D() : Area2D(AreaShape::Circle) {}

  void Fields(FieldVisitor& v) override;

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

}  // namespace velkora
