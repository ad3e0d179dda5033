#pragma once
// The area effect of skills 2, 3 and 4 (meteor, waterfall, electric bugs): a copy of a hidden template
// made by the battle's skill button. It takes its strength from the skill levels when made, hits every
// enemy in its areas whenever its clip reaches a hit frame, and removes itself at the clip's end. It
// lives on its own, unaffected by the skill's cool-down or a change of stage.

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <vector>

namespace velkora {

class Area2D;

class SkillBehaviour final : public Component {
  VELKORA_COMPONENT(SkillBehaviour)

 public:
  static constexpr int32_t kEnemyLayerMask = 1 << 13;
  // Skill 3 takes this share of an enemy's speed, in percent, whatever its level.
  static constexpr float kSkill3SlowPower = 75;

  int32_t idx = 0;
  float damage = 10;
  float knockBackPower = 0;
  float slowPower = 0;  // percent
  float slowTime = 0;
  float stunTime = 0;
  std::vector<Ref<Area2D>> targetingColiders;
  // What the last search found, each collider once.
  std::vector<Ref<Area2D>> targets;
  int32_t targetingLayer = kEnemyLayerMask;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void Awake() override;

  void InitBattleState();
  void OnThrowDamage();
  void OnSkillEnd();

 private:
  void FindTargets();

  // The source an enemy files this effect's slow under: never shared by two effects, so two casts of
  // skill 3 slow as two sources, even when one copy takes over the scene slot of one already gone.
  int32_t identityCode_ = 0;
};

}  // namespace velkora
