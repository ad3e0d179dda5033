#pragma once
// The castle at the left of the field: what the enemies walk up to and hit. Its hit points come from the
// run's stat sheet at the start of every stage; reaching 0 loses the battle. Hits outside Play are
// ignored, so a paused or finished battle cannot be lost by damage. Under 30 % of its hit points the
// castle warns: a cue plays once as it falls below, and its bar flashes while the battle plays.

#include "battle/i_damagable_behaviour.h"
#include "platform/scene/component.h"
#include "platform/geometry.h"
#include "platform/scene/handle.h"

#include <string_view>

namespace velkora {

class Animator;
class Image;

class CastleBehaviour final : public Component, public IDamagableBehaviour {
  VELKORA_COMPONENT(CastleBehaviour)

 public:
  static constexpr std::string_view idleAniName = "Idle";
  static constexpr std::string_view hitAniName = "Hit";
  static constexpr float kLowHpFraction = 0.3f;
  static constexpr float kWarningVolume = 0.7f;
  static constexpr double kFlashSeconds = 0.25;  // each half of the bar's flash
  static constexpr Color kFlashColor{1.0f, 0.95f, 0.55f, 1.0f};

  float maxHp = 1;
  float hp = 0;
  Ref<Animator> anim;
  bool isLowHp = false;

  void Fields(FieldVisitor& v) override;

  // Full hit points from BattleView's curAllStats (castleHp), shown at once, and the castle out of any hit
  // clip: outside Play the field holds still, so a hit tint would stay.
  void InitBattleState();
  void OnTakeDamage(float damage) override;
  void Update() override;

 private:
  // The bar's Image, which flashes while the castle is low.
  Image* HpBarImage() const;
  Color barColor_ = Color::White();  // the bar's own colour, taken before it first flashes
  bool flashing_ = false;
};

}  // namespace velkora
