/*
 * Shops for the simulated player by calling the button methods of the game's own screens. A visit
 * equips the best weapon and fills the trap slots, then buys one thing at a time, looking at the
 * traps again after each purchase, until neither kind of gem buys anything more. Every action is
 * an Offer that pairs a press with a reading of the level it should change, and Take compares the
 * readings to tell success from failure. Offers are built anew for each purchase, because a press
 * changes the costs, materials and gems they were built from.
 */
#include "sim/life_shopper.h"

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/ui/text.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/popup_view.h"
#include "screens/relic_view.h"
#include "screens/skill_view.h"
#include "screens/trap_place_panel.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

namespace velkora {

namespace {

// A player shops until nothing more is worth buying; this many presses in one visit means a loop.
constexpr int kMaxPressesPerVisit = 100000;

// One operation the shopper may press, with what it costs and how to tell that it worked.
struct Offer {
  PurchaseKind kind;
  // Together with `kind` this identifies the offer when it is blocked. The sword force, which has
  // no item, uses 0.
  int32_t idx;
  const char* operation;
  int64_t yellowGems = 0;
  int64_t violetGems = 0;
  // Yellow gems go to offers with this flag before any others; the choice among violet offers does
  // not look at it.
  bool raisesDamageOrHp = false;
  bool materialReady = true;  // nothing but gems is missing
  // Runs after the loop that built the offer has moved on, so it captures the index by value and
  // looks the item up again.
  std::function<void()> press;
  // Read before and after the press; a press that leaves it unchanged counts as failed.
  std::function<int64_t()> level;
};

// Ranks by rarity, then grade, with the index settling ties, so a trap of rarity 3 at grade 1
// outranks one of rarity 2 at grade 9. Both data pointers must be set.
template <class Entry>
auto Strength(const Entry& entry) {
  return std::make_tuple(entry.gameData->rarity, entry.userData->grade, entry.userData->idx);
}

// Closes the popup and every message waiting behind it, as a player taps them away.
void ClosePopups(PopupView& popup) {
  // The bound ends the loop even if the popup stays active after every Close.
  for (int i = 0; i < 1000 && popup.IsActive(); ++i) popup.Close();
}

// Presses an operation; answers the text of the refusal its popup shows, after closing the popup.
std::optional<std::string> Press(const std::function<void()>& press) {
  // Without a popup screen no refusal can be seen, and only the level comparison in Take reveals a
  // failed press.
  PopupView* popup = PopupView::Inst();
  // A message left from before is not this press's answer.
  if (popup) ClosePopups(*popup);
  press();
  if (!popup || !popup->IsActive()) return std::nullopt;
  std::string message = popup->centerText ? popup->centerText->GetText() : std::string("(a popup)");
  ClosePopups(*popup);
  return message;
}

// State of a single visit. The press count and the blocked offers start empty with each one, while
// the two lists belong to the caller, are only appended to and must outlive the visit.
class Visit {
 public:
  Visit(bool levelSkills, std::vector<Purchase>& bought, std::vector<Refusal>& refused)
      : levelSkills_(levelSkills), bought_(bought), refused_(refused) {}

  // Violet gems are tried only when no yellow purchase went through. PlaceTraps runs after each
  // success because a new place leaves a trap to put down and a raised grade can make a trap
  // stronger than one already placed.
  void Run() {
    EquipStrongestWeapon();
    PlaceTraps();
    while (presses_ < kMaxPressesPerVisit && (SpendYellowGems() || SpendVioletGems())) PlaceTraps();
  }

 private:
  // Presses `offer`; a refusal or a press that changed nothing is reported and the offer left alone for
  // the rest of the visit.
  bool Take(const Offer& offer) {
    // Refused presses count too, so the limit holds even when nothing succeeds.
    ++presses_;
    const int64_t before = offer.level();
    const std::optional<std::string> refusal = Press(offer.press);
    const int64_t after = offer.level();
    if (refusal || after == before) {
      refused_.push_back({offer.operation, offer.idx, refusal.value_or("nothing changed")});
      blocked_.emplace_back(offer.kind, offer.idx);
      return false;
    }
    // The level recorded is the one read after the press: 4 for a weapon raised from 3, the slot
    // number for a placed trap, 1 for an equipped weapon.
    bought_.push_back({offer.kind, offer.idx, after, offer.yellowGems, offer.violetGems});
    return true;
  }

  // The slot is not part of the key, so a trap refused on one slot is not tried on another during
  // this visit, though it can still be upgraded.
  bool Blocked(PurchaseKind kind, int32_t idx) const {
    return std::find(blocked_.begin(), blocked_.end(), std::make_pair(kind, idx)) != blocked_.end();
  }

  // The weapon whose damage line, the first line its screen shows, is the highest at its grade: a
  // rarer weapon won at grade 1 waits until its grades make it the stronger one.
  static auto HitStrength(const WeaponDataContainer& entry) {
    // front() needs at least one base stat; EquipStrongestWeapon checks that before it compares.
    return std::make_tuple(WeaponKind::StatPoint(entry.gameData->baseStats.front(), entry.userData->grade),
                           entry.gameData->rarity, entry.userData->idx);
  }

  void EquipStrongestWeapon() {
    WeaponView* view = WeaponView::Inst();
    if (!view) return;
    const WeaponDataContainer* strongest = nullptr;
    for (const WeaponDataContainer& entry : view->combineDatas) {
      if (entry.userData && entry.gameData && !entry.gameData->baseStats.empty() &&
          (!strongest || HitStrength(*strongest) < HitStrength(entry))) {
        strongest = &entry;
      }
    }
    // Pressing for a weapon already equipped would read 1 before and after, and Take would report
    // it as a refusal.
    if (!strongest || WeaponView::IsEquipped(*strongest)) return;
    const int32_t idx = strongest->userData->idx;
    Take({PurchaseKind::WeaponEquipped, idx, "WeaponView.ButtonEquipment", 0, 0, false, true,
          [view, idx] {
            view->Open();
            view->RefreshWeaponInfo(*view->FindWeaponData(idx));
            view->ButtonEquipment();
            view->Close();
          },
          [idx] { return UserInventoryDataBase::Inst().curEquipedWeaponIdx == idx ? 1 : 0; }});
  }

  // The strongest owned trap with a place to spare, if any.
  static const TrapDataContainer* StrongestSpareTrap(const TrapView& view) {
    const TrapDataContainer* strongest = nullptr;
    for (const TrapDataContainer& entry : view.combineDatas) {
      if (!entry.userData || !entry.gameData) continue;
      // A trap stays spare until it is placed as often as allowed: with two places and one in use
      // it is still a candidate.
      if (TrapView::PlacedCount(entry.userData->idx) >= entry.userData->placableCount) continue;
      if (!strongest || Strength(*strongest) < Strength(entry)) strongest = &entry;
    }
    return strongest;
  }

  // The slot (from 1) to put a spare trap on: a free one, else the one whose trap is weaker than the
  // spare one; 0 when there is none.
  static int32_t SlotFor(TrapView& view, const TrapDataContainer& spare) {
    const auto& slots = UserBattleDataBase::Inst().placedTraps;
    const TrapDataContainer* weakest = nullptr;
    int32_t weakestSlot = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
      // Slots count from 1 and 0 marks an empty one, so placed traps {4, 0, 7} give slot 2 at
      // once, without any comparison of strength.
      if (slots[i] == 0) return static_cast<int32_t>(i) + 1;
      const TrapDataContainer* placed = view.FindTrapData(slots[i]);
      if (placed && placed->gameData && (!weakest || Strength(*placed) < Strength(*weakest))) {
        weakest = placed;
        weakestSlot = static_cast<int32_t>(i) + 1;
      }
    }
    // The placed trap must be strictly weaker. That keeps a second copy from replacing its equal
    // and two traps from displacing each other in turn.
    return weakest && Strength(*weakest) < Strength(spare) ? weakestSlot : 0;
  }

  void PlaceTraps() {
    TrapView* view = TrapView::Inst();
    TrapPlacePanel* panel = TrapPlacePanel::Inst();
    if (!view || !panel) return;
    while (presses_ < kMaxPressesPerVisit) {
      // Chosen afresh each round, as the last placement changed the counts and slots. If the
      // strongest spare trap finds no slot, a weaker one would find none either, so the loop can
      // end there.
      const TrapDataContainer* spare = StrongestSpareTrap(*view);
      if (!spare || Blocked(PurchaseKind::TrapPlaced, spare->userData->idx)) return;
      const int32_t slot = SlotFor(*view, *spare);
      if (slot == 0) return;
      const int32_t idx = spare->userData->idx;
      const bool placed =
          Take({PurchaseKind::TrapPlaced, idx, "TrapView.ButtonPlaceTrap", 0, 0, false, true,
                [view, panel, slot, idx] {
                  // The slot is selected first, since ButtonPlaceTrap is not told which one to
                  // use.
                  panel->ButtonSelect(slot);
                  view->RefreshTrapInfo(*view->FindTrapData(idx));
                  view->ButtonPlaceTrap();
                  // A refused placement leaves the screen open.
                  if (view->IsActive()) view->Close();
                },
                [slot, idx]() -> int64_t {
                  // Answers the slot number instead of a plain 1, and so the recorded purchase
                  // carries the slot that the report prints and groups by.
                  return UserBattleDataBase::Inst().placedTraps[static_cast<size_t>(slot - 1)] == idx ? slot : 0;
                }});
      if (!placed) return;
    }
  }

  // Adds an offer for each owned item below its level limit, for any screen that has the same
  // entry and button methods. Items short of material are added with materialReady false; they are
  // neither bought nor saved for.
  template <class View>
  void OfferUpgrades(View* view, PurchaseKind kind, const char* operation,
                     bool (*raisesDamageOrHp)(const typename View::Entry&), std::vector<Offer>& offers) {
    if (!view) return;
    using Kind = typename View::KindType;
    for (const typename View::Entry& entry : view->combineDatas) {
      if (!entry.userData || !entry.gameData || entry.userData->grade >= View::LevelLimit(entry)) continue;
      const int32_t idx = entry.userData->idx;
      offers.push_back({kind, idx, operation, Kind::CostGold(entry), 0, raisesDamageOrHp(entry),
                        entry.userData->materialCount >= Kind::CostMaterial(entry),
                        [view, idx] {
                          view->Open();
                          view->RefreshInfo(*view->FindData(idx));
                          view->ButtonUpgrade();
                          view->Close();
                        },
                        [view, idx] { return view->FindData(idx)->userData->grade; }});
    }
  }

  // One matching stat line is enough, whatever the others are.
  template <class Entry>
  static bool HasLine(const Entry& entry, std::initializer_list<StatType> types) {
    for (const auto& line : entry.gameData->baseStats) {
      if (std::find(types.begin(), types.end(), line.statType) != types.end()) return true;
    }
    return false;
  }

  // Every weapon upgrade counts as raising damage; relics and traps do so only through the stat
  // lines named here. The order of the blocks matters when costs are equal, since Cheapest keeps
  // the earlier offer.
  std::vector<Offer> YellowGemOffers() {
    std::vector<Offer> offers;
    OfferUpgrades(
        WeaponView::Inst(), PurchaseKind::WeaponUpgrade, "WeaponView.ButtonUpgrade",
        +[](const WeaponDataContainer&) { return true; }, offers);
    OfferUpgrades(
        RelicView::Inst(), PurchaseKind::RelicUpgrade, "RelicView.ButtonUpgrade",
        +[](const RelicDataContainer& e) {
          return HasLine(e, {StatType::damage, StatType::damagePercent, StatType::castleHp});
        },
        offers);
    OfferUpgrades(
        TrapView::Inst(), PurchaseKind::TrapUpgrade, "TrapView.ButtonUpgrade",
        +[](const TrapDataContainer& e) { return HasLine(e, {StatType::trapDamage}); }, offers);
    const UserBattleDataBase& battle = UserBattleDataBase::Inst();
    SkillView* skills = SkillView::Inst();
    // The force may not pass the highest stage: with stage 5 as the highest, the last offer is the
    // one made at level 4.
    if (levelSkills_ && skills && battle.swordForceLevel < battle.highestStage &&
        battle.swordForceLevel < GameDataBase::Max_SwordForce_Upgrade_Level) {
      offers.push_back({PurchaseKind::SwordForce, 0, "SkillView.ButtonForceUpgrade",
                        GameDataBase::CalculateSwordForceUpgradeCost(battle.swordForceLevel), 0, true, true,
                        [skills] {
                          skills->Open();
                          skills->ButtonForceUpgrade();
                          skills->Close();
                        },
                        [] { return static_cast<int64_t>(UserBattleDataBase::Inst().swordForceLevel); }});
    }
    return offers;
  }

  // The cheapest offer in `offers` that `usable` allows, among those not blocked; null when none.
  const Offer* Cheapest(const std::vector<Offer>& offers, const std::function<bool(const Offer&)>& usable) const {
    const Offer* cheapest = nullptr;
    for (const Offer& offer : offers) {
      if (Blocked(offer.kind, offer.idx) || !usable(offer)) continue;
      // Adding the two prices is sound because each offer fills in only one of them. The result
      // points into `offers`, which must stay alive and unchanged while it is used.
      const int64_t cost = offer.yellowGems + offer.violetGems;
      if (!cheapest || cost < cheapest->yellowGems + cheapest->violetGems) cheapest = &offer;
    }
    return cheapest;
  }

  // Buys at most one upgrade per call: the cheapest affordable one that raises damage or hit
  // points, otherwise another from what is left after the reserve.
  bool SpendYellowGems() {
    const std::vector<Offer> offers = YellowGemOffers();
    const float gold = UserInventoryDataBase::Inst().gold;
    const auto affordable = [gold](const Offer& o) {
      return o.materialReady && gold >= static_cast<float>(o.yellowGems);
    };
    if (const Offer* best = Cheapest(offers, [&](const Offer& o) { return o.raisesDamageOrHp && affordable(o); })) {
      return Take(*best);
    }
    const Offer* waiting = Cheapest(offers, [](const Offer& o) { return o.raisesDamageOrHp && o.materialReady; });
    // An affordable offer was taken above, so one still waiting costs more than the gold held.
    // With 500 gold and 700 needed, gold - reserve is -200 and the other upgrades wait; with none
    // waiting, the whole 500 is free.
    const float reserve = waiting ? static_cast<float>(waiting->yellowGems) : 0.0f;
    const Offer* other = Cheapest(offers, [&](const Offer& o) {
      return !o.raisesDamageOrHp && o.materialReady && gold - reserve >= static_cast<float>(o.yellowGems);
    });
    return other && Take(*other);
  }

  // One more place for the cheapest trap that can have one, while a slot stays empty with every trap
  // placed as often as it may be.
  std::optional<Offer> PlaceCountOffer() {
    TrapView* view = TrapView::Inst();
    const auto& slots = UserBattleDataBase::Inst().placedTraps;
    // A further place is useful only when a slot is empty and no owned trap could fill it already.
    if (!view || std::find(slots.begin(), slots.end(), 0) == slots.end() || StrongestSpareTrap(*view)) {
      return std::nullopt;
    }
    std::optional<Offer> offer;
    for (const TrapDataContainer& entry : view->combineDatas) {
      if (!entry.userData || !entry.gameData || entry.userData->placableCount >= entry.gameData->maxPlaceCount)
        continue;
      const int32_t idx = entry.userData->idx;
      if (Blocked(PurchaseKind::PlaceCount, idx)) continue;
      const int64_t cost = GameDataBase::CalcualteTrapPlaceCountUpgradeCostDia(entry);
      // The cheaper trap wins; at the same price the stronger one does, so 20 gems against 20 is
      // settled by Strength.
      if (offer && (cost > offer->violetGems ||
                    (cost == offer->violetGems && Strength(entry) < Strength(*view->FindTrapData(offer->idx))))) {
        continue;
      }
      offer = Offer{PurchaseKind::PlaceCount,
                    idx,
                    "TrapView.ButtonUpgradePlaceCount",
                    0,
                    cost,
                    false,
                    true,
                    [view, idx] {
                      view->Open();
                      view->RefreshTrapInfo(*view->FindTrapData(idx));
                      view->ButtonUpgradePlaceCount();
                      view->Close();
                    },
                    [view, idx] { return static_cast<int64_t>(view->FindTrapData(idx)->userData->placableCount); }};
    }
    return offer;
  }

  std::vector<Offer> SkillOffers() {
    std::vector<Offer> offers;
    SkillView* view = SkillView::Inst();
    if (!levelSkills_ || !view) return offers;
    for (int32_t num = 1; num <= SkillView::kSkillCount; ++num) {
      const int32_t level = UserBattleDataBase::Inst().SkillLevel(num);
      // A skill is offered from the stage that unlocks it, that stage included, until it reaches
      // the top level.
      if (UserBattleDataBase::Inst().highestStage < GameDataBase::AllowPurchaseStageSkill(num) ||
          level >= GameDataBase::Max_Skill_Level) {
        continue;
      }
      offers.push_back({PurchaseKind::Skill, num, "SkillView.ButtonUpgradeSkill", 0,
                        GameDataBase::CalculateSkillUpgradeCostDia(num, level), true, true,
                        [view, num] {
                          view->Open();
                          view->ButtonUpgradeSkill(num);
                          view->Close();
                        },
                        [num] { return static_cast<int64_t>(UserBattleDataBase::Inst().SkillLevel(num)); }});
    }
    return offers;
  }

  // A new trap place comes before skills. If it is too dear its price is held back: with 100 gems
  // and a place at 150, dia - reserve is -50 and no skill is bought. With no place to buy, the
  // reserve stays 0.
  bool SpendVioletGems() {
    const float dia = UserInventoryDataBase::Inst().dia;
    float reserve = 0;
    if (const std::optional<Offer> place = PlaceCountOffer()) {
      if (dia >= static_cast<float>(place->violetGems)) return Take(*place);
      reserve = static_cast<float>(place->violetGems);
    }
    const std::vector<Offer> offers = SkillOffers();
    const Offer* skill =
        Cheapest(offers, [&](const Offer& o) { return dia - reserve >= static_cast<float>(o.violetGems); });
    return skill && Take(*skill);
  }

  bool levelSkills_;
  std::vector<Purchase>& bought_;
  std::vector<Refusal>& refused_;
  std::vector<std::pair<PurchaseKind, int32_t>> blocked_;
  // Shared by the loops in Run and PlaceTraps, so together they keep to one limit.
  int presses_ = 0;
};

}  // namespace

// These words appear in the JSON report as "kind" and, for the plain upgrades, in the table, so
// changing one changes the output.
const char* PurchaseKindName(PurchaseKind kind) {
  switch (kind) {
    case PurchaseKind::WeaponEquipped:
      return "equip";
    case PurchaseKind::TrapPlaced:
      return "place";
    case PurchaseKind::WeaponUpgrade:
      return "weapon";
    case PurchaseKind::RelicUpgrade:
      return "relic";
    case PurchaseKind::TrapUpgrade:
      return "trap";
    case PurchaseKind::SwordForce:
      return "force";
    case PurchaseKind::PlaceCount:
      return "place-count";
    case PurchaseKind::Skill:
      return "skill";
  }
  // Reached only by a value outside the enumeration. Leaving out a default case lets the compiler
  // warn when a new kind has no name.
  return "?";
}

// Each call makes a new Visit, so an offer refused last time is tried again.
void LifeShopper::Shop(std::vector<Purchase>& bought, std::vector<Refusal>& refused) {
  Visit(levelSkills_, bought, refused).Run();
}

}  // namespace velkora
