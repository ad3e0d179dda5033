#pragma once
// What a sensible player does in the lobby between two runs, pressing the screens' own operations:
//   1. equips the weapon whose damage line (the first the weapon screen shows) is the highest at its
//      grade, with WeaponView.ButtonEquipment: a rarer weapon just won waits until its grades carry it;
//   2. places every trap it may: each free slot gets the strongest trap with a place to spare, and
//      when no slot is free a stronger spare trap replaces the weakest placed one (TrapPlacePanel.
//      ButtonSelect, then TrapView.ButtonPlaceTrap in slot mode);
//   3. spends yellow gems on the cheapest upgrade that raises damage or the castle's hit points
//      (weapons, the relic lines of damage and castle hit points, the traps' damage lines, the sword
//      force), again and again, through WeaponView/RelicView/TrapView.ButtonUpgrade and
//      SkillView.ButtonForceUpgrade; only then on the cheapest other upgrade, keeping back what the
//      cheapest damage or hit-point upgrade still waiting for gems costs;
//   4. spends violet gems on one more place for a trap (TrapView.ButtonUpgradePlaceCount, the cheapest,
//      then the strongest trap) while a slot stays empty, then on the cheapest skill level
//      (SkillView.ButtonUpgradeSkill) with what that place does not need.
// Strength orders the other items by rarity, then grade, then content index. Skills and the sword force are left
// alone when the shopper is told so, to measure what they add. Every press is checked: an operation
// that refuses (its popup's text) or changes nothing is reported, never passed over.

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

enum class PurchaseKind {
  WeaponEquipped,
  TrapPlaced,
  WeaponUpgrade,
  RelicUpgrade,
  TrapUpgrade,
  SwordForce,
  PlaceCount,
  Skill
};

// Its name in reports: "equip", "place", "weapon", "relic", "trap", "force", "place-count", "skill".
const char* PurchaseKindName(PurchaseKind kind);

// One pressed operation that did what it should.
struct Purchase {
  PurchaseKind kind = PurchaseKind::WeaponUpgrade;
  // The weapon, relic or trap idx (for a placement, the trap placed), the skill number, 0 for the force.
  int32_t idx = 0;
  // After the press: the grade, place count, skill or force level; for a placement, the slot (1 to 10).
  int64_t level = 0;
  int64_t yellowGems = 0;
  int64_t violetGems = 0;
};

// An operation that answered with a refusal or did nothing.
struct Refusal {
  std::string operation;  // "WeaponView.ButtonUpgrade" and so on
  int32_t idx = 0;
  std::string message;  // the popup's text, or what did not change
};

class LifeShopper final {
 public:
  explicit LifeShopper(bool levelSkills) : levelSkills_(levelSkills) {}

  // In the lobby, with the screens closed: spends as above and appends what it did.
  void Shop(std::vector<Purchase>& bought, std::vector<Refusal>& refused);

 private:
  bool levelSkills_;
};

}  // namespace velkora
