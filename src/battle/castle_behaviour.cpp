/*
 * Holds the castle's hit points, takes the enemies' hits and colours the castle's bar.
 * InitBattleState must fill hp before the first hit; OnTakeDamage then lowers it and sets isLowHp,
 * which Update reads to start or stop the flash. BattleView supplies the stats, the battle state
 * and the bar, and is told of the loss.
 */
#include "battle/castle_behaviour.h"

#include "battle/battle_view.h"
#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"

#include <cmath>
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
  isLowHp = false;
  battle->RefreshCastleHp();
  if (Animator* animator = anim.Get()) animator->Play(idleAniName);
}

void CastleBehaviour::OnTakeDamage(float damage) {
  BattleView* battle = BattleView::Inst();
  if (!battle || battle->curBattleStateType != BattleStateType::Play) return;
  hp -= damage;
  if (Animator* animator = anim.Get()) animator->Play(hitAniName);
  const bool wasLow = isLowHp;
  isLowHp = hp < maxHp * kLowHpFraction;
  SoundSystem* sound = SoundSystem::Inst();
  if (isLowHp && !wasLow && hp > 0 && sound) sound->PlayOneShot(sound->castleWarningSound, kWarningVolume);
  if (hp <= 0) {
    hp = 0;
    battle->OnGameEnd(false);
  }
  battle->RefreshCastleHp();
  if (sound) sound->PlayDamagedSound(0.6f);
}

Image* CastleBehaviour::HpBarImage() const {
  const BattleView* battle = BattleView::Inst();
  GameObject* bar = battle ? battle->castleHpBarImage.Get() : nullptr;
  return bar ? bar->GetComponent<Image>() : nullptr;
}

void CastleBehaviour::Update() {
  const BattleView* battle = BattleView::Inst();
  const bool flash = isLowHp && battle && battle->curBattleStateType == BattleStateType::Play;
  // One more pass runs after the flash ends, while flashing_ is still set, to put barColor_ back.
  if (!flash && !flashing_) return;
  Image* bar = HpBarImage();
  if (!bar) return;
  // Taken only on the first flashing pass: later the bar may already show kFlashColor, which would
  // then be kept as its own.
  if (!flashing_) barColor_ = bar->color;
  flashing_ = flash;
  const bool bright = flash && std::fmod(time().time, 2 * kFlashSeconds) < kFlashSeconds;
  bar->color = bright ? kFlashColor : barColor_;
}

}  // namespace velkora
