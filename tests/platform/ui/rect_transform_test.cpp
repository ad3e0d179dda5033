/*
 * Checks how anchors, pivot, offsets and scale turn into a rectangle on the 1280x720 reference
 * canvas, with y growing downwards. Make builds an object from a PlacementCase, and ExpectRect
 * compares the resulting CanvasRect. The size is the anchored share of the parent plus sizeDelta,
 * and the pivot is then set at the anchor point plus anchoredPosition. Rectangles follow the
 * current fields and parents, so several tests change a parent first and measure the child
 * afterwards.
 */
#include "platform/ui/rect_transform.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// Compares each side with float tolerance and without aborting, so one failure reports every side
// that is off.
void ExpectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Cases are filled by position, so the order of these fields matters. Tests that state their
// expectation directly leave the last two empty.
struct PlacementCase {
  std::string name;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Rect onCanvas;  // as a child of the canvas itself
  Rect inPanel;   // as a child of a 400x300 panel whose top-left corner is at (100, 50)
};

class RectTransformTest : public test::UiTest {
 protected:
  // The fields are set after the component is added, which is enough because the rectangle is
  // measured later.
  RectTransform* Make(GameObject* parent, const PlacementCase& c) {
    GameObject* object = scene.CreateObject(c.name, parent);
    auto* t = object->AddComponent<RectTransform>();
    t->anchorMin = c.anchorMin;
    t->anchorMax = c.anchorMax;
    t->pivot = c.pivot;
    t->anchoredPosition = c.anchoredPosition;
    t->sizeDelta = c.sizeDelta;
    return t;
  }
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsOnTwoParents) {
  // Worked example, centred: the canvas middle is (640, 360), and half of 100x40 back from it
  // gives (590, 340). In the panel the middle is (300, 200), giving (250, 180). With full stretch
  // a sizeDelta of -20 leaves 1280 - 20 = 1260, inset by 10 on both sides. A size that would turn
  // negative, such as 1280 - 2000, is held at 0.
  const std::vector<PlacementCase> cases = {
      {"centred fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 40},
       {590, 340, 100, 40},
       {250, 180, 100, 40}},
      {"top-left corner, pivot top-left",
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {50, 30},
       {10, 20, 50, 30},
       {110, 70, 50, 30}},
      {"bottom-right corner, pivot bottom-right, moved up-left",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {50, 30},
       {1220, 670, 50, 30},
       {440, 300, 50, 30}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}, {100, 50, 400, 300}},
      {"stretch with insets of 10",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {10, 10, 1260, 700},
       {110, 60, 380, 280}},
      {"top bar: stretched across, 80 high",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 80},
       {0, 0, 1280, 80},
       {100, 50, 400, 80}},
      {"shrunk below nothing is nothing",
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {-2000, -2000},
       {0, 0, 0, 0},
       {100, 50, 0, 0}},
  };
  GameObject* panel = Place("Panel", nullptr, {100, 50, 400, 300});
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRect(Make(canvasObject, c)->CanvasRect(), c.onCanvas);
    ExpectRect(Make(panel, c)->CanvasRect(), c.inPanel);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentWhenItIsResized) {
  GameObject* panel = Place("Panel", nullptr, {100, 50, 400, 300});
  auto* stretched = Make(panel, {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {}, {}});
  auto* corner = Make(panel, {"corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 30}, {}, {}});
  // The panel keeps its top-left corner at (100, 50), so its bottom-right moves to (700, 150). The
  // stretched child becomes 600 - 20 = 580 wide, and the corner child starts at 700 - 30 = 670.
  panel->GetComponent<RectTransform>()->sizeDelta = {600, 100};
  ExpectRect(stretched->CanvasRect(), {110, 60, 580, 80});
  ExpectRect(corner->CanvasRect(), {670, 120, 30, 30});
  EXPECT_FLOAT_EQ(stretched->Size().x, 580);
}

TEST_F(RectTransformTest, TransformScaleResizesTheObjectAndItsChildrenAboutItsPivot) {
  GameObject* popup = scene.CreateObject("Popup", canvasObject);
  auto* t = popup->AddComponent<RectTransform>();
  t->sizeDelta = {400, 200};  // centred on the canvas: 440, 260 .. 840, 460
  auto* child = Make(popup, {"child", {0, 0}, {0, 0}, {0, 0}, {20, 20}, {100, 50}, {}, {}});
  // Halving about the centre (640, 360) moves the popup's corner to (540, 310). The child's offset
  // of 20 shrinks to 10 with it, hence (550, 320).
  popup->transform().SetLocalScale({0.5f, 0.5f});
  ExpectRect(t->CanvasRect(), {540, 310, 200, 100});
  ExpectRect(child->CanvasRect(), {550, 320, 50, 25});
  EXPECT_FLOAT_EQ(child->Size().x, 100);  // layout units are not scaled
}

TEST_F(RectTransformTest, AnObjectWithoutRectTransformSpansItsParent) {
  GameObject* panel = Place("Panel", nullptr, {100, 50, 400, 300});
  GameObject* holder = scene.CreateObject("ViewHolder", panel);
  auto* inner = Make(holder, {"inner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {}, {}});
  // The holder has no rectangle, so its space is the panel's and the inner offset of 5 counts from
  // (100, 50).
  ExpectRect(RectTransform::SpaceOf(*holder).CanvasRect(), {100, 50, 400, 300});
  ExpectRect(inner->CanvasRect(), {105, 55, 10, 10});
}

TEST_F(RectTransformTest, TheCanvasObjectIsTheReferenceCanvasWhateverItsOwnRect) {
  auto* own = canvasObject->AddComponent<RectTransform>();
  // Neither this size nor the scale below may have any effect, or everything on the canvas would
  // be laid out against the wrong area.
  own->sizeDelta = {10, 10};
  canvasObject->transform().SetLocalScale({3, 3});
  ExpectRect(own->CanvasRect(), {0, 0, 1280, 720});
  auto* child = Make(canvasObject, {"child", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}, {}, {}});
  ExpectRect(child->CanvasRect(), {1180, 0, 100, 100});
}

TEST_F(RectTransformTest, AMirroringScaleStillGivesAPositiveRect) {
  auto* t = Make(canvasObject, {"flipped", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 20}, {}, {}});
  // The pivot is the left edge at x = 100, so mirroring makes the object extend left, to 50. The
  // result is given as left edge and positive width, not as a width of -50.
  t->gameObject().transform().SetLocalScale({-1, 1});
  ExpectRect(t->CanvasRect(), {50, 100, 50, 20});
}

}  // namespace
}  // namespace velkora
