#pragma once
// A trap template of the catalogue, copied onto a slot for each stage. Which stat lines it has decides
// its kind: a trapHp line makes it a blocking trap, otherwise it attacks; knockBackPower, slowPower (with
// slowTime) and stunTime lines give its hits those effects. The fields below are the ones the content
// sets; the battle keeps its own state beside them.

#include "battle/i_damagable_behaviour.h"
#include "content/stat_type.h"
#include "content/trap_stat_data.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace velkora {

class Animator;
class Area2D;
class EnemyBehaviour;
class GameObject;
class StatSheet;

// What a trap's hit does to an enemy, kept by its projectiles and blasts so a shot still lands as it
// was fired after its trap is gone. Effects are certain: no chance is rolled.
struct TrapHitEffects {
  float damage = 0;
  float knockBackPower = 0;
  float slowPower = 0;
  float slowTime = 0;
  float stunTime = 0;
  int32_t slowHashCode = 0;  // the trap's identity, so each trap keeps its own slow entry on an enemy

  // Knock-back, slow and stun, each only when above 0.
  void ApplyEffects(EnemyBehaviour& enemy) const;
  // The damage first, then the effects.
  void ApplyHit(EnemyBehaviour& enemy) const;
};

class TrapBehaviour : public Component, public IDamagableBehaviour {
  VELKORA_COMPONENT(TrapBehaviour)

 public:
  static constexpr int32_t kEnemyLayerMask = 1 << 13;

  static constexpr std::string_view attackAniName = "Attack";
  static constexpr std::string_view hitAniName = "Hit";
  static constexpr std::string_view deadAniName = "Die";

  int32_t idx = 0;
  std::string displayName;    // shown as it stands, without a localisation lookup
  int32_t rarity = 1;         // higher is rarer
  int32_t maxPlaceCount = 3;  // the most copies of this trap that may stand on the slots
  std::vector<TrapStatData> baseStats;
  Ref<Animator> anim;
  Ref<GameObject> projectileObj;           // a shooting trap's projectile, kept inactive in the template
  Ref<GameObject> projectileExplosionObj;  // the burst of a shooting trap whose projectiles explode
  bool isDead = false;
  bool isTriggerDamage = false;                // strikes the enemy that touches the trap itself
  bool isOnlyInRangeTargetsAllAttack = false;  // without a projectile: attacks only with an enemy in range
  float maxHp = 10;
  float hp = 0;
  float attackCoolTime = 3;  // seconds between attacks; 0 lets a trigger trap strike every touch
  float curElapsedAttackTime = 0;
  float damage = 10;
  float knockBackPower = 0;
  float slowPower = 0;
  float slowTime = 0;
  float stunTime = 0;
  std::vector<Ref<Area2D>> targetingColiders;
  std::vector<Ref<Area2D>> targets;
  int32_t targetingLayer = kEnemyLayerMask;  // the layers searched for enemies
  Ref<Area2D> curProjectileTarget;
  Ref<GameObject> hpBar;

  void Fields(FieldVisitor& v) override;
  static void Operations(OperationList& ops);

  // Unique among live components, and never shared with a later one in the same handle slot.
  int32_t IdentityHash() const;
  TrapHitEffects HitEffects() const;
  // The first entry of baseStats with `type`, or null.
  const TrapStatData* FindStat(StatType type) const;
  // Nearer to `from` sorts first; equal distances compare equal.
  static int32_t SortLearTarget(Vec2 from, const Area2D& a, const Area2D& b);

  // The kind and strength for the owned grade and the battle's stat sheet; see the header comment.
  void InitBattleState();
  void InitBattleState(int64_t grade, const StatSheet& stats);
  void FixedUpdate() override;
  void OnTriggerEnter2D(Area2D& other) override;
  void OnThrowDamage();
  void OnTakeDamage(float damage) override;
  void OnDieEnd();
  void FindTarget();

 private:
  // Plays "Attack" with its cue, for a trap that shoots or one that strikes.
  void StartAttack();
  void SetHpBar();

  std::vector<Area2D*> found_;  // kept between searches so a search allocates nothing
  // The targets found so far in this search: a crowd at the trap is hundreds of them, too many to
  // search the list for each. Kept between searches like found_.
  std::unordered_set<const Area2D*> seen_;
};

}  // namespace velkora
