/*
 * Checks the stat sheet that GetAllStats builds from content templates and a player's inventory
 * and battle records. A test registers templates with stat lines, adds owned items of chosen
 * grades and builds the sheet last; ExpectSheet then compares it with the base values plus what
 * the items should add. A line gives its value plus one step for each grade above the first, so 5
 * with step 2 gives 7 at grade 2. Other cases cover owned items, equipped weapons and stat numbers
 * that the content cannot resolve.
 */
#include "content/game_data_base.h"
#include "content_test_support.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace velkora {
namespace {

// The keys a sheet gets before anything is owned, and nothing else: step 7's fixed base values.
const std::map<StatType, float>& BaseValues() {
  // A static local is built at the first call and shared after that, so the iterators from the two
  // calls in ExpectSheet belong to one map and may be compared.
  static const std::map<StatType, float> values = {
      {StatType::attackSpeed, 150},   {StatType::threeSplitDamage, 20}, {StatType::caseShotDamage, 10},
      {StatType::criticalDamage, 50}, {StatType::knockBackPower, 10},   {StatType::slowPower, 10},
      {StatType::slowTime, 1.5f},     {StatType::stunTime, 0.1f},       {StatType::castleHp, 10},
  };
  return values;
}

// Every key of `sheet` equals the base value plus what `extra` adds to it.
void ExpectSheet(const StatSheet& sheet, const std::map<StatType, float>& extra) {
  // The loop runs over the sheet and not over the two maps, so a stat named in neither must be 0
  // and an unwanted addition fails too. With an extra of 5 for attackSpeed, 155 is expected.
  for (const StatSheet::Entry entry : sheet) {
    float expected = 0;
    if (auto base = BaseValues().find(entry.key); base != BaseValues().end()) expected += base->second;
    if (auto more = extra.find(entry.key); more != extra.end()) expected += more->second;
    EXPECT_FLOAT_EQ(entry.value, expected) << "stat " << static_cast<int32_t>(entry.key);
  }
}

// Sword force alone raises damage and trapDamage, so leaving it on would shift the expected sums
// of the item tests.
class StatSheetTest : public CatalogueTest {
 protected:
  void SetUp() override { battle.swordForceLevel = 0; }  // no sword force unless a test asks for it
};

TEST(EmptyStatList, HoldsEveryStatInValueOrderAtZero) {
  const StatSheet sheet = GameDataBase::GetEmptyStatList();
  std::vector<int32_t> keys;
  for (const StatSheet::Entry entry : sheet) {
    keys.push_back(static_cast<int32_t>(entry.key));
    EXPECT_EQ(entry.value, 0.0f);
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{0,  1,  2,  3,  4,  5,  6,   7,   8,   9,   10, 11,
                                        12, 13, 14, 15, 16, 17, 100, 101, 102, 200, 300}));
}

TEST_F(StatSheetTest, ANewPlayer) {
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 2), WeaponLine(StatType::attackSpeed, 2, 0.5f)});
  AddRelic(1, 1, {RelicLine(StatType::castleHp, 5, 1), RelicLine(StatType::attackSpeed, 3, 1)});
  AddTrap(1, 1, {TrapLine(StatType::trapDamage, 5, 2), TrapLine(StatType::knockBackPower, 20, 1)});
  Own(inventory, 1, 1);
  inventory.curEquipedWeaponIdx = 1;
  inventory.relicList.Add({.idx = 1, .number = 1, .grade = 1, .materialCount = 1});
  inventory.trapList.Add({.idx = 1, .number = 2, .grade = 1, .materialCount = 1, .placableCount = 1});
  battle.swordForceLevel = 1;

  // Damage is 5 from the weapon at grade 1 plus 10 from sword force level 1; trapDamage is 5 from
  // the trap plus 5 from sword force. attackSpeed takes 2 from the equipped weapon and 3 from the
  // relic, so the sheet holds 155 with the base. The trap's knockBackPower of 20 must not show up,
  // as traps give nothing but trapDamage.
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {
                                                             {StatType::damage, 5 + 10},
                                                             {StatType::trapDamage, 5 + 5},
                                                             {StatType::attackSpeed, 2 + 3},
                                                             {StatType::castleHp, 5},
                                                         });
}

TEST_F(StatSheetTest, EveryOwnedWeaponAddsItsFirstLineWhicheverIsEquipped) {
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 5), WeaponLine(StatType::criticalPercent, 1, 0)});
  AddWeapon(2, 2, {WeaponLine(StatType::damage, 2, 5), WeaponLine(StatType::stunPercent, 4, 0)});
  Own(inventory, 1, 1);
  Own(inventory, 2, 3);
  // Weapon 1 at grade 1 gives 5 and weapon 2 at grade 3 gives 2 + 2 * 5 = 12, so damage is 17
  // under either choice. The percent lines count just for the equipped weapon.
  for (int32_t equipped : {1, 2}) {
    inventory.curEquipedWeaponIdx = equipped;
    const StatSheet sheet = catalogue->GetAllStats(inventory, battle);
    EXPECT_EQ(sheet[StatType::damage], 17.0f) << "equipped " << equipped;
    EXPECT_EQ(sheet[StatType::criticalPercent], equipped == 1 ? 1.0f : 0.0f);
    EXPECT_EQ(sheet[StatType::stunPercent], equipped == 2 ? 4.0f : 0.0f);
  }
}

TEST_F(StatSheetTest, TheEquippedWeaponAddsItsOtherLinesAtItsGrade) {
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 5), WeaponLine(StatType::attackSpeed, 2, 1)});
  Own(inventory, 1, 3);
  inventory.curEquipedWeaponIdx = 1;
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::damage, 15}, {StatType::attackSpeed, 4}});
}

TEST_F(StatSheetTest, TheFirstLineIsDamageWhateverItsTypeAndADamageLineLaterIsNotAddedAgain) {
  // Ownership counts the first line by position, so its 7 goes into damage. The equipped lines go
  // by type: the same 7 is added to criticalPercent and the damage line is passed over, so damage
  // stays 7 and not 107.
  AddWeapon(1, 1, {WeaponLine(StatType::criticalPercent, 7, 0), WeaponLine(StatType::damage, 100, 0)});
  Own(inventory, 1, 1);
  inventory.curEquipedWeaponIdx = 1;
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::damage, 7}, {StatType::criticalPercent, 7}});
}

TEST_F(StatSheetTest, SwordForceAddsToDamageAndTrapDamage) {
  const LogCapture quiet;  // no weapon is owned, which the sheet notes
  battle.swordForceLevel = 10;
  // Level 10 gives 200 damage where level 1 gave 10 in ANewPlayer, so the gain is not proportional
  // to the level; trapDamage gets half of it both times.
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::damage, 200}, {StatType::trapDamage, 100}});
}

TEST_F(StatSheetTest, EveryRelicLineCountsAndStopsGrowingAtItsMaxLevel) {
  const LogCapture quiet;  // no weapon is owned, which the sheet notes
  // The fourth argument is the line's max level. At grade 40 castleHp stops at level 10 with 5 + 9
  // * 1 = 14, while trapDamage, given no maximum, reaches 2 + 39 * 2 = 80. The second relic at
  // grade 2 adds 1 + 1 = 2.
  AddRelic(1, 1, {RelicLine(StatType::castleHp, 5, 1, 10), RelicLine(StatType::trapDamage, 2, 2)});
  AddRelic(2, 1, {RelicLine(StatType::castleHp, 1, 1)});
  inventory.relicList.Add({.idx = 1, .number = 0, .grade = 40, .materialCount = 1});
  inventory.relicList.Add({.idx = 2, .number = 1, .grade = 2, .materialCount = 1});
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::castleHp, 14 + 2}, {StatType::trapDamage, 80}});
}

TEST_F(StatSheetTest, TrapsAddOnlyTheirTrapDamageLines) {
  const LogCapture quiet;  // no weapon is owned, which the sheet notes
  // Two lines of one type both count: at grade 2 the first gives 5 + 2 = 7 and the one with step 0
  // gives 1. slowPower is left out, so it stays at its base of 10.
  AddTrap(1, 1,
          {TrapLine(StatType::trapDamage, 5, 2), TrapLine(StatType::trapHp, 50, 5),
           TrapLine(StatType::trapDamage, 1, 0), TrapLine(StatType::slowPower, 30, 0)});
  inventory.trapList.Add({.idx = 1, .number = 0, .grade = 2, .materialCount = 1, .placableCount = 1});
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::trapDamage, 7 + 1}});
}

TEST_F(StatSheetTest, BuildingTwiceGivesEqualSheetsAndEquippingChangesOnlyThatWeaponsOtherLines) {
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 2), WeaponLine(StatType::attackSpeed, 2, 1)});
  AddWeapon(2, 3, {WeaponLine(StatType::damage, 9, 2), WeaponLine(StatType::slowPercent, 5, 1)});
  AddRelic(1, 1, {RelicLine(StatType::attackSpeed, 3, 1)});
  Own(inventory, 1, 2);
  Own(inventory, 2, 4);
  inventory.relicList.Add({.idx = 1, .number = 2, .grade = 1, .materialCount = 1});
  inventory.curEquipedWeaponIdx = 1;
  // Damage is 22 whichever weapon is equipped: 5 + 2 = 7 from weapon 1 at grade 2 and 9 + 3 * 2 =
  // 15 from weapon 2 at grade 4.
  const StatSheet first = catalogue->GetAllStats(inventory, battle);
  EXPECT_EQ(catalogue->GetAllStats(inventory, battle), first);

  inventory.curEquipedWeaponIdx = 2;
  const StatSheet second = catalogue->GetAllStats(inventory, battle);
  for (const StatSheet::Entry entry : second) {
    if (entry.key == StatType::attackSpeed) {
      // Weapon 1's line gave 2 + 1 = 3 at grade 2. The relic's 3 stays, so the value falls from
      // 156 to 153.
      EXPECT_EQ(entry.value, first[entry.key] - 3);
    } else if (entry.key == StatType::slowPercent) {
      EXPECT_EQ(entry.value, 8.0f);
    } else {
      EXPECT_EQ(entry.value, first[entry.key]) << "stat " << static_cast<int32_t>(entry.key);
    }
  }
}

// A record from a newer content version owns items this content does not know.
TEST_F(StatSheetTest, OwnedItemsWithoutATemplateAreLeftOutWithOneLineEachAndStayInTheRecord) {
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 0)});
  AddRelic(1, 1, {RelicLine(StatType::castleHp, 5, 0)});
  AddTrap(1, 1, {TrapLine(StatType::trapDamage, 5, 0)});
  Own(inventory, 1, 1);
  Own(inventory, 99, 4);
  inventory.curEquipedWeaponIdx = 1;
  inventory.relicList.Add({.idx = 41, .number = 2, .grade = 1, .materialCount = 1});
  inventory.relicList.Add({.idx = 1, .number = 3, .grade = 1, .materialCount = 1});
  inventory.trapList.Add({.idx = 77, .number = 4, .grade = 1, .materialCount = 1, .placableCount = 1});
  inventory.trapList.Add({.idx = 1, .number = 5, .grade = 1, .materialCount = 1, .placableCount = 1});
  // The copy shows that unknown items are skipped while reading and not removed, which would lose
  // them for the player.
  const UserInventoryDataBase before = inventory;

  // Capture begins after the setup, so the three lines counted below come from this one build. The
  // equipped weapon is owned and known and adds no line of its own.
  LogCapture log;
  const StatSheet sheet = catalogue->GetAllStats(inventory, battle);
  ExpectSheet(sheet, {{StatType::damage, 5}, {StatType::castleHp, 5}, {StatType::trapDamage, 5}});
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Count("owned weapon idx 99 (number 1)"), 1);
  EXPECT_EQ(log.Count("owned relic idx 41 (number 2)"), 1);
  EXPECT_EQ(log.Count("owned trap idx 77 (number 4)"), 1);
  EXPECT_EQ(inventory, before);
}

TEST_F(StatSheetTest, AnEquippedIdxThatNamesNoOwnedWeaponTakesTheFirstOwnedOneTheContentKnows) {
  AddWeapon(2, 1, {WeaponLine(StatType::damage, 5, 0), WeaponLine(StatType::criticalPercent, 3, 0)});
  AddWeapon(3, 1, {WeaponLine(StatType::damage, 6, 0), WeaponLine(StatType::stunPercent, 9, 0)});
  Own(inventory, 50, 1);  // unknown to this content: skipped for the equipped lines too
  Own(inventory, 2, 1);
  Own(inventory, 3, 1);
  inventory.curEquipedWeaponIdx = 8;
  const UserInventoryDataBase before = inventory;

  LogCapture log;
  // Damage is 5 + 6 from both known weapons. criticalPercent comes from weapon 2, the earlier of
  // them in the owned list, and weapon 3's stunPercent must not appear.
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::damage, 11}, {StatType::criticalPercent, 3}});
  EXPECT_EQ(log.Count("the equipped weapon idx 8 is not owned; the equipped lines come from owned weapon 2"), 1);
  EXPECT_EQ(log.Count("owned weapon idx 50"), 1);
  EXPECT_EQ(inventory, before);
}

TEST_F(StatSheetTest, NoOwnedWeaponAtAllGivesNoEquippedLines) {
  inventory.curEquipedWeaponIdx = 1;
  LogCapture log;
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {});
  EXPECT_EQ(log.Count("the equipped weapon idx 1 is not owned and no owned weapon is in the content"), 1);
}

TEST_F(StatSheetTest, AnEquippedWeaponTheContentDoesNotKnowIsLeftOutWithoutAStandIn) {
  AddWeapon(2, 1, {WeaponLine(StatType::damage, 5, 0), WeaponLine(StatType::criticalPercent, 3, 0)});
  Own(inventory, 2, 1);
  Own(inventory, 60, 1);
  // Idx 60 is owned, so the fallback for an unowned idx does not apply: weapon 2 adds its damage
  // of 5 but not its criticalPercent. The missing template is logged once, although the weapon is
  // both owned and equipped.
  inventory.curEquipedWeaponIdx = 60;
  LogCapture log;
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::damage, 5}});
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count("owned weapon idx 60"), 1);
}

TEST_F(StatSheetTest, ALineOfANumberThatIsNoStatIsLeftOutWithALogLine) {
  // The casts make one number in a gap between the stats and, for the relic, one below them. Just
  // the bad line is dropped; the other line of the same template still counts.
  AddWeapon(1, 1, {WeaponLine(StatType::damage, 5, 0), WeaponLine(static_cast<StatType>(42), 3, 0)});
  AddRelic(1, 1, {RelicLine(static_cast<StatType>(-1), 5, 0), RelicLine(StatType::castleHp, 2, 0)});
  Own(inventory, 1, 1);
  inventory.curEquipedWeaponIdx = 1;
  inventory.relicList.Add({.idx = 1, .number = 1, .grade = 1, .materialCount = 1});
  LogCapture log;
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {{StatType::damage, 5}, {StatType::castleHp, 2}});
  EXPECT_EQ(log.Count("weapon 1 has a line of stat 42"), 1);
  EXPECT_EQ(log.Count("relic 1 has a line of stat -1"), 1);
}

TEST_F(StatSheetTest, AWeaponWithoutLinesAddsNothing) {
  AddWeapon(1, 1, {});
  Own(inventory, 1, 5);
  inventory.curEquipedWeaponIdx = 1;
  LogCapture log;
  ExpectSheet(catalogue->GetAllStats(inventory, battle), {});
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace velkora
