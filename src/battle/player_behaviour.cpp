/*
 * Fills a gauge on each fixed step of a battle in Play and, once it passes its limit, aims, starts
 * an attack clip and perhaps schedules a second volley. The clip's release frame comes back
 * through the registered OnThrowProjectile, which makes one projectile or three from a hidden
 * template. InitBehaviour has to run before InitBattleState, which uses the battle view and
 * animator it finds. The chances are read live from the battle's stat sheet, while the damage is
 * worked out once and kept.
 */
#include "battle/player_behaviour.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_projectile.h"
#include "content/game_data_base.h"
#include "platform/anim/animator.h"
#include "platform/log.h"
#include "platform/loop/task_scheduler.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "shell/sound_system.h"
#include "shell/sprite_system.h"

#include <string>
#include <vector>

namespace velkora {

namespace {

// Auto-targeting looks no farther than this, in world units.
constexpr float kTargetRange = 100.0f;
constexpr float kAttackSoundVolume = 0.6f;

void TintAll(GameObject* root, Color tint) {
  if (!root) return;
  for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>(true)) renderer->color = tint;
}

}  // namespace

void PlayerBehaviour::Fields(FieldVisitor& v) {
  v("anim", anim);
  v("projectileFireTrans", projectileFireTrans);
  v("projectileFirePosition", projectileFirePosition);
  v("weaponRoot", weaponRoot);
  v("curWeaponObj", curWeaponObj);
  v("projectileObj", projectileObj);
  v("damage", damage);
  v("curFireDir", curFireDir);
  v("curAttackAniNum", curAttackAniNum);
  v("curAttackCoolTime", curAttackCoolTime);
  v("battleView", battleView);
  v("isClone", isClone);
}

void PlayerBehaviour::Operations(OperationList& ops) {
  ops.Add("OnThrowProjectile", &PlayerBehaviour::OnThrowProjectile);
}

bool PlayerBehaviour::RollPercent(float percent, Random& random) {
  return PercentHolds(percent, random.Range(0.0f, 100.0f));
}

bool PlayerBehaviour::RollPercent(float percent) { return RollPercent(percent, Random::Shared()); }

int32_t PlayerBehaviour::IdentityHash() const {
  // The handle's slot in the low half and its generation above: distinct for every archer and clone
  // while both stay below 65536, which a battle's handles never approach, and a clone made later in a
  // freed slot is a new source.
  const HandleId id = Id();
  return static_cast<int32_t>(id.index ^ (id.generation << 16));
}

void PlayerBehaviour::FixedUpdate() {
  if (!battleView || !statData || battleView->curBattleStateType != BattleStateType::Play) return;
  // Attack speed is a percentage: at 100 the gauge gains one unit per second and the wait is one
  // second, at 200 half a second, and the potion's 1.5 cuts the wait at 100 to about 0.67 seconds.
  float gain = Time::kFixedDeltaTime * (*statData)[StatType::attackSpeed] * 0.01f;
  if (battleView->activedPotion2) gain *= 1.5f;
  curAttackCoolTime += gain;
  if (curAttackCoolTime <= attackCoolTime) return;
  // Going back to zero drops any excess, so one step starts at most one attack, however high the
  // speed.
  curAttackCoolTime = 0;

  if (UserBattleDataBase::Inst().autoTargeting) {
    // With no enemy in range the last aim stays, and the archer attacks all the same.
    if (EnemyBehaviour* target = FindNearTarget()) SetFireDirection(target->transform().Position());
  }
  Attack();
  if (RollPercent((*statData)[StatType::doubleAttackPercent])) StartTask(DoubleAttack());
}

void PlayerBehaviour::Attack() {
  static constexpr std::string_view kAttackAniNames[] = {AttackAniName1, AttackAniName2, AttackAniName3};
  // The upper end of the whole-number range is left out, so this gives 1 to 3 and the index below
  // stays within the three names.
  curAttackAniNum = Random::Shared().Range(1, 4);
  if (anim) anim->Play(kAttackAniNames[curAttackAniNum - 1]);
  if (SoundSystem* sound = SoundSystem::Inst()) sound->PlayAttackSound(curAttackAniNum, kAttackSoundVolume);
}

Task PlayerBehaviour::DoubleAttack() {
  // The wait counts the battle's played steps only: a pause holds the extra volley as it holds the gauge.
  for (int played = 0; played < 2;) {
    co_await NextFixedStep();
    if (battleView && battleView->curBattleStateType == BattleStateType::Play) ++played;
  }
  OnThrowProjectile();
}

void PlayerBehaviour::RefreshWeapon() {
  // The old weapon goes before the look-up, so a failed look-up leaves the archer empty-handed
  // instead of holding the previous one.
  if (curWeaponObj) scene().Destroy(curWeaponObj.Get());
  curWeaponObj.Reset();
  // The weapon whose lines the stat sheet takes, also when the record names one the player does not own.
  const GameDataBase* content = GameDataBase::Inst();
  const UserInventoryDataBase::UserWeaponData* equipped =
      content ? content->FindEquippedWeapon(UserInventoryDataBase::Inst()) : nullptr;
  const WeaponDataBehaviour* weapon = equipped ? content->FindWeaponData(equipped->idx) : nullptr;
  if (!weapon) {
    Log::Line("The archer carries no weapon: the equipped weapon " +
              std::to_string(UserInventoryDataBase::Inst().curEquipedWeaponIdx) + " has no template");
    return;
  }
  curWeaponObj = scene().Instantiate(weapon->gameObject(), weaponRoot.Get());
}

void PlayerBehaviour::RefreshProjectile() {
  if (!projectileObj) return;
  // The template stays hidden; CreateProjectile shows each copy it makes.
  projectileObj->SetActive(false);
  auto* renderer = projectileObj->GetComponent<SpriteRenderer>();
  const SpriteSystem* sprites = SpriteSystem::Inst();
  if (!renderer || !sprites) return;
  renderer->sprite = sprites->forceIcons + "/" + std::to_string(UserBattleDataBase::Inst().equipedSwordForceSkinIdx);
}

void PlayerBehaviour::InitBehaviour() {
  battleView = BattleView::Inst();
  anim = gameObject().GetComponent<Animator>();
  // An attack clip ends in its last pose; the archer stands idle again until the next one.
  if (anim) anim->SetOnFinished([](Animator& animator) { animator.Play(IdleAniName); });
  if (projectileFireTrans) projectileFirePosition = projectileFireTrans->transform().Position();
}

// For a clone, the weapon has to be in place before this call: the grey tint reaches only what is
// held at that moment.
void PlayerBehaviour::InitBattleState(bool isClone, Vec2 cloneProjectilePos) {
  if (anim) anim->Play(IdleAniName);
  this->isClone = isClone;
  statData = battleView ? &battleView->curAllStats : nullptr;

  curFireDir = {1, 0};
  curAttackAniNum = 1;
  // Half a gauge, so the first attack comes after half the usual wait.
  curAttackCoolTime = 0.5f;

  // Base damage 20 with a 50 percent bonus gives 20 * 1.5 = 30. The result is a snapshot: shots
  // take this field and do not look at the two stats again.
  if (statData) damage = (*statData)[StatType::damage] * (1 + (*statData)[StatType::damagePercent] * 0.01f);

  // Ends a second volley still waiting from before the reset.
  StopAllTasks();

  if (!isClone) return;
  if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->color = Color::Grey();
  if (projectileObj) {
    if (auto* renderer = projectileObj->GetComponent<SpriteRenderer>()) renderer->color = Color::Grey();
  }
  TintAll(curWeaponObj.Get(), Color::Grey());
  projectileFirePosition = cloneProjectilePos;
}

// The result is not of unit length; InitProjectile normalises it. A point exactly on the launch
// position gives a zero vector, which ends up as a shot to the right.
void PlayerBehaviour::SetFireDirection(Vec2 point) { curFireDir = point - projectileFirePosition; }

void PlayerBehaviour::OnThrowProjectile() {
  if (!statData) return;
  // One draw decides both side shots together: at a chance of 30, a draw of 30 fires three
  // projectiles and 30.5 fires one. It comes before the critical rolls, which use the same shared
  // generator.
  const float splitDraw = Random::Shared().Range(0.0f, 100.0f);
  CreateProjectile(false);
  if (PercentHolds((*statData)[StatType::threeSplitPercent], splitDraw)) {
    CreateProjectile(true);
    CreateProjectile(true);
  }
}

void PlayerBehaviour::CreateProjectile(bool threeSplit) {
  if (!projectileObj) return;
  GameObject* copy = scene().Instantiate(*projectileObj, nullptr);
  copy->transform().SetPosition(projectileFirePosition);
  copy->SetActive(true);
  const bool critical = RollPercent((*statData)[StatType::criticalPercent]);
  if (auto* projectile = copy->GetComponent<PlayerProjectile>())
    projectile->InitProjectile(this, false, critical, threeSplit);
}

EnemyBehaviour* PlayerBehaviour::FindNearTarget() const {
  if (!battleView) return nullptr;
  const Vec2 from = transform().Position();
  EnemyBehaviour* nearest = nullptr;
  float nearestDistance = kTargetRange;
  for (const Ref<EnemyBehaviour>& ref : battleView->enemyList) {
    EnemyBehaviour* enemy = ref.Get();
    if (!enemy) continue;
    const float distance = Vec2::Distance(from, enemy->transform().Position());
    // The strict comparison leaves out an enemy exactly 100 away and, at equal distances, keeps
    // the one earlier in the list.
    if (distance < nearestDistance) {
      nearest = enemy;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace velkora
