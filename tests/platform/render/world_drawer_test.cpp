/*
 * Checks how renderers in a scene become sprite draw commands: where they land on the canvas,
 * their tint, mirroring and order, and which are left out. The fixture sets up a scene with one
 * camera and installs a fake sprite library with two sprites of known size. A test adds renderers
 * and calls Frame, which sends the scene through the drawer into a draw list and on to a null
 * renderer, then reads the sprite commands back. Calling Frame again within a test shows what is
 * remembered between frames.
 */
#include "platform/render/world_drawer.h"

#include "platform/render/camera.h"
#include "platform/render/null_renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// Sprites of known sizes: "enemy" 64x32 at 32 pixels per unit (2x1 units), "arrow" 10x10 at 100.
class FakeSprites final : public SpriteLibrary {
 public:
  // An id is the index into infos, so enemy is 0 and arrow is 1, the numbers the tests compare
  // with. A call that finds nothing is counted too.
  SpriteId Find(std::string_view name) override {
    ++finds;
    for (size_t i = 0; i < infos.size(); ++i) {
      if (infos[i].name == name) return static_cast<SpriteId>(i);
    }
    return kNoSprite;
  }
  const SpriteInfo* Info(SpriteId id) const override {
    // The sign is checked before the cast, because a negative id turned into size_t would become a
    // huge index.
    return id >= 0 && static_cast<size_t>(id) < infos.size() ? &infos[static_cast<size_t>(id)] : nullptr;
  }

  std::vector<SpriteInfo> infos = {{"enemy", "units", {64, 32}, 32}, {"arrow", "fx", {10, 10}, 100}};
  int finds = 0;
};

class WorldDrawerTest : public ::testing::Test {
 protected:
  WorldDrawerTest() {
    SpriteLibrary::SetCurrent(&sprites);
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;  // 100 canvas units per world unit, world origin at the canvas centre
  }
  // The destructor body runs before the members are destroyed, so the library is unregistered
  // while sprites still exists.
  ~WorldDrawerTest() override { SpriteLibrary::SetCurrent(nullptr); }

  // The position is set in world space, after the parent, so the object lands there whatever the
  // parent's transform. The returned reference is good only while the object lives.
  SpriteRenderer& Add(const std::string& name, const std::string& sprite, Vec2 position, GameObject* parent = nullptr) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    return *renderer;
  }

  std::vector<DrawSpriteCommand> Frame() {
    list.Clear();
    drawer.Draw(scene, list);
    null.Draw(list);
    return null.Last<DrawSpriteCommand>();
  }

  FakeSprites sprites;
  Scene scene;
  Camera* camera = nullptr;
  WorldDrawer drawer;
  DrawList list;
  NullRenderer null;
};

TEST_F(WorldDrawerTest, PlacesSpritesThroughTheCameraAtTheirPixelsPerUnit) {
  // Canvas y runs downwards: the centre is x = 640 + 1 * 100 = 740 and y = 360 - 0.5 * 100 = 310.
  // Taking off half of 200x100 gives the corner (640, 260).
  SpriteRenderer& enemy = Add("Enemy", "enemy", {1, 0.5f});
  enemy.color = {1, 0, 0, 0.5f};
  const std::vector<DrawSpriteCommand> drawn = Frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sprite, 0);
  // 2x1 world units at 100 canvas units each, centred on (740, 310).
  EXPECT_EQ(drawn[0].dest, (Rect{640, 260, 200, 100}));
  EXPECT_EQ(drawn[0].tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(drawn[0].flipX);

  camera->transform().SetPosition({1, 0.5f});
  // Doubling the size halves the scale to 50 canvas units per world unit, so the sprite becomes
  // 100x50. Centred on (640, 360), its corner is (590, 335).
  camera->orthographicSize = 7.2f;
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(Frame()[0].dest, (Rect{590, 335, 100, 50})) << "the camera moved onto the sprite and zoomed out";
}

TEST_F(WorldDrawerTest, ScaleRotationAndFlipsFollowTheTransform) {
  GameObject* parent = scene.CreateObject("Turned");
  parent->transform().SetLocalRotation(30.0f);
  SpriteRenderer& arrow = Add("Arrow", "arrow", {0, 0}, parent);
  // The arrow is 10 / 100 = 0.1 units, or 10 canvas units, which the scale turns into 20x30. The
  // minus sign goes into flipX and the width stays positive.
  arrow.transform().SetLocalScale({-2, 3});
  arrow.flipY = true;
  const std::vector<DrawSpriteCommand> drawn = Frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].dest.width, 20.0f, 1e-3f);
  EXPECT_NEAR(drawn[0].dest.height, 30.0f, 1e-3f);
  EXPECT_NEAR(drawn[0].rotation, -30.0f, 1e-3f) << "counter-clockwise in the world is clockwise negative on screen";
  EXPECT_TRUE(drawn[0].flipX) << "a negative scale mirrors";
  EXPECT_TRUE(drawn[0].flipY);
}

TEST_F(WorldDrawerTest, SortsByLayerThenOrderThenHierarchy) {
  struct Placed {
    std::string name;
    int layer;
    int order;
  };
  const std::vector<Placed> placed = {
      {"Front", 2, 0}, {"BackLate", 0, 5}, {"BackFirst", 0, 5}, {"BackLow", 0, -1}, {"Middle", 1, 100},
  };
  std::vector<SpriteRenderer*> renderers;
  for (const Placed& p : placed) {
    SpriteRenderer& r = Add(p.name, "arrow", {0, 0});
    r.sortingLayer = p.layer;
    r.sortingOrder = p.order;
    renderers.push_back(&r);
  }
  // Hierarchy order decides between equals: BackFirst is moved before BackLate.
  renderers[2]->gameObject().SetSiblingIndex(1);
  // Red carries each renderer's index in placed, which tells the commands apart although they
  // share one sprite and one position.
  for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->color.r = static_cast<float>(i);
  const std::vector<DrawSpriteCommand> drawn = Frame();
  ASSERT_EQ(drawn.size(), 5u);
  const std::vector<float> expected = {3, 2, 1, 4, 0};  // BackLow, BackFirst, BackLate, Middle, Front
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].tint.r, expected[i]) << i;
}

TEST_F(WorldDrawerTest, LeavesOutWhatCannotShow) {
  Add("Shown", "arrow", {0, 0});
  Add("Hidden", "arrow", {0, 0}).gameObject().SetActive(false);
  Add("Disabled", "arrow", {0, 0}).SetEnabled(false);
  Add("Clear", "arrow", {0, 0}).color.a = 0;
  Add("NoSprite", "", {0, 0});
  // The centre is at 640 + 700 = 1340 and the left edge at 1335, past the canvas edge at 1280.
  // JustInside is centred further out, at 1370, but its left edge is at 1270, so the extent
  // decides and not the centre.
  Add("FarRight", "arrow", {7.0f, 0});
  Add("JustInside", "enemy", {7.3f, 0});  // its left half still reaches the canvas
  Add("Missing", "ghost", {0, 0});
  EXPECT_EQ(Frame().size(), 2u);
  EXPECT_EQ(Frame().size(), 2u);

  camera->SetEnabled(false);
  EXPECT_TRUE(Frame().empty()) << "no camera, no world";
}

TEST_F(WorldDrawerTest, AnimationShowsItsSpriteAndTintUntilItLetsGo) {
  SpriteRenderer& enemy = Add("Enemy", "enemy", {0, 0});
  enemy.color = {0.5f, 1, 1, 1};
  enemy.SetAnimatedSprite("arrow");
  enemy.SetAnimatedTint({1, 0.5f, 1, 1});
  std::vector<DrawSpriteCommand> drawn = Frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sprite, 1);
  // The animated tint multiplies the renderer's color channel by channel: red 0.5 * 1, green 1 *
  // 0.5. White therefore gives the plain color back.
  EXPECT_EQ(drawn[0].tint, (Color{0.5f, 0.5f, 1, 1}));
  enemy.SetAnimatedSprite("");
  enemy.SetAnimatedTint(Color::White());
  drawn = Frame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].sprite, 0);
  EXPECT_EQ(drawn[0].tint, (Color{0.5f, 1, 1, 1}));
}

TEST_F(WorldDrawerTest, LooksEachNameUpOnce) {
  for (int i = 0; i < 10; ++i) Add("Enemy" + std::to_string(i), "enemy", {0, 0});
  Frame();
  const int afterFirst = sprites.finds;
  // Ten lookups for one shared name: the result is remembered per renderer, not per name.
  EXPECT_EQ(afterFirst, 10);
  Frame();
  Frame();
  EXPECT_EQ(sprites.finds, afterFirst) << "steady frames look nothing up";
}

}  // namespace
}  // namespace velkora
