#pragma once
// An enemy: a template of the catalogue that the battle copies. Every kind differs only by its content
// values, its child objects ("SlowEffect", "StunEffect", "HpBar", "TargetingArea") and its clips; hit
// points and damage come from the stage it walks in. Everything it does happens in OnStateCheck (once
// per fixed step, called by the battle controller), in the damage entry points its attackers call, in
// its range's contacts and in its clips' events.

#include "content/enemy_state_type.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

class Animator;
class BattleView;
class GameObject;
class SpriteRenderer;

// One slow from one source; the source re-applying its slow refreshes its own entry.
struct SlowEffectData {
  int32_t hashCode = 0;
  float power = 0;  // percent of speed taken away
  float time = 0;
  float curElapsedTime = 0;
};

class EnemyBehaviour : public Component {
  VELKORA_COMPONENT(EnemyBehaviour)

 public:
  static constexpr std::string_view idleAniName = "Idle";
  static constexpr std::string_view moveAniName = "Move";
  static constexpr std::string_view attackAniName = "Attack";
  static constexpr std::string_view deadAniName = "Die";

  int32_t idx = 0;          // also the key of its icon and of its collection-book entry
  std::string displayName;  // shown in the collection book as it stands
  EnemyStateType curState = EnemyStateType::Idle;
  EnemyStateType prevState = EnemyStateType::Idle;
  Ref<BattleView> battleView;
  Ref<Animator> anim;
  Ref<SpriteRenderer> spriteRenderer;
  Ref<GameObject> projectileObj;  // a ranged enemy's one reusable projectile; none for melee
  float projectileMoveDistanceX = 2;
  Ref<GameObject> explosionObj;  // the burst of a projectile that explodes on impact
  float maxHp = 100;
  float hp = 100;
  float damage = 1;
  float attackSpeed = 1;  // seconds between the starts of two attacks: larger is slower
  float moveSpeed = 1;    // world units per second
  // Percent chances (0 to 100) of shrugging an effect off; they count for middle bosses only.
  float knockBackRegist = 0;
  float slowRegist = 0;
  float stunRegist = 0;
  float curElapsedAttackCoolTime = 0;
  std::vector<Ref<GameObject>> curTargetList;
  Ref<GameObject> slowObj;
  Ref<GameObject> stunObj;
  Ref<GameObject> hpBarTrans;
  bool isDead = false;
  bool isKnockBack = false;
  bool isSlowed = false;
  bool isStuned = false;
  // Always false in a template: a stage's enemy list sets it on each spawned copy.
  bool isMiddleBoss = false;
  Color startColor = Color::White();
  int32_t curTakedDamageEffectCount = 0;
  Vec2 knockBackPos;
  std::vector<SlowEffectData> slowEffectDatas;
  float stunTime = 0;
  float curStunElapsedTime = 0;

  static constexpr int32_t kHitFlashSteps = 3;
  static constexpr float kDamageTextRise = 0.5f;
  // Where the castle and the traps stand: Castle 8 and Trap 9.
  static constexpr uint32_t kDamagableLayerMask = 768;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);
  // The projectile and the explosion fly loose of the enemy's object once used; they go with it.
  void OnDestroy() override;

  virtual void InitBattleState(bool isMiddleBoss);
  virtual void OnStateCheck();
  virtual void IdleState();
  virtual void MoveState();
  virtual void AttackState();
  virtual void OnThrowDamage();
  void OnTakeDamage(float damage) { OnTakeDamage(damage, false); }
  // The archer's hits say whether they were critical, which their number shows.
  virtual void OnTakeDamage(float damage, bool critical);
  virtual void DeadState();
  virtual void OnDieEnd();

  void OnAttackEnd();
  void OnTakeKnockBack(float power);
  void OnTakeSlow(int32_t hashCode, float power, float time);
  void OnTakeStun(float time);
  void AddInAreaTargets(GameObject& target);
  void RemoveInAreaTargets(GameObject& target);
  bool FindTargets() const { return !curTargetList.empty(); }
  bool AllowAttack() const { return curElapsedAttackCoolTime >= attackSpeed; }

  // The enemy on `object` or on its nearest ancestor that has one; null when none.
  static EnemyBehaviour* FindOnSelfOrParents(GameObject& object);

  // Hit points and damage of an enemy at stage `stageNum`, before the middle boss's bonus; `reach` is
  // the unscaled width of its "TargetingArea" box.
  static float CalculateMaxHp(int32_t stageNum);
  static float CalculateDamage(int32_t stageNum, float reach, float attackSpeed, float moveSpeed);

 private:
  // The factor the strongest slow leaves of walking and of the attack cool-down.
  float SlowFactor() const;
  // A middle boss shrugs an effect off when its resistance reaches a roll of 0 to 100.
  bool ResistsEffect(float regist) const;
  void ChooseState();
  void RunKnockBack(float step);
  void RunStun(float step);
  void RunSlows(float step);
  void KnockBackState();
  void StunState();
  // True once per entry into curState: the entry actions run then.
  bool EnterState();
};

}  // namespace velkora
