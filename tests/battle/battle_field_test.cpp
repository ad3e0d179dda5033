// The battle field as the game scene builds it: one physics world per scene (also after a reload), the
// castle's solid box where enemies look for it, the camera that the touch panel aims through, and the
// places the controller and the skills name.

#include "../screens/view_test_support.h"
#include "platform/physics/area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "shell/application.h"
#include "shell/main_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velkora {
namespace {

class BattleFieldTest : public ::testing::Test, public test::ViewWorld {
 protected:
  // Application keeps these two handlers outside the fixture, so one left set would still be there
  // for the next test, after this test's scene is gone.
  void TearDown() override {
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
  }
  // Both dereferences take success for granted: the scene must have a physics world and the layer
  // name must exist, so tests assert the world before asking for a mask.
  uint32_t Mask(std::string_view layer) const { return *PhysicsWorld::Of(scene)->Layers().Mask({layer}); }
};

TEST_F(BattleFieldTest, TheCastleBoxStandsAcrossTheWholeLaneAndNowhereRightOfTheCastle) {
  PhysicsWorld* world = PhysicsWorld::Of(scene);
  ASSERT_NE(world, nullptr);
  GameObject* castle = scene.Find("BattleField/Castle");
  ASSERT_NE(castle, nullptr);
  struct Probe {
    Vec2 at;
    bool hits;
  };
  // The castle's right edge is pinned between x -5.7, which hits near both the top and the bottom
  // of the lane, and x -5.5, which misses.
  const Probe probes[] = {
      {{-5.7f, -4.55f}, true}, {{-5.7f, -0.65f}, true}, {{-8.8f, -2.6f}, true},
      {{-5.5f, -2.6f}, false}, {{0.0f, -2.6f}, false},
  };
  for (const Probe& probe : probes) {
    const auto found = world->OverlapBox(probe.at, {0.05f, 0.05f}, 0, Mask("Castle"));
    EXPECT_EQ(!found.empty(), probe.hits) << probe.at.x << ", " << probe.at.y;
    if (!found.empty()) {
      EXPECT_EQ(&found.front()->gameObject(), castle);
    }
  }
}

TEST_F(BattleFieldTest, TheMainCameraIsTheFieldsAndSeesTheAgreedView) {
  Camera* camera = MainSystem::Inst()->mainCamera.Get();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(&camera->gameObject(), scene.Find("BattleField/MainCamera"));
  // Half of the 720 pixel height at 72 pixels per unit is 5 units; half the width, 640 / 72 =
  // 8.889, is not a round number, hence the wider tolerance on x.
  const Vec2 topLeft = camera->ScreenToWorld({0, 0});
  EXPECT_NEAR(topLeft.x, -8.89f, 0.01f);
  EXPECT_NEAR(topLeft.y, 5.0f, 1e-4f);
  // Screen y grows downwards, so -2.6 becomes 360 + 187.2 = 547.2. The x of 640 + 691.2 = 1331.2
  // lies past the right edge at 1280: enemies appear out of sight.
  const Vec2 spawn = camera->WorldToScreen({9.6f, -2.6f});
  EXPECT_NEAR(spawn.x, 640 + 72 * 9.6f, 1e-3f);
  EXPECT_NEAR(spawn.y, 360 + 72 * 2.6f, 1e-3f);
}

TEST_F(BattleFieldTest, APlaceNamedByTheControllerOrTheSkillsStandsWhereAgreed) {
  struct Place {
    const char* path;
    Vec2 at;
  };
  const Place places[] = {
      {"BattleField/EnemyCreatePosition", {9.6f, -2.6f}},
      {"BattleField/Clone1", {-8.0f, 2.6f}},
      {"BattleField/Clone4", {-5.8f, 1.2f}},
      {"BattleField/CloneFire1", {-7.5f, 2.9f}},
      {"BattleField/CloneFire3", {-7.9f, 1.5f}},
      {"BattleField/CloneFire4", {-5.3f, 1.5f}},
  };
  for (const Place& place : places) {
    const GameObject* object = scene.Find(place.path);
    ASSERT_NE(object, nullptr) << place.path;
    const Vec2 at = object->transform().Position();
    EXPECT_NEAR(at.x, place.at.x, 1e-4f) << place.path;
    EXPECT_NEAR(at.y, place.at.y, 1e-4f) << place.path;
  }
}

TEST_F(BattleFieldTest, AReloadLeavesOneWorldWithTheNewCastleInIt) {
  // The builder has to be in place before the reload, which builds the scene anew through it.
  scene.SetBuilder([](Scene& s) { GameScene::Build(s, test::DataDir()); });
  scene.Reload();
  Frames(3);
  // Looked up only now, because a pointer taken before the reload would name the old world.
  PhysicsWorld* world = PhysicsWorld::Of(scene);
  ASSERT_NE(world, nullptr);
  // This point is inside the box. Two hits would mean the old castle is still registered, none
  // that the new one is not.
  const auto found = world->OverlapBox({-7.0f, -2.6f}, {0.1f, 0.1f}, 0, Mask("Castle"));
  ASSERT_EQ(found.size(), 1u) << "the old castle left with the old world";
  EXPECT_EQ(&found.front()->gameObject(), scene.Find("BattleField/Castle"));
}

}  // namespace
}  // namespace velkora
