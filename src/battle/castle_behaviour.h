#pragma once
// The castle at the left of the field: what the enemies walk up to and hit. Its hit points come from the
// run's stat sheet at the start of every stage; reaching 0 loses the battle. Hits outside Play are
// ignored, so a paused or finished battle cannot be lost by damage.

#include "battle/i_damagable_behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <string_view>

namespace velkora {

class Animator;

class CastleBehaviour final : public Component, public IDamagableBehaviour {
  VELKORA_COMPONENT(CastleBehaviour)

 public:
  static constexpr std::string_view idleAniName = "Idle";
  static constexpr std::string_view hitAniName = "Hit";

  float maxHp = 1;
  float hp = 0;
  Ref<Animator> anim;

  void Fields(FieldVisitor& v) override;

  // Full hit points from BattleView's curAllStats (castleHp), shown at once, and the castle out of any hit
  // clip: outside Play the field holds still, so a hit tint would stay.
  void InitBattleState();
  void OnTakeDamage(float damage) override;
};

}  // namespace velkora
