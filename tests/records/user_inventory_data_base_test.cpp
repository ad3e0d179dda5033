/*
 * Checks the player's inventory record: its starting items, how items are added and found, and how
 * the two gem balances are paid from. A new kind of item gets an entry with a serial number drawn
 * from one counter shared by the weapon, relic and trap lists, and is also entered in the
 * information record's book. A kind already owned gains materials only. Callers may keep pointers
 * to entries, because growth does not move them.
 */
#include "records/user_inventory_data_base.h"

#include "record_test_env.h"
#include "records/user_info_data_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velkora {
namespace {

using ::testing::ElementsAre;
using Inventory = UserInventoryDataBase;

class InventoryTest : public RecordTest {};

TEST_F(InventoryTest, NewRecordOwnsTheFirstWeaponRelicAndTrap) {
  Inventory inventory;
  ASSERT_EQ(inventory.weaponList.size(), 1u);
  ASSERT_EQ(inventory.relicList.size(), 1u);
  ASSERT_EQ(inventory.trapList.size(), 1u);
  // The starting items are added in the order weapon, relic, trap, and so take the serial numbers
  // 0, 1 and 2; the counter is then left at 3.
  EXPECT_EQ(inventory.weaponList[0],
            (Inventory::UserWeaponData{.idx = 1, .number = 0, .grade = 1, .materialCount = 1}));
  EXPECT_EQ(inventory.relicList[0], (Inventory::UserRelicData{.idx = 1, .number = 1, .grade = 1, .materialCount = 1}));
  EXPECT_EQ(inventory.trapList[0],
            (Inventory::UserTrapData{.idx = 1, .number = 2, .grade = 1, .materialCount = 1, .placableCount = 1}));
  EXPECT_EQ(inventory.lastNumber, 3u);
  EXPECT_EQ(inventory.curEquipedWeaponIdx, 1);
  EXPECT_EQ(inventory.potion1, 10);
  EXPECT_EQ(inventory.potion2, 10);
  EXPECT_EQ(inventory.gold, 0.0f);
  EXPECT_EQ(inventory.dia, 0.0f);
  EXPECT_EQ(inventory.GetCurEquipedWeaponData(), &inventory.weaponList[0]);

  // The information record was loaded to take the three items into the book; no enemy is in it.
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  EXPECT_TRUE(info.IsCollected(BookType::Weapon, 1));
  EXPECT_TRUE(info.IsCollected(BookType::Relic, 1));
  EXPECT_TRUE(info.IsCollected(BookType::Trap, 1));
  EXPECT_FALSE(info.IsCollected(BookType::Enemy, 1));
}

// An owned kind keeps its number and grade and uses up no serial number: 1 material plus 4 gives 5
// while lastNumber stays 3. Adding 0 is accepted and changes nothing.
TEST_F(InventoryTest, AddingAnOwnedKindOnlyRaisesItsMaterials) {
  Inventory inventory;
  Inventory::UserWeaponData& weapon = inventory.AddWeapon(1, 4);
  EXPECT_EQ(&weapon, &inventory.weaponList[0]);
  EXPECT_EQ(weapon.materialCount, 5);
  EXPECT_EQ(weapon.number, 0u);
  EXPECT_EQ(weapon.grade, 1);
  EXPECT_EQ(inventory.lastNumber, 3u);
  EXPECT_EQ(inventory.weaponList.size(), 1u);

  EXPECT_EQ(inventory.AddTrapData(1, 2).materialCount, 3);
  EXPECT_EQ(inventory.AddRelicData(1, 0).materialCount, 1);
  EXPECT_EQ(inventory.lastNumber, 3u);
}

TEST_F(InventoryTest, NewKindsTakeTheNextSerialNumberAcrossAllLists) {
  Inventory inventory;
  EXPECT_EQ(inventory.AddRelicData(4, 2).number, 3u);
  EXPECT_EQ(inventory.AddWeapon(7, 1).number, 4u);
  Inventory::UserTrapData& trap = inventory.AddTrapData(5, 3);
  EXPECT_EQ(trap.number, 5u);
  EXPECT_EQ(trap.grade, 1);
  EXPECT_EQ(trap.materialCount, 3);
  EXPECT_EQ(trap.placableCount, 1);
  // LastNumber() hands out the current value and advances the counter, so merely calling it uses
  // up a number. Here it returns 6 and leaves 7, which the next new weapon takes; no entry holds
  // 6.
  EXPECT_EQ(inventory.LastNumber(), 6u);
  EXPECT_EQ(inventory.lastNumber, 7u);
  EXPECT_EQ(inventory.AddWeapon(8, 1).number, 7u);

  UserInfoDataBase& info = UserInfoDataBase::Inst();
  EXPECT_THAT(*info.books->Find(BookType::Weapon), ElementsAre(1, 7, 8));
  EXPECT_THAT(*info.books->Find(BookType::Relic), ElementsAre(1, 4));
  EXPECT_THAT(*info.books->Find(BookType::Trap), ElementsAre(1, 5));
}

TEST_F(InventoryTest, EntriesStayPutWhileTheListGrows) {
  Inventory inventory;
  Inventory::UserWeaponData* first = inventory.FindWeaponData(1);
  // Adds items 2 to 39, 38 entries on top of the starting weapon. The 39 insertions give version
  // 39 and push the capacity past 32 to 64, so the list has grown several times while the first
  // pointer was held.
  for (int idx = 2; idx < 40; ++idx) inventory.AddWeapon(idx, 1);
  EXPECT_EQ(first, inventory.FindWeaponData(1));
  EXPECT_EQ(first->idx, 1);
  EXPECT_EQ(inventory.weaponList.Capacity(), 64);
  EXPECT_EQ(inventory.weaponList.Version(), 39);
}

TEST_F(InventoryTest, LookupsFindTheFirstEntryOrNothing) {
  Inventory inventory;
  inventory.AddTrapData(3, 1);
  EXPECT_EQ(inventory.FindTrapData(3), &inventory.trapList[1]);
  EXPECT_EQ(inventory.FindTrapData(9), nullptr);
  EXPECT_EQ(inventory.FindRelicData(2), nullptr);
  EXPECT_EQ(inventory.FindWeaponData(0), nullptr);
  // No weapon 6 is owned, so the equipped lookup gives null instead of falling back to another
  // entry.
  inventory.curEquipedWeaponIdx = 6;
  EXPECT_EQ(inventory.GetCurEquipedWeaponData(), nullptr);
}

struct GemCase {
  const char* name;
  float balance;
  float price;
  bool paid;
  float left;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GemCase& c, std::ostream* os) { *os << c.name; }

class GemTest : public RecordTest, public ::testing::WithParamInterface<GemCase> {};

// Both currencies start from the same balance and must follow the same rule: a price up to and
// including the balance is paid, and a higher one is refused with the balance left whole.
TEST_P(GemTest, PayingNeverTakesABalanceBelowZero) {
  const GemCase& c = GetParam();
  Inventory inventory;
  inventory.gold = c.balance;
  inventory.dia = c.balance;
  EXPECT_EQ(inventory.UseYellowGem(c.price), c.paid);
  EXPECT_EQ(inventory.gold, c.left);
  EXPECT_EQ(inventory.UseVioletGem(c.price), c.paid);
  EXPECT_EQ(inventory.dia, c.left);
}

// The amounts are all exact in binary floating point, so the results can be compared with plain
// equality: 1234.5 less 0.5 is exactly 1234. A price of 0 is paid even from an empty balance.
INSTANTIATE_TEST_SUITE_P(Balances, GemTest,
                         ::testing::Values(GemCase{"exact", 100, 100, true, 0},
                                           GemCase{"short", 99.5f, 100, false, 99.5f},
                                           GemCase{"plenty", 1234.5f, 0.5f, true, 1234.0f},
                                           GemCase{"free", 0, 0, true, 0}, GemCase{"empty", 0, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, GemsAddWithoutLimit) {
  Inventory inventory;
  inventory.AddYellowGem(1234.5f);
  inventory.AddYellowGem(0.5f);
  inventory.AddVioletGem(0.1f);
  EXPECT_EQ(inventory.gold, 1235.0f);
  EXPECT_EQ(inventory.dia, 0.1f);
}

}  // namespace
}  // namespace velkora
