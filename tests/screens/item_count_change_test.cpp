/*
 * Sends counts to an ItemCountChange and reads the result back from the list it targets. The
 * fixture builds a small list in code and points the component at it, and a count then arrives
 * either by a direct call or by operation name.
 */
#include "screens/item_count_change.h"

#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

class ItemCountChangeTest : public ::testing::Test {
 protected:
  ItemCountChangeTest() {
    GameObject* listObject = scene.CreateObject("List");
    listObject->AddComponent<RectTransform>()->sizeDelta = {300, 400};
    GameObject* row = scene.CreateObject("Row", listObject);
    row->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    Scene::ConstructionScope scope(scene);
    list = listObject->AddComponent<ScrollList>();
    list->rowTemplate = row;
    change = scene.CreateObject("Count")->AddComponent<ItemCountChange>();
    change->targetScrollView = list;
  }

  Scene scene;
  ScrollList* list = nullptr;
  ItemCountChange* change = nullptr;
};

struct CountCase {
  int count;
  int rows;
};

TEST_F(ItemCountChangeTest, SetsUpTheTargetListWithTheCount) {
  // One list takes all the counts in turn, so it has to shrink as well as grow. A negative count
  // gives no rows.
  const std::vector<CountCase> cases = {{7, 7}, {0, 0}, {-3, 0}, {2, 2}, {1000, 1000}};
  for (const CountCase& c : cases) {
    change->OnChangeItemCount(c.count);
    EXPECT_EQ(list->RowCount(), c.rows) << c.count;
    // 1000 rows are counted, but only as many are live as the list has capacity for.
    EXPECT_EQ(list->LiveRows().size(), static_cast<size_t>(std::min(c.rows, list->RowCapacity()))) << c.count;
  }
}

TEST_F(ItemCountChangeTest, ABindingCallsItByName) {
  ASSERT_TRUE(change->Invoke("OnChangeItemCount", OperationArg{int32_t{4}}));
  EXPECT_EQ(list->RowCount(), 4);
}

TEST_F(ItemCountChangeTest, WithoutATargetItLogsAndChangesNothing) {
  // Three rows are set first, so that a 9 which had got through would show.
  change->OnChangeItemCount(3);
  change->targetScrollView.Reset();
  LogCapture log;
  change->OnChangeItemCount(9);
  EXPECT_EQ(log.Count("Count.ItemCountChange: no target list"), 1);
  EXPECT_EQ(list->RowCount(), 3);
}

}  // namespace
}  // namespace velkora
