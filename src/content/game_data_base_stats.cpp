// The combined stat sheet of GameDataBase.
#include "content/game_data_base.h"
#include "content/template_list.h"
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

// Goes through Find, which gives null for a number that is no stat, where operator[] would throw
// std::out_of_range; one odd line then costs only itself and not the whole sheet. `kind` and `idx`
// serve the log alone.
void AddLine(StatSheet& sheet, StatType key, float value, std::string_view kind, int32_t idx) {
  if (float* slot = sheet.Find(key)) {
    *slot += value;
    return;
  }
  Log::Format("stat sheet: {} {} has a line of stat {}, which the sheet does not hold; the line is left out", kind, idx,
              static_cast<int32_t>(key));
}

}  // namespace

void GameDataBase::LogUnknownOwnedItem(std::string_view kind, int32_t idx, uint64_t number) {
  Log::Format("stat sheet: owned {} idx {} (number {}) has no template in the content; it is left out", kind, idx,
              number);
}

// The result points into inventory.weaponList, so it holds only while that list is unchanged. Null
// means no entry has the equipped idx and no owned weapon has a template.
const UserWeaponData* GameDataBase::FindEquippedWeapon(const UserInventoryDataBase& inventory) const {
  for (const UserWeaponData& owned : inventory.weaponList) {
    // Matched by idx alone, without asking for a template, so the caller must still expect a
    // weapon that the content does not hold.
    if (owned.idx == inventory.curEquipedWeaponIdx) return &owned;
  }
  for (const UserWeaponData& owned : inventory.weaponList) {
    if (FindWeaponData(owned.idx)) return &owned;
  }
  return nullptr;
}

StatSheet GameDataBase::GetEmptyStatList() { return StatSheet{}; }

StatSheet GameDataBase::GetAllStats() const {
  return GetAllStats(UserInventoryDataBase::Inst(), UserBattleDataBase::Inst());
}

StatSheet GameDataBase::GetAllStats(const UserInventoryDataBase& inventory, const UserBattleDataBase& battle) const {
  StatSheet sheet = GetEmptyStatList();
  // Holds plain pointers to the templates, so it is built afresh for each sheet and not kept
  // beyond this call.
  const ResolvedTemplates<WeaponDataBehaviour> weaponTemplates(weapons);

  // Owning a weapon raises damage by its first line whether or not it is equipped.
  for (const UserWeaponData& owned : inventory.weaponList) {
    const WeaponDataBehaviour* weapon = weaponTemplates.Find(owned.idx);
    if (!weapon) {
      LogUnknownOwnedItem("weapon", owned.idx, owned.number);
      continue;
    }
    // The first line goes to damage whatever its statType says. The check is needed because
    // front() on an empty vector is undefined.
    if (!weapon->baseStats.empty()) {
      sheet[StatType::damage] += CalculateWeaponStatPoint(weapon->baseStats.front(), owned.grade);
    }
  }

  const UserWeaponData* equipped = FindEquippedWeapon(inventory);
  // Can be null although `equipped` is not: an owned weapon without a template was already logged
  // in the loop above and simply adds no equipped lines.
  const WeaponDataBehaviour* equippedWeapon = equipped ? weaponTemplates.Find(equipped->idx) : nullptr;
  if (!equipped || equipped->idx != inventory.curEquipedWeaponIdx) {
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
  if (equippedWeapon) {
    for (const WeaponStatData& line : equippedWeapon->baseStats) {
      // The loop over owned weapons has already put this weapon's first line into damage, so
      // adding it here would count it twice.
      if (line.statType == StatType::damage) continue;
      AddLine(sheet, line.statType, CalculateWeaponStatPoint(line, equipped->grade), "weapon", equippedWeapon->idx);
    }
  }

  const int32_t forceLevel = battle.swordForceLevel;
  // Both strengths step up at every tenth level: level 9 gives 90 x 1 = 90 damage and 45 trap
  // damage, level 10 gives 100 x 2 = 200 and 100.
  sheet[StatType::damage] += static_cast<float>(CalculateSwordForceDamage(forceLevel));
  sheet[StatType::trapDamage] += static_cast<float>(CalculateSwordForceTrapDamage(forceLevel));

  const ResolvedTemplates<RelicDataBehaviour> relicTemplates(relics);
  for (const auto& owned : inventory.relicList) {
    const RelicDataBehaviour* relic = relicTemplates.Find(owned.idx);
    if (!relic) {
      LogUnknownOwnedItem("relic", owned.idx, owned.number);
      continue;
    }
    for (const RelicStatData& line : relic->baseStats) {
      // With the default line of 5 + 5 a step and cap 50, grade 3 adds 5 + 5 x 2 = 15, and grade
      // 60 stops at 5 + 5 x 49 = 250.
      AddLine(sheet, line.statType, CalculateRelicStatPoint(line, owned.grade), "relic", relic->idx);
    }
  }

  AddTrapDamageLines(sheet, inventory);

  // Flat amounts that a player without a single item also gets; they are added, not assigned, so
  // the item lines gathered above are kept.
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
