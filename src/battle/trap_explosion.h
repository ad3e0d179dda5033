#pragma once
// The burst of a shooting trap's shot: a copy of the trap's inactive "Explosion" child, made where the
// shot touched an enemy. Its clip hurts every live enemy in its area at the blast frame and removes it
// at the end.

#include "battle/trap_behaviour.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <vector>

namespace velkora {

class TrapExplosion final : public Component {
  VELKORA_COMPONENT(TrapExplosion)

 public:
  Ref<Area2D> targetingCollider;  // the blast area
  Ref<TrapBehaviour> owner;
  int32_t targetingLayer = TrapBehaviour::kEnemyLayerMask;

  void Fields(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& faults) const override;
  static void Operations(OperationList& ops);

  void InitData(TrapBehaviour* owner);
  void OnThrowDamage();
  void OnExplosionEnd();

 private:
  TrapHitEffects hit_;
};

}  // namespace velkora
