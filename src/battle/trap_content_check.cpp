#include "battle/trap_content_check.h"

#include "battle/trap_behaviour.h"
#include "battle/trap_explosion.h"
#include "battle/trap_projectile.h"
#include "content/content_checker.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/physics/area_2d.h"
#include "platform/scene/game_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace velkora {

namespace {

constexpr int kTrapLayer = 9;
constexpr int kTrapProjectileLayer = 14;
constexpr int kTrapTriggerLayer = 15;

class TrapReport {
 public:
  TrapReport(ContentCheckContext& c, const ContentLoader::Entry& entry, int32_t idx)
      : c_(c), entry_(entry), idx_(idx) {}

  void Error(const std::string& message) const {
    c_.Error(c_.loader.Traps().path, entry_.json->Pos(), fmt::format("trap {}: {}", idx_, message));
  }

 private:
  ContentCheckContext& c_;
  const ContentLoader::Entry& entry_;
  int32_t idx_;
};

std::shared_ptr<const AnimClip> ClipOfState(const Animator& animator, std::string_view state) {
  auto named = std::find_if(animator.states.begin(), animator.states.end(),
                            [state](const AnimatorState& s) { return s.name == state; });
  if (named != animator.states.end())
    return AnimClipLibrary::Shared().Find(named->clip.empty() ? named->name : named->clip);
  if (std::find(animator.clips.begin(), animator.clips.end(), state) == animator.clips.end()) return nullptr;
  return AnimClipLibrary::Shared().Find(std::string(state));
}

void CheckEvent(const TrapReport& report, const AnimClip& clip, std::string_view operation, bool atEnd) {
  auto event = std::find_if(clip.events.begin(), clip.events.end(),
                            [operation](const AnimEvent& e) { return e.operation == operation; });
  if (event == clip.events.end()) {
    report.Error(fmt::format("clip \"{}\" never calls {}", clip.name, operation));
  } else if (atEnd && event->time < clip.length) {
    report.Error(fmt::format("clip \"{}\" calls {} before its end", clip.name, operation));
  }
}

void CheckShape(const TrapReport& report, const TrapBehaviour& trap) {
  const GameObject& root = trap.gameObject();
  if (!root.FindChild("HpBar")) report.Error("no child \"HpBar\"");
  const auto* area = root.GetComponent<Area2D>();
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
  if (trap.targetingColiders.empty()) report.Error("an attacking trap needs targetingColiders to search");
  for (const Ref<Area2D>& range : trap.targetingColiders) {
    if (!range || !range->gameObject().IsDescendantOf(root)) report.Error("a targeting area is not inside the trap");
  }
}

void CheckClips(const TrapReport& report, const TrapBehaviour& trap) {
  const auto* animator = trap.gameObject().GetComponent<Animator>();
  if (!animator) {
    report.Error("no Animator on the trap's own object");
    return;
  }
  for (std::string_view state : {TrapBehaviour::attackAniName, TrapBehaviour::hitAniName, TrapBehaviour::deadAniName}) {
    if (!ClipOfState(*animator, state)) report.Error(fmt::format("the Animator has no state \"{}\"", state));
  }
  if (auto attack = ClipOfState(*animator, TrapBehaviour::attackAniName))
    CheckEvent(report, *attack, "OnThrowDamage", false);
  if (auto die = ClipOfState(*animator, TrapBehaviour::deadAniName)) CheckEvent(report, *die, "OnDieEnd", true);
}

void CheckProjectile(const TrapReport& report, const TrapBehaviour& trap) {
  const GameObject* projectile = trap.projectileObj.Get();
  if (!projectile) {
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
  if (!blast || !blast->targetingCollider || &blast->targetingCollider->gameObject() != explosion) {
    report.Error("projectileExplosionObj needs a TrapExplosion whose targetingCollider is its own area");
  }
  const auto* animator = explosion->GetComponent<Animator>();
  if (!animator || animator->clips.empty()) {
    report.Error("the explosion has no clip to play");
  } else if (auto clip = AnimClipLibrary::Shared().Find(animator->clips.front())) {
    CheckEvent(report, *clip, "OnThrowDamage", false);
    CheckEvent(report, *clip, "OnExplosionEnd", true);
  }
}

}  // namespace

void CheckTrapTemplates(ContentCheckContext& c) {
  for (const ContentLoader::Entry& entry : c.loader.Traps().entries) {
    if (entry.listIndex == ContentLoader::Entry::kUnread) continue;
    const TrapBehaviour* trap = c.catalogue.traps[entry.listIndex].Get();
    if (!trap) continue;
    const TrapReport report(c, entry, trap->idx);
    CheckShape(report, *trap);
    CheckClips(report, *trap);
    CheckProjectile(report, *trap);
  }
}

}  // namespace velkora
