/*
 * Builds small catalogues by hand, so that tests can choose exact rarities and stat lines without
 * reading files. The fixture's Add methods for weapons, relics, traps and enemies create a
 * template, fill in the given values and append it to the matching catalogue list. Nothing here
 * calls Load, so the lists keep the order of adding unless a test calls it. The free functions
 * below make single stat lines for those templates.
 */
#pragma once
// A catalogue of its own for content tests: a scene whose template root holds the templates each test
// makes, a GameDataBase beside them, and blank records (no store, nothing entered in a book) to build
// stat sheets from.

#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/blank_record.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora {

class CatalogueTest : public ::testing::Test {
 protected:
  WeaponDataBehaviour* AddWeapon(int32_t idx, int32_t rarity, std::vector<WeaponStatData> lines = {}) {
    auto* weapon = AddTemplate<WeaponDataBehaviour>("Weapon" + std::to_string(idx));
    weapon->idx = idx;
    weapon->rarity = rarity;
    weapon->baseStats = std::move(lines);
    catalogue->weapons.push_back(weapon);
    return weapon;
  }

  RelicDataBehaviour* AddRelic(int32_t idx, int32_t rarity, std::vector<RelicStatData> lines = {}) {
    auto* relic = AddTemplate<RelicDataBehaviour>("Relic" + std::to_string(idx));
    relic->idx = idx;
    relic->rarity = rarity;
    relic->baseStats = std::move(lines);
    catalogue->relics.push_back(relic);
    return relic;
  }

  TrapBehaviour* AddTrap(int32_t idx, int32_t rarity, std::vector<TrapStatData> lines = {}) {
    auto* trap = AddTemplate<TrapBehaviour>("Trap" + std::to_string(idx));
    trap->idx = idx;
    trap->rarity = rarity;
    trap->baseStats = std::move(lines);
    catalogue->traps.push_back(trap);
    return trap;
  }

  // Sets just the number; a test that needs health, speed or a projectile must fill them in on the
  // returned template.
  EnemyBehaviour* AddEnemy(int32_t idx) {
    auto* enemy = AddTemplate<EnemyBehaviour>("Enemy" + std::to_string(idx));
    enemy->idx = idx;
    catalogue->enemys.push_back(enemy);
    return enemy;
  }

  template <class T>
  T* AddTemplate(const std::string& name) {
    // Creates the template without entering it in any catalogue list; the callers above do that
    // themselves.
    return scene.CreateObject(name, &scene.TemplateRoot())->AddComponent<T>();
  }

  // Owned entries as a stored record holds them, numbered in the order added.
  UserInventoryDataBase::UserWeaponData& Own(UserInventoryDataBase& inventory, int32_t weaponIdx, int64_t grade) {
    // The number is taken before the counter moves on, so entries added in turn get different
    // numbers. The parameter hides the fixture's member of the same name, so the entry goes to
    // whichever inventory the caller passes.
    return inventory.weaponList.Add(
        {.idx = weaponIdx, .number = inventory.lastNumber++, .grade = grade, .materialCount = 1});
  }

  Scene scene;
  // Relies on the scene declared just above being constructed first.
  GameDataBase* catalogue = scene.CreateObject("GameDataBase")->AddComponent<GameDataBase>();
  UserInventoryDataBase inventory{BlankRecord{}};
  UserBattleDataBase battle;
};

inline WeaponStatData WeaponLine(StatType type, float point, float add, int64_t maxLevel = 50) {
  return {.statType = type, .statPoint = point, .statAddPoint = add, .maxLevel = maxLevel};
}
inline RelicStatData RelicLine(StatType type, float point, float add, int64_t maxLevel = 50) {
  return {.statType = type, .statBasePoint = point, .statAddPoint = add, .maxLevel = maxLevel};
}
// The cap is 32-bit here but 64-bit for weapon and relic lines, so larger caps can't be tried on
// traps.
inline TrapStatData TrapLine(StatType type, float point, float add, int32_t maxLevel = 50) {
  return {.statType = type, .statBasePoint = point, .statAddPoint = add, .maxLevel = maxLevel};
}

}  // namespace velkora
