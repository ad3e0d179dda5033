#include "battle/castle_behaviour.h"

#include "battle/battle_view.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "shell/sound_system.h"

namespace velkora {

void CastleBehaviour::Fields(FieldVisitor& v) {
  v("maxHp", maxHp);
  v("hp", hp);
  v("anim", anim);
}

void CastleBehaviour::InitBattleState() {
  BattleView* battle = BattleView::Inst();
  if (!battle) return;
  maxHp = battle->curAllStats[StatType::castleHp];
  hp = maxHp;
  battle->RefreshCastleHp();
  if (Animator* animator = anim.Get()) animator->Play(idleAniName);
}

void CastleBehaviour::OnTakeDamage(float damage) {
  BattleView* battle = BattleView::Inst();
  if (!battle || battle->curBattleStateType != BattleStateType::Play) return;
  hp -= damage;
  if (Animator* animator = anim.Get()) animator->Play(hitAniName);
  if (hp <= 0) {
    hp = 0;
    battle->OnGameEnd(false);
  }
  battle->RefreshCastleHp();
  if (SoundSystem* sound = SoundSystem::Inst()) sound->PlayDamagedSound(0.6f);
}

}  // namespace velkora
