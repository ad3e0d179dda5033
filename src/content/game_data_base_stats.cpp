// The combined stat sheet of GameDataBase.
#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace velkora {

namespace {

using UserWeaponData = UserInventoryDataBase::UserWeaponData;

// A record written by a newer content version may own an item this content does not know.
void LogUnknownItem(std::string_view kind, int32_t idx, uint64_t number) {
  Log::Format("stat sheet: owned {} idx {} (number {}) has no template in the content; it is left out", kind, idx,
              number);
}

// Adds one stat line into the sheet's running total, so lines of the same stat from different
// items sum up. The stat comes from content data, so the slot is looked up first; a stat without a
// slot costs only that line and a log entry, and the rest of the sheet is still built.
void AddLine(StatSheet& sheet, StatType key, float value, std::string_view kind, int32_t idx) {
  if (float* slot = sheet.Find(key)) {
    *slot += value;
    return;
  }
  Log::Format("stat sheet: {} {} has a line of stat {}, which the sheet does not hold; the line is left out", kind, idx,
              static_cast<int32_t>(key));
}

// One template list resolved once per sheet: every owned item is then found among plain numbers instead
// of resolving each handle again. Finds what the catalogue's own lookup finds, the first in list order.
template <class T>
class ResolvedTemplates {
 public:
  // Handles that resolve to nothing are skipped, so Find never returns an entry without a
  // template. List order is kept, which is what makes the first of two templates with the same idx
  // win.
  explicit ResolvedTemplates(const std::vector<Ref<T>>& list) {
    items_.reserve(list.size());
    for (const Ref<T>& ref : list) {
      if (const T* item = ref.Get()) items_.push_back({item->idx, item});
    }
  }

  const T* Find(int32_t idx) const {
    for (const auto& [itemIdx, item] : items_) {
      if (itemIdx == idx) return item;
    }
    return nullptr;
  }

 private:
  // Borrowed pointers beside a copy of each idx. They are valid only while the templates live, so
  // an instance should not outlast the call that builds the sheet.
  std::vector<std::pair<int32_t, const T*>> items_;
};

}  // namespace

StatSheet GameDataBase::GetEmptyStatList() { return StatSheet{}; }

StatSheet GameDataBase::GetAllStats() const {
  return GetAllStats(UserInventoryDataBase::Inst(), UserBattleDataBase::Inst());
}

StatSheet GameDataBase::GetAllStats(const UserInventoryDataBase& inventory, const UserBattleDataBase& battle) const {
  StatSheet sheet = GetEmptyStatList();
  const ResolvedTemplates<WeaponDataBehaviour> weaponTemplates(weapons);

  // Owning a weapon raises damage by its first line whether or not it is equipped.
  for (const UserWeaponData& owned : inventory.weaponList) {
    const WeaponDataBehaviour* weapon = weaponTemplates.Find(owned.idx);
    if (!weapon) {
      LogUnknownItem("weapon", owned.idx, owned.number);
      continue;
    }
    // The first line goes into damage without a look at its statType, and a template with no lines
    // adds nothing. With statPoint 10, statAddPoint 2, maxLevel 50 and grade 4 the weapon adds 10
    // + 2 x 3 = 16.
    if (!weapon->baseStats.empty()) {
      sheet[StatType::damage] += CalculateWeaponStatPoint(weapon->baseStats.front(), owned.grade);
    }
  }

  // Points at the owned entry rather than the template because the grade of the equipped lines is
  // stored there.
  const UserWeaponData* equipped = nullptr;
  for (const UserWeaponData& owned : inventory.weaponList) {
    if (owned.idx == inventory.curEquipedWeaponIdx) {
      equipped = &owned;
      break;
    }
  }
  // An equipped weapon that is owned but has no template leaves this null with `equipped` set. The
  // fallback below is then not taken and the sheet gets no equipped lines; the loop above has
  // already logged the item.
  const WeaponDataBehaviour* equippedWeapon = equipped ? weaponTemplates.Find(equipped->idx) : nullptr;
  if (!equipped) {
    for (const UserWeaponData& owned : inventory.weaponList) {
      equippedWeapon = weaponTemplates.Find(owned.idx);
      if (equippedWeapon) {
        equipped = &owned;
        break;
      }
    }
    if (equipped) {
      Log::Format("stat sheet: the equipped weapon idx {} is not owned; the equipped lines come from owned weapon {}",
                  inventory.curEquipedWeaponIdx, equipped->idx);
    } else {
      Log::Format(
          "stat sheet: the equipped weapon idx {} is not owned and no owned weapon is in the content; "
          "there are no equipped lines",
          inventory.curEquipedWeaponIdx);
    }
  }
  // A non-null template here implies that `equipped` is set too: both paths above find the
  // template through an owned entry, so its grade can be read.
  if (equippedWeapon) {
    for (const WeaponStatData& line : equippedWeapon->baseStats) {
      // The owned-weapon loop has already added this weapon's first line to damage; taking damage
      // lines again here would count it twice.
      if (line.statType == StatType::damage) continue;
      AddLine(sheet, line.statType, CalculateWeaponStatPoint(line, equipped->grade), "weapon", equippedWeapon->idx);
    }
  }

  const int32_t forceLevel = battle.swordForceLevel;
  // Both amounts step up when level + 1 passes a multiple of ten: level 9 gives 90 damage and 45
  // trap damage, level 10 gives 200 and 100.
  sheet[StatType::damage] += static_cast<float>(CalculateSwordForceDamage(forceLevel));
  sheet[StatType::trapDamage] += static_cast<float>(CalculateSwordForceTrapDamage(forceLevel));

  const ResolvedTemplates<RelicDataBehaviour> relicTemplates(relics);
  for (const auto& owned : inventory.relicList) {
    const RelicDataBehaviour* relic = relicTemplates.Find(owned.idx);
    if (!relic) {
      LogUnknownItem("relic", owned.idx, owned.number);
      continue;
    }
    // Relics have no equipped state here: every line of every owned relic counts, damage included.
    for (const RelicStatData& line : relic->baseStats) {
      AddLine(sheet, line.statType, CalculateRelicStatPoint(line, owned.grade), "relic", relic->idx);
    }
  }

  // A trap's other lines act in battle, on the trap itself.
  const ResolvedTemplates<TrapBehaviour> trapTemplates(traps);
  for (const auto& owned : inventory.trapList) {
    const TrapBehaviour* trap = trapTemplates.Find(owned.idx);
    if (!trap) {
      LogUnknownItem("trap", owned.idx, owned.number);
      continue;
    }
    for (const TrapStatData& line : trap->baseStats) {
      if (line.statType == StatType::trapDamage) {
        sheet[StatType::trapDamage] += CalculateTrapStatPoint(line, owned.grade);
      }
    }
  }

  // Base values are added, not assigned, so they join what the items gave: an attackSpeed line of
  // 20 ends at 170, and an empty inventory still yields 150.
  sheet[StatType::attackSpeed] += 150.0f;
  sheet[StatType::threeSplitDamage] += 20.0f;
  sheet[StatType::caseShotDamage] += 10.0f;
  sheet[StatType::criticalDamage] += 50.0f;
  sheet[StatType::knockBackPower] += 10.0f;
  sheet[StatType::slowPower] += 10.0f;
  sheet[StatType::slowTime] += 1.5f;
  sheet[StatType::stunTime] += 0.1f;
  sheet[StatType::castleHp] += 10.0f;
  return sheet;
}

}  // namespace velkora
