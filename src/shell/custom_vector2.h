#pragma once
// A plain pair of floats that can be stored as a serialized field where a 2D vector is wanted in data.

#include "platform/geometry.h"
#include "platform/scene/fields.h"
#include "platform/scene/game_object.h"

namespace velkora {

struct CustomVector2 {
  float x = 0.0f;
  float y = 0.0f;

  CustomVector2() = default;
  CustomVector2(float x_, float y_) : x(x_), y(y_) {}
  explicit CustomVector2(Vec2 vector) : x(vector.x), y(vector.y) {}
  // The object's world position.
  explicit CustomVector2(const GameObject& object) : CustomVector2(object.transform().Position()) {}

  Vec2 ToVector2() const { return {x, y}; }

  void Fields(FieldVisitor& v) {
    v("x", x);
    v("y", y);
  }

  friend bool operator==(const CustomVector2&, const CustomVector2&) = default;
};

}  // namespace velkora
