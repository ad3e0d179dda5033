/*
 * Runs one enemy through a battle as a state machine stepped by fixed time. InitBattleState must
 * come first: it finds the components and children and derives hit points and damage from the
 * stage. The OnTake methods record hits and effects in hp, timers and flags, and the next
 * OnStateCheck turns those into a state, advances the running effects and acts. Clip events close
 * the loop: OnThrowDamage deals the blow, OnAttackEnd releases the Attack state and OnDieEnd
 * destroys the object. Comparing curState with prevState makes the entry actions run once per
 * entry.
 */
#include "battle/enemy_behaviour.h"

#include "battle/battle_view.h"
#include "battle/enemy_projectile.h"
#include "battle/i_damagable_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_area_2d.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "records/user_info_data_base.h"
#include "shell/sound_system.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace velkora {

namespace {

// The timers here add this constant, not measured time, so OnStateCheck must be called exactly
// once per fixed step.
constexpr float kStep = Time::kFixedDeltaTime;
constexpr float kArrivedDistance = 0.01f;
constexpr float kKnockBackGlidePerSecond = 10.0f;
constexpr float kMiddleBossScale = 1.2f;
constexpr float kMiddleBossHp = 1.5f;
constexpr float kMiddleBossDamage = 1.25f;
constexpr Color kHitColor{1, 0, 0, 1};
constexpr Color kKnockBackRegistColor{0, 1, 0, 1};
constexpr Color kSlowRegistColor{0, 1, 1, 1};
constexpr Color kStunRegistColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

SoundSystem* Sounds() { return SoundSystem::Inst(); }

bool SortBySlowPower(const SlowEffectData& a, const SlowEffectData& b) { return a.power > b.power; }

// The damage entry points also meet bare enemies that were never set up for a battle (the archer's and
// the traps' tests make them), so a missing mark, bar or sprite is passed over rather than trusted.
void ShowMark(const Ref<GameObject>& mark, bool show) {
  if (GameObject* object = mark.Get()) object->SetActive(show);
}

}  // namespace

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
  ops.Add("OnThrowDamage", &EnemyBehaviour::OnThrowDamage);
  ops.Add("OnAttackEnd", &EnemyBehaviour::OnAttackEnd);
  ops.Add("OnDieEnd", &EnemyBehaviour::OnDieEnd);
}

// Stage 1 gives 10, stage 2 gives 15, stage 3 gives 25 and stage 10 gives 235. The product is
// taken in 64 bits because 5 * n * (n - 1) leaves the 32-bit range a little past stage 20,000.
float EnemyBehaviour::CalculateMaxHp(int32_t stageNum) {
  const auto n = static_cast<int64_t>(stageNum);
  return 10.0f + static_cast<float>(5 * n * (n - 1) / 2);
}

// Whole-number division raises the tier every ten stages: stage 9 gives 1, stage 10 gives 2. At
// stage 12 with reach 1.8, attackSpeed 2 and moveSpeed 1 the result is 2 / 2 * 2 / 1 = 2. A longer
// attack interval means a harder blow, and moveSpeed must not be 0.
float EnemyBehaviour::CalculateDamage(int32_t stageNum, float reach, float attackSpeed, float moveSpeed) {
  const auto tier = static_cast<float>(stageNum / 10 + 1);
  return tier / (reach + 0.2f) * attackSpeed / moveSpeed;
}

void EnemyBehaviour::InitBattleState(bool isMiddleBoss) {
  UserInfoDataBase::Inst().SetCollection(BookType::Enemy, idx);

  battleView = BattleView::Inst();
  anim = gameObject().GetComponent<Animator>();
  spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
  slowObj = gameObject().FindChild("SlowEffect");
  stunObj = gameObject().FindChild("StunEffect");
  hpBarTrans = gameObject().FindChild("HpBar");
  GameObject* targetingArea = gameObject().FindChild("TargetingArea");

  const float reach = targetingArea->GetComponent<BoxArea2D>()->Size().x;
  projectileMoveDistanceX = reach;

  curState = prevState = EnemyStateType::Idle;
  // A full cool-down lets the first attack start as soon as a target is in range.
  curElapsedAttackCoolTime = attackSpeed;
  this->isMiddleBoss = isMiddleBoss;

  startColor = Color::White();
  // The last match wins, so stun's colour covers slow's and slow's covers knock-back's. The scale
  // is multiplied in place, so a second call on the same boss would enlarge it again.
  if (isMiddleBoss) {
    if (knockBackRegist > 0) startColor = kKnockBackRegistColor;
    if (slowRegist > 0) startColor = kSlowRegistColor;
    if (stunRegist > 0) startColor = kStunRegistColor;
    transform().SetLocalScale(transform().LocalScale() * kMiddleBossScale);
    projectileMoveDistanceX *= kMiddleBossScale;
  }
  spriteRenderer->color = startColor;

  const int32_t stageNum = battleView ? battleView->curStageIdx : 1;
  maxHp = CalculateMaxHp(stageNum);
  if (isMiddleBoss) maxHp *= kMiddleBossHp;
  hp = maxHp;

  damage = CalculateDamage(stageNum, reach, attackSpeed, moveSpeed);
  if (isMiddleBoss) damage *= kMiddleBossDamage;
}

// The state is chosen before the effects advance, so a stun that ends in this step still holds the
// enemy until the next one. Slows advance before the switch, so walking and the cool-down use the
// same factor.
void EnemyBehaviour::OnStateCheck() {
  ChooseState();

  if (isKnockBack) RunKnockBack(kStep);
  if (isStuned) RunStun(kStep);
  if (isSlowed) RunSlows(kStep);

  if (curTakedDamageEffectCount > 0 && --curTakedDamageEffectCount == 0) spriteRenderer->color = startColor;

  switch (curState) {
    case EnemyStateType::Idle:
      IdleState();
      break;
    case EnemyStateType::Move:
      MoveState();
      break;
    case EnemyStateType::Attack:
      AttackState();
      break;
    case EnemyStateType::KnockBack:
      KnockBackState();
      break;
    case EnemyStateType::Stun:
      StunState();
      break;
    case EnemyStateType::Dead:
      DeadState();
      break;
  }

  curElapsedAttackCoolTime += kStep * SlowFactor();
}

// The order is the priority: death, stun, knock-back, a running attack, then walking, attacking or
// waiting. A stunned enemy can still glide, because OnStateCheck runs the knock-back by its flag
// and not by this state.
void EnemyBehaviour::ChooseState() {
  if (hp <= 0) {
    curState = EnemyStateType::Dead;
  } else if (isStuned) {
    curState = EnemyStateType::Stun;
  } else if (isKnockBack) {
    curState = EnemyStateType::KnockBack;
  } else if (curState == EnemyStateType::Attack) {
    // An attack runs until its clip ends it or one of the rules above breaks in.
  } else if (!FindTargets()) {
    curState = EnemyStateType::Move;
  } else if (AllowAttack()) {
    curState = EnemyStateType::Attack;
  } else {
    curState = EnemyStateType::Idle;
  }
}

// Slows do not add up; the list is kept strongest first, so 50 and 30 percent together give a
// factor of 0.5.
float EnemyBehaviour::SlowFactor() const {
  if (slowEffectDatas.empty()) return 1.0f;
  // A slow above 100 percent stops the enemy; it never walks it backwards or winds its cool-down back.
  return std::max(0.0f, 1.0f - slowEffectDatas.front().power * 0.01f);
}

bool EnemyBehaviour::EnterState() {
  if (curState == prevState) return false;
  prevState = curState;
  return true;
}

void EnemyBehaviour::IdleState() {
  if (EnterState()) anim->Play(idleAniName);
}

void EnemyBehaviour::MoveState() {
  if (EnterState()) anim->Play(moveAniName);
  transform().Translate({-moveSpeed * kStep * SlowFactor(), 0});
}

void EnemyBehaviour::AttackState() {
  if (!EnterState()) return;
  anim->Play(attackAniName);
  // The interval counts from the attack's start, so attackSpeed includes the clip's own length.
  curElapsedAttackCoolTime = 0;
  if (SoundSystem* sounds = Sounds()) {
    if (projectileObj) {
      sounds->PlayEnemyProjectileAttackSound(0.6f);
    } else {
      sounds->PlayEnemyAttackSound(0.6f);
    }
  }
}

void EnemyBehaviour::KnockBackState() {
  if (EnterState()) anim->Play(idleAniName);
}

void EnemyBehaviour::StunState() {
  if (EnterState()) anim->Play(idleAniName);
}

void EnemyBehaviour::DeadState() {
  if (!EnterState()) return;
  anim->Play(deadAniName);
  isDead = true;
  if (battleView) battleView->RemoveEnemy(*this);
  if (SoundSystem* sounds = Sounds()) sounds->PlayDieSound(0.8f);
}

void EnemyBehaviour::OnDieEnd() { scene().Destroy(&gameObject()); }

void EnemyBehaviour::OnDestroy() {
  for (GameObject* companion : {projectileObj.Get(), explosionObj.Get()}) {
    if (companion && !companion->IsDescendantOf(gameObject())) scene().Destroy(companion);
  }
}

void EnemyBehaviour::OnThrowDamage() {
  if (GameObject* projectile = projectileObj.Get()) {
    projectile->SetActive(true);
    projectile->GetComponent<EnemyProjectile>()->InitData(*this, damage, projectileMoveDistanceX);
    return;
  }
  // A hit may hide or destroy a target, which takes it out of the list at once: walk a copy.
  const std::vector<Ref<GameObject>> targets = curTargetList;
  for (const Ref<GameObject>& target : targets) {
    GameObject* object = target.Get();
    if (!object) continue;
    if (IDamagableBehaviour* damagable = IDamagableBehaviour::Find(*object)) damagable->OnTakeDamage(damage);
  }
}

// Leaving Attack here is what lets ChooseState decide again; until then it keeps the attack, even
// with no target left.
void EnemyBehaviour::OnAttackEnd() { curState = EnemyStateType::Idle; }

// Death is not handled here: hp stops at 0, which also keeps the bar's scale from turning
// negative, and the next ChooseState sees it. ShowDamage gets the full damage, 10 even when only 3
// hit points were left.
void EnemyBehaviour::OnTakeDamage(float damage, bool critical) {
  hp -= damage;
  if (hp <= 0) {
    hp = 0;
  } else if (SoundSystem* sounds = Sounds()) {
    sounds->PlayDamagedSound(0.6f);
  }

  if (spriteRenderer) spriteRenderer->color = kHitColor;
  curTakedDamageEffectCount = kHitFlashSteps;

  if (GameObject* bar = hpBarTrans.Get()) bar->transform().SetLocalScale({hp / maxHp, 1});

  if (battleView) battleView->ShowDamage(*this, damage, critical, transform().Position() + Vec2{0, kDamageTextRise});
}

// A resistance of 25 holds against rolls up to 25, about one in four. Ordinary enemies make no
// roll at all.
bool EnemyBehaviour::ResistsEffect(float regist) const {
  return isMiddleBoss && regist >= Random::Shared().Range(0.0f, 100.0f);
}

void EnemyBehaviour::OnTakeKnockBack(float power) {
  if (ResistsEffect(knockBackRegist)) return;
  isKnockBack = true;
  // Measured from the present position, so a new push replaces what is left of the old: power 50
  // at x 5 aims at 5.5, and a second at 5.2 aims at 5.7.
  knockBackPos = transform().Position() + Vec2{power * 0.01f, 0};
  if (SoundSystem* sounds = Sounds()) sounds->PlayKnockBackSound(0.6f);
}

void EnemyBehaviour::RunKnockBack(float step) {
  const Vec2 position = transform().Position();
  // Each step covers a fixed share of the distance left, so the glide slows down and needs the
  // snap below to finish.
  transform().SetPosition(position + (knockBackPos - position) * (step * kKnockBackGlidePerSecond));
  if (Vec2::Distance(transform().Position(), knockBackPos) <= kArrivedDistance) {
    transform().SetPosition(knockBackPos);
    knockBackPos = {};
    isKnockBack = false;
  }
}

void EnemyBehaviour::OnTakeSlow(int32_t hashCode, float power, float time) {
  if (ResistsEffect(slowRegist)) return;
  auto same = std::find_if(slowEffectDatas.begin(), slowEffectDatas.end(),
                           [hashCode](const SlowEffectData& data) { return data.hashCode == hashCode; });
  if (same != slowEffectDatas.end()) {
    same->power = power;
    same->time = time;
    same->curElapsedTime = 0;
  } else {
    slowEffectDatas.push_back({hashCode, power, time, 0});
  }
  std::stable_sort(slowEffectDatas.begin(), slowEffectDatas.end(), SortBySlowPower);

  ShowMark(slowObj, true);
  isSlowed = true;
  if (SoundSystem* sounds = Sounds()) sounds->PlaySlowSound(0.6f);
}

void EnemyBehaviour::RunSlows(float step) {
  if (slowEffectDatas.empty()) {
    ShowMark(slowObj, false);
    isSlowed = false;
    return;
  }
  // Walking backwards keeps the indexes still to visit valid after an erase, and erasing leaves
  // the strongest-first order intact. When the last entry goes, the mark is hidden on the next
  // step.
  for (size_t i = slowEffectDatas.size(); i-- > 0;) {
    SlowEffectData& data = slowEffectDatas[i];
    if (data.curElapsedTime >= data.time) {
      slowEffectDatas.erase(slowEffectDatas.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      data.curElapsedTime += step;
    }
  }
}

void EnemyBehaviour::OnTakeStun(float time) {
  if (ResistsEffect(stunRegist)) return;
  // Only a stun longer than what remains counts: with 2 s set and 0.5 s gone, 1 s is ignored and
  // 1.8 s starts anew.
  if (time <= stunTime - curStunElapsedTime) return;
  stunTime = time;
  curStunElapsedTime = 0;
  ShowMark(stunObj, true);
  isStuned = true;
  if (SoundSystem* sounds = Sounds()) sounds->PlayStunSound(0.6f);
}

void EnemyBehaviour::RunStun(float step) {
  if (stunTime > curStunElapsedTime) {
    curStunElapsedTime += step;
    return;
  }
  stunTime = 0;
  curStunElapsedTime = 0;
  ShowMark(stunObj, false);
  isStuned = false;
}

// Duplicates are kept: a target listed twice takes a melee blow twice, and each removal erases one
// entry.
void EnemyBehaviour::AddInAreaTargets(GameObject& target) { curTargetList.emplace_back(&target); }

void EnemyBehaviour::RemoveInAreaTargets(GameObject& target) {
  auto first = std::find_if(curTargetList.begin(), curTargetList.end(),
                            [&target](const Ref<GameObject>& listed) { return listed.Get() == &target; });
  if (first != curTargetList.end()) curTargetList.erase(first);
}

EnemyBehaviour* EnemyBehaviour::FindOnSelfOrParents(GameObject& object) {
  return object.GetComponentInParent<EnemyBehaviour>();
}

}  // namespace velkora
