/*
 * Checks how a grid card takes its place: Init stores the parent and index, names the card's
 * object after the index, and then calls Refresh once. A test card records what is visible inside
 * each Refresh, which proves the order of these steps and not merely their final result.
 */
#include "screens/infinity_base_item_grid_child.h"

#include "platform/scene/scene.h"
#include "screens/infinity_base_item_grid_parent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {
namespace {

// Notes what it saw at each refresh, as a screen's card reads its place then.
class SeenCard final : public InfinityBaseItemGridChild {
  VELKORA_COMPONENT(SeenCard)

 public:
  struct Seen {
    int idx;
    std::string name;
    InfinityBaseItemGridParent* parent;
  };
  std::vector<Seen> seen;

  // Copies the values at the moment of the call; reading them after Init would not show whether
  // they were set before the refresh.
  void Refresh() override { seen.push_back({idx, gameObject().Name(), gridParent.Get()}); }
};

class InfinityBaseItemGridChildTest : public ::testing::Test {
 protected:
  InfinityBaseItemGridChildTest() {
    row = scene.CreateObject("Row");
    parent = row->AddComponent<InfinityBaseItemGridParent>();
    card = scene.CreateObject("Card", row)->AddComponent<SeenCard>();
  }

  Scene scene;
  GameObject* row = nullptr;
  InfinityBaseItemGridParent* parent = nullptr;
  SeenCard* card = nullptr;
};

TEST_F(InfinityBaseItemGridChildTest, InitBindsNamesThenRefreshesOnce) {
  card->Init(*parent, 6);
  ASSERT_EQ(card->seen.size(), 1u);
  EXPECT_EQ(card->seen[0].idx, 6);
  EXPECT_EQ(card->seen[0].name, "6");
  EXPECT_EQ(card->seen[0].parent, parent);
  EXPECT_EQ(card->gameObject().Name(), "6");
}

TEST_F(InfinityBaseItemGridChildTest, EachInitRenamesAgain) {
  // Indexes of different lengths, ending on a short one: the name is replaced whole, with no
  // digits left over and no grouping in 1000000.
  for (int idx : {1, 12, 1000000, 3}) card->Init(*parent, idx);
  ASSERT_EQ(card->seen.size(), 4u);
  EXPECT_EQ(card->seen[2].name, "1000000");
  EXPECT_EQ(card->gameObject().Name(), "3");
  EXPECT_EQ(card->idx, 3);
}

// The base class can be used directly, and its own refresh leaves the object active.
TEST_F(InfinityBaseItemGridChildTest, BaseCardTakesItsPlaceAndShowsNothingOfItsOwn) {
  auto* plain = scene.CreateObject("Plain", row)->AddComponent<InfinityBaseItemGridChild>();
  plain->Init(*parent, 2);
  EXPECT_EQ(plain->idx, 2);
  EXPECT_EQ(plain->gridParent.Get(), parent);
  EXPECT_EQ(plain->gameObject().Name(), "2");
  EXPECT_TRUE(plain->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace velkora
