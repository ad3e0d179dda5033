// The weapon and relic screens' combined lists, which pair each owned item with its template.

#include "content/game_data_base.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/relic_view.h"
#include "screens/weapon_view.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velkora {
namespace {

// Lets one set of tests run on both screens. Each kind maps the same names to its own view,
// template type, catalogue list and inventory calls, and `kName` is the word expected in the log.
struct WeaponKind {
  using View = WeaponView;
  using Template = WeaponDataBehaviour;
  static constexpr const char* kName = "weapon";
  static std::vector<Ref<Template>>& Templates(GameDataBase& catalogue) { return catalogue.weapons; }
  static auto& Owned(UserInventoryDataBase& inventory) { return inventory.weaponList; }
  // Returns the inventory's own entry by reference, so that tests can compare its address with the
  // one the view holds.
  static auto& Add(UserInventoryDataBase& inventory, int32_t idx) { return inventory.AddWeapon(idx, 1); }
  static auto* Find(View& view, int32_t idx) { return view.FindWeaponData(idx); }
  static Template* Catalogued(const GameDataBase& catalogue, int32_t idx) { return catalogue.FindWeaponData(idx); }
};

// Must offer the same members as `WeaponKind`, because the typed tests reach both through these
// names alone.
struct RelicKind {
  using View = RelicView;
  using Template = RelicDataBehaviour;
  static constexpr const char* kName = "relic";
  static std::vector<Ref<Template>>& Templates(GameDataBase& catalogue) { return catalogue.relics; }
  static auto& Owned(UserInventoryDataBase& inventory) { return inventory.relicList; }
  static auto& Add(UserInventoryDataBase& inventory, int32_t idx) { return inventory.AddRelicData(idx, 1); }
  static auto* Find(View& view, int32_t idx) { return view.FindRelicData(idx); }
  static Template* Catalogued(const GameDataBase& catalogue, int32_t idx) { return catalogue.FindRelicData(idx); }
};

// A catalogue of items 1 to 4 (rarity 1 + idx % 2) and the player's records in an in-memory store; a new
// inventory owns item 1.
template <class Kind>
class CombinedListTest : public ::testing::Test {
 protected:
  // The order matters: old records are dropped and the in-memory store is in place before the last
  // line loads the inventory.
  void SetUp() override {
    Log::SetEchoToStderr(false);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock::Fixed(639336168000000000);
    DataBaseRoot::UseStore(&store);
    catalogue = scene.CreateObject("Systems")->AddComponent<GameDataBase>();
    for (int32_t idx = 1; idx <= 4; ++idx) {
      auto* item = scene.CreateObject("Item" + std::to_string(idx), &scene.TemplateRoot())
                       ->template AddComponent<typename Kind::Template>();
      item->idx = idx;
      item->rarity = 1 + idx % 2;
      Kind::Templates(*catalogue).push_back(item);
    }
    // The child named "RootView" is in place before the view component is added to its parent.
    GameObject* object = scene.CreateObject("View");
    scene.CreateObject("RootView", object);
    view = object->template AddComponent<typename Kind::View>();
    // Called for its effect: the first access loads the records. `LateStart` does not load them
    // itself and would list nothing.
    Inventory();
  }
  // The root was given the address of the `store` member, which is destroyed after this method, so
  // it has to let go of it here.
  void TearDown() override {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
    Log::SetEchoToStderr(true);
  }

  static UserInventoryDataBase& Inventory() { return UserInventoryDataBase::Inst(); }
  // Gives the listed item numbers in order and checks each pair on the way: both halves carry the
  // same number, and the template is the catalogue's own object.
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> idxs;
    for (const auto& entry : view->combineDatas) {
      EXPECT_EQ(entry.gameData->idx, entry.userData->idx);
      EXPECT_EQ(entry.gameData.Get(), Kind::Catalogued(*catalogue, entry.userData->idx));
      idxs.push_back(entry.userData->idx);
    }
    return idxs;
  }

  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  GameDataBase* catalogue = nullptr;
  typename Kind::View* view = nullptr;
};

using Kinds = ::testing::Types<WeaponKind, RelicKind>;
// Every `TYPED_TEST` below runs once for weapons and once for relics.
TYPED_TEST_SUITE(CombinedListTest, Kinds);

TYPED_TEST(CombinedListTest, TheLateStartListsEveryOwnedItemInInventoryOrderWithItsOwnEntry) {
  TypeParam::Add(this->Inventory(), 3);
  TypeParam::Add(this->Inventory(), 2);
  this->view->LateStart();
  // Item 1 comes with the new inventory, then 3 and 2 in the order they were added; the list is
  // not sorted by number.
  EXPECT_EQ(this->Listed(), (std::vector<int32_t>{1, 3, 2}));
  size_t i = 0;
  for (auto& owned : TypeParam::Owned(this->Inventory())) {
    ASSERT_LT(i, this->view->combineDatas.size());
    // The addresses must match: the view points at the inventory's entry, so later changes to it
    // show without a new list.
    EXPECT_EQ(this->view->combineDatas[i].userData, &owned);
    ++i;
  }
}

TYPED_TEST(CombinedListTest, AnOwnedItemTheContentDoesNotKnowStaysInTheRecordButOutOfTheList) {
  TypeParam::Add(this->Inventory(), 77);
  TypeParam::Add(this->Inventory(), 4);
  // The capture has to exist before `LateStart`, which writes the message.
  LogCapture log;
  this->view->LateStart();
  EXPECT_EQ(this->Listed(), (std::vector<int32_t>{1, 4}));
  // The record keeps items 1, 77 and 4, so skipping an item in the view does not lose it for the
  // player.
  EXPECT_EQ(TypeParam::Owned(this->Inventory()).size(), 3u);
  EXPECT_EQ(log.Count(std::string("owned ") + TypeParam::kName + " 77 has no template"), 1);
}

TYPED_TEST(CombinedListTest, AddingAppendsANewItemOnceAndKeepsTheEarlierEntriesValid) {
  this->view->LateStart();
  auto& first = TypeParam::Add(this->Inventory(), 2);
  this->view->AddCombineData(first);
  // The second add of item 2 goes to the entry that already exists, and the view must notice that
  // it is listed.
  this->view->AddCombineData(TypeParam::Add(this->Inventory(), 2));
  // Many more owned items: the entries already handed out still name the inventory's own.
  for (int copy = 0; copy < 40; ++copy) this->view->AddCombineData(TypeParam::Add(this->Inventory(), 3));
  // Two adds of item 2 and forty of item 3 make only two new rows.
  EXPECT_EQ(this->Listed(), (std::vector<int32_t>{1, 2, 3}));
  ASSERT_NE(TypeParam::Find(*this->view, 2), nullptr);
  // The address is still that of the first add, so the entry did not move while the inventory
  // grew. Its `materialCount` of 2 shows that both adds were gathered there.
  EXPECT_EQ(TypeParam::Find(*this->view, 2)->userData, &first);
  EXPECT_EQ(first.materialCount, 2);
  // Item 4 is in the catalogue but not owned, so there is nothing to find.
  EXPECT_EQ(TypeParam::Find(*this->view, 4), nullptr);
}

TYPED_TEST(CombinedListTest, AddingAnItemTheContentDoesNotKnowListsNothing) {
  this->view->LateStart();
  // Capturing starts after `LateStart`, so the one message counted comes from the add.
  LogCapture log;
  this->view->AddCombineData(TypeParam::Add(this->Inventory(), 99));
  EXPECT_EQ(this->Listed(), (std::vector<int32_t>{1}));
  EXPECT_EQ(log.Count("99 has no template"), 1);
}

TYPED_TEST(CombinedListTest, WithoutThePlayersRecordsTheLateStartListsNothingAndLoadsNothing) {
  // Undoes the loading done in `SetUp`. From here on the test must not call `Inventory()`, which
  // would load the records again and spoil the last check.
  DataBaseRoot::UnloadUserData();
  DataBaseRoot::UseStore(nullptr);
  this->view->LateStart();
  EXPECT_TRUE(this->view->combineDatas.empty());
  EXPECT_FALSE(UserInventoryDataBase::IsLoaded());
}

using WeaponListTest = CombinedListTest<WeaponKind>;
using RelicListTest = CombinedListTest<RelicKind>;

TEST_F(WeaponListTest, TheLateStartSelectsTheEquippedWeapon) {
  Inventory().AddWeapon(4, 1);
  Inventory().AddWeapon(2, 1);
  // The inventory order is 1, 4, 2, so the equipped weapon is neither the first nor the last;
  // selecting by position would fail.
  Inventory().curEquipedWeaponIdx = 4;
  view->LateStart();
  ASSERT_NE(view->curSelectData.userData, nullptr);
  EXPECT_EQ(view->curSelectData.userData, Inventory().FindWeaponData(4));
  EXPECT_EQ(view->curSelectData.gameData.Get(), catalogue->FindWeaponData(4));
}

TEST_F(RelicListTest, TheLateStartSortsByOrderOneAndSelectsTheRelicAcquiredLast) {
  Inventory().AddRelicData(3, 1);
  Inventory().AddRelicData(4, 1);
  Inventory().AddRelicData(2, 1);
  // A larger grade does not outrank a later acquisition.
  Inventory().FindRelicData(3)->grade = 9;
  view->LateStart();
  std::vector<int32_t> order;
  for (const RelicDataContainer& entry : view->sortCombineDatas) order.push_back(entry.userData->idx);
  // The relics were acquired in the order 1, 3, 4, 2 and are listed newest first. Relic 3 stays
  // third in spite of its grade of 9.
  EXPECT_EQ(order, (std::vector<int32_t>{2, 4, 3, 1}));
  EXPECT_EQ(view->curSelectData.userData, Inventory().FindRelicData(2));
  EXPECT_EQ(view->curSelectSortNum, 1);
}

// Two owned relics, the numbers of their templates, and the expected result: -1 when `a` comes
// first, 1 when `b` does, 0 when they are equal. The values of each relic are its idx, acquisition
// number, grade and material count.
struct SortCase {
  std::string name;
  UserInventoryDataBase::UserRelicData a;
  int32_t aIdx;
  UserInventoryDataBase::UserRelicData b;
  int32_t bIdx;
  int32_t order;
  friend void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }
};

class RelicSortTest : public RelicListTest, public ::testing::WithParamInterface<SortCase> {};

// Each key decides only when the ones before it are equal; every key puts the larger value first.
// Templates: relics 1 and 3 are of rarity 2, relics 2 and 4 of rarity 1.
TEST_P(RelicSortTest, OrderOneComparesNumberGradeRarityMaterialThenIdx) {
  const SortCase& c = GetParam();
  // The containers point at these entries, so both are local copies that last as long as the
  // comparisons.
  UserInventoryDataBase::UserRelicData a = c.a;
  UserInventoryDataBase::UserRelicData b = c.b;
  const RelicDataContainer first{catalogue->FindRelicData(c.aIdx), &a};
  const RelicDataContainer second{catalogue->FindRelicData(c.bIdx), &b};
  EXPECT_EQ(RelicView::SortCombineData(first, second), c.order);
  // Swapping the sides must flip the sign, which a sort needs to give a consistent order.
  EXPECT_EQ(RelicView::SortCombineData(second, first), -c.order);
}

// Where it can, a row gives the loser better values in the later keys. In "ThenRarity" number 5
// and grade 3 are equal, so relic 1 with rarity 2 beats relic 2 with rarity 1, although relic 2
// has 9 materials against 0. In "ThenIdx" all else is equal and relic 4 goes before relic 2.
INSTANTIATE_TEST_SUITE_P(Keys, RelicSortTest,
                         ::testing::Values(SortCase{"LaterNumberFirst", {2, 5, 1, 0}, 2, {4, 4, 9, 9}, 4, -1},
                                           SortCase{"ThenGrade", {2, 5, 3, 0}, 2, {1, 5, 2, 9}, 1, -1},
                                           SortCase{"ThenRarity", {1, 5, 3, 0}, 1, {2, 5, 3, 9}, 2, -1},
                                           SortCase{"ThenMaterial", {2, 5, 3, 1}, 2, {4, 5, 3, 2}, 4, 1},
                                           SortCase{"ThenIdx", {2, 5, 3, 1}, 2, {4, 5, 3, 1}, 4, 1},
                                           SortCase{"Equal", {3, 5, 3, 1}, 3, {3, 5, 3, 1}, 3, 0}),
                         [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velkora
