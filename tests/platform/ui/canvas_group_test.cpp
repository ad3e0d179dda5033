/*
 * Checks how the settings of nested CanvasGroups combine for the objects below them: alphas
 * multiply, while one enabled group that says no is enough to stop interaction or raycasts. Alpha
 * is compared both as queried and as it arrives in the draw commands; the two flags are checked
 * through the queries alone.
 */
#include "platform/ui/canvas_group.h"

#include "platform/ui/text.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class CanvasGroupTest : public test::UiTest {};

TEST_F(CanvasGroupTest, AlphaMultipliesTheColoursOfEverythingBelow) {
  struct Case {
    std::string name;
    float outer;  // on the panel's parent
    float inner;  // on the panel itself
    float imageAlpha;
    float drawnAlpha;  // 0: nothing drawn
  };
  const std::vector<Case> cases = {
      {"no fade", 1, 1, 1, 1},
      {"half", 0.5f, 1, 1, 0.5f},
      {"nested", 0.5f, 0.5f, 1, 0.25f},
      {"with the image's own", 0.5f, 1, 0.8f, 0.4f},
      {"gone", 0, 1, 1, 0},
      {"clamped above 1", 3, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world of its own for each case, so no group is left over from the one before.
    test::UiWorld w;
    GameObject* holder = w.Place("Holder", nullptr, {0, 0, 100, 100});
    holder->AddComponent<CanvasGroup>()->alpha = c.outer;
    GameObject* panel = w.Panel("Panel", holder, {0, 0, 50, 50});
    panel->AddComponent<CanvasGroup>()->alpha = c.inner;
    panel->GetComponent<Image>()->color = {1, 1, 1, c.imageAlpha};
    GameObject* label = w.Place("Label", panel, {0, 0, 50, 50});
    label->AddComponent<Text>()->SetText("x");
    DrawList list = w.Draw();
    // Counts the groups only, each limited to 1: an outer 3 with an inner 1 gives 1. The image's
    // own alpha plays no part.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*label), std::min(1.0f, c.outer) * c.inner);
    if (c.drawnAlpha == 0) {
      EXPECT_TRUE(list.Commands().empty());
      continue;
    }
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_FLOAT_EQ(std::get<DrawRectCommand>(list.Commands()[0]).color.a, c.drawnAlpha);
    // The image's alpha fades only the image, not the label below it: with 0.4 drawn and 0.8 on
    // the image, the text comes out at 0.5.
    EXPECT_FLOAT_EQ(std::get<DrawTextCommand>(list.Commands()[1]).color.a, c.drawnAlpha / c.imageAlpha);
  }
}

TEST_F(CanvasGroupTest, AnyGroupOnThePathThatSaysNoWins) {
  GameObject* outer = Place("Outer", nullptr, {0, 0, 100, 100});
  GameObject* inner = Place("Inner", outer, {0, 0, 100, 100});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  EXPECT_TRUE(CanvasGroup::InteractableAt(*inner));
  outerGroup->interactable = false;
  EXPECT_FALSE(CanvasGroup::InteractableAt(*inner));
  // A group acts on its own object and those below, so the parent of Outer is unaffected.
  EXPECT_TRUE(CanvasGroup::InteractableAt(*outer->Parent()));
  outerGroup->SetEnabled(false);
  EXPECT_TRUE(CanvasGroup::InteractableAt(*inner));
  innerGroup->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(*inner));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(*outer));
}

}  // namespace
}  // namespace velkora
