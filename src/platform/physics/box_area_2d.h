#pragma once
// A rectangular area: `size` in the object's own units, centred on `offset`.

#include "platform/physics/area_2d.h"

namespace velkora {

class BoxArea2D final : public Area2D {
  VELKORA_COMPONENT(BoxArea2D)

 public:
  BoxArea2D() : Area2D(AreaShape::Box) {}

  void Fields(FieldVisitor& v) override;

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 private:
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace velkora
