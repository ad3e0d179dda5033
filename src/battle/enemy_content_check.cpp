/*
 * Checks loaded enemy templates for what EnemyBehaviour relies on in battle, often without testing
 * it there. CheckEnemyTemplates walks the loader's entries, finds the enemy of each in the
 * catalogue and passes it with its own TemplateReport through the checks of children, body, clips,
 * projectile and explosion. A failed check adds an error and the next check still runs, so one
 * pass can list several errors for the same enemy. Nothing here changes a template.
 */
#include "battle/enemy_content_check.h"

#include "battle/enemy_behaviour.h"
#include "battle/enemy_explosion.h"
#include "battle/enemy_projectile.h"
#include "battle/targeting_area.h"
#include "battle/template_check.h"
#include "check/content_checker.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_area_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

namespace {

constexpr int kEnemyRangeLayer = 10;
constexpr int kEnemyProjectileLayer = 11;
constexpr int kEnemyLayer = 13;
constexpr int32_t kEnemySortingLayer = 20;

void CheckChildren(const TemplateReport& report, const GameObject& root) {
  for (std::string_view name : {"SlowEffect", "StunEffect", "HpBar", "TargetingArea"}) {
    if (!root.FindChild(name)) report.Error(fmt::format("no child \"{}\"", name));
  }
  const GameObject* range = root.FindChild("TargetingArea");
  // The loop above has already reported the missing child; the rest needs it.
  if (!range) return;
  const auto* box = range->GetComponent<BoxArea2D>();
  if (!box || !box->IsTrigger()) report.Error("\"TargetingArea\" needs a trigger BoxArea2D: its width is the reach");
  if (!range->GetComponent<TargetingArea>()) report.Error("\"TargetingArea\" has no TargetingArea to report contacts");
  if (range->Layer() != kEnemyRangeLayer) {
    report.Error(
        fmt::format("\"TargetingArea\" is on layer {}, not EnemyRange ({})", range->Layer(), kEnemyRangeLayer));
  }
  // InitBattleState takes this width as the reach, which sets both the damage and how far a
  // projectile flies.
  if (box && box->Size().x <= 0) report.Error("\"TargetingArea\" has no width");
}

void CheckBody(const TemplateReport& report, const GameObject& root) {
  const auto* body = root.GetComponent<Area2D>();
  if (!body || body->IsTrigger()) report.Error("no solid body area on the enemy's own object");
  if (root.Layer() != kEnemyLayer) {
    report.Error(fmt::format("the enemy's object is on layer {}, not Enemy ({})", root.Layer(), kEnemyLayer));
  }
  const auto* sprite = root.GetComponent<SpriteRenderer>();
  if (!sprite) {
    report.Error("no SpriteRenderer on the enemy's own object");
  } else if (sprite->sortingLayer != kEnemySortingLayer) {
    report.Error(fmt::format("sorting layer {}, not the enemies' {}", sprite->sortingLayer, kEnemySortingLayer));
  }
}

void CheckClips(const TemplateReport& report, const EnemyBehaviour& enemy) {
  const auto* animator = enemy.gameObject().GetComponent<Animator>();
  if (!animator) {
    report.Error("no Animator on the enemy's own object");
    return;
  }
  for (std::string_view state : {EnemyBehaviour::idleAniName, EnemyBehaviour::moveAniName,
                                 EnemyBehaviour::attackAniName, EnemyBehaviour::deadAniName}) {
    if (!ClipOfState(*animator, state)) report.Error(fmt::format("the Animator has no state \"{}\"", state));
  }
  if (auto attack = ClipOfState(*animator, EnemyBehaviour::attackAniName)) {
    CheckEvent(report, *attack, "OnThrowDamage", false);
    CheckEvent(report, *attack, "OnAttackEnd", true);
    // The cool-down starts with the attack. With attackSpeed 1 and a clip of 1.2 s it is full
    // before OnAttackEnd sets Idle, so with a target still in range ChooseState picks Attack again
    // at once; prevState is still Attack, EnterState returns false and the clip is not restarted.
    // Equal lengths are refused too.
    if (enemy.attackSpeed <= attack->length) {
      report.Error(fmt::format("attackSpeed {} is not longer than its clip \"{}\" ({} s): it would never leave Attack",
                               enemy.attackSpeed, attack->name, attack->length));
    }
  }
  // DeadState leaves the object in the scene and OnDieEnd is what destroys it, so the clip must
  // call that event.
  if (auto die = ClipOfState(*animator, EnemyBehaviour::deadAniName)) CheckEvent(report, *die, "OnDieEnd", true);
}

void CheckProjectile(const TemplateReport& report, const EnemyBehaviour& enemy) {
  const GameObject* projectile = enemy.projectileObj.Get();
  // A melee enemy has no projectile, which is valid.
  if (!projectile) return;
  if (!projectile->IsDescendantOf(enemy.gameObject())) report.Error("projectileObj is not inside the enemy's tree");
  // It leaves the enemy's tree when first shown, which must be a shot, not the enemy's own spawning.
  if (projectile->ActiveSelf()) report.Error("the projectile must start hidden: it shows when fired");
  const auto* flight = projectile->GetComponent<EnemyProjectile>();
  // OnThrowDamage calls InitData on this component without testing for it.
  if (!flight) {
    report.Error("projectileObj has no EnemyProjectile");
  } else if (flight->moveSpeed <= 0) {
    report.Error("the projectile's moveSpeed must be above 0");
  }
  const auto* area = projectile->GetComponent<Area2D>();
  if (!area || !area->IsTrigger()) report.Error("the projectile needs a trigger area to meet its targets");
  if (projectile->Layer() != kEnemyProjectileLayer) {
    report.Error(fmt::format("the projectile is on layer {}, not EnemyProjectile ({})", projectile->Layer(),
                             kEnemyProjectileLayer));
  }
}

void CheckExplosion(const TemplateReport& report, const EnemyBehaviour& enemy) {
  const GameObject* explosion = enemy.explosionObj.Get();
  if (!explosion) return;
  if (!enemy.projectileObj) report.Error("explosionObj without projectileObj: only a projectile bursts");
  if (!explosion->IsDescendantOf(enemy.gameObject())) report.Error("explosionObj is not inside the enemy's tree");
  const auto* blast = explosion->GetComponent<EnemyExplosion>();
  if (!blast) {
    report.Error("explosionObj has no EnemyExplosion");
    // The remaining checks start from this component, so there is nothing more to look at.
    return;
  }
  const Area2D* reach = blast->targetingCollider.Get();
  // Having a collider is not enough: it must sit on the explosion's own object, not on a child or
  // elsewhere.
  if (!reach || &reach->gameObject() != explosion)
    report.Error("the explosion's targetingCollider is not its own area");
  CheckBlastClip(report, *explosion);
}

}  // namespace

void CheckEnemyTemplates(ContentCheckContext& c) {
  for (const ContentLoader::Entry& entry : c.loader.Enemies().entries) {
    // An unread entry has no place in the catalogue, so it must be skipped before listIndex is
    // used as an index.
    if (entry.listIndex == ContentLoader::Entry::kUnread) continue;
    const EnemyBehaviour* enemy = c.catalogue.enemys[entry.listIndex].Get();
    if (!enemy) continue;
    const TemplateReport report(c, c.loader.Enemies(), entry, "enemy", enemy->idx);
    // At 0 or below, the cool-down would never hold an attack back and the damage formula would
    // give zero or a negative value.
    if (enemy->attackSpeed <= 0) report.Error("attackSpeed must be above 0");
    if (enemy->moveSpeed <= 0) report.Error("moveSpeed must be above 0: the damage formula divides by it");
    CheckChildren(report, enemy->gameObject());
    CheckBody(report, enemy->gameObject());
    CheckClips(report, *enemy);
    CheckProjectile(report, *enemy);
    CheckExplosion(report, *enemy);
  }
}

}  // namespace velkora
