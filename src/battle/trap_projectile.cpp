/*
 * Moves a shot in a straight line and settles what happens when it meets an enemy. InitProjectile
 * has to run first: it copies the trap's effects, aims the shot and starts its removal timer.
 * FixedUpdate then advances it while the battle plays, and OnTriggerEnter2D either makes a blast
 * or applies the hit, at most once.
 */
#include "battle/trap_projectile.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/trap_explosion.h"
#include "platform/physics/area_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

#include <cmath>
#include <numbers>

namespace velkora {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void TrapProjectile::Fields(FieldVisitor& v) {
  v("moveSpeed", moveSpeed);
  v("destroyTime", destroyTime);
  v("moveDir", moveDir);
  v("damage", damage);
  v("owner", owner);
}

void TrapProjectile::InitProjectile(TrapBehaviour* owner, Vec2 targetPos, float damage) {
  this->owner = owner;
  this->damage = damage;
  if (owner) {
    hit_ = owner->HitEffects();
    // Remembered apart from the template, so a bursting shot whose trap has gone is removed
    // without a blast and does not turn into a direct hit.
    bursts_ = static_cast<bool>(owner->projectileExplosionObj);
  }
  // Has to follow the copy above, which would overwrite the caller's damage.
  hit_.damage = damage;
  const Vec2 towards = targetPos - transform().Position();
  const float length = towards.Length();
  // Aimed at its own position, it keeps the way its template points.
  if (length > 0) {
    // From (1, 1) to (4, 5) the offset is (3, 4) and the length 5, so moveDir is (0.6, 0.8) and
    // the rotation about 53 degrees.
    moveDir = towards / length;
    transform().SetRotation(std::atan2(moveDir.y, moveDir.x) * kDegreesPerRadian);
  }
  scene().Destroy(&gameObject(), destroyTime);
}

void TrapProjectile::FixedUpdate() {
  const BattleView* view = BattleView::Inst();
  if (!view || view->curBattleStateType != BattleStateType::Play) return;
  // The heading comes from the rotation, not from moveDir: changing moveDir alone does not turn
  // the shot.
  const float radians = transform().Rotation() / kDegreesPerRadian;
  transform().Translate(Vec2{std::cos(radians), std::sin(radians)} * (moveSpeed * Time::kFixedDeltaTime));
}

void TrapProjectile::OnTriggerEnter2D(Area2D& other) {
  if (removed_) return;
  // Only an enemy's own body counts, not its range below it.
  EnemyBehaviour* enemy = other.gameObject().GetComponent<EnemyBehaviour>();
  if (!enemy) return;
  if (bursts_) {
    // The blast comes from the trap's template, which went with the trap.
    const TrapBehaviour* trap = owner.Get();
    if (const GameObject* blast = trap ? trap->projectileExplosionObj.Get() : nullptr) {
      GameObject* copy = scene().Instantiate(*blast, nullptr);
      copy->transform().SetPosition(transform().Position());
      copy->SetActive(true);
      if (auto* explosion = copy->GetComponent<TrapExplosion>()) explosion->InitData(owner.Get());
    }
  } else {
    // A dead enemy does not use up a direct shot, which flies on to the next one.
    if (enemy->isDead) return;
    hit_.ApplyHit(*enemy);
  }
  removed_ = true;
  scene().Destroy(&gameObject());
}

}  // namespace velkora
