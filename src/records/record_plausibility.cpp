/*
 * Sorts a record by its runtime class into one of three checks, which append to one shared
 * Findings list and carry on after a problem, so a single value can yield several lines. The lines
 * come out in the order the checks run, so moving a check moves its line in the result. What the
 * context leaves out switches off only the comparisons that need it; the fixed lower bounds still
 * apply.
 */
#include "records/record_plausibility.h"

#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace velkora {

namespace {

class Findings {
 public:
  // Both numbers deduce the same Number, so a bound must have exactly the field's type: hence 0.0f
  // for gold and int64_t{1} for a grade. A value equal to the bound passes.
  template <class Number>
  void AtLeast(std::string_view path, Number value, Number least) {
    if (value < least) Add(path, fmt::format("{} is below {}", value, least));
  }
  void Add(std::string_view path, const std::string& what) { lines_.push_back(fmt::format("$.{}: {}", path, what)); }
  // Callable only on an expiring object, because it moves the lines out and leaves the collector
  // spent.
  std::vector<std::string> Lines() && { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

template <class Entry>
bool Owns(const RecordList<Entry>& list, int32_t idx) {
  return std::any_of(list.begin(), list.end(), [idx](const Entry& entry) { return entry.idx == idx; });
}

void CheckInfo(const UserInfoDataBase& info, Findings& found) {
  switch (info.language) {
    case SystemLanguage::Korean:
    case SystemLanguage::English:
    case SystemLanguage::Japanese:
      return;
  }
  found.Add("language", fmt::format("{} is not a language of the game (English 10, Japanese 22, Korean 23)",
                                    static_cast<int32_t>(info.language)));
}

void CheckBattle(const UserBattleDataBase& battle, const PlausibilityContext& context, Findings& found) {
  found.AtLeast("highestStage", battle.highestStage, 1);
  found.AtLeast("lateSelectStageNum", battle.lateSelectStageNum, 1);
  // Tested apart from the lower bounds: with highestStage -1 and lateSelectStageNum 0, both are
  // below 1 and 0 is above -1, giving three lines.
  if (battle.lateSelectStageNum > battle.highestStage) {
    found.Add("lateSelectStageNum",
              fmt::format("{} is above highestStage {}", battle.lateSelectStageNum, battle.highestStage));
  }
  found.AtLeast("skill1Level", battle.skill1Level, 1);
  found.AtLeast("skill2Level", battle.skill2Level, 0);
  found.AtLeast("skill3Level", battle.skill3Level, 0);
  found.AtLeast("skill4Level", battle.skill4Level, 0);
  found.AtLeast("swordForceLevel", battle.swordForceLevel, 1);
  for (size_t slot = 0; slot < battle.placedTraps.size(); ++slot) {
    const int32_t idx = battle.placedTraps[slot];
    // Skipped before the ownership lookup, which would otherwise report an empty slot as a trap
    // the inventory lacks.
    if (idx == 0) continue;
    const std::string path = fmt::format("placedTraps[{}]", slot);
    if (idx < 0) {
      found.Add(path, fmt::format("{} is below 0 (0 is an empty slot)", idx));
    } else if (context.inventory && !Owns(context.inventory->trapList, idx)) {
      found.Add(path, fmt::format("names trap {}, which the stored inventory does not own", idx));
    }
  }
}

// Every entry of one list: a known idx, owned once, with a grade and counts the game can make.
template <class Entry>
void CheckEntries(const RecordList<Entry>& list, std::string_view name, const std::set<int32_t>* known,
                  Findings& found) {
  // Lives for one call, so the same idx in two different lists is no duplicate.
  std::set<int32_t> seen;
  size_t i = 0;
  for (const Entry& entry : list) {
    const std::string at = fmt::format("{}[{}]", name, i++);
    if (known && !known->contains(entry.idx)) {
      // Cuts the four letters of "List" for the message: "weaponList" has 10 characters, and the
      // first 6 give "weapon". A list name passed in must end that way.
      found.Add(at + ".idx", fmt::format("no {} of the content has idx {}", name.substr(0, name.size() - 4), entry.idx));
    }
    // The first holder of an idx passes and every later one is reported at its own position.
    if (!seen.insert(entry.idx).second) found.Add(at + ".idx", fmt::format("idx {} is owned twice", entry.idx));
    found.AtLeast(at + ".grade", entry.grade, int64_t{1});
    found.AtLeast(at + ".materialCount", entry.materialCount, int64_t{0});
    // Compiled only for entry types that have this member, so one template serves all three lists.
    if constexpr (requires { entry.placableCount; }) found.AtLeast(at + ".placableCount", entry.placableCount, 0);
  }
}

void CheckInventory(const UserInventoryDataBase& inventory, const PlausibilityContext& context, Findings& found) {
  // Null turns off the content lookup in CheckEntries; otherwise it points into the context, which
  // outlives this call.
  const KnownItems* items = context.items ? &*context.items : nullptr;
  CheckEntries(inventory.weaponList, "weaponList", items ? &items->weapons : nullptr, found);
  // An empty weaponList always ends up here, since no idx can be found in it.
  if (!Owns(inventory.weaponList, inventory.curEquipedWeaponIdx)) {
    found.Add("curEquipedWeaponIdx", fmt::format("names weapon {}, which weaponList does not hold",
                                                 inventory.curEquipedWeaponIdx));
  }
  CheckEntries(inventory.relicList, "relicList", items ? &items->relics : nullptr, found);
  CheckEntries(inventory.trapList, "trapList", items ? &items->traps : nullptr, found);
  found.AtLeast("gold", inventory.gold, 0.0f);
  found.AtLeast("dia", inventory.dia, 0.0f);
  found.AtLeast("potion1", inventory.potion1, 0);
  found.AtLeast("potion2", inventory.potion2, 0);
}

}  // namespace

std::vector<std::string> ImplausibleValues(const UserDataBase<>& record, const PlausibilityContext& context) {
  Findings found;
  if (const auto* info = dynamic_cast<const UserInfoDataBase*>(&record)) CheckInfo(*info, found);
  if (const auto* battle = dynamic_cast<const UserBattleDataBase*>(&record)) CheckBattle(*battle, context, found);
  if (const auto* inventory = dynamic_cast<const UserInventoryDataBase*>(&record)) {
    CheckInventory(*inventory, context, found);
  }
  return std::move(found).Lines();
}

}  // namespace velkora
