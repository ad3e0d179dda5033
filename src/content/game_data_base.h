#pragma once
// The content catalogue: every enemy, weapon, relic and trap template, the stage blocks and the
// localisation table, with the lookups every screen and the battle use, the progression formulas and the
// combined stat sheet. One scene singleton; after Load it is read-only for the rest of the run.
//
// The templates live under the scene's template root (ContentLoader puts them there) and the lists hold
// them by handle. Lookups return null when nothing matches: the content is checked to be complete
// (`velkora content check`), and the stat sheet copes with a stored item the content does not know.
//
// The enemies and traps are the battle's own components: the members that read them are defined beside
// those classes (battle/battle_catalogue.cpp), so this folder needs none of the battle's headers.
//
// Integer formulas are exact in the width they name: those computed in 32 bits wrap around there before
// they widen, never overflow into undefined behaviour. Float formulas round every step to single precision.

#include "content/localizations_data.h"
#include "content/relic_data_behaviour.h"
#include "content/relic_data_container.h"
#include "content/stage_data.h"
#include "content/stat_sheet.h"
#include "content/text_asset.h"
#include "content/trap_data_container.h"
#include "content/weapon_data_behaviour.h"
#include "content/weapon_data_container.h"
#include "platform/scene/handle.h"
#include "records/system_language.h"
#include "records/user_inventory_data_base.h"
#include "shell/simple_static_mono.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class EnemyBehaviour;
class Random;
class TrapBehaviour;
struct TrapStatData;
class UserBattleDataBase;

class GameDataBase final : public SimpleStaticMono<GameDataBase> {
  VELKORA_COMPONENT(GameDataBase)

 public:
  static constexpr int32_t Last_Force_Icon_Idx = 53;
  static constexpr int32_t Max_Skill_Level = 300;
  static constexpr int32_t Max_SwordForce_Upgrade_Level = 10000;

  TextAsset localizationsDataText;
  std::vector<Ref<EnemyBehaviour>> enemys;
  std::vector<Ref<WeaponDataBehaviour>> weapons;
  std::vector<Ref<RelicDataBehaviour>> relics;
  std::vector<Ref<TrapBehaviour>> traps;
  std::vector<StageData> normalStageDatas;
  std::vector<LocalizationsData> localizationsDatas;

  // Lets content templates name "EnemyBehaviour" (with "EnemyProjectile", "EnemyExplosion" and
  // "TargetingArea"), "WeaponDataBehaviour", "RelicDataBehaviour", "TrapBehaviour" and the engine's
  // components they are built of (Animator, SpriteRenderer, BoxArea2D, CircleArea2D).
  static void RegisterComponentTypes();

  // Puts the weapons, relics and traps rarest first (then higher idx first) and the enemies by idx, and
  // replaces the localisation table with the rows of `localizationsDataText`. A text that is not valid
  // JSON, or rows that do not fit, throw DataError naming its file, line and column; the table is then
  // left as it was.
  void Load();

  // The first template in list order with that idx, or null.
  EnemyBehaviour* FindEnemyOfIdx(int32_t idx) const;
  WeaponDataBehaviour* FindWeaponData(int32_t idx) const;
  RelicDataBehaviour* FindRelicData(int32_t idx) const;
  TrapBehaviour* FindTrapData(int32_t idx) const;
  // The stage block serving a stage number (1-10 block 1, 11-20 block 2, ...), or null.
  const StageData* FindNormalSatageData(int32_t stageNum) const;
  // The last stage the content covers: ten per block, the blocks numbered from 1 without gaps.
  int32_t GetLastNormalStageIdx() const;

  // Negative puts `a` first, positive `b`, 0 means equal.
  static int32_t SortWeapons(const WeaponDataBehaviour& a, const WeaponDataBehaviour& b);
  static int32_t SortRelics(const RelicDataBehaviour& a, const RelicDataBehaviour& b);
  static int32_t SortTraps(const TrapBehaviour& a, const TrapBehaviour& b);
  static int32_t SortEnemys(const EnemyBehaviour& a, const EnemyBehaviour& b);

  // The text of a key in the player's language (read from the information record at every call), or the
  // key itself when no row, column or cell gives one.
  std::string FindLocalizationsText(const std::string& uid) const;
  std::string FindLocalizationsText(const std::string& uid, SystemLanguage language) const;

  // Stage rewards: 300 yellow gems, then 10 + i more for each stage i before this one; violet gems a
  // random 1 to min(ceil(stage / 10), 10).
  static float CalculateNormalStageRewardGold(int32_t stageNum);
  static float CalculateNormlaStageREwardGem(int32_t stageNum);
  static float CalculateNormlaStageREwardGem(int32_t stageNum, Random& random);

  // A stat line's worth at a grade; the grade is capped at the line's own maxLevel.
  static float CalculateWeaponStatPoint(const WeaponStatData& statData, int64_t level);
  static float CalculateRelicStatPoint(const RelicStatData& statData, int64_t level);
  static float CalculateTrapStatPoint(const TrapStatData& statData, int64_t level);

  // The price of raising an owned item from its grade to the next, in yellow gems and in copies of it.
  // The container must hold both its template and its owned entry (std::invalid_argument otherwise).
  static int64_t CalculateWeaponUpgradeCostGold(const WeaponDataContainer& data);
  static int64_t CalculateWeaponUpgradeCostMaterial(const WeaponDataContainer& data);
  static int64_t CalcualteRelicUpgradeCostGold(const RelicDataContainer& data);
  static int64_t CalcualteRelicUpgradeCostMaterial(const RelicDataContainer& data);
  static int64_t CalcualteTrapUpgradeCostGold(const TrapDataContainer& data);
  static int64_t CalcualteTrapUpgradeCostMaterial(const TrapDataContainer& data);
  // Violet gems for one more copy of a trap allowed on the slots.
  static int64_t CalcualteTrapPlaceCountUpgradeCostDia(const TrapDataContainer& data);

  static int64_t CalculateSwordForceUpgradeCost(int32_t level);
  static int64_t CalculateSwordForceDamage(int32_t level);
  static int64_t CalculateSwordForceTrapDamage(int32_t level);
  // The highest sword-force look unlocked at a level.
  static int32_t CalculateForceIconLastIdx(int32_t forceLevel);

  // Skills 1 to 4; any other number has no power, no cool-down and the highest stage requirement.
  static int64_t CalculateSkillPower(int32_t skillNum, int32_t level);
  static int32_t GetSkillCoolTime(int32_t skillNum, int32_t level);
  static int64_t CalculateSkillUpgradeCostDia(int32_t skillNum, int32_t level);
  static int32_t AllowPurchaseStageSkill(int32_t idx);
  static int32_t GetSkill1Duration(int32_t level);
  static int32_t GetSkill1CloneCount(int32_t level);
  static int32_t GetSkill2KnockbackPower(int32_t level);
  static float GetSkill3SlowTime(int32_t level);
  static float GetSkill4StunTime(int32_t level);

  // Every stat at 0.
  static StatSheet GetEmptyStatList();
  // The player's combined stats from the live records: every owned weapon's damage line, the equipped
  // weapon's other lines, the sword force, every relic line, the traps' trapDamage lines and the fixed
  // base values. An owned item the content does not know is left out with one log line (the record
  // keeps it); an equipped idx that names no owned weapon takes the first owned weapon the content knows
  // for the equipped lines, also with a log line; the records are never changed.
  StatSheet GetAllStats() const;
  StatSheet GetAllStats(const UserInventoryDataBase& inventory, const UserBattleDataBase& battle) const;
  // The owned weapon the equipped lines come from: the owned entry of the equipped idx, else the first
  // owned weapon the content knows, else null. The archer holds the same weapon.
  const UserInventoryDataBase::UserWeaponData* FindEquippedWeapon(const UserInventoryDataBase& inventory) const;

 private:
  // Puts the traps rarest first and the enemies by idx, as Load does for every list.
  void SortBattleTemplates();
  // The stat sheet's trapDamage from every owned trap's lines.
  void AddTrapDamageLines(StatSheet& sheet, const UserInventoryDataBase& inventory) const;
  // The rarity of a container's trap template, or null without one.
  static const int32_t* TrapTemplateRarity(const TrapDataContainer& data);
  // A record written by a newer content version may own an item this content does not know.
  static void LogUnknownOwnedItem(std::string_view kind, int32_t idx, uint64_t number);
};

}  // namespace velkora
