#include "battle/enemy_behaviour.h"

#include "platform/scene/game_object.h"

namespace velkora {

void EnemyBehaviour::Fields(FieldVisitor& v) {
  v("idx", idx, FieldFlags::Required);
  v("displayName", displayName, FieldFlags::Required);
  v("projectileObj", projectileObj);
  v("explosionObj", explosionObj);
  v("attackSpeed", attackSpeed);
  v("moveSpeed", moveSpeed);
  v("knockBackRegist", knockBackRegist);
  v("slowRegist", slowRegist);
  v("stunRegist", stunRegist);
}

void EnemyBehaviour::Operations(OperationList& ops) {
  (void)ops;
}

void EnemyBehaviour::InitBattleState(bool isMiddleBoss) {
  (void)isMiddleBoss;
}

void EnemyBehaviour::OnStateCheck() {
}

void EnemyBehaviour::IdleState() {
}

void EnemyBehaviour::MoveState() {
}

void EnemyBehaviour::AttackState() {
}

void EnemyBehaviour::OnThrowDamage() {
}

void EnemyBehaviour::OnTakeDamage(float damage) {
  (void)damage;
}

void EnemyBehaviour::DeadState() {
}

void EnemyBehaviour::OnDieEnd() {
}

void EnemyBehaviour::OnAttackEnd() {
}

void EnemyBehaviour::OnTakeKnockBack(float power) {
  (void)power;
}

void EnemyBehaviour::OnTakeSlow(int32_t hashCode, float power, float time) {
  (void)hashCode;
  (void)power;
  (void)time;
}

void EnemyBehaviour::OnTakeStun(float time) {
  (void)time;
}

void EnemyBehaviour::AddInAreaTargets(GameObject& target) {
  (void)target;
}

void EnemyBehaviour::RemoveInAreaTargets(GameObject& target) {
  (void)target;
}

EnemyBehaviour* EnemyBehaviour::FindOnSelfOrParents(GameObject& object) {
  (void)object;
  return nullptr;
}

}  // namespace velkora
