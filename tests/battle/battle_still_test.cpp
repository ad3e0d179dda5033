// Outside Play the battle field holds still: a clip under way waits where it stands, so neither an
// enemy's blow nor the archer's volley comes while the battle is paused or over, and both go on from
// there when the battle plays again. The interface keeps moving meanwhile.

#include "platform/anim/animator.h"
#include "platform/ui/canvas.h"
#include "player_test_support.h"
#include "still_cases.h"
#include "trap_field_test_support.h"

#include <ostream>
#include <string>

namespace velkora::test {
namespace {

class BattleStandsStill : public TrapFieldTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(BattleStandsStill, AnEnemysBlowUnderWayWaitsForPlay) {
  const StillCase& c = GetParam();
  // Enemy 1 reaches 0.7 to its left and lands its blow 0.4 s into its clip.
  EnemyBehaviour* enemy = Spawn(1, {0, -2.6f});
  TrapBehaviour& wall = Place(2, {-0.6f, -2.6f});
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  Animator* banner = nullptr;
  {
    Scene::ConstructionScope scope(scene);
    banner = scene.CreateObject("Banner", canvas)->AddComponent<Animator>();
    banner->clips = {"TrapIdle"};
  }
  Frames(0.2, {enemy});
  ASSERT_EQ(enemy->anim->CurrentState(), EnemyBehaviour::attackAniName);
  ASSERT_FLOAT_EQ(wall.hp, wall.maxHp);

  StopBattle(*battleView, c);
  const double into = enemy->anim->NormalizedTime();
  const double bannerAt = banner->NormalizedTime();
  Frames(3, {enemy});
  EXPECT_FLOAT_EQ(wall.hp, wall.maxHp);
  EXPECT_DOUBLE_EQ(enemy->anim->NormalizedTime(), into);
  EXPECT_GT(banner->NormalizedTime(), bannerAt + 2.5) << "the interface plays on";
  if (!ResumeBattle(*battleView, c)) return;
  Frames(0.4, {enemy});
  EXPECT_FLOAT_EQ(wall.hp, wall.maxHp - enemy->damage);
}

INSTANTIATE_TEST_SUITE_P(States, BattleStandsStill, ::testing::ValuesIn(kStillCases), StillCaseName);

TEST_F(TrapFieldTest, ATrapBlastOfAGivenUpRunGoesWithTheLobby) {
  TrapBehaviour& catapult = Place(8, {-3, 4});
  const Ref<GameObject> blast = &Burst(catapult, {2, 0}).gameObject();
  battleView->OnGiveUp();
  battleView->OpenView();
  Frames(0.1);
  EXPECT_FALSE(blast) << "held, it would strike in the next run";
}

// The three ends of a run that open the result screen and then the lobby.
enum class RunEnd { GiveUp, Loss, LastStageWon };
struct RunEndCase {
  const char* name;
  RunEnd end;
};
void PrintTo(const RunEndCase& c, std::ostream* os) { *os << c.name; }
const RunEndCase kRunEnds[] = {{"GivenUp", RunEnd::GiveUp}, {"Lost", RunEnd::Loss}, {"LastStageWon", RunEnd::LastStageWon}};

class LobbyAfterRun : public TrapFieldTest, public ::testing::WithParamInterface<RunEndCase> {
 protected:
  void EndRun() {
    switch (GetParam().end) {
      case RunEnd::GiveUp:
        battleView->OnGiveUp();
        break;
      case RunEnd::Loss:
        battleView->OnGameEnd(false);
        break;
      case RunEnd::LastStageWon:
        battleView->curStageIdx = catalogue->GetLastNormalStageIdx();
        battleView->remainingEnemys.clear();
        battleView->OnGameEnd(true);
        break;
    }
  }
};

TEST_P(LobbyAfterRun, WhatWasDyingLeavesTheField) {
  EnemyBehaviour* enemy = Spawn(1, {0, -2.6f});
  const Ref<GameObject> dyingEnemy = &enemy->gameObject();
  TrapBehaviour& wall = Place(2, {-3, -2.6f});
  const Ref<GameObject> dyingTrap = &wall.gameObject();
  enemy->OnTakeDamage(enemy->hp);
  wall.OnTakeDamage(wall.hp);
  Frames(0.1, {enemy});
  ASSERT_TRUE(enemy->anim->IsPlaying(EnemyBehaviour::deadAniName));
  ASSERT_TRUE(wall.anim->IsPlaying(TrapBehaviour::deadAniName));

  EndRun();
  battleView->OpenView();
  Frames(0.1);
  EXPECT_FALSE(dyingEnemy) << "held in its Die clip, it would stand on the lobby's field for ever";
  EXPECT_FALSE(dyingTrap);
}

INSTANTIATE_TEST_SUITE_P(Ends, LobbyAfterRun, ::testing::ValuesIn(kRunEnds),
                         [](const ::testing::TestParamInfo<RunEndCase>& info) { return std::string(info.param.name); });

class ArcherStandsStill : public ArcherTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(ArcherStandsStill, AVolleyUnderWayWaitsForPlay) {
  const StillCase& c = GetParam();
  // The gauge stays out of the way: only the clip already playing may release.
  Stats()[StatType::attackSpeed] = 0;
  archer->curAttackCoolTime = 1.01f;
  Steps(1);
  ASSERT_NE(archer->anim->CurrentState(), PlayerBehaviour::IdleAniName);
  StopBattle(*view, c);
  Seconds(2);
  EXPECT_TRUE(Projectiles().empty());
  if (!ResumeBattle(*view, c)) return;
  Seconds(0.5);
  EXPECT_EQ(Projectiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(States, ArcherStandsStill, ::testing::ValuesIn(kStillCases), StillCaseName);

}  // namespace
}  // namespace velkora::test
