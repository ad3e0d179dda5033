/*
 * Lets LifeShopper loose in the lobby of a new player's game and checks what it buys, equips and
 * places, and in which order. A case starts from a fresh game, edits the live records, runs one
 * Shop and compares the purchases reported with the records left behind. The records and screens
 * are reached through static instances that go with the running game, so edits have to follow
 * Restart and references into the records must not be kept across it.
 */
#include "sim/life_shopper.h"

#include "platform/log.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/relic_view.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"
#include "sim/sim_game.h"
#include "sim/sim_profile.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

using Slots = std::array<int32_t, UserBattleDataBase::kTrapSlotCount>;

// A new player's game in the lobby, whose records a case changes before the shopper goes in.
class LifeShopperTest : public ::testing::Test {
 protected:
  // The profile is built once and serves every game of the suite; Restart makes a new game from it
  // for each case.
  static void SetUpTestSuite() {
    Log::SetEchoToStderr(false);
    newPlayer = new SimProfile(MakeBuiltInProfile("new"));
  }
  // Runs after the last fixture and its game are gone, so no game outlives the profile it was made
  // from.
  static void TearDownTestSuite() {
    delete newPlayer;
    Log::SetEchoToStderr(true);
  }

  // Gives tests without a table their game; those with a table restart again for each case.
  void SetUp() override { Restart(); }

  // A fresh game for the next case; the old one goes first, taking its records with it.
  void Restart() {
    // Assigning alone would build the new game while the old one still stood, and the old one's
    // destructor would then run over the static instances of the new.
    game.reset();
    game = std::make_unique<SimGame>(*newPlayer, 1, 1);
    bought.clear();
    refused.clear();
  }

  static UserInventoryDataBase& Inventory() { return UserInventoryDataBase::Inst(); }
  static UserBattleDataBase& Battle() { return UserBattleDataBase::Inst(); }

  // Owned items of a case, as the rewards hand them to the screens.
  static UserInventoryDataBase::UserWeaponData& Weapon(int32_t idx) {
    // The item goes into the inventory first, because the screen is handed the owned record
    // itself. Relic and Trap below keep the same order.
    auto& owned = Inventory().AddWeapon(idx, 1);
    WeaponView::Inst()->AddCombineData(owned);
    return owned;
  }
  static UserInventoryDataBase::UserRelicData& Relic(int32_t idx) {
    auto& owned = Inventory().AddRelicData(idx, 1);
    RelicView::Inst()->AddCombineData(owned);
    return owned;
  }
  static UserInventoryDataBase::UserTrapData& Trap(int32_t idx) {
    auto& owned = Inventory().AddTrapData(idx, 1);
    TrapView::Inst()->AddCombineData(owned);
    return owned;
  }

  void Shop(bool levelSkills = true) { LifeShopper(levelSkills).Shop(bought, refused); }

  static inline SimProfile* newPlayer = nullptr;
  std::unique_ptr<SimGame> game;
  std::vector<Purchase> bought;
  std::vector<Refusal> refused;
};

// The part of a purchase the cases compare. The meaning of level depends on the kind: the grade or
// level reached for an upgrade, the new number of places for PlaceCount, and the slot, counted
// from 1, for TrapPlaced.
struct Bought {
  PurchaseKind kind;
  int32_t idx;
  int64_t level;
  bool operator==(const Bought&) const = default;
};

std::vector<Bought> What(const std::vector<Purchase>& bought) {
  std::vector<Bought> what;
  for (const Purchase& p : bought) what.push_back({p.kind, p.idx, p.level});
  return what;
}

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// Bought; without it a failed comparison would print raw bytes.
void PrintTo(const Bought& b, std::ostream* os) { *os << PurchaseKindName(b.kind) << " " << b.idx << " " << b.level; }

// Yellow gems: the new player owns weapon 1, relic 1 (castle hit points) and trap 1 (damage), each at
// grade 1 with one copy to spend, where they cost 60, 100 and 120; the sword force at level 1 costs 50.
// A newly won item comes with one copy too.
TEST_F(LifeShopperTest, YellowGemsGoToTheCheapestDamageOrHitPointUpgradeFirst) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    float gold;
    std::vector<Bought> expected;
    float goldLeft;
  };
  // Spare copies for all three items, so that gems and not copies decide. With 130 gems the
  // weapon's 60 leaves 70, one short of its next price of 71. With 460, four weapon grades take 60
  // + 71 + 83 + 96 = 310; of the 150 left the relic's 100 beats the weapon's 110, which leaves 50.
  const auto materials = [] {
    Inventory().weaponList[0].materialCount = 5;
    Inventory().relicList[0].materialCount = 5;
    Inventory().trapList[0].materialCount = 5;
  };
  const std::vector<Case> cases = {
      {"the cheapest, then nothing it cannot pay", materials, 130, {{PurchaseKind::WeaponUpgrade, 1, 2}}, 70},
      {"the sword force when it is cheaper",
       [&] {
         materials();
         Battle().highestStage = 3;
       },
       130,
       {{PurchaseKind::SwordForce, 0, 2}, {PurchaseKind::WeaponUpgrade, 1, 2}},
       20},
      {"the sword force never above the highest stage", materials, 50, {}, 50},
      {"the cheapest again after every upgrade (the weapon's next grades cost 71, 83, 96, 110)",
       materials,
       460,
       {{PurchaseKind::WeaponUpgrade, 1, 2},
        {PurchaseKind::WeaponUpgrade, 1, 3},
        {PurchaseKind::WeaponUpgrade, 1, 4},
        {PurchaseKind::WeaponUpgrade, 1, 5},
        {PurchaseKind::RelicUpgrade, 1, 2}},
       50},
      {"another stat waits while a damage upgrade waits for gems",
       [] {
         // The weapon still has its copy, but its next grade costs more than the 150 gems. Relic 2
         // could be had for 100 and is passed over to save for the weapon.
         Inventory().weaponList[0].grade = 10;
         Inventory().relicList[0].materialCount = 0;
         Inventory().trapList[0].materialCount = 0;
         Relic(2);  // critical chance only
       },
       150,
       {},
       150},
      {"another stat when no damage or hit-point upgrade can come",
       [] {
         // Without a copy for the weapon, saving would lead nowhere, so relic 2 gets its 100 gems.
         Inventory().weaponList[0].materialCount = 0;
         Inventory().relicList[0].materialCount = 0;
         Inventory().trapList[0].materialCount = 0;
         Relic(2);
       },
       150,
       {{PurchaseKind::RelicUpgrade, 2, 2}},
       50},
  };
  for (const Case& c : cases) {
    Restart();
    // After Restart, which replaces the records, and before the gems are set, so the case's amount
    // is the one that counts.
    c.setUp();
    Inventory().gold = c.gold;
    Shop();
    EXPECT_EQ(What(bought), c.expected) << c.what;
    EXPECT_FLOAT_EQ(Inventory().gold, c.goldLeft) << c.what;
    // Adds up the prices the purchases report, which must match what really left the inventory.
    int64_t spent = 0;
    for (const Purchase& p : bought) spent += p.yellowGems;
    EXPECT_FLOAT_EQ(c.gold - static_cast<float>(spent), Inventory().gold) << c.what << ": the gems it says it spent";
    EXPECT_TRUE(refused.empty()) << c.what << ": " << (refused.empty() ? "" : refused[0].message);
  }
}

TEST_F(LifeShopperTest, SkillsAndTheSwordForceAreLeftAloneWhenToldSo) {
  // Stage 20 lifts the limit on the sword force and 1000 gems cover its price of 50, so the flag
  // alone holds it back.
  Battle().highestStage = 20;
  Inventory().gold = 1000;
  Inventory().dia = 1000;
  Shop(false);
  for (const Purchase& p : bought) {
    EXPECT_NE(p.kind, PurchaseKind::SwordForce);
    EXPECT_NE(p.kind, PurchaseKind::Skill);
  }
  EXPECT_EQ(Battle().swordForceLevel, 1);
  EXPECT_EQ(Battle().skill1Level, 1);
}

TEST_F(LifeShopperTest, EveryTrapItMayPlaceStandsOnASlotTheStrongestFirst) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    // One entry per slot, holding the index of the trap on it, or 0 for an empty slot. A new
    // player's trap 1 stands on the seventh.
    Slots expected;
  };
  const std::vector<Case> cases = {
      {"free slots, the rarer trap first",
       [] {
         // One of the two places is already used on the seventh slot, so a single trap 1 is left
         // to follow trap 4 onto the free slots.
         Inventory().trapList[0].placableCount = 2;
         Trap(4);
       },
       {4, 1, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"no free slot: a stronger spare trap takes the weakest one's",
       [] {
         Inventory().trapList[0].placableCount = 3;
         Trap(3).placableCount = 3;
         Trap(5).placableCount = 3;
         Trap(2);
         // Three each of traps 1, 3 and 5 and one trap 2 fill all ten slots. Trap 4 then takes the
         // first slot held by trap 1, the weakest, and the rest stay put.
         Battle().placedTraps = {1, 1, 1, 3, 3, 3, 5, 5, 5, 2};
         Trap(4);
       },
       {4, 1, 1, 3, 3, 3, 5, 5, 5, 2}},
      {"nothing to spare, nothing moves", [] {}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Restart();
    c.setUp();
    Shop();
    EXPECT_EQ(Battle().placedTraps, c.expected) << c.what;
    for (const Purchase& p : bought) {
      if (p.kind == PurchaseKind::TrapPlaced) {
        // The slot in a purchase counts from 1 and the array from 0.
        EXPECT_EQ(Battle().placedTraps[static_cast<size_t>(p.level - 1)], p.idx) << c.what;
      }
    }
    EXPECT_TRUE(refused.empty()) << c.what;
  }
}

// Trap 1 costs 500 violet gems for a second place; skill 1 at level 1 costs 5 for the next.
TEST_F(LifeShopperTest, VioletGemsBuyAPlaceForAnEmptySlotBeforeSkills) {
  struct Case {
    const char* what;
    float dia;
    std::vector<Bought> expected;
    float diaLeft;
  };
  // 600 less 500 leaves 100. A skill level would cost only 5, yet the 100 are kept for the next
  // place, as are the 400 that cannot pay for the first.
  const std::vector<Case> cases = {
      {"a place, the trap on it, then saving for the next",
       600,
       {{PurchaseKind::PlaceCount, 1, 2}, {PurchaseKind::TrapPlaced, 1, 1}},
       100},
      {"saving for a place", 400, {}, 400},
  };
  for (const Case& c : cases) {
    Restart();
    Inventory().dia = c.dia;
    Shop();
    EXPECT_EQ(What(bought), c.expected) << c.what;
    EXPECT_FLOAT_EQ(Inventory().dia, c.diaLeft) << c.what;
    EXPECT_TRUE(refused.empty()) << c.what;
  }
}

TEST_F(LifeShopperTest, SkillsTakeTheVioletGemsOnceEverySlotCanBeFilled) {
  Inventory().trapList[0].placableCount = 3;  // trap 1 at its most
  // All three places of trap 1 are in use, so there is nothing left to place or to buy a place
  // for, although seven slots are empty.
  Battle().placedTraps = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
  Inventory().dia = 20;
  Shop();
  // Levels 1 to 2 cost 5, 2 to 3 cost 10; 5 are left.
  EXPECT_EQ(What(bought), (std::vector<Bought>{{PurchaseKind::Skill, 1, 2}, {PurchaseKind::Skill, 1, 3}}));
  EXPECT_FLOAT_EQ(Inventory().dia, 5);
}

// Damage lines: weapon 1 at grade 1 hits for 5, weapon 5 (rarer) at grade 1 for 12, weapon 2 at grade 9
// for 22 and at grade 3 for 10.
TEST_F(LifeShopperTest, TheWeaponThatHitsHardestAtItsGradeIsEquipped) {
  struct Case {
    const char* what;
    int64_t weapon2Grade;
    int32_t equipped;
  };
  // At grade 9 weapon 2 hits for 22 against the 12 of weapon 5; at grade 3 it hits for 10 and
  // loses.
  for (const Case& c : {Case{"the well-upgraded common one", 9, 2}, Case{"the rarer one", 3, 5}}) {
    Restart();
    Weapon(5);
    Weapon(2).grade = c.weapon2Grade;
    Shop();
    EXPECT_EQ(Inventory().curEquipedWeaponIdx, c.equipped) << c.what;
    // Stops the test here on an empty list, since front() below needs an element. Only the first
    // purchase is compared, as others may follow it.
    ASSERT_FALSE(bought.empty()) << c.what;
    EXPECT_EQ(What(bought).front(), (Bought{PurchaseKind::WeaponEquipped, c.equipped, 1})) << c.what;
  }
}

}  // namespace
}  // namespace velkora
