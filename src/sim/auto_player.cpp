/*
 * Plays a battle by pressing the same button methods a player would, judging readiness from levels
 * and stock in the records and from cooldowns in the BattleView. It keeps no state of its own, so
 * each call decides afresh.
 */
#include "sim/auto_player.h"

#include "battle/battle_view.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"

namespace velkora {

void AutoPlayer::Act(BattleView& battle) const {
  if (battle.curBattleStateType != BattleStateType::Play) return;
  const UserBattleDataBase& levels = UserBattleDataBase::Inst();
  // Every ready button is pressed in the same call, skills before potions; a cooldown of exactly 0
  // counts as ready.
  if (levels.skill1Level > 0 && battle.curSkill1CoolTime <= 0) battle.ButtonUseSkill1();
  if (levels.skill2Level > 0 && battle.curSkill2CoolTime <= 0) battle.ButtonUseSkill2();
  if (levels.skill3Level > 0 && battle.curSkill3CoolTime <= 0) battle.ButtonUseSkill3();
  if (levels.skill4Level > 0 && battle.curSkill4CoolTime <= 0) battle.ButtonUseSkill4();
  const UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  if (inventory.potion1 > 0 && battle.curPotion1CoolTime <= 0) battle.ButtonUsePotion1();
  if (inventory.potion2 > 0 && battle.curPotion2CoolTime <= 0) battle.ButtonUsePotion2();
}

}  // namespace velkora
