/*
 * Orders the catalogue's templates, parses its localisation text and answers lookups by idx, stage
 * number or text uid. The lists and the text must be filled before Load, which sorts the four
 * template lists and builds the localisation rows. Lookups scan from the front, so the first match
 * wins, and a miss gives null or, for texts, the uid itself.
 */
#include "content/game_data_base.h"

#include "battle/enemy_behaviour.h"
#include "battle/enemy_explosion.h"
#include "battle/enemy_projectile.h"
#include "battle/targeting_area.h"
#include "battle/trap_behaviour.h"
#include "battle/trap_explosion.h"
#include "battle/trap_projectile.h"
#include "content/json_helper.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component_type.h"
#include "platform/scene/game_object.h"
#include "records/user_info_data_base.h"

#include <algorithm>
#include <cmath>

namespace velkora {

namespace {

// Three-way result, higher values first: rarity 3 comes before rarity 1, and within rarity 2, idx
// 7 comes before idx 4.
int32_t ByRarityThenIdx(int32_t rarityA, int32_t idxA, int32_t rarityB, int32_t idxB) {
  if (rarityA != rarityB) return rarityA > rarityB ? -1 : 1;
  if (idxA != idxB) return idxA > idxB ? -1 : 1;
  return 0;
}

// Sorts template handles with a catalogue comparator; a template that is gone sorts last.
template <class T>
void SortTemplates(std::vector<Ref<T>>& list, int32_t (*compare)(const T&, const T&)) {
  std::sort(list.begin(), list.end(), [compare](const Ref<T>& a, const Ref<T>& b) {
    const T* x = a.Get();
    const T* y = b.Get();
    // Two missing templates compare as equal, and a missing one is never less than a live one;
    // std::sort needs this strict ordering to behave.
    if (!x || !y) return x && !y;
    return compare(*x, *y) < 0;
  });
}

template <class T>
T* FindByIdx(const std::vector<Ref<T>>& list, int32_t idx) {
  for (const Ref<T>& ref : list) {
    T* item = ref.Get();
    if (item && item->idx == idx) return item;
  }
  return nullptr;
}

}  // namespace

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

void GameDataBase::Load() {
  // Sorting moves items, so a listIndex recorded by ContentLoader matches these lists only before
  // this point. Stage blocks are not sorted and keep their file order.
  SortTemplates(weapons, &SortWeapons);
  SortTemplates(relics, &SortRelics);
  SortTemplates(traps, &SortTraps);
  SortTemplates(enemys, &SortEnemys);
  localizationsDatas =
      JsonHelper::FromJson<LocalizationsData>(localizationsDataText.text, true, localizationsDataText.name);
}

EnemyBehaviour* GameDataBase::FindEnemyOfIdx(int32_t idx) const { return FindByIdx(enemys, idx); }
WeaponDataBehaviour* GameDataBase::FindWeaponData(int32_t idx) const { return FindByIdx(weapons, idx); }
RelicDataBehaviour* GameDataBase::FindRelicData(int32_t idx) const { return FindByIdx(relics, idx); }
TrapBehaviour* GameDataBase::FindTrapData(int32_t idx) const { return FindByIdx(traps, idx); }

const StageData* GameDataBase::FindNormalSatageData(int32_t stageNum) const {
  // Each block covers ten stages, rounding up: stages 1 to 10 give block 1, and stage 11 gives
  // 1.1, hence block 2. Dividing as integers would drop the fraction before ceil could see it.
  const auto block = static_cast<int32_t>(std::ceil(static_cast<float>(stageNum) / 10.0f));
  for (const StageData& data : normalStageDatas) {
    if (data.idx == block) return &data;
  }
  return nullptr;
}

// Counts blocks without looking at their idx: three blocks give 30. This agrees with the stage
// lookup when the idx values run from 1 without gaps.
int32_t GameDataBase::GetLastNormalStageIdx() const { return static_cast<int32_t>(normalStageDatas.size()) * 10; }

int32_t GameDataBase::SortWeapons(const WeaponDataBehaviour& a, const WeaponDataBehaviour& b) {
  return ByRarityThenIdx(a.rarity, a.idx, b.rarity, b.idx);
}

int32_t GameDataBase::SortRelics(const RelicDataBehaviour& a, const RelicDataBehaviour& b) {
  return ByRarityThenIdx(a.rarity, a.idx, b.rarity, b.idx);
}

int32_t GameDataBase::SortTraps(const TrapBehaviour& a, const TrapBehaviour& b) {
  return ByRarityThenIdx(a.rarity, a.idx, b.rarity, b.idx);
}

int32_t GameDataBase::SortEnemys(const EnemyBehaviour& a, const EnemyBehaviour& b) {
  // Enemies go by ascending idx, the reverse of the idx order in the other three lists, and rarity
  // plays no part.
  if (a.idx == b.idx) return 0;
  return a.idx < b.idx ? -1 : 1;
}

std::string GameDataBase::FindLocalizationsText(const std::string& uid) const {
  // Reads the language on each call, so a changed setting applies to the next lookup without
  // reloading.
  return FindLocalizationsText(uid, UserInfoDataBase::Inst().language);
}

std::string GameDataBase::FindLocalizationsText(const std::string& uid, SystemLanguage language) const {
  auto row = std::find_if(localizationsDatas.begin(), localizationsDatas.end(),
                          [&uid](const LocalizationsData& data) { return data.uid == uid; });
  if (row == localizationsDatas.end()) return uid;
  // Stays null for a language value outside the three cases, which then falls back to the uid just
  // as an empty cell does.
  const std::string* text = nullptr;
  switch (language) {
    case SystemLanguage::English:
      text = &row->en;
      break;
    case SystemLanguage::Japanese:
      text = &row->jp;
      break;
    case SystemLanguage::Korean:
      text = &row->kr;
      break;
  }
  if (!text || text->empty()) return uid;
  return *text;
}

}  // namespace velkora
