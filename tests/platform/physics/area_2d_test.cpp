/*
 * Reads an enemy template from JSON, checks the fields of its two areas, then instantiates it and
 * checks that only the copy's areas enter the physics world. Overlap queries prove where the copy
 * stands, with small boxes placed just outside and just inside the copied circle's edge. A second
 * test gives an area a field that belongs to another area type and expects the reader to refuse
 * it.
 */
#include "platform/physics/area_2d.h"

#include "platform/data/json.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/circle_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object_reader.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class Area2DTest : public ::testing::Test {
 protected:
  GameObject* Read(const std::string& text, GameObject* parent) {
    return ObjectReader(scene, "enemy.json").Read(JsonValue::Parse(text, "enemy.json"), parent);
  }

  Scene scene;
  // Built on the scene, so it must be declared after it and is destroyed before it.
  PhysicsWorld physics{scene};
};

// An enemy template as content describes it: its body and its attack range, read from data, kept
// under the template root, then copied into the battle.
TEST_F(Area2DTest, TemplatesReadFromDataStayOutOfTheWorldAndTheirCopiesJoinIt) {
  GameObject* enemy = Read(R"({
    "name": "Enemy", "layer": 13, "position": [4, 0], "scale": [2, 2],
    "components": [{"type": "CircleArea2D", "radius": 0.25, "offset": [0, 0.5]}],
    "children": [{"name": "TargetingArea", "layer": 10,
                  "components": [{"type": "BoxArea2D", "isTrigger": true, "size": [1.8, 1], "offset": [-1, 0]}]}]
  })",
                           &scene.TemplateRoot());
  ASSERT_NE(enemy, nullptr);
  auto* body = enemy->GetComponent<CircleArea2D>();
  auto* range = enemy->Find("TargetingArea")->GetComponent<BoxArea2D>();
  ASSERT_TRUE(body && range);
  EXPECT_EQ(body->Radius(), 0.25f);
  EXPECT_EQ(body->Offset(), Vec2(0, 0.5f));
  EXPECT_FALSE(body->IsTrigger());
  EXPECT_TRUE(range->IsTrigger());
  EXPECT_EQ(range->Size(), Vec2(1.8f, 1)) << "the size in the box's own units, as the game reads it";
  EXPECT_EQ(physics.AreaCount(), 0u) << "templates never wake";

  GameObject* copy = scene.Instantiate(*enemy);
  EXPECT_EQ(physics.AreaCount(), 2u);
  EXPECT_EQ(physics.BodyCount(), 2u);
  auto* copiedRange = copy->Find("TargetingArea")->GetComponent<BoxArea2D>();
  EXPECT_TRUE(copiedRange->IsTrigger());
  EXPECT_EQ(copiedRange->Size(), Vec2(1.8f, 1));
  // Scaled by 2: the range's centre moves to x = 4 - 2, the body's circle to (4, 1) with radius 0.5.
  EXPECT_EQ(copiedRange->WorldCenter(), Vec2(2, 0));
  // The circle's top is at y = 1.5. A box of height 0.1 centred at 1.6 starts at 1.55 and misses;
  // centred at 1.45 it starts at 1.4 and hits.
  EXPECT_TRUE(physics.OverlapBox({4, 1.6f}, {0.1f, 0.1f}, 0, ~0u).empty());
  std::vector<Area2D*> found = physics.OverlapBox({4, 1.45f}, {0.1f, 0.1f}, 0, 1u << 13);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], copy->GetComponent<Area2D>());
  EXPECT_LT(body->CreationIndex(), found[0]->CreationIndex()) << "a copy is newer than its template";
}

TEST_F(Area2DTest, UnknownFieldsAreRefused) {
  // `radius` is a field of CircleArea2D, so a box must reject it rather than ignore it.
  EXPECT_THROW(Read(R"({"name": "X", "components": [{"type": "BoxArea2D", "radius": 1}]})", nullptr), DataError);
}

}  // namespace
}  // namespace velkora
