#pragma once
// The archer on the castle wall, and each of its clones (a copy of the archer's object with isClone
// set). It fills its attack gauge on the fixed step, aims by touch or at the nearest enemy, plays one of
// three attack clips whose release frame fires a volley, and sometimes fires a second volley two steps
// later. Every chance and strength comes from the battle's stat sheet.

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <string_view>

namespace velkora {

class Animator;
class BattleView;
class EnemyBehaviour;
class GameObject;
class Random;
class StatSheet;
class Task;

class PlayerBehaviour : public Component {
  VELKORA_COMPONENT(PlayerBehaviour)

 public:
  static constexpr float attackCoolTime = 1.0f;
  static constexpr std::string_view IdleAniName = "Idle";
  static constexpr std::string_view AttackAniName1 = "Attack1";
  static constexpr std::string_view AttackAniName2 = "Attack2";
  static constexpr std::string_view AttackAniName3 = "Attack3";

  Ref<Animator> anim;
  Ref<GameObject> projectileFireTrans;
  Vec2 projectileFirePosition;
  Ref<GameObject> weaponRoot;
  Ref<GameObject> curWeaponObj;
  Ref<GameObject> projectileObj;
  float damage = 10;
  Vec2 curFireDir{1, 0};
  int32_t curAttackAniNum = 1;
  float curAttackCoolTime = 0;
  // The battle controller's curAllStats itself, shared and not copied.
  const StatSheet* statData = nullptr;
  Ref<BattleView> battleView;
  bool isClone = false;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  // One percent chance: r drawn uniformly from [0, 100], both ends included, and the chance holds when
  // `percent` >= r. So 100 always holds and 0 only on a draw of exactly 0.
  static bool RollPercent(float percent, Random& random);
  static bool RollPercent(float percent);
  static bool PercentHolds(float percent, float draw) { return percent >= draw; }
  // The slow source this archer or clone stands for on an enemy: each is its own.
  int32_t IdentityHash() const;

  void FixedUpdate() override;

  void RefreshWeapon();
  void RefreshProjectile();
  void InitBehaviour();
  void InitBattleState(bool isClone, Vec2 cloneProjectilePos);
  // The argument is the aimed point, not a direction.
  void SetFireDirection(Vec2 point);
  void OnThrowProjectile();
  EnemyBehaviour* FindNearTarget() const;

 private:
  void Attack();
  void CreateProjectile(bool threeSplit);
  Task DoubleAttack();
};

}  // namespace velkora
