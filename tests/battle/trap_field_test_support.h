#pragma once
// Real traps beside real enemies: the enemy tests' field (the game's layers, clips, content and a battle
// controller in Play whose own tick is held) with copies of the trap templates placed as a stage places
// them. The stage is the tenth, so an enemy (235 hit points) outlives a few trap hits of 10. Frames run
// as the main loop runs them, and each fixed step checks the listed enemies first, as the controller's
// tick does in Play.

#include "battle/trap_behaviour.h"
#include "battle/trap_explosion.h"
#include "battle/trap_projectile.h"
#include "enemy_test_support.h"
#include "trap_test_support.h"

#include <initializer_list>

namespace velkora::test {

// The battle's stat sheet trap damage: every attacking trap without a damage bonus line hits for it.
inline constexpr float kTrapDamage = 10;

class TrapFieldTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    battleView->curStageIdx = 10;
    battleView->curAllStats[StatType::trapDamage] = kTrapDamage;
  }

  TrapBehaviour& Place(int32_t idx, Vec2 position, int64_t grade = 1) {
    return PlaceTrap(scene, *catalogue, *battleView, idx, position, grade);
  }

  // Frames at 30 a second for `seconds`, each after the fixed steps that fall in it.
  void Frames(double seconds, std::initializer_list<EnemyBehaviour*> enemies = {}) {
    const double end = now + seconds;
    while (now + 1e-9 < end) {
      now += 1.0 / 30.0;
      while (scene.time().fixedStepCount * static_cast<double>(Time::kFixedDeltaTime) < now) {
        if (battleView->curBattleStateType == BattleStateType::Play) {
          for (EnemyBehaviour* enemy : enemies) enemy->OnStateCheck();
        }
        scene.RunFixedStep();
      }
      scene.RunFrame(now, now);
    }
  }

  static Area2D* Body(EnemyBehaviour& enemy) { return enemy.gameObject().GetComponent<Area2D>(); }

  // The shot a shooting trap's hit frame makes at `target`.
  TrapProjectile& Shoot(TrapBehaviour& trap, EnemyBehaviour& target) {
    trap.curProjectileTarget = Body(target);
    trap.OnThrowDamage();
    TrapProjectile* shot = Newest<TrapProjectile>();
    EXPECT_NE(shot, nullptr);
    return *shot;
  }
  // The burst a bursting shot makes at `at`.
  TrapExplosion& Burst(TrapBehaviour& trap, Vec2 at) {
    GameObject* copy = scene.Instantiate(*trap.projectileExplosionObj, nullptr);
    copy->transform().SetPosition(at);
    copy->SetActive(true);
    auto* blast = copy->GetComponent<TrapExplosion>();
    blast->InitData(&trap);
    return *blast;
  }
  // The last made of the shown T, or null.
  template <class T>
  T* Newest() const {
    std::vector<T*> all;
    scene.FindAll(all);
    return all.empty() ? nullptr : all.back();
  }

  double now = 0;
};

}  // namespace velkora::test
