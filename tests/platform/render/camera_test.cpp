#include "platform/render/camera.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(Vec2 position, float size, const std::string& name = "Main Camera") {
    GameObject* object = scene.CreateObject(name);
    object->transform().SetPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    camera->orthographicSize = size;
    return *camera;
  }

  Scene scene;
};

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
}

TEST_F(CameraTest, ConvertsBetweenWorldAndCanvasBothWays) {
  // Size 5: 72 canvas units per world unit; the camera at (2, 1) sees it at the canvas centre.
  Camera& camera = MakeCamera({2, 1}, 5);
  EXPECT_FLOAT_EQ(camera.CanvasUnitsPerWorldUnit(), 72.0f);
  struct Case {
    Vec2 world;
    Vec2 screen;
  };
  const std::vector<Case> cases = {
      {{2, 1}, {640, 360}},  {{2, 6}, {640, 0}},         // the top edge is orthographicSize above the camera
      {{2, -4}, {640, 720}}, {{-6.8889f, 1}, {0, 360}},  // the view is 16:9, so half its width is 8.889 units
      {{3, 0}, {712, 432}},                              // world y up is canvas y down
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.world.x) + "," + std::to_string(c.world.y);
    ExpectNear(camera.WorldToScreen(c.world), c.screen, label);
    ExpectNear(camera.ScreenToWorld(c.screen), c.world, label);
  }
}

TEST_F(CameraTest, ConvertsWindowPixelsAtAnyWindowSize) {
  Camera& camera = MakeCamera({0, 0}, 3.6f);  // 100 canvas units per world unit
  struct Case {
    int width;
    int height;
    Vec2 world;
    Vec2 output;
  };
  const std::vector<Case> cases = {
      {1280, 720, {1, 1}, {740, 260}},
      {1920, 1080, {1, 1}, {1110, 390}},
      {1920, 1080, {-6.4f, -3.6f}, {0, 1080}},
      // A square window letterboxes the canvas 218 pixels down at 0.78125 pixels per canvas unit.
      {1000, 1000, {0, 0}, {500, 218 + 360 * 0.78125f}},
      {1000, 1000, {-6.4f, 3.6f}, {0, 218}},
  };
  for (const Case& c : cases) {
    const CanvasLayout layout = CanvasLayout::Fit(c.width, c.height);
    const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
    ExpectNear(camera.WorldToOutput(c.world, layout), c.output, label);
    ExpectNear(camera.OutputToWorld(c.output, layout), c.world, label);
  }
}

TEST_F(CameraTest, ASizeOfZeroStaysUsable) {
  Camera& camera = MakeCamera({0, 0}, 0);
  EXPECT_FLOAT_EQ(camera.CanvasUnitsPerWorldUnit(), 360.0f / Camera::kMinOrthographicSize);
  ExpectNear(camera.ScreenToWorld({640, 360}), {0, 0}, "centre");
}

TEST_F(CameraTest, MainIsTheFirstActiveAndEnabledCamera) {
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera& hidden = MakeCamera({0, 0}, 5, "Hidden");
  Camera& disabled = MakeCamera({0, 0}, 5, "Disabled");
  Camera& second = MakeCamera({0, 0}, 5, "Second");
  hidden.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), &second);
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(scene), &hidden);
}

}  // namespace
}  // namespace velkora
