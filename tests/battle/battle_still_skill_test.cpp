// Outside Play a skill effect on the field holds its clip too: it strikes nobody while the battle is
// paused or over, and strikes from where it stood when the battle plays again.

#include "battle/skill_behaviour.h"
#include "skill_test_world.h"
#include "still_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora::test {
namespace {

class HitCount final : public EnemyBehaviour {
 public:
  int hits = 0;
  void OnTakeDamage(float) override { ++hits; }
};

class SkillStandsStill : public ::testing::Test, public SkillWorld, public ::testing::WithParamInterface<StillCase> {
 protected:
  void Frames(double seconds) {
    for (const double end = now + seconds; now + 1e-9 < end;) {
      now += 1.0 / 30.0;
      scene.RunFixedStep();
      scene.RunFrame(now, now);
    }
  }
  double now = 0;
};

TEST_P(SkillStandsStill, AMeteorUnderWayStrikesOnlyInPlay) {
  const StillCase& c = GetParam();
  LayoutLoader::Load(scene, DataPath("world/skill_effects.json"), nullptr);
  HitCount* enemy = AddEnemy<HitCount>({-1.5f, -2.6f});
  GameObject* meteor = scene.Instantiate(*scene.Find("SkillEffects/Skill2"), nullptr);
  meteor->SetActive(true);
  const Ref<GameObject> alive(meteor);
  Frames(1.0 / 30.0);
  (view->*c.stop)();
  Frames(5);
  EXPECT_EQ(enemy->hits, 0);
  EXPECT_TRUE(alive) << "its clip never reaches its end";
  if (!c.resume) return;

  (view->*c.resume)();
  Frames(5);
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(States, SkillStandsStill, ::testing::ValuesIn(kStillCases), StillCaseName);

}  // namespace
}  // namespace velkora::test
