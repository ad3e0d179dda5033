// Outside Play a skill effect on the field holds its clip too: it strikes nobody while the battle is
// paused or over, and strikes from where it stood when the battle plays again.

#include "battle/skill_behaviour.h"
#include "platform/log.h"
#include "skill_test_world.h"
#include "still_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velkora::test {
namespace {

// The override replaces the damage handling of EnemyBehaviour, so a strike only raises the count
// and the enemy stays on the field as a target.
class HitCount final : public EnemyBehaviour {
 public:
  int hits = 0;
  void OnTakeDamage(float, bool) override { ++hits; }
};

class SkillField : public ::testing::Test, public SkillWorld {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    LayoutLoader::Load(scene, DataPath("world/skill_effects.json"), nullptr);
  }
  void TearDown() override { Log::SetEchoToStderr(true); }

  GameObject* Meteor() {
    // Copies the template rather than waking it, because the struck meteor destroys itself and the
    // template has to serve the next cast.
    GameObject* meteor = scene.Instantiate(*scene.Find("SkillEffects/Skill2"), nullptr);
    meteor->SetActive(true);
    return meteor;
  }
  void Frames(double seconds) {
    // The slack absorbs rounding in the repeated addition: Frames(1.0 / 30.0) from 0 ends after
    // one frame, not two.
    for (const double end = now + seconds; now + 1e-9 < end;) {
      now += 1.0 / 30.0;
      scene.RunFixedStep();
      scene.RunFrame(now, now);
    }
  }
  double now = 0;
};

class SkillStandsStill : public SkillField, public ::testing::WithParamInterface<StillCase> {};

TEST_P(SkillStandsStill, AMeteorUnderWayStrikesOnlyInPlay) {
  const StillCase& c = GetParam();
  HitCount* enemy = AddEnemy<HitCount>({-1.5f, -2.6f});
  const Ref<GameObject> alive(Meteor());
  // One frame puts the clip under way before the battle stops.
  Frames(1.0 / 30.0);
  StopBattle(*view, c);
  Frames(5);
  EXPECT_EQ(enemy->hits, 0);
  EXPECT_TRUE(alive) << "its clip never reaches its end";
  // Cases that cannot return to Play end here, with the meteor still held.
  if (!ResumeBattle(*view, c)) return;
  Frames(5);
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_FALSE(alive);
}

TEST_F(SkillField, AMeteorOfAGivenUpRunGoesWithTheLobby) {
  const Ref<GameObject> alive(Meteor());
  Frames(1.0 / 30.0);
  view->OnGiveUp();
  view->OpenView();
  // OpenView does not have to destroy at once; a frame lets the removal take effect before the Ref
  // is read.
  Frames(1.0 / 30.0);
  EXPECT_FALSE(alive) << "held, it would strike in the next run";
  EXPECT_TRUE(scene.Find("SkillEffects/Skill2")) << "the template stays";
}

INSTANTIATE_TEST_SUITE_P(States, SkillStandsStill, ::testing::ValuesIn(kStillCases), StillCaseName);

}  // namespace
}  // namespace velkora::test
