/*
 * Draws small hierarchies and reads the draw list back to check order, visibility and text layout,
 * and looks up the canvas above an object. Tagged writes a number into a panel's red channel and
 * DrawnOrder recovers it, so an expected order can be written as a list of numbers.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/text.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class CanvasTest : public test::UiTest {
 protected:
  // The colour of each rect drawn, red channel as a name: panels are told apart by it.
  std::vector<int> DrawnOrder() {
    std::vector<int> order;
    DrawList list = Draw();
    for (const DrawCommand& command : list.Commands()) {
      if (const auto* rect = std::get_if<DrawRectCommand>(&command)) {
        // The added half rounds to the nearest tag: a product of 2.9999 becomes 3, where the cast
        // alone would give 2.
        order.push_back(static_cast<int>(rect->color.r * 10 + 0.5f));
      }
    }
    return order;
  }
  GameObject* Tagged(GameObject* parent, int tag) {
    GameObject* object = Panel("P" + std::to_string(tag), parent, {0, 0, 10, 10});
    object->GetComponent<Image>()->color = {static_cast<float>(tag) / 10.0f, 0, 0, 1};
    return object;
  }
};

TEST_F(CanvasTest, DrawsInHierarchyOrderDepthFirst) {
  GameObject* a = Tagged(nullptr, 1);
  Tagged(a, 2);
  GameObject* c = Tagged(a, 3);
  Tagged(c, 4);
  Tagged(nullptr, 5);
  EXPECT_EQ(DrawnOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
  // Moves panel 3 in front of its sibling 2, and its child 4 goes with it.
  c->SetSiblingIndex(0);
  EXPECT_EQ(DrawnOrder(), (std::vector<int>{1, 3, 4, 2, 5}));
}

TEST_F(CanvasTest, HiddenObjectsAndDisabledWidgetsDrawNothing) {
  GameObject* a = Tagged(nullptr, 1);
  Tagged(a, 2);
  GameObject* c = Tagged(nullptr, 3);
  Tagged(nullptr, 4)->GetComponent<Image>()->SetEnabled(false);
  a->SetActive(false);
  EXPECT_EQ(DrawnOrder(), (std::vector<int>{3}));
  c->SetActive(false);
  EXPECT_TRUE(DrawnOrder().empty());
  canvasObject->SetActive(false);
  // Panel 1 is active again, but the canvas object above it is not, so nothing is drawn.
  a->SetActive(true);
  EXPECT_TRUE(DrawnOrder().empty());
}

TEST_F(CanvasTest, TextsGoOutWithTheirBoxSizeAndLayout) {
  GameObject* label = Place("Title", nullptr, {100, 20, 400, 60});
  auto* text = label->AddComponent<Text>();
  text->SetText("최고 도달 스테이지 : 37/200");
  text->fontSize = 30;
  text->alignment = TextAlign::Right;
  text->wrap = false;
  // The scale reaches both box and font: 400x60 becomes 800x120 and size 30 becomes 60.
  label->transform().SetLocalScale({2, 2});  // about its top-left pivot
  DrawList list = Draw();
  ASSERT_EQ(list.Commands().size(), 1u);
  const auto& command = std::get<DrawTextCommand>(list.Commands()[0]);
  EXPECT_EQ(command.text, "최고 도달 스테이지 : 37/200");
  EXPECT_EQ(command.box, (Rect{100, 20, 800, 120}));
  EXPECT_FLOAT_EQ(command.size, 60);
  EXPECT_EQ(command.align, TextAlign::Right);
  EXPECT_FALSE(command.wrap);
  text->SetText("");
  EXPECT_TRUE(Draw().Commands().empty());
}

TEST_F(CanvasTest, FindsTheCanvasAbove) {
  GameObject* deep = Tagged(Tagged(nullptr, 1), 2);
  EXPECT_EQ(Canvas::Of(*deep), canvas);
  // This object is created outside the canvas, so there is none to find.
  EXPECT_EQ(Canvas::Of(*scene.CreateObject("World")), nullptr);
}

}  // namespace
}  // namespace velkora
