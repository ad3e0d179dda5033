#pragma once
// Real traps beside real enemies: the enemy tests' field (the game's layers, clips, content and a battle
// controller in Play whose own tick is held) with copies of the trap templates placed as a stage places
// them. Frames run as the main loop runs them, and each fixed step checks the listed enemies first, as
// the controller's tick does in Play.

#include "battle/trap_behaviour.h"
#include "enemy_test_support.h"
#include "trap_test_support.h"

#include <initializer_list>

namespace velkora::test {

class TrapFieldTest : public EnemyTest {
 protected:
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

  double now = 0;
};

}  // namespace velkora::test
