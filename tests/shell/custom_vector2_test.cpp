/*
 * Checks that CustomVector2 takes an object's world position and converts to and from Vec2 without
 * swapping components.
 */
#include "shell/custom_vector2.h"

#include "platform/scene/scene.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(CustomVector2Test, FromAnObjectTakesItsWorldPositionNotItsLocalOne) {
  Scene scene;
  GameObject* parent = scene.CreateObject("Castle");
  parent->transform().SetLocalPosition({10.0f, -2.0f});
  parent->transform().SetLocalRotation(90.0f);
  GameObject* child = scene.CreateObject("Archer", parent);
  child->transform().SetLocalPosition({1.0f, 0.0f});

  // The parent's quarter turn carries (1, 0) to (0, 1), and its position adds (10, -2), giving
  // (10, -1).
  const CustomVector2 v(*child);
  const Vec2 world = child->transform().Position();
  EXPECT_FLOAT_EQ(v.x, world.x);
  EXPECT_FLOAT_EQ(v.y, world.y);
  // Near, not equal: the cosine of 90 degrees does not come out as exactly zero in floating point.
  EXPECT_NEAR(v.x, 10.0f, 1e-5f);
  EXPECT_NEAR(v.y, -1.0f, 1e-5f);
  EXPECT_EQ(v.ToVector2(), world);
}

TEST(CustomVector2Test, KeepsBothComponentsInOrder) {
  EXPECT_EQ(CustomVector2(3.5f, -4.0f).ToVector2(), Vec2(3.5f, -4.0f));
  EXPECT_EQ(CustomVector2(Vec2(-1.0f, 2.0f)), CustomVector2(-1.0f, 2.0f));
}

}  // namespace
}  // namespace velkora
