/*
 * Walks the trap entries that were read and puts each template through checks of its shape, its
 * clips and its projectile. The conditions mirror what TrapBehaviour relies on in battle, so a
 * change there may need one here. Faults are added up rather than ending the walk, so one trap can
 * bring several messages, each placed at its own entry.
 */
#include "battle/trap_content_check.h"

#include "battle/template_check.h"
#include "battle/trap_behaviour.h"
#include "battle/trap_explosion.h"
#include "battle/trap_projectile.h"
#include "check/content_checker.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/animator.h"
#include "platform/physics/area_2d.h"
#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace velkora {

namespace {

// Layer numbers as Layer() returns them, not bit masks like TrapBehaviour::kEnemyLayerMask, which
// is 1 << 13.
constexpr int kTrapLayer = 9;
constexpr int kTrapProjectileLayer = 14;
constexpr int kTrapTriggerLayer = 15;

void CheckShape(const TemplateReport& report, const TrapBehaviour& trap) {
  const GameObject& root = trap.gameObject();
  if (!root.FindChild("HpBar")) report.Error("no child \"HpBar\"");
  const auto* area = root.GetComponent<Area2D>();
  // The same test InitBattleState uses to tell a blocking trap. Such a trap has no damage and
  // never searches, so the checks of ranges below are skipped for it.
  if (trap.FindStat(StatType::trapHp)) {
    if (!area || area->IsTrigger() || root.Layer() != kTrapLayer) {
      report.Error(
          fmt::format("a blocking trap needs a solid body on layer Trap ({}) for enemies to find", kTrapLayer));
    }
    return;
  }
  if (trap.isTriggerDamage && (!area || !area->IsTrigger() || root.Layer() != kTrapTriggerLayer)) {
    report.Error(fmt::format("a trigger trap needs a trigger area on layer TrapTrigger ({}) on its own object",
                             kTrapTriggerLayer));
  }
  // Trigger traps come this far too: the touch starts their attack, but the strike in
  // OnThrowDamage still searches these ranges.
  if (trap.targetingColiders.empty()) report.Error("an attacking trap needs targetingColiders to search");
  for (const Ref<Area2D>& range : trap.targetingColiders) {
    if (!range || !range->gameObject().IsDescendantOf(root)) report.Error("a targeting area is not inside the trap");
  }
}

void CheckClips(const TemplateReport& report, const TrapBehaviour& trap) {
  const auto* animator = trap.gameObject().GetComponent<Animator>();
  if (!animator) {
    report.Error("no Animator on the trap's own object");
    return;
  }
  for (std::string_view state : {TrapBehaviour::attackAniName, TrapBehaviour::hitAniName, TrapBehaviour::deadAniName}) {
    if (!ClipOfState(*animator, state)) report.Error(fmt::format("the Animator has no state \"{}\"", state));
  }
  // Without OnThrowDamage an attack would play and hurt nobody, so it may come at any time in the
  // clip but must be there. OnDieEnd destroys the trap, so it has to wait for the clip's end. A
  // clip that was not found already has its message from the loop above, hence no second one here.
  if (auto attack = ClipOfState(*animator, TrapBehaviour::attackAniName))
    CheckEvent(report, *attack, "OnThrowDamage", false);
  if (auto die = ClipOfState(*animator, TrapBehaviour::deadAniName)) CheckEvent(report, *die, "OnDieEnd", true);
}

void CheckProjectile(const TemplateReport& report, const TrapBehaviour& trap) {
  const GameObject* projectile = trap.projectileObj.Get();
  if (!projectile) {
    // A trap without a projectile is complete as it is; only an explosion left over without one is
    // a fault.
    if (trap.projectileExplosionObj) report.Error("projectileExplosionObj without projectileObj: only a shot bursts");
    return;
  }
  if (!projectile->IsDescendantOf(trap.gameObject())) report.Error("projectileObj is not inside the trap's tree");
  const auto* flight = projectile->GetComponent<TrapProjectile>();
  if (!flight || flight->moveSpeed <= 0 || flight->destroyTime <= 0) {
    report.Error("projectileObj needs a TrapProjectile with moveSpeed and destroyTime above 0");
  }
  const auto* area = projectile->GetComponent<Area2D>();
  if (!area || !area->IsTrigger() || projectile->Layer() != kTrapProjectileLayer) {
    report.Error(fmt::format("the projectile needs a trigger area on layer TrapProjectile ({})", kTrapProjectileLayer));
  }
  const GameObject* explosion = trap.projectileExplosionObj.Get();
  if (!explosion) return;
  if (!explosion->IsDescendantOf(trap.gameObject()))
    report.Error("projectileExplosionObj is not inside the trap's tree");
  const auto* blast = explosion->GetComponent<TrapExplosion>();
  // Compares addresses, so an area on a child of the explosion does not pass. The null tests stand
  // first because the last part reads through both pointers.
  if (!blast || !blast->targetingCollider || &blast->targetingCollider->gameObject() != explosion) {
    report.Error("projectileExplosionObj needs a TrapExplosion whose targetingCollider is its own area");
  }
  CheckBlastClip(report, *explosion);
}

}  // namespace

void CheckTrapTemplates(ContentCheckContext& c) {
  for (const ContentLoader::Entry& entry : c.loader.Traps().entries) {
    // An unread entry has no place in the catalogue, so it must be passed over before listIndex is
    // used as an index.
    if (entry.listIndex == ContentLoader::Entry::kUnread) continue;
    const TrapBehaviour* trap = c.catalogue.traps[entry.listIndex].Get();
    if (!trap) continue;
    const TemplateReport report(c, c.loader.Traps(), entry, "trap", trap->idx);
    CheckShape(report, *trap);
    CheckClips(report, *trap);
    CheckProjectile(report, *trap);
  }
}

}  // namespace velkora
