/*
 * Checks how a row of cards numbers and refills its cards within a whole list, first in scenes
 * built by hand, then in the demo layout. GridWorld::RefreshGrid is the main path: the entry count
 * goes into the shared ScreenList, the template row turns it into a row count, the list is set up
 * with that and its live rows reload, and each ListCard then compares its idx with the entry count
 * to show or hide itself. ChildCollectionTest leaves that path out and works on single rows, to
 * pin down how childs are gathered, kept and counted.
 */
#include "screens/infinity_base_item_grid_parent.h"

#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_loader.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "screens/infinity_base_item_grid_child.h"
#include "screens/item_count_change.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velkora {
namespace {

// The entries a screen shows, as far as its cards need to know.
struct ScreenList {
  int entries = 0;
};

// A screen's card: hides beyond the end of the list, otherwise shows entry idx - 1.
class ListCard final : public InfinityBaseItemGridChild {
  VELKORA_COMPONENT(ListCard)

 public:
  // Shared by all ListCards and set only while a GridWorld lives. Refresh reads through it
  // unchecked, so a card must not refresh outside that time, and two worlds must not overlap.
  static inline ScreenList* screen = nullptr;
  // Stays -1 until the card first shows an entry. Hiding the card leaves the last value in place,
  // so it means something only while the card is active.
  int shownEntry = -1;
  int refreshes = 0;

  void Refresh() override {
    ++refreshes;
    // idx counts from 1, so the last entry's card has idx equal to entries: with 7 entries, card 7
    // shows entry 6 and card 8 hides.
    if (idx > screen->entries) {
      gameObject().SetActive(false);
      return;
    }
    // Row objects are reused, so a card hidden for a shorter list has to be switched on again here
    // or it would stay hidden in a longer one.
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
    shownEntry = idx - 1;
  }
};

// A list of 600x400 with rows of 100 (five row objects at most) and a hidden row template of cards.
class GridWorld {
 public:
  explicit GridWorld(int cardsPerRow) {
    ListCard::screen = &screen;
    listObject = scene.CreateObject("List");
    listObject->AddComponent<RectTransform>()->sizeDelta = {600, 400};
    rowTemplate = scene.CreateObject("Row", listObject);
    auto* rowRect = rowTemplate->AddComponent<RectTransform>();
    // The anchors span the list's width, so sizeDelta adds nothing across and gives the height of
    // 100. Four rows fill the 400 of the list, and a fifth is needed when scrolling leaves one cut
    // off at each end.
    rowRect->anchorMin = {0, 0};
    rowRect->anchorMax = {1, 0};
    rowRect->sizeDelta = {0, 100};
    templateParent = rowTemplate->AddComponent<InfinityBaseItemGridParent>();
    // The cards go under the template before the list is given it, so every row copied from it
    // comes with its own cardsPerRow cards.
    for (int p = 0; p < cardsPerRow; ++p) scene.CreateObject("Card", rowTemplate)->AddComponent<ListCard>();
    Scene::ConstructionScope scope(scene);
    list = listObject->AddComponent<ScrollList>();
    list->rowTemplate = rowTemplate;
  }
  ~GridWorld() { ListCard::screen = nullptr; }
  GridWorld(const GridWorld&) = delete;
  GridWorld& operator=(const GridWorld&) = delete;

  // What every screen does to show its list: rows rounded up, then every live row reloads.
  void RefreshGrid(int entries) {
    // The count must be stored before the list is touched, because cards read it as they refresh.
    // With 7 entries and three cards per row, the list is set up with 3 rows.
    screen.entries = entries;
    list->Setup(templateParent->RowCountFor(entries));
    list->InternalReload();
  }

  // index counts rows of the whole list, not row objects. The row must be live: the expectation
  // records a failure without leaving the method, and the pointer is used right after it.
  InfinityBaseItemGridParent& Row(int index) const {
    GameObject* row = list->LiveRow(index);
    EXPECT_NE(row, nullptr) << "row " << index;
    return *row->GetComponent<InfinityBaseItemGridParent>();
  }
  // The cast holds because every card in this world was added as a ListCard.
  ListCard& Card(int row, int place) const {
    return *static_cast<ListCard*>(Row(row).childs[static_cast<size_t>(place)].Get());
  }
  // Cards shown anywhere in the list (the template's are hidden with it).
  int ShownCards() const {
    int shown = 0;
    for (ListCard* card : listObject->GetComponentsInChildren<ListCard>()) shown += card->gameObject().ActiveSelf();
    return shown;
  }

  Scene scene;
  ScreenList screen;
  GameObject* listObject = nullptr;
  GameObject* rowTemplate = nullptr;
  InfinityBaseItemGridParent* templateParent = nullptr;
  ScrollList* list = nullptr;
};

struct GridCase {
  std::string name;
  int cardsPerRow;
  int entries;
  // Entries divided by cards per row, rounded up: 10 entries in rows of 4 need 3 rows.
  int rows;
  // GoogleTest picks this up to print a failing parameter by its name instead of its bytes.
  friend void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }
};

class GridRefreshTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridRefreshTest, EveryCardOfEveryRowShowsItsPlaceInTheWholeList) {
  const GridCase& c = GetParam();
  GridWorld world(c.cardsPerRow);
  world.RefreshGrid(c.entries);
  ASSERT_EQ(world.list->RowCount(), c.rows);
  // No case has more than four rows, so all of them fit among the row objects and are live
  // together. The assertions stop the test here on a mismatch, as the loop below uses each of
  // these rows.
  ASSERT_EQ(world.list->LiveRows().size(), static_cast<size_t>(c.rows));

  int shown = 0;
  for (int r = 0; r < c.rows; ++r) {
    InfinityBaseItemGridParent& row = world.Row(r);
    ASSERT_EQ(row.ChildItemCount(), c.cardsPerRow);
    EXPECT_EQ(row.Index(), r);
    EXPECT_EQ(row.List(), world.list);
    for (int p = 0; p < c.cardsPerRow; ++p) {
      SCOPED_TRACE("row " + std::to_string(r) + ", card " + std::to_string(p));
      ListCard& card = world.Card(r, p);
      // Full rows above, then the place in this row, then one because numbering starts at 1: row
      // 1, place 2 with four cards per row gives 4 + 2 + 1 = 7.
      const int idx = r * c.cardsPerRow + p + 1;
      EXPECT_EQ(card.idx, idx);
      EXPECT_EQ(card.gameObject().Name(), std::to_string(idx));
      EXPECT_EQ(card.gridParent.Get(), &row);
      // Each row's cards are its own, not the template's it was copied from.
      EXPECT_TRUE(card.gameObject().IsDescendantOf(row.gameObject()));
      EXPECT_EQ(card.gameObject().ActiveSelf(), idx <= c.entries);
      if (idx <= c.entries) {
        EXPECT_EQ(card.shownEntry, idx - 1);
        ++shown;
      }
    }
  }
  EXPECT_EQ(shown, c.entries);
  // The count before this one covers only the places visited above; this one walks the cards under
  // the list, so a card left showing anywhere else would be noticed.
  EXPECT_EQ(world.ShownCards(), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Lists, GridRefreshTest,
                         ::testing::Values(GridCase{"SevenInRowsOfThree", 3, 7, 3},
                                           GridCase{"TenInRowsOfFour", 4, 10, 3},
                                           GridCase{"NineExactlyFillRowsOfThree", 3, 9, 3},
                                           GridCase{"ZeroEntries", 3, 0, 0}, GridCase{"OneEntry", 5, 1, 1},
                                           GridCase{"OneCardPerRow", 1, 4, 4}),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return info.param.name; });

// Three rows of three make nine places for seven entries. The two spare cards still get their
// numbers 8 and 9, they are only hidden.
TEST(GridRowTest, SevenInRowsOfThreeLeaveTheLastTwoPlacesEmpty) {
  GridWorld world(3);
  world.RefreshGrid(7);
  EXPECT_EQ(world.Card(2, 0).idx, 7);
  EXPECT_TRUE(world.Card(2, 0).gameObject().ActiveSelf());
  EXPECT_EQ(world.Card(2, 1).gameObject().Name(), "8");
  EXPECT_EQ(world.Card(2, 2).gameObject().Name(), "9");
  EXPECT_FALSE(world.Card(2, 1).gameObject().ActiveSelf());
  EXPECT_FALSE(world.Card(2, 2).gameObject().ActiveSelf());
}

// Going from 7 to 9 entries keeps three rows, so cards 8 and 9 must come back in rows that already
// exist. Going down to 2 leaves one row, with its third card hidden.
TEST(GridRowTest, ANewListShowsCardsHiddenByTheOldOne) {
  GridWorld world(3);
  world.RefreshGrid(7);
  world.RefreshGrid(9);
  EXPECT_EQ(world.ShownCards(), 9);
  world.RefreshGrid(2);
  EXPECT_EQ(world.ShownCards(), 2);
  EXPECT_EQ(world.list->LiveRows().size(), 1u);
}

TEST(GridRowTest, ReloadingARowWithANewIndexRenamesAndRefillsItsCards) {
  GridWorld world(3);
  world.RefreshGrid(30);
  InfinityBaseItemGridParent& row = world.Row(0);
  const int before = world.Card(0, 0).refreshes;
  // The row is reloaded directly rather than by scrolling. Index 4 with three cards starts at 4 *
  // 3 + 1 = 13, which shows entry 12, and 30 entries keep all three cards within the list.
  row.Reload(*world.list, 4);
  EXPECT_EQ(row.Index(), 4);
  for (int p = 0; p < 3; ++p) {
    auto* card = static_cast<ListCard*>(row.childs[static_cast<size_t>(p)].Get());
    EXPECT_EQ(card->idx, 13 + p);
    EXPECT_EQ(card->gameObject().Name(), std::to_string(13 + p));
    EXPECT_EQ(card->shownEntry, 12 + p);
  }
  EXPECT_EQ(static_cast<ListCard*>(row.childs[0].Get())->refreshes, before + 1);
}

// A self reload must not refresh the cards. Row 1 of three holds cards 4 to 6 before and after it.
TEST(GridRowTest, SelfReloadKeepsTheCardsAsTheyAre) {
  GridWorld world(3);
  world.RefreshGrid(6);
  InfinityBaseItemGridParent& row = world.Row(1);
  const int refreshes = world.Card(1, 0).refreshes;
  row.SelfReload();
  EXPECT_EQ(world.Card(1, 0).refreshes, refreshes);
  EXPECT_EQ(world.Card(1, 0).idx, 4);
  EXPECT_EQ(world.Card(1, 2).gameObject().Name(), "6");
}

TEST(GridRowTest, ScrollingRebindsTheSameRowObjectsAndCreatesNone) {
  GridWorld world(4);
  world.RefreshGrid(400);  // 100 rows, five row objects
  // Both counts are taken once the list is filled, so anything created by the scrolling below
  // would raise them.
  const size_t rowObjects = world.list->RowObjectCount();
  const size_t objects = world.scene.ObjectCount();
  // 9600 is the furthest offset, 100 rows of 100 less the 400 in view. Offset 250 cuts through row
  // 2, whose first card is 2 * 4 + 1 = 9. Ending at 0 also makes the rows rebind upwards.
  for (float offset : {250.0f, 5000.0f, 9600.0f, 0.0f}) {
    world.list->SetScrollOffset(offset);
    const int top = static_cast<int>(offset / 100.0f);
    EXPECT_EQ(world.Card(top, 0).idx, top * 4 + 1) << offset;
    EXPECT_EQ(world.Card(top, 3).gameObject().Name(), std::to_string(top * 4 + 4)) << offset;
  }
  EXPECT_EQ(world.list->RowObjectCount(), rowObjects);
  EXPECT_EQ(world.scene.ObjectCount(), objects);
}

// A negative count acts as zero, and the two rows shown for the 5 entries have to go.
TEST(GridRowTest, NegativeRowCountShowsNoRows) {
  GridWorld world(3);
  world.RefreshGrid(5);
  world.list->Setup(-4);
  EXPECT_EQ(world.list->RowCount(), 0);
  EXPECT_TRUE(world.list->LiveRows().empty());
  EXPECT_EQ(world.ShownCards(), 0);
}

// A single row with no list around it. Tests add cards after the constructor, which works because
// childs are not gathered until they are first needed.
class ChildCollectionTest : public ::testing::Test {
 protected:
  ChildCollectionTest() {
    row = scene.CreateObject("Row");
    parent = row->AddComponent<InfinityBaseItemGridParent>();
  }
  InfinityBaseItemGridChild* AddCard(const std::string& name, GameObject* under) {
    return scene.CreateObject(name, under)->AddComponent<InfinityBaseItemGridChild>();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // A reference to a destroyed card tests as false but keeps its slot, so the names still line
    // up with the places.
    for (const auto& child : parent->childs) names.push_back(child ? child->gameObject().Name() : "(gone)");
    return names;
  }

  Scene scene;
  GameObject* row = nullptr;
  InfinityBaseItemGridParent* parent = nullptr;
};

// Group stands between A and D, so its cards B and C come before D. B is hidden both by itself and
// by its group and counts all the same.
TEST_F(ChildCollectionTest, EmptyChildsAreCollectedDepthFirstHiddenOnesIncluded) {
  AddCard("A", row);
  GameObject* group = scene.CreateObject("Group", row);
  AddCard("B", group)->gameObject().SetActive(false);
  AddCard("C", group);
  group->SetActive(false);
  AddCard("D", row);
  EXPECT_EQ(parent->ChildItemCount(), 4);
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
}

// The first count fills childs, and a card added later is ignored. All cards must therefore be in
// place before anything asks for the count.
TEST_F(ChildCollectionTest, CollectedOnceAndKeptForTheRowsLife) {
  AddCard("A", row);
  EXPECT_EQ(parent->ChildItemCount(), 1);
  AddCard("B", row);
  EXPECT_EQ(parent->ChildItemCount(), 1);
}

TEST_F(ChildCollectionTest, ChildsSetWithTheLayoutAreTakenAsTheyStand) {
  InfinityBaseItemGridChild* a = AddCard("A", row);
  AddCard("B", row);
  InfinityBaseItemGridChild* c = AddCard("C", row);
  // Filled before the first count, so nothing is gathered: B is left out and the given order
  // decides the numbers. Row 1 of two cards starts at 1 * 2 + 1 = 3, which goes to C.
  parent->childs = {c, a};
  EXPECT_EQ(parent->ChildItemCount(), 2);
  parent->Reload(*scene.CreateObject("List")->AddComponent<ScrollList>(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"3", "4"}));
  EXPECT_EQ(c->idx, 3);
  EXPECT_EQ(a->idx, 4);
}

TEST_F(ChildCollectionTest, ADestroyedCardLeavesItsPlaceEmptyAndTheOthersKeepTheirs) {
  AddCard("A", row);
  // Going up to the row and down to its child 1 gives B's own object, as B was the second card
  // added.
  GameObject* b = AddCard("B", row)->gameObject().Parent()->Child(1);
  AddCard("C", row);
  // This count also gathers the cards. It has to come before the destruction, or there would be no
  // place for B to leave empty.
  ASSERT_EQ(parent->ChildItemCount(), 3);
  scene.Destroy(b);
  scene.FlushDestroyed();
  parent->Reload(*scene.CreateObject("List")->AddComponent<ScrollList>(), 2);
  // Row 2 of three starts at 7. The number 8 belongs to the empty place and is not passed on to C,
  // which stays 9.
  EXPECT_EQ(Names(), (std::vector<std::string>{"7", "(gone)", "9"}));
}

// The row still takes its index although it has no card to number.
TEST_F(ChildCollectionTest, ARowWithoutCardsGivesNoPlaces) {
  EXPECT_EQ(parent->ChildItemCount(), 0);
  parent->Reload(*scene.CreateObject("List")->AddComponent<ScrollList>(), 3);
  EXPECT_EQ(parent->Index(), 3);
}

struct RowCountCase {
  int cards;
  int entries;
  int rows;
};

TEST_F(ChildCollectionTest, RowCountRoundsTheLastRowUpAndNeedsCardsToShowAny) {
  // The last case divides the largest 32-bit int by 5 and rounds up to 429496730. Adding cards - 1
  // to the entries before dividing would overflow an int there. Zero and negative entries give no
  // rows.
  const std::vector<RowCountCase> cases = {{4, 10, 3}, {4, 8, 2}, {4, 1, 1}, {4, 0, 0},
                                           {4, -5, 0}, {3, 7, 3}, {1, 5, 5}, {5, 2147483647, 429496730}};
  for (const RowCountCase& c : cases) {
    GameObject* cardRow = scene.CreateObject("Row");
    auto* cardParent = cardRow->AddComponent<InfinityBaseItemGridParent>();
    for (int p = 0; p < c.cards; ++p) AddCard("Card", cardRow);
    EXPECT_EQ(cardParent->RowCountFor(c.entries), c.rows) << c.cards << " cards, " << c.entries << " entries";
  }
  LogCapture log;
  // The fixture's own row never got a card, so there is nothing to divide by: the answer is 0 rows
  // and one log line.
  EXPECT_EQ(parent->RowCountFor(6), 0);
  EXPECT_EQ(log.Count("Row.InfinityBaseItemGridParent: a row without cards"), 1);
}

// The demo layout of data/ui: a list of rows of five cards, with a count control bound to it.
class CardGridDemoTest : public ::testing::Test {
 protected:
  // The loader creates components from the type names in the layout, so the types have to be
  // registered before the first test loads it.
  static void SetUpTestSuite() {
    Canvas::RegisterComponentTypes();
    InfinityBaseItemGridParent::RegisterComponentTypes();
  }
  CardGridDemoTest() {
    root = LayoutLoader::Load(scene, std::string(VELKORA_SOURCE_DIR) + "/data/ui/card_grid_demo.json", nullptr);
    list = root->Find("GridPanel/CardList")->GetComponent<ScrollList>();
    change = root->Find("GridPanel/CardList")->GetComponent<ItemCountChange>();
  }

  Scene scene;
  GameObject* root = nullptr;
  ScrollList* list = nullptr;
  ItemCountChange* change = nullptr;
};

TEST_F(CardGridDemoTest, RowsOfFiveCardsNumberedLeftToRight) {
  ASSERT_NE(list, nullptr);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->targetScrollView.Get(), list);
  auto* rowTemplate = list->rowTemplate->GetComponent<InfinityBaseItemGridParent>();
  ASSERT_NE(rowTemplate, nullptr);
  EXPECT_FALSE(rowTemplate->gameObject().ActiveSelf());
  ASSERT_EQ(rowTemplate->ChildItemCount(), 5);

  // The operation takes a number of rows, not of entries: 3 gives three rows of five cards.
  ASSERT_TRUE(change->Invoke("OnChangeItemCount", OperationArg{int32_t{3}}));
  list->InternalReload();
  ASSERT_EQ(list->LiveRows().size(), 3u);
  for (int r = 0; r < 3; ++r) {
    auto* row = list->LiveRow(r)->GetComponent<InfinityBaseItemGridParent>();
    ASSERT_EQ(row->ChildItemCount(), 5);
    // Starts anew for each row, and every card must then lie strictly to the right of the one
    // before. Row 1 reads 6 to 10 from left to right.
    float left = -1.0f;
    for (int p = 0; p < 5; ++p) {
      const GameObject& card = row->childs[static_cast<size_t>(p)]->gameObject();
      EXPECT_EQ(card.Name(), std::to_string(r * 5 + p + 1));
      const Rect rect = card.GetComponent<RectTransform>()->CanvasRect();
      EXPECT_GT(rect.x, left) << card.Name();
      left = rect.x;
    }
  }
}

}  // namespace
}  // namespace velkora
