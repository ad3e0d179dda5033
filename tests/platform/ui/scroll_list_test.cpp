/*
 * Tests a list that shows many rows with few objects: it copies a template row, keeps one row more
 * than fit whole, and rebinds those objects to other indices as it scrolls. NumberRow makes that
 * visible by writing its index into its label and counting refreshes. The fixture's list is 400
 * high with rows of 100, so five row objects serve any longer content. Scrolling arrives by direct
 * offset, by drag, by wheel or by a fling that runs on over frames, and the offset is held within
 * the content.
 */
#include "platform/ui/scroll_list.h"

#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_list_row.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Shows its index in its label and counts how it was asked to refresh.
class NumberRow : public ScrollListRow {
  VELKORA_COMPONENT(NumberRow)
 public:
  // Goes up when the object is given an index or fully reloaded, and stays with the object when it
  // is recycled for another row.
  int reloads = 0;
  // Goes up instead when Setup finds the row already showing the right index.
  int selfReloads = 0;
  void Reload(ScrollList& list, int index) override {
    ScrollListRow::Reload(list, index);
    ++reloads;
    // The template must have a Text below it, since front() needs at least one result; passing
    // true finds the label even while the row is hidden.
    if (auto* label = gameObject().GetComponentsInChildren<Text>(true).front()) label->SetText(std::to_string(index));
  }
  void SelfReload() override { ++selfReloads; }
};

// A list at (100, 100) of 300x400 with rows of 100: four show whole, five exist.
class ScrollListTest : public test::UiTest {
 protected:
  ScrollListTest() {
    listObject = Panel("List", nullptr, {100, 100, 300, 400});
    GameObject* row = Panel("Row", listObject, {0, 0, 0, 100});
    auto* rowRect = row->GetComponent<RectTransform>();
    // Its width is the list's 300 plus a sizeDelta of 0, so a placement width of 0 still gives a
    // full-width row.
    rowRect->anchorMax.x = 1;  // spans the list's width
    row->AddComponent<NumberRow>();
    row->AddComponent<Button>();
    Place("Label", row, {0, 0, 300, 100})->AddComponent<Text>();
    // Keeps the list under construction until rowTemplate is set, so the template is known, and
    // gets hidden, before any Setup.
    Scene::ConstructionScope scope(scene);
    list = listObject->AddComponent<ScrollList>();
    list->rowTemplate = row;
  }

  std::vector<int> LiveIndices() const {
    std::vector<int> indices;
    for (GameObject* row : list->LiveRows()) indices.push_back(row->GetComponent<NumberRow>()->Index());
    return indices;
  }
  // Range(2, 5) is 2, 3, 4, 5, 6: the second argument is a count, not the last index.
  static std::vector<int> Range(int first, int count) {
    std::vector<int> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = first + i;
    return out;
  }
  size_t RowObjects() const {
    std::vector<NumberRow*> rows;
    listObject->GetComponentsInChildren(rows, true);
    // Hidden spare rows are counted too, which is how the tests prove that objects are reused. The
    // template must stay under the list for the subtraction to hold.
    return rows.size() - 1;  // the hidden template is one of them
  }

  GameObject* listObject = nullptr;
  ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, AThousandRowsMakeOnlyTheVisibleRowsPlusOne) {
  EXPECT_FALSE(list->rowTemplate->ActiveSelf());
  list->Setup(1000);
  EXPECT_EQ(list->RowCapacity(), 5);
  EXPECT_EQ(RowObjects(), 5u);
  EXPECT_EQ(LiveIndices(), Range(0, 5));
  EXPECT_FLOAT_EQ(list->MaxScrollOffset(), 1000 * 100 - 400);

  struct Step {
    float offset;
    std::vector<int> indices;
  };
  // The first row is the offset divided by 100, rounded down, so 250 starts at row 2. At the end,
  // 99600 would start at 996, but only rows up to 999 exist, so all five objects are kept by
  // starting at 995. Offsets beyond either end are clamped.
  const std::vector<Step> steps = {
      {250, Range(2, 5)},    {260, Range(2, 5)},     {300, Range(3, 5)}, {99600, Range(995, 5)},
      {1e9f, Range(995, 5)}, {49999, Range(499, 5)}, {-10, Range(0, 5)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.offset);
    list->SetScrollOffset(s.offset);
    EXPECT_EQ(LiveIndices(), s.indices);
    EXPECT_EQ(RowObjects(), 5u);
    for (GameObject* row : list->LiveRows()) {
      int index = row->GetComponent<NumberRow>()->Index();
      Rect rect = row->GetComponent<RectTransform>()->CanvasRect();
      // A row's top is the list's top plus its place in the content minus the offset: at 250, row
      // 2 lies at 100 + 200 - 250 = 50, partly above the list.
      EXPECT_FLOAT_EQ(rect.y, 100 + index * 100.0f - list->ScrollOffset());
      EXPECT_FLOAT_EQ(rect.height, 100);
      EXPECT_FLOAT_EQ(rect.width, 300);
      EXPECT_EQ(row->GetComponentsInChildren<Text>().front()->text, std::to_string(index));
      EXPECT_EQ(row->GetComponent<NumberRow>()->List(), list);
    }
  }
}

TEST_F(ScrollListTest, ScrollingRebindsOnlyTheRowsThatComeIn) {
  list->Setup(1000);
  auto reloads = [&] {
    int total = 0;
    for (GameObject* row : list->LiveRows()) total += row->GetComponent<NumberRow>()->reloads;
    return total;
  };
  EXPECT_EQ(reloads(), 5);
  list->SetScrollOffset(150);  // row 0 leaves, row 5 comes in
  // The sum is over the objects: four were bound once, and the one that showed row 0 was bound
  // again as row 5, so 4 + 2 = 6. A full reload then adds one for each of the five.
  EXPECT_EQ(reloads(), 6);
  list->InternalReload();
  EXPECT_EQ(reloads(), 11);
}

TEST_F(ScrollListTest, SetupTakesNegativesAsNothingAndKeepsThePositionThatStillFits) {
  struct Case {
    int rows;
    float offsetBefore;
    int liveRows;
    float offsetAfter;
  };
  // With 6 rows the largest offset is 600 - 400 = 200, so 800 is pulled back to 200; with 1000
  // rows 800 still fits and is kept.
  const std::vector<Case> cases = {
      {-5, 0, 0, 0}, {0, 0, 0, 0}, {3, 0, 3, 0}, {5, 0, 5, 0}, {1000, 800, 5, 800}, {6, 800, 5, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    // Brings every case back to a long list, so the offset before is valid and rows from earlier
    // cases are in use again.
    list->Setup(1000);
    list->SetScrollOffset(c.offsetBefore);
    list->Setup(c.rows);
    EXPECT_EQ(list->RowCount(), std::max(0, c.rows));
    EXPECT_EQ(list->LiveRows().size(), static_cast<size_t>(c.liveRows));
    EXPECT_FLOAT_EQ(list->ScrollOffset(), c.offsetAfter);
    EXPECT_LE(RowObjects(), 5u);
  }
  list->Setup(-5);
  for (GameObject* row : listObject->Children()) EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(ScrollListTest, SetupAgainAsksRowsThatKeepTheirIndexToRefreshThemselves) {
  list->Setup(10);
  list->Setup(10);
  for (GameObject* row : list->LiveRows()) {
    // The second Setup keeps the indices, so rows are not bound anew; SelfReload lets them update
    // content that may have changed behind the same index.
    EXPECT_EQ(row->GetComponent<NumberRow>()->reloads, 1);
    EXPECT_EQ(row->GetComponent<NumberRow>()->selfReloads, 1);
  }
}

TEST_F(ScrollListTest, DragScrollsAndCancelsTheRowsClick) {
  list->Setup(1000);
  int clicks = 0;
  // The listener belongs to the row object, not to the index. It can still be used after the drag
  // because row 1 stays live and keeps its object.
  list->LiveRow(1)->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  Events().PointerDown({200, 250});  // on row 1
  Events().PointerMove({200, 200});
  Events().PointerMove({200, 100});
  Events().PointerUp({200, 100});
  // The pointer went up by 250 - 100 = 150, and the content followed it one to one. The release
  // lies on a row as well, but the drag has taken the press away from the button.
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 150);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(LiveIndices(), Range(1, 5));
  // Row 1 now lies at 50..150, half above the list: a tap on its shown half clicks it, one on the
  // hidden half does not.
  Events().PointerDown({200, 120});
  Events().PointerUp({200, 120});
  EXPECT_EQ(clicks, 1);
  Events().PointerDown({200, 80});
  Events().PointerUp({200, 80});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointer) {
  list->Setup(1000);
  // The wheel acts on what is under the last pointer position, so the pointer has to be moved
  // there first.
  Events().PointerMove({200, 300});
  Events().Wheel(-2);
  // Each wheel step scrolls 60, with negative values moving down the list. Going back by 5 steps
  // would give 120 - 300, which is clamped to 0.
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 120);
  Events().Wheel(5);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
  Events().PointerMove({900, 300});
  Events().Wheel(-2);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
}

TEST_F(ScrollListTest, AFlingCarriesOnAndSlowsToAStop) {
  list->Setup(1000);
  Frame();
  Events().PointerDown({200, 450});
  for (int i = 1; i <= 5; ++i) {
    Events().PointerMove({200, 450.0f - 30.0f * static_cast<float>(i)});
    // A frame after each move gives the drag a duration, from which the list can derive a speed.
    Frame();
  }
  Events().PointerUp({200, 300});
  float released = list->ScrollOffset();
  EXPECT_FLOAT_EQ(released, 150);
  EXPECT_GT(list->Velocity(), 0);
  Frame();
  float next = list->ScrollOffset();
  EXPECT_GT(next, released);
  // The cap of 300 frames makes a fling that never settles fail the check below instead of hanging
  // the test. The speed has to reach exactly 0, not just become small.
  for (int i = 0; i < 300 && list->Velocity() != 0; ++i) Frame();
  EXPECT_EQ(list->Velocity(), 0);
  float rest = list->ScrollOffset();
  EXPECT_GT(rest, next);
  Frame();
  EXPECT_FLOAT_EQ(list->ScrollOffset(), rest);
}

TEST_F(ScrollListTest, WithoutInertiaTheListStopsOnRelease) {
  list->inertia = false;
  list->Setup(1000);
  Events().PointerDown({200, 450});
  for (int i = 1; i <= 5; ++i) {
    Events().PointerMove({200, 450.0f - 30.0f * static_cast<float>(i)});
    Frame();
  }
  Events().PointerUp({200, 300});
  // Without inertia, the frame after the release must leave the offset at the 150 the drag
  // produced.
  Frame();
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 150);
}

TEST_F(ScrollListTest, RowsDrawInsideTheListsClip) {
  list->Setup(3);
  DrawList drawn = Draw();
  const auto& commands = drawn.Commands();
  auto push = std::find_if(commands.begin(), commands.end(),
                           [](const DrawCommand& c) { return std::holds_alternative<PushClipCommand>(c); });
  // Stops the test here if there is no clip, because the next line dereferences the iterator.
  ASSERT_NE(push, commands.end());
  EXPECT_EQ(std::get<PushClipCommand>(*push).rect, (Rect{100, 100, 300, 400}));
  EXPECT_TRUE(std::holds_alternative<PopClipCommand>(commands.back()));
  size_t texts = static_cast<size_t>(std::count_if(
      push, commands.end(), [](const DrawCommand& c) { return std::holds_alternative<DrawTextCommand>(c); }));
  // One label per row: the hidden template has a label as well, which must not be drawn. Counting
  // starts at the clip, and the last command closes it, so row text drawn before the clip would be
  // missing from the count.
  EXPECT_EQ(texts, 3u);
}

TEST_F(ScrollListTest, AShorterListNeedsFewerRowsAfterItsParentShrinks) {
  list->Setup(1000);
  list->SetScrollOffset(1000);
  listObject->GetComponent<RectTransform>()->sizeDelta.y = 200;
  // The new height is taken up by the next frame. It then needs 200 / 100 + 1 = 3 rows, and the
  // offset of 1000 still starts at row 10.
  Frame();
  EXPECT_EQ(list->RowCapacity(), 3);
  EXPECT_EQ(LiveIndices(), Range(10, 3));
  EXPECT_EQ(RowObjects(), 5u);  // the spare two stay, hidden
}

TEST_F(ScrollListTest, NoTemplateMeansNoRowsAndOneLogLine) {
  LogCapture log;
  list->rowTemplate = nullptr;
  list->Setup(10);
  // Repeating the call must not repeat the message, or a list set up often would flood the log.
  list->Setup(20);
  EXPECT_TRUE(list->LiveRows().empty());
  EXPECT_EQ(log.Count("List.ScrollList: no row template"), 1);
}

}  // namespace
}  // namespace velkora
