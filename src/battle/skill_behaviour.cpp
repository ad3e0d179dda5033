/*
 * Runs one cast of an area skill, from taking its strength to removing itself. InitBattleState
 * turns the archer's damage and the stored skill level into this effect's damage and side effect.
 * OnThrowDamage then searches the areas afresh and hits the living enemies it finds, and
 * OnSkillEnd destroys the object. These three are registered as named operations, and
 * InitBattleState has to run before the first hit for the levels to count.
 */
#include "battle/skill_behaviour.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/physics/area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/user_battle_data_base.h"

#include <algorithm>

namespace velkora {

namespace {

// Counting starts at 1, so a handed-out code differs from the 0 that identityCode_ holds before
// Awake.
int32_t NextIdentityCode() {
  static int32_t next = 0;
  return ++next;
}

}  // namespace

void SkillBehaviour::Fields(FieldVisitor& v) {
  v("idx", idx);
  v("damage", damage);
  v("knockBackPower", knockBackPower);
  v("slowPower", slowPower);
  v("slowTime", slowTime);
  v("stunTime", stunTime);
  v("targetingColiders", targetingColiders);
  v("targets", targets);
  v("targetingLayer", targetingLayer);
}

void SkillBehaviour::Validate(std::vector<std::string>& faults) const {
  if (idx < 2 || idx > 4) faults.push_back("SkillBehaviour.idx: expected skill 2, 3 or 4");
  if (targetingColiders.empty())
    faults.push_back("SkillBehaviour.targetingColiders: an effect needs an area to hit in");
  for (const Ref<Area2D>& area : targetingColiders) {
    if (!area) faults.push_back("SkillBehaviour.targetingColiders: an entry names no area");
  }
}

void SkillBehaviour::Operations(OperationList& ops) {
  ops.Add("InitBattleState", &SkillBehaviour::InitBattleState);
  ops.Add("OnThrowDamage", &SkillBehaviour::OnThrowDamage);
  ops.Add("OnSkillEnd", &SkillBehaviour::OnSkillEnd);
}

void SkillBehaviour::Awake() { identityCode_ = NextIdentityCode(); }

// Reads the archer's damage once, so a later change to it does not reach an effect already made.
// Without a battle or an archer the values set by the content stay in force.
void SkillBehaviour::InitBattleState() {
  const BattleView* battleView = BattleView::Inst();
  const PlayerBehaviour* archer = battleView ? battleView->playerBehaviour.Get() : nullptr;
  if (!archer) {
    Log::Format("SkillBehaviour {}: no archer to take the damage from; the effect keeps its own values", idx);
    return;
  }
  const UserBattleDataBase& levels = UserBattleDataBase::Inst();
  // The calculated power is a percentage of the archer's damage: damage 200 at power 150 gives 200
  // x 150 x 0.01 = 300.
  auto share = [&](int32_t level) {
    return archer->damage * static_cast<float>(GameDataBase::CalculateSkillPower(idx, level)) * 0.01f;
  };
  switch (idx) {
    case 2:
      damage = share(levels.skill2Level);
      knockBackPower = static_cast<float>(GameDataBase::GetSkill2KnockbackPower(levels.skill2Level));
      break;
    // Each case writes just its own skill's side effect; the other powers keep what the template
    // gave them, and OnThrowDamage applies whichever are above 0.
    case 3:
      damage = share(levels.skill3Level);
      slowPower = kSkill3SlowPower;
      slowTime = GameDataBase::GetSkill3SlowTime(levels.skill3Level);
      break;
    case 4:
      damage = share(levels.skill4Level);
      stunTime = GameDataBase::GetSkill4StunTime(levels.skill4Level);
      break;
    default:
      break;
  }
}

void SkillBehaviour::OnThrowDamage() {
  // The search is repeated at each hit frame, so enemies that walked in or out since the last one
  // are counted correctly.
  FindTargets();
  for (const Ref<Area2D>& target : targets) {
    Area2D* area = target.Get();
    if (!area) continue;
    // The collider may sit on a child of the enemy, so the component is looked for up the parent
    // chain. Colliders with no enemy above them are passed over, as are enemies already dying.
    EnemyBehaviour* enemy = area->gameObject().GetComponentInParent<EnemyBehaviour>();
    if (!enemy || enemy->isDead) continue;
    enemy->OnTakeDamage(damage);
    if (knockBackPower > 0) enemy->OnTakeKnockBack(knockBackPower);
    if (slowPower > 0) enemy->OnTakeSlow(identityCode_, slowPower, slowTime);
    if (stunTime > 0) enemy->OnTakeStun(stunTime);
  }
}

void SkillBehaviour::OnSkillEnd() { scene().Destroy(&gameObject()); }

// Rebuilds targets from nothing. Without a physics world the list stays empty and the hit frame
// strikes nobody.
void SkillBehaviour::FindTargets() {
  targets.clear();
  PhysicsWorld* world = PhysicsWorld::Of(scene());
  if (!world) return;
  std::vector<Area2D*> found;
  for (const Ref<Area2D>& ref : targetingColiders) {
    const Area2D* area = ref.Get();
    if (!area) continue;
    world->OverlapArea(*area, static_cast<uint32_t>(targetingLayer), found);
    for (Area2D* collider : found) {
      const Ref<Area2D> candidate(collider);
      // Areas may overlap, so a collider found by two of them is stored once; otherwise it would
      // be struck twice in one hit frame.
      if (std::find(targets.begin(), targets.end(), candidate) == targets.end()) targets.push_back(candidate);
    }
  }
}

}  // namespace velkora
