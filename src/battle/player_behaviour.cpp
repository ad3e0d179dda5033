#include "battle/player_behaviour.h"

#include <type_traits>

namespace velkora {

void PlayerBehaviour::Fields(FieldVisitor& v) {
  (void)v;
}

void PlayerBehaviour::Operations(OperationList& ops) {
  (void)ops;
}

void PlayerBehaviour::FixedUpdate() {
}

void PlayerBehaviour::RefreshWeapon() {
}

void PlayerBehaviour::RefreshProjectile() {
}

void PlayerBehaviour::InitBehaviour() {
}

void PlayerBehaviour::InitBattleState(bool isClone, Vec2 cloneProjectilePos) {
  (void)isClone;
  (void)cloneProjectilePos;
}

void PlayerBehaviour::SetFireDirection(Vec2 point) {
  (void)point;
}

void PlayerBehaviour::OnThrowProjectile() {
}

EnemyBehaviour* PlayerBehaviour::FindNearTarget() const {
  return nullptr;
}

}  // namespace velkora
