/*
 * Runs a trap through a battle, from its stat lines to its removal. InitBattleState must come
 * first, as it finds the Animator and sets the strength. FixedUpdate then counts the cool time and
 * picks targets, and StartAttack only plays the clip; the clip's OnThrowDamage event strikes or
 * shoots. A trigger trap starts its attack from a touch instead. OnTakeDamage leads to the "Die"
 * clip, whose OnDieEnd event destroys the object.
 */
#include "battle/trap_behaviour.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/trap_projectile.h"
#include "content/game_data_base.h"
#include "platform/anim/animator.h"
#include "platform/log.h"
#include "platform/physics/area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/data_base_root.h"
#include "records/user_inventory_data_base.h"
#include "shell/sound_system.h"

#include <algorithm>

namespace velkora {

namespace {

constexpr float kAttackVolume = 0.6f;
constexpr float kDamagedVolume = 0.6f;
constexpr float kDieVolume = 0.8f;
// Shots aim above the enemy's feet, at its body.
constexpr Vec2 kAimAboveTarget{0, 0.3f};

}  // namespace

void TrapHitEffects::ApplyEffects(EnemyBehaviour& enemy) const {
  if (knockBackPower > 0) enemy.OnTakeKnockBack(knockBackPower);
  if (slowPower > 0) enemy.OnTakeSlow(slowHashCode, slowPower, slowTime);
  if (stunTime > 0) enemy.OnTakeStun(stunTime);
}

void TrapHitEffects::ApplyHit(EnemyBehaviour& enemy) const {
  enemy.OnTakeDamage(damage);
  ApplyEffects(enemy);
}

void TrapBehaviour::Fields(FieldVisitor& v) {
  v("idx", idx, FieldFlags::Required);
  v("displayName", displayName, FieldFlags::Required);
  v("rarity", rarity);
  v("maxPlaceCount", maxPlaceCount);
  v("baseStats", baseStats, FieldFlags::Required);
  v("projectileObj", projectileObj);
  v("projectileExplosionObj", projectileExplosionObj);
  v("isTriggerDamage", isTriggerDamage);
  v("isOnlyInRangeTargetsAllAttack", isOnlyInRangeTargetsAllAttack);
  v("attackCoolTime", attackCoolTime);
  v("targetingColiders", targetingColiders);
  v("targetingLayer", targetingLayer);
}

// Clip events find these methods by the strings given here, so a name changed here must change in
// the clips and in the content check too.
void TrapBehaviour::Operations(OperationList& ops) {
  ops.Add("OnThrowDamage", &TrapBehaviour::OnThrowDamage);
  ops.Add("OnDieEnd", &TrapBehaviour::OnDieEnd);
}

// Folds the handle's slot and generation into one number: slot 5 in generation 2 gives 5 ^ 131072
// ^ 0 = 131077.
int32_t TrapBehaviour::IdentityHash() const {
  const HandleId id = Id();
  return static_cast<int32_t>(id.index ^ (id.generation << 16) ^ (id.generation >> 16));
}

TrapHitEffects TrapBehaviour::HitEffects() const {
  return {damage, knockBackPower, slowPower, slowTime, stunTime, IdentityHash()};
}

const TrapStatData* TrapBehaviour::FindStat(StatType type) const {
  auto found = std::find_if(baseStats.begin(), baseStats.end(),
                            [type](const TrapStatData& line) { return line.statType == type; });
  return found == baseStats.end() ? nullptr : &*found;
}

// Squared lengths order the same as lengths and need no root. From (0, 0), a point at (1, 1) gives
// 2 and one at (0, 2) gives 4, so the first sorts ahead with -1.
int32_t TrapBehaviour::SortLearTarget(Vec2 from, const Area2D& a, const Area2D& b) {
  const float da = (a.transform().Position() - from).SqrLength();
  const float db = (b.transform().Position() - from).SqrLength();
  return da < db ? -1 : (da > db ? 1 : 0);
}

// Without a store, or with a trap the player does not own, the grade stays 1. Without a battle
// view the stat sheet is the empty one, so the trap's own lines still count.
void TrapBehaviour::InitBattleState() {
  int64_t grade = 1;
  if (DataBaseRoot::HasStore()) {
    if (const auto* owned = UserInventoryDataBase::Inst().FindTrapData(idx)) {
      grade = owned->grade;
    } else {
      Log::Format("Trap {}: the player owns none; it fights at grade 1", idx);
    }
  }
  const BattleView* view = BattleView::Inst();
  InitBattleState(grade, view ? view->curAllStats : GameDataBase::GetEmptyStatList());
}

void TrapBehaviour::InitBattleState(int64_t grade, const StatSheet& stats) {
  anim = gameObject().GetComponent<Animator>();
  hpBar = gameObject().FindChild("HpBar");
  curProjectileTarget = nullptr;
  isDead = false;
  auto valueOf = [&](StatType type) {
    const TrapStatData* line = FindStat(type);
    return line ? GameDataBase::CalculateTrapStatPoint(*line, grade) : 0.0f;
  };

  // A blocking trap gets damage 0, which FixedUpdate takes as the sign never to attack. Its own
  // hit points and the sheet's are added together.
  if (FindStat(StatType::trapHp)) {
    maxHp = valueOf(StatType::trapHp) + stats[StatType::trapHp];
    damage = 0;
  } else {
    maxHp = 0;
    // The base damage comes from the battle's sheet, and the trap's own line only scales it: 40 on
    // the sheet with a 25 percent line gives 40 * 1.25 = 50.
    damage = stats[StatType::trapDamage];
    if (FindStat(StatType::trapDamagePercent)) damage *= 1 + valueOf(StatType::trapDamagePercent) * 0.01f;
  }
  hp = maxHp;
  knockBackPower = valueOf(StatType::knockBackPower);
  // A slowTime line counts only beside a slowPower line.
  const bool slows = FindStat(StatType::slowPower) != nullptr;
  slowPower = slows ? valueOf(StatType::slowPower) : 0;
  slowTime = slows ? valueOf(StatType::slowTime) : 0;
  stunTime = valueOf(StatType::stunTime);
  // The timer starts full, so the first attack need not wait out a cool time.
  curElapsedAttackTime = attackCoolTime;
}

void TrapBehaviour::FixedUpdate() {
  const BattleView* view = BattleView::Inst();
  if (!view || view->curBattleStateType != BattleStateType::Play || damage == 0) return;
  // A destroyed trap only waits for its "Die" clip to end; a new attack would cut that clip short.
  if (isDead) return;
  constexpr float step = Time::kFixedDeltaTime;
  // Here a trigger trap only gathers time; OnTriggerEnter2D tests it and sets it back to 0.
  if (isTriggerDamage) {
    curElapsedAttackTime += step;
    return;
  }
  // While no target is found the timer keeps growing past the cool time, so the trap attacks on
  // the first step that finds one.
  if (curElapsedAttackTime >= attackCoolTime) {
    if (!projectileObj) {
      if (!isOnlyInRangeTargetsAllAttack) {
        StartAttack();
      } else {
        FindTarget();
        if (!targets.empty()) StartAttack();
      }
    } else {
      FindTarget();
      const Vec2 from = transform().Position();
      // The stable sort keeps colliders at equal distance in the order the search found them, so
      // the choice between them does not depend on the sort.
      std::stable_sort(targets.begin(), targets.end(),
                       [from](const Ref<Area2D>& a, const Ref<Area2D>& b) { return SortLearTarget(from, *a, *b) < 0; });
      // A target still in range is kept even when another comes nearer; only once it has left the
      // range does the nearest take its place.
      const bool keep =
          curProjectileTarget && std::find(targets.begin(), targets.end(), curProjectileTarget) != targets.end();
      if (!keep) curProjectileTarget = targets.empty() ? nullptr : targets.front();
      if (curProjectileTarget) StartAttack();
    }
  }
  curElapsedAttackTime += step;
}

void TrapBehaviour::StartAttack() {
  curElapsedAttackTime = 0;
  if (Animator* animator = anim.Get()) animator->Play(attackAniName);
  if (SoundSystem* sound = SoundSystem::Inst()) {
    if (projectileObj) {
      sound->PlayEnemyProjectileAttackSound(kAttackVolume);
    } else {
      sound->PlayEnemyAttackSound(kAttackVolume);
    }
  }
}

// Rebuilds the list as the union of all ranges. A collider that lies in two overlapping ranges is
// listed once, at its first find. Dead enemies are not filtered out here, so OnThrowDamage tests
// for them. Without a physics world the list stays empty.
void TrapBehaviour::FindTarget() {
  targets.clear();
  seen_.clear();
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  if (!world) return;
  for (const Ref<Area2D>& area : targetingColiders) {
    if (!area) continue;
    world->OverlapArea(*area, static_cast<uint32_t>(targetingLayer), found_);
    for (Area2D* collider : found_) {
      if (seen_.insert(collider).second) targets.push_back(collider);
    }
  }
}

void TrapBehaviour::OnTriggerEnter2D(Area2D& other) {
  if (!isTriggerDamage || isDead) return;
  EnemyBehaviour* enemy = other.gameObject().GetComponentInParent<EnemyBehaviour>();
  if (!enemy || enemy->isDead) return;
  // A cool time of 0 skips the timer altogether. Otherwise a touch that comes too early is ignored
  // and leaves the gathered time as it is.
  if (attackCoolTime != 0) {
    if (curElapsedAttackTime < attackCoolTime) return;
    curElapsedAttackTime = 0;
  }
  if (Animator* animator = anim.Get()) animator->Play(attackAniName);
  if (SoundSystem* sound = SoundSystem::Inst()) sound->PlayEnemyAttackSound(kAttackVolume);
  // The touch itself brings only the effects. Damage waits for the attack clip's OnThrowDamage,
  // which for a trap without a projectile searches the ranges at that frame.
  HitEffects().ApplyEffects(*enemy);
}

void TrapBehaviour::OnThrowDamage() {
  if (!projectileObj) {
    // Searches again because enemies have moved since the clip began; those in range now are the
    // ones hit.
    FindTarget();
    const TrapHitEffects hit = HitEffects();
    for (const Ref<Area2D>& target : targets) {
      if (!target) continue;
      EnemyBehaviour* enemy = target->gameObject().GetComponentInParent<EnemyBehaviour>();
      if (enemy && !enemy->isDead) hit.ApplyHit(*enemy);
    }
    return;
  }
  // The target was chosen when the attack began; if it is gone by this frame, no shot is made.
  const Area2D* target = curProjectileTarget.Get();
  if (!target) return;
  // The copy gets no parent, so the template's world position is set on it by hand. It is made
  // active because the template is kept inactive.
  GameObject* copy = scene().Instantiate(*projectileObj, nullptr);
  copy->transform().SetPosition(projectileObj->transform().Position());
  copy->SetActive(true);
  if (auto* projectile = copy->GetComponent<TrapProjectile>()) {
    projectile->InitProjectile(this, target->transform().Position() + kAimAboveTarget, damage);
  }
}

void TrapBehaviour::OnTakeDamage(float damage) {
  // The blow that destroyed it was the last: a dead trap plays "Die" once and leaves the list once.
  if (isDead) return;
  // `damage` is the parameter here and hides the trap's own attack strength. The clamp keeps the
  // bar from going negative: 10 hit points less a blow of 25 leave 0.
  hp = std::max(0.0f, hp - damage);
  if (Animator* animator = anim.Get()) animator->Play(hitAniName);
  SoundSystem* sound = SoundSystem::Inst();
  if (hp <= 0) {
    isDead = true;
    // The trap leaves the battle's list at once, though its object stays until the "Die" clip
    // ends. Playing "Die" after "Hit" lets it take over.
    if (BattleView* view = BattleView::Inst()) std::erase(view->trapList, Ref<TrapBehaviour>(this));
    if (Animator* animator = anim.Get()) animator->Play(deadAniName);
    if (sound) sound->PlayDieSound(kDieVolume);
  } else if (sound) {
    sound->PlayDamagedSound(kDamagedVolume);
  }
  SetHpBar();
}

void TrapBehaviour::SetHpBar() {
  GameObject* bar = hpBar.Get();
  if (!bar) return;
  // A trap without hit points has nothing left to show once it is hit.
  const float filled = maxHp > 0 ? hp / maxHp : 0.0f;
  bar->transform().SetLocalScale({filled, 1});
}

void TrapBehaviour::OnDieEnd() { scene().Destroy(&gameObject()); }

}  // namespace velkora
