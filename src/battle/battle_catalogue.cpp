// The catalogue's members that read the battle's own templates, the enemies and the traps: defined beside
// those classes, so the content folder needs none of the battle's headers.
#include "battle/enemy_behaviour.h"
#include "battle/enemy_explosion.h"
#include "battle/enemy_projectile.h"
#include "battle/targeting_area.h"
#include "battle/trap_behaviour.h"
#include "battle/trap_explosion.h"
#include "battle/trap_projectile.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "content/template_list.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_type.h"

namespace velkora {

void GameDataBase::RegisterComponentTypes() {
  ComponentRegistry::Register<EnemyBehaviour>();
  ComponentRegistry::Register<EnemyProjectile>();
  ComponentRegistry::Register<EnemyExplosion>();
  ComponentRegistry::Register<TargetingArea>();
  ComponentRegistry::Register<WeaponDataBehaviour>();
  ComponentRegistry::Register<RelicDataBehaviour>();
  ComponentRegistry::Register<TrapBehaviour>();
  ComponentRegistry::Register<TrapProjectile>();
  ComponentRegistry::Register<TrapExplosion>();
  // Templates carry their looks and bodies: a weapon its visual in the archer's hand, an enemy its
  // sprite, clips and areas.
  Animator::RegisterComponentTypes();
  SpriteRenderer::RegisterComponentTypes();
  PhysicsWorld::RegisterComponentTypes();
}

void GameDataBase::SortBattleTemplates() {
  SortTemplates(traps, &SortTraps);
  SortTemplates(enemys, &SortEnemys);
}

EnemyBehaviour* GameDataBase::FindEnemyOfIdx(int32_t idx) const { return FindByIdx(enemys, idx); }
TrapBehaviour* GameDataBase::FindTrapData(int32_t idx) const { return FindByIdx(traps, idx); }

int32_t GameDataBase::SortTraps(const TrapBehaviour& a, const TrapBehaviour& b) {
  return CompareRarityThenIdx(a.rarity, a.idx, b.rarity, b.idx);
}

int32_t GameDataBase::SortEnemys(const EnemyBehaviour& a, const EnemyBehaviour& b) {
  if (a.idx == b.idx) return 0;
  return a.idx < b.idx ? -1 : 1;
}

const int32_t* GameDataBase::TrapTemplateRarity(const TrapDataContainer& data) {
  const TrapBehaviour* trap = data.gameData.Get();
  return trap ? &trap->rarity : nullptr;
}

// A trap's other lines act in battle, on the trap itself.
void GameDataBase::AddTrapDamageLines(StatSheet& sheet, const UserInventoryDataBase& inventory) const {
  const ResolvedTemplates<TrapBehaviour> trapTemplates(traps);
  for (const auto& owned : inventory.trapList) {
    const TrapBehaviour* trap = trapTemplates.Find(owned.idx);
    if (!trap) {
      LogUnknownOwnedItem("trap", owned.idx, owned.number);
      continue;
    }
    for (const TrapStatData& line : trap->baseStats) {
      if (line.statType == StatType::trapDamage) {
        sheet[StatType::trapDamage] += CalculateTrapStatPoint(line, owned.grade);
      }
    }
  }
}

void ContentLoader::ReadEnemyTemplates(GameDataBase& catalogue) {
  ReadTemplates(enemies_, "enemy templates", catalogue.enemys);
}

void ContentLoader::ReadTrapTemplates(GameDataBase& catalogue) {
  ReadTemplates(traps_, "trap templates", catalogue.traps);
}

}  // namespace velkora
