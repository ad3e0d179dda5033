// The battle controller on the real game scene: its states, the stage queue and its shuffle, the waves,
// the stage advance inside the tick, the start delay, and the castle's hit-point line.

#include "battle/battle_view.h"

#include "battle/castle_behaviour.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "battle/result_view.h"
#include "battle_test_support.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "records/player_settings.h"
#include "records/user_battle_data_base.h"

#include "platform/audio/audio_source.h"
#include "screens/escape_popup_view.h"
#include "shell/sound_system.h"
#include "screens/escape_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace velkora {
namespace {

// An enemy that dies on its first state check, as a real one declares its death from there.
class DyingEnemy final : public EnemyBehaviour {
  VELKORA_COMPONENT(DyingEnemy)

 public:
  // The death is reported from inside the tick, so whatever RemoveEnemy sets off, such as a win
  // and the next stage, happens while that tick is still running.
  void OnStateCheck() override {
    isDead = true;
    // Takes the enemy off the live list. With the list and the queue both empty this is what wins
    // the stage.
    BattleView::Inst()->RemoveEnemy(*this);
  }
};

// Each test gets a scene of its own that has finished its start-up and stands in the lobby. The
// random seed is fixed, so waves and shuffles repeat from run to run.
class BattleViewTest : public ::testing::Test, public test::BattleWorld {
 protected:
  using Entry = BattleView::RemainingEnemyListData;

  // A live enemy the controller knows, standing in for a spawned one.
  EnemyBehaviour& AddDyingEnemy() {
    GameObject* object = scene.CreateObject("DyingEnemy");
    auto* enemy = object->AddComponent<DyingEnemy>();
    // Registered by hand because CreateEnemy did not make it; the controller learns of live
    // enemies through this list alone.
    Battle().enemyList.emplace_back(enemy);
    return *enemy;
  }
  // A battle in Play at `stage` with nothing queued and one enemy left, which the next tick kills.
  void LastEnemyOfStage(int32_t stage) {
    // The order matters here: the chosen stage is read when the battle starts, the reset then
    // clears the field, and the queue is emptied last so that the next death can win.
    UserBattleDataBase::Inst().lateSelectStageNum = stage;
    Battle().OnPlayNormalBattle();
    Battle().ResetBattleView();
    Battle().remainingEnemys.clear();
    // The delay counts up from 0, so this value means it is over and the next step reaches the
    // enemy instead of waiting.
    Battle().curEnemyCreateDelay = BattleView::kStartDelay;
    AddDyingEnemy();
  }
  std::vector<int32_t> QueueIdx() const {
    std::vector<int32_t> idx;
    // Listed front to back, while waves are taken from the back.
    for (const Entry& entry : Battle().remainingEnemys) idx.push_back(entry.idx);
    return idx;
  }
  std::vector<int32_t> LiveEnemyIdx() const {
    std::vector<int32_t> idx;
    for (const Ref<EnemyBehaviour>& enemy : Battle().enemyList) idx.push_back(enemy->idx);
    return idx;
  }
  // A queue of `count` entries of distinct-looking enemies whose templates exist.
  void Queue(int count) {
    Battle().remainingEnemys.clear();
    // Gives 1, 2, 3, 1, 2 and so on. Neighbours differ, so a wave taken in the wrong order would
    // show.
    for (int i = 0; i < count; ++i) Battle().remainingEnemys.push_back({false, 1 + i % 3});
  }
};

TEST_F(BattleViewTest, TheStartUpOpensTheLobbyWithAFullCastleAndAnEmptyField) {
  const BattleView& battle = Battle();
  EXPECT_EQ(battle.curBattleStateType, BattleStateType::Wait);
  EXPECT_TRUE(battle.enemyList.empty());
  EXPECT_TRUE(battle.trapList.empty());
  EXPECT_EQ(scene.Find("BattleField/TrapsRoot"), nullptr) << "the field's placeholders went at the start";
  EXPECT_EQ(scene.Find("BattleField/EnemyRoot"), nullptr);
  const CastleBehaviour& castle = *battle.castleBehaviour;
  EXPECT_GT(castle.maxHp, 0);
  EXPECT_EQ(castle.hp, castle.maxHp);
  // The stat total has to be worked out before the castle is filled, or the castle would stand at
  // an older maximum.
  EXPECT_EQ(castle.maxHp, battle.curAllStats[StatType::castleHp]);
}

TEST_F(BattleViewTest, AWaveIsThreeToFiveEnemiesTakenFromTheBackOfTheQueue) {
  struct Case {
    int queued;
    int minSpawned;
    int maxSpawned;
  };
  // A wave draws 3 to 5 but cannot take more than is queued, so 2 queued give 2, and 4 queued give
  // 3 or 4.
  const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 3, 4}, {7, 3, 5}, {40, 3, 5}};
  std::map<int, int> sizes;
  for (const Case& c : cases) {
    for (int round = 0; round < 30; ++round) {
      // Clears the field, so the list afterwards holds this wave alone.
      Battle().ResetBattleView();
      Queue(c.queued);
      const std::vector<int32_t> before = QueueIdx();
      Battle().CreateEnemy();
      const int spawned = static_cast<int>(Battle().enemyList.size());
      ASSERT_GE(spawned, c.minSpawned) << c.queued << " queued";
      ASSERT_LE(spawned, c.maxSpawned) << c.queued << " queued";
      EXPECT_EQ(Battle().remainingEnemys.size(), before.size() - static_cast<size_t>(spawned));
      // Reads the old queue backwards. Seven entries 1 2 3 1 2 3 1 and a wave of three give 1, 3,
      // 2.
      std::vector<int32_t> expected(before.rbegin(), before.rbegin() + spawned);
      EXPECT_EQ(LiveEnemyIdx(), expected) << "the last entry comes first";
      // Shorter queues can cut a draw down, so only the 60 waves from 7 and 40 entries count
      // towards the sizes.
      if (c.queued >= 5) ++sizes[spawned];
    }
  }
  EXPECT_EQ(sizes.size(), 3u) << "with enough queued, each of 3, 4 and 5 comes up";
}

TEST_F(BattleViewTest, ASpawnedEnemyStandsAtTheSpawnPointWithinTwoUnitsUpOrDownAndIsShown) {
  const Vec2 spawn = Battle().enemyCreatePosition->transform().Position();
  float lowest = spawn.y;
  float highest = spawn.y;
  // The field is not reset between rounds, so at least 60 enemies gather and the spread can be
  // judged from all of them.
  for (int round = 0; round < 20; ++round) {
    Queue(5);
    Battle().CreateEnemy();
  }
  for (const Ref<EnemyBehaviour>& enemy : Battle().enemyList) {
    const Vec2 at = enemy->transform().Position();
    EXPECT_EQ(at.x, spawn.x);
    EXPECT_GE(at.y, spawn.y - 2.0f);
    EXPECT_LE(at.y, spawn.y + 2.0f);
    EXPECT_TRUE(enemy->gameObject().ActiveInHierarchy());
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
  }
  // The offset is random within 2 units either way. Asking for more than 1 shows a real spread
  // without needing a draw at the very edge.
  EXPECT_LT(lowest, spawn.y - 1.0f) << "the spread reaches well below";
  EXPECT_GT(highest, spawn.y + 1.0f) << "and well above";
}

TEST_F(BattleViewTest, TheQueueHoldsEveryEnemyOfTheStageBlockAndCountsThem) {
  Battle().curStageIdx = 14;
  Battle().CreateStage();
  const StageData& block = *GameDataBase::Inst()->FindNormalSatageData(14);
  std::map<std::pair<bool, int32_t>, int32_t> listed;
  // Adds up, because a block may list the same enemy in more than one entry.
  for (const EnemyListData& entry : block.enemys) listed[{entry.isMiddleBoss, entry.idx}] += entry.count;
  std::map<std::pair<bool, int32_t>, int32_t> queued;
  // Compared as counts, since the queue has been shuffled and its order means nothing here.
  for (const Entry& entry : Battle().remainingEnemys) ++queued[{entry.isMiddleBoss, entry.idx}];
  EXPECT_EQ(queued, listed);
  // The total is taken while the queue is still whole; waves shorten the queue afterwards.
  EXPECT_EQ(Battle().allEnemyCount, static_cast<int32_t>(Battle().remainingEnemys.size()));
  EXPECT_EQ(Battle().curCreateWaitTime, 0.0f);
}

TEST_F(BattleViewTest, TheQueueIsShuffledBySwappingEachPlaceWithAnyPlace) {
  // Of the 27 equally likely draws for three entries, swapping each place with any place gives the
  // orders 021, 102 and 120 five times each and the other three four times; a fair shuffle would give
  // every order a sixth of the runs.
  GameDataBase::Inst()->normalStageDatas[0].enemys = {{false, 0, 1}, {false, 1, 1}, {false, 2, 1}};
  // No traps, so the many rebuilds below place nothing on the field.
  UserBattleDataBase::Inst().placedTraps = {};
  std::map<std::vector<int32_t>, int> orders;
  constexpr int kRuns = 27000;
  for (int run = 0; run < kRuns; ++run) {
    // CreateStage builds a new queue on each call, so every run shuffles from the same starting
    // order 0, 1, 2.
    Battle().curStageIdx = 1;
    Battle().CreateStage();
    ++orders[QueueIdx()];
  }
  const std::map<std::vector<int32_t>, int> fives = {{{0, 2, 1}, 5}, {{1, 0, 2}, 5}, {{1, 2, 0}, 5}};
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) {
    // Each of the 27 draws is worth 1000 runs, so an order is expected 5000 or 4000 times: 3 *
    // 5000 + 3 * 4000 = 27000.
    const int expected = (fives.contains(order) ? 5 : 4) * (kRuns / 27);
    // A fair shuffle would give 4500 each, 500 away from either figure, so a band of 300 tells the
    // two apart and still leaves room for chance.
    EXPECT_NEAR(count, expected, 300) << order[0] << order[1] << order[2];
  }
}

TEST_F(BattleViewTest, ButtonsMoveTheStateOnlyWhereTheyMakeSense) {
  using S = BattleStateType;
  enum class Press { Pause, Continue, GiveUp };
  struct Case {
    S from;
    Press press;
    S to;
  };
  const Case cases[] = {
      {S::Play, Press::Pause, S::Pause}, {S::Pause, Press::Pause, S::Pause},   {S::Wait, Press::Pause, S::Wait},
      {S::End, Press::Pause, S::End},    {S::Pause, Press::Continue, S::Play}, {S::Wait, Press::Continue, S::Wait},
      {S::End, Press::Continue, S::End}, {S::Play, Press::Continue, S::Play},  {S::Play, Press::GiveUp, S::End},
      {S::Pause, Press::GiveUp, S::End}, {S::End, Press::GiveUp, S::End},
  };
  for (const Case& c : cases) {
    // Written directly, so each case starts from its own state whatever the press before it did.
    Battle().curBattleStateType = c.from;
    switch (c.press) {
      case Press::Pause:
        Battle().ButtonPuase();
        break;
      case Press::Continue:
        Battle().ButtonContinue();
        break;
      case Press::GiveUp:
        Battle().OnGiveUp();
        break;
    }
    EXPECT_EQ(Battle().curBattleStateType, c.to)
        << "from " << static_cast<int>(c.from) << " pressing " << static_cast<int>(c.press);
  }
}

TEST_F(BattleViewTest, TheBackKeyPausesAndContinuesABattleAndAsksToQuitOnlyInTheLobby) {
  EscapeSystem& escape = *EscapeSystem::Inst();
  const EscapePopupView& exitPopup = *EscapePopupView::Inst();
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();

  // With no view open the key acts on the battle: the first press pauses it and the second
  // continues it.
  escape.OnBackKey();
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Pause);
  EXPECT_TRUE(Battle().pausePanelObj->ActiveInHierarchy()) << "the battle must not run on behind a prompt";
  EXPECT_FALSE(exitPopup.IsActive());
  escape.OnBackKey();
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Play);
  EXPECT_FALSE(Battle().pausePanelObj->ActiveInHierarchy());
  EXPECT_FALSE(exitPopup.IsActive());

  // An open view still closes first, in the battle as anywhere.
  ResultView::Inst()->Open();
  // Set after the result view opens, so the key meets an open view over a finished battle. It
  // closes the view and goes no further.
  Battle().curBattleStateType = BattleStateType::End;
  escape.OnBackKey();
  EXPECT_FALSE(ResultView::Inst()->IsActive());
  EXPECT_FALSE(exitPopup.IsActive());

  // Back to Wait, the one state in which the key with nothing open leads to the quit prompt.
  Battle().OpenView();
  escape.OnBackKey();
  EXPECT_TRUE(exitPopup.IsActive()) << "the lobby asks whether to quit";
}

TEST_F(BattleViewTest, TheDoubleSpeedRunsTwoGameFramesADrawnOneOnlyWhileABattlePlays) {
  EXPECT_FALSE(PlayerSettings::BattleSpeedDoubled()) << "off for a new player";
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  // Speed comes from running more game frames for each drawn one; the length of a step stays the
  // same, so the battle's rules do not change with it.
  EXPECT_EQ(scene.GameFramesPerDraw(), 1);
  EXPECT_EQ(Battle().battleSpeedButton->TargetImage()->color, Color::Grey());

  // Pressed during Play, so the new pace has to apply at once and not only from the next battle.
  Battle().ButtonBattleSpeed();
  EXPECT_EQ(scene.GameFramesPerDraw(), 2);
  EXPECT_EQ(store.Get(PlayerSettings::kBattleSpeedKey), "2") << "kept beside the records";
  EXPECT_EQ(Battle().battleSpeedButton->TargetImage()->color, Color::White());
  Battle().ButtonPuase();
  EXPECT_EQ(scene.GameFramesPerDraw(), 1) << "the pause panel keeps its pace";
  Battle().ButtonContinue();
  EXPECT_EQ(scene.GameFramesPerDraw(), 2);
  Battle().OnGiveUp();
  // The end of the run drops the pace but not the setting, which is why the next battle starts at
  // 2 without another press.
  EXPECT_EQ(scene.GameFramesPerDraw(), 1);
  Battle().OpenView();
  Battle().OnPlayNormalBattle();
  EXPECT_EQ(scene.GameFramesPerDraw(), 2) << "the next battle runs fast too";
  Battle().ButtonBattleSpeed();
  EXPECT_EQ(scene.GameFramesPerDraw(), 1);
  // Pressing again clears the stored choice too, not only the pace of this battle.
  EXPECT_FALSE(PlayerSettings::BattleSpeedDoubled());
}

TEST_F(BattleViewTest, TheFirstBattlesHintGoesAtTheFirstTouchForGood) {
  GameObject& hint = *Battle().firstBattleHintObj;
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  EXPECT_TRUE(hint.ActiveInHierarchy()) << "a new player's first battle";
  // Losing does not count as having understood the hint; only a touch or a won stage ends it.
  Battle().OnGameEnd(false);
  Battle().OpenView();
  Battle().OnPlayNormalBattle();
  EXPECT_TRUE(hint.ActiveInHierarchy()) << "lost without a touch: the hint is still needed";
  Battle().SetTouchPosition({3, -2});
  EXPECT_FALSE(hint.ActiveInHierarchy());
  // Written to the store at the touch, so the hint stays away in later battles and not just in
  // this one.
  EXPECT_EQ(store.Get(PlayerSettings::kFirstBattleHintKey), "1") << "kept beside the records";
  Battle().OnGiveUp();
  Battle().OpenView();
  Battle().OnPlayNormalBattle();
  EXPECT_FALSE(hint.ActiveInHierarchy());
}

TEST_F(BattleViewTest, APlayerWhoHasWonAStageNeedsNoHint) {
  // The hint's own key is still unset here. The highest stage alone has to keep the hint away.
  UserBattleDataBase::Inst().highestStage = 125;
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  EXPECT_FALSE(Battle().firstBattleHintObj->ActiveInHierarchy()) << "records older than the hint";
}

TEST_F(BattleViewTest, AWonStageEndsTheFirstBattlesHintToo) {
  LastEnemyOfStage(1);
  ASSERT_TRUE(Battle().firstBattleHintObj->ActiveInHierarchy());
  // One step is enough: the enemy dies, the stage is won and the hint goes, all within it.
  Steps(1);
  ASSERT_EQ(Battle().curStageIdx, 2);
  EXPECT_FALSE(Battle().firstBattleHintObj->ActiveInHierarchy());
  EXPECT_TRUE(PlayerSettings::FirstBattleHintSeen());
}

TEST_F(BattleViewTest, ABattlePlaysItsOwnThemeUntilTheResultScreen) {
  const AudioSource& music = *SoundSystem::Inst()->bgmAudioSource;
  EXPECT_EQ(music.Clip(), SoundSystem::Inst()->homeBgm);
  // Giving up and losing reach the result screen through different calls, and both have to bring
  // the home music back before the lobby opens.
  for (bool giveUp : {true, false}) {
    UserBattleDataBase::Inst().lateSelectStageNum = 1;
    Battle().OnPlayNormalBattle();
    EXPECT_EQ(music.Clip(), SoundSystem::Inst()->battleBgm);
    if (giveUp) {
      Battle().OnGiveUp();
    } else {
      Battle().OnGameEnd(false);
    }
    EXPECT_EQ(music.Clip(), SoundSystem::Inst()->homeBgm) << (giveUp ? "given up" : "lost");
    Battle().OpenView();
    EXPECT_EQ(music.Clip(), SoundSystem::Inst()->homeBgm);
  }
}

TEST_F(BattleViewTest, StartingABattleBuildsTheChosenStageAndHidesTheLobby) {
  UserBattleDataBase::Inst().lateSelectStageNum = 3;
  Battle().OnPlayNormalBattle();
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Play);
  EXPECT_EQ(Battle().curStageIdx, 3);
  EXPECT_EQ(Battle().curSelectStageNumText->text, "Stage 3");
  EXPECT_FALSE(Battle().remainingEnemys.empty());
  // The two lists mirror each other: the first is hidden during a battle and shown in the lobby,
  // the second the other way round. An object in both would fail one of these loops.
  for (const Ref<GameObject>& object : Battle().inactiveObjsAtStartGame) EXPECT_FALSE(object->ActiveSelf());
  for (const Ref<GameObject>& object : Battle().inactiveObjsAtOpenBattleView) EXPECT_TRUE(object->ActiveSelf());

  Battle().OpenView();
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Wait);
  for (const Ref<GameObject>& object : Battle().inactiveObjsAtStartGame) EXPECT_TRUE(object->ActiveSelf());
  for (const Ref<GameObject>& object : Battle().inactiveObjsAtOpenBattleView) EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(BattleViewTest, TheFirstWaveComesAfterTheStartDelayAndTheNextEveryTwoAndAHalfSeconds) {
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  // Replaces the stage's own queue. The first wave takes at most 5 of the 12, so at least 7 are
  // left for the second.
  Queue(12);
  // The delay and the wave timer add up steps of 0.02 s in single precision, so the boundaries may fall
  // a step late; the checks stand two steps clear of them.
  Steps(48);
  EXPECT_TRUE(Battle().enemyList.empty()) << "0.96 s: still in the start delay";
  Steps(4);
  const size_t firstWave = Battle().enemyList.size();
  EXPECT_GE(firstWave, 3u) << "1.04 s";
  Steps(121);
  EXPECT_EQ(Battle().enemyList.size(), firstWave) << "2.42 s after the first wave";
  // The steps come to 48 + 4 + 121 + 4 = 177, or 3.54 s, just past the second wave due at about 1
  // + 2.5 s.
  Steps(4);
  EXPECT_GT(Battle().enemyList.size(), firstWave) << "2.5 s after it";
}

TEST_F(BattleViewTest, PausingDuringTheStartDelayHoldsItWhereItWas) {
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  Steps(25);
  Battle().ButtonPuase();
  const float held = Battle().curEnemyCreateDelay;
  // 25 steps of 0.02 s have passed.
  EXPECT_NEAR(held, 0.5f, 1e-4f);
  // 4 s of pause, longer than the delay and a wave interval together, so a timer that kept running
  // would have sent enemies.
  Steps(200);
  // Compared exactly, since a held timer adds nothing and so has no rounding to allow for.
  EXPECT_EQ(Battle().curEnemyCreateDelay, held);
  EXPECT_TRUE(Battle().enemyList.empty());
  Battle().ButtonContinue();
  // 25 + 23 steps make 0.96 s of Play, still inside the delay; four more make 1.04 s.
  Steps(23);
  EXPECT_TRUE(Battle().enemyList.empty());
  Steps(4);
  EXPECT_FALSE(Battle().enemyList.empty()) << "the delay ran on from where it was held";
}

TEST_F(BattleViewTest, AWinAdvancesInsideTheTickAndSendsTheNextStagesFirstWaveAtOnce) {
  UserBattleDataBase::Inst().SetHighestStageNum(5);
  LastEnemyOfStage(5);
  // In this one tick the last enemy dies, the win moves on to stage 6 and builds its queue, and
  // the rest of the tick sends a wave from it.
  Steps(1);
  const BattleView& battle = Battle();
  EXPECT_EQ(battle.curStageIdx, 6);
  EXPECT_EQ(battle.curBattleStateType, BattleStateType::Play);
  EXPECT_FALSE(battle.enemyList.empty()) << "the new stage's first wave came in the same tick";
  EXPECT_EQ(battle.curEnemyCreateDelay, 0.0f) << "its start delay holds the next ticks";
  EXPECT_TRUE(battle.stageClearObj->ActiveSelf());
  EXPECT_EQ(UserBattleDataBase::Inst().highestStage, 6);
  EXPECT_EQ(UserBattleDataBase::Inst().lateSelectStageNum, 5) << "the chosen stage stays chosen";
  EXPECT_EQ(battle.curSelectStageNumText->text, "Stage 6");

  const size_t wave = battle.enemyList.size();
  // 0.98 s, one step short of the delay. The wave sent in the winning tick stays the only one
  // until it has passed.
  Steps(49);
  EXPECT_EQ(battle.enemyList.size(), wave) << "the new stage's delay holds everything";
}

TEST_F(BattleViewTest, WinningTheLastStageRaisesNothingAndEndsTheRun) {
  // Taken from the loaded content, so the test holds when stages are added.
  const int32_t last = GameDataBase::Inst()->GetLastNormalStageIdx();
  struct Case {
    int32_t stage;
    int32_t highestAfter;
    int32_t stageAfter;
    BattleStateType stateAfter;
  };
  // One stage before the last still moves on and raises the record; the last has nowhere to go, so
  // stage and record stay and the run ends.
  const Case cases[] = {
      {last - 1, last, last, BattleStateType::Play},
      {last, last, last, BattleStateType::End},
  };
  for (const Case& c : cases) {
    // Brings the record level with the stage being won, so that the win is one that could raise
    // it.
    UserBattleDataBase::Inst().highestStage = c.stage;
    LastEnemyOfStage(c.stage);
    Steps(1);
    EXPECT_EQ(UserBattleDataBase::Inst().highestStage, c.highestAfter) << "stage " << c.stage;
    EXPECT_EQ(Battle().curStageIdx, c.stageAfter) << "stage " << c.stage;
    EXPECT_EQ(Battle().curBattleStateType, c.stateAfter) << "stage " << c.stage;
  }
}

TEST_F(BattleViewTest, OnlyTheLastLiveEnemyOfAnEmptyQueueWinsAndOnlyOnce) {
  UserBattleDataBase::Inst().lateSelectStageNum = 2;
  Battle().OnPlayNormalBattle();
  Battle().ResetBattleView();
  // Set after the reset, which would have cleared it.
  Battle().remainingEnemys = {{false, 1}};
  EnemyBehaviour& first = AddDyingEnemy();
  EnemyBehaviour& second = AddDyingEnemy();
  Battle().RemoveEnemy(first);
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Play) << "one enemy still queued";
  Battle().remainingEnemys.clear();
  // Now the live list and the queue are both empty, so this removal wins and the stage goes from 2
  // to 3.
  Battle().RemoveEnemy(second);
  EXPECT_EQ(Battle().curStageIdx, 3);

  // A battle that has ended ignores a further result, so a win reported twice cannot skip a stage.
  Battle().curBattleStateType = BattleStateType::End;
  Battle().OnGameEnd(true);
  EXPECT_EQ(Battle().curStageIdx, 3) << "a second end of the same stage does nothing";
}

TEST_F(BattleViewTest, AStageWithoutEnemiesNeverEndsByItself) {
  GameDataBase::Inst()->normalStageDatas[0].enemys.clear();
  UserBattleDataBase::Inst().lateSelectStageNum = 1;
  Battle().OnPlayNormalBattle();
  // 20 s of Play. A win is looked for when an enemy is removed, and with nobody to remove that
  // moment never comes.
  Steps(1000);
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::Play);
  EXPECT_EQ(Battle().curStageIdx, 1);
  Battle().OnGiveUp();
  EXPECT_EQ(Battle().curBattleStateType, BattleStateType::End);
}

// A block past what a stage may send (the content check refuses it; here it came another way) is not
// built: its queue of two billion enemies would fill the memory before the battle began.
TEST_F(BattleViewTest, AStagePastTheEnemyBoundIsNotBuilt) {
  // The sum is 2,000,000,001, still under the 32-bit limit of 2,147,483,647. The bound applies to
  // the whole block, so the single enemy of the second entry is not sent either.
  GameDataBase::Inst()->normalStageDatas[0].enemys = {{false, 0, 2'000'000'000}, {false, 1, 1}};
  LogCapture log;
  Battle().curStageIdx = 1;
  Battle().CreateStage();
  EXPECT_TRUE(Battle().remainingEnemys.empty());
  EXPECT_EQ(Battle().allEnemyCount, 0);
  // Counted once, so the refusal is told in one line and not once for each entry.
  EXPECT_EQ(log.Count("Stage 1 would send 2000000001 enemies, more than the 1000 a stage sends; it sends none"), 1);
}

TEST_F(BattleViewTest, TheCastleLineShowsCeilingsAndTheBarTheFractionLeft) {
  struct Case {
    float hp;
    float maxHp;
    const char* text;
    float scale;
  };
  // Rounding up keeps a castle that still stands from reading 0: 0.2 shows as 1. The bar takes the
  // exact quotient and is not capped, so 3 of 2.5 shows HP 3/3 at a scale of 1.2.
  const Case cases[] = {
      {0.2f, 1000, "HP 1/1000", 0.0002f}, {1000, 1000, "HP 1000/1000", 1}, {999.5f, 1000, "HP 1000/1000", 0.9995f},
      {0, 1000, "HP 0/1000", 0},          {3, 2.5f, "HP 3/3", 1.2f},
  };
  CastleBehaviour& castle = *Battle().castleBehaviour;
  for (const Case& c : cases) {
    castle.hp = c.hp;
    castle.maxHp = c.maxHp;
    Battle().RefreshCastleHp();
    EXPECT_EQ(Battle().castleHpText->text, c.text);
    EXPECT_NEAR(Battle().castleHpBarImage->transform().LocalScale().x, c.scale, 1e-6f) << c.text;
  }
}

TEST_F(BattleViewTest, ASlotNamingATrapThePlayerDoesNotOwnStaysEmpty) {
  // 0 leaves a slot empty. The third entry is named as slot 3, so the log counts slots from 1.
  UserBattleDataBase::Inst().placedTraps = {0, 0, 999, 0, 0, 0, 0, 0, 0, 0};
  Battle().curStageIdx = 1;
  Battle().CreateStage();
  EXPECT_TRUE(Battle().trapList.empty());
  EXPECT_TRUE(Logged("Slot 3 names trap 999, which the player does not own")) << "one line tells why";
}

TEST_F(BattleViewTest, ADamageTextShowsOverItsWorldPointAndGoesASecondLater) {
  GameObject& root = *Battle().damageTextRootTrans;
  const size_t before = root.Children().size();
  Battle().CreateDamageText("42", {2.0f, -1.5f});
  ASSERT_EQ(root.Children().size(), before + 1);
  GameObject& copy = *root.Children().back();
  EXPECT_TRUE(copy.ActiveSelf());
  // The true includes inactive children, so the text is found whether or not its object is shown.
  EXPECT_EQ(copy.GetComponentsInChildren<Text>(true).front()->text, "42");
  const Vec2 at = copy.GetComponent<RectTransform>()->anchoredPosition;
  // The world's origin falls on (640, 360), one world unit is 72 interface units and y turns over:
  // (2, -1.5) lands at (784, 468).
  EXPECT_NEAR(at.x, 640 + 72 * 2.0f, 1e-3f);
  EXPECT_NEAR(at.y, 360 + 72 * 1.5f, 1e-3f);
  EXPECT_FALSE(Battle().damageTextObj->ActiveSelf()) << "the template stays hidden";
  Frames(27);
  EXPECT_EQ(root.Children().size(), before + 1) << "0.9 s";
  Frames(6);
  EXPECT_EQ(root.Children().size(), before) << "1.1 s";
}

TEST_F(BattleViewTest, HitsOfOneEnemyAddUpInOneNumberAndCriticalOnesStandOutApart) {
  GameObject& root = *Battle().damageTextRootTrans;
  const size_t before = root.Children().size();
  const EnemyBehaviour& first = AddDyingEnemy();
  const EnemyBehaviour& second = AddDyingEnemy();
  // Children are numbered in the order they were made, so before + i is the i-th new number. It
  // looks the child up afresh on each call.
  auto label = [&root](size_t i) { return root.Children()[i]->GetComponentsInChildren<Text>(true).front(); };
  const Text& plain = *Battle().damageTextObj->GetComponentsInChildren<Text>(true).front();

  Battle().ShowDamage(first, 10, false, {0, 0});
  Battle().ShowDamage(first, 12.5f, false, {0, 0});
  Battle().ShowDamage(second, 7, false, {1, 0});
  Battle().ShowDamage(first, 30, true, {0, 0});
  Battle().ShowDamage(first, 31, true, {0, 0});
  // Five hits make three numbers: the first enemy's plain hits, the second enemy's hit and the
  // first enemy's critical hits.
  ASSERT_EQ(root.Children().size(), before + 3);
  // 10 + 12.5 = 22.5, shown as 22.
  EXPECT_EQ(label(before)->text, "22") << "one enemy's hits in a short time: one number";
  EXPECT_EQ(label(before + 1)->text, "7");
  const Text& critical = *label(before + 2);
  EXPECT_EQ(critical.text, "61");
  EXPECT_FLOAT_EQ(critical.fontSize, plain.fontSize * BattleView::kCriticalTextScale);
  EXPECT_EQ(critical.color, BattleView::kCriticalTextColor);
  EXPECT_EQ(label(before)->fontSize, plain.fontSize);
  EXPECT_EQ(label(before)->color, plain.color);

  Frames(10);  // a third of a second: the next hit has a number of its own
  Battle().ShowDamage(first, 5, false, {0, 0});
  // The older numbers are still on show, as they last about a second, yet the new hit leaves them
  // alone.
  ASSERT_EQ(root.Children().size(), before + 4);
  EXPECT_EQ(label(before + 3)->text, "5");
  EXPECT_EQ(label(before)->text, "22");
}

TEST_F(BattleViewTest, AHitStartsANewNumberOnceTheOldOneOrItsEnemyIsGone) {
  GameObject& root = *Battle().damageTextRootTrans;
  EnemyBehaviour& first = AddDyingEnemy();
  Battle().ShowDamage(first, 10, false, {0, 0});
  // Takes the number away early, while the time for adding to it is still running. The frame after
  // it lets the destruction go through.
  scene.Destroy(root.Children().back());
  Frames(1);
  Battle().ShowDamage(first, 4, false, {0, 0});
  ASSERT_FALSE(root.Children().empty());
  EXPECT_EQ(root.Children().back()->GetComponentsInChildren<Text>(true).front()->text, "4")
      << "its number was taken away: the hit shows alone";

  const HandleId dead = first.Id();
  scene.Destroy(&first.gameObject());
  Frames(1);
  const EnemyBehaviour& next = AddDyingEnemy();
  // The rest of the test depends on this reuse. A lookup by slot index alone would take the new
  // enemy for the dead one and add 3 to the old number.
  ASSERT_EQ(next.Id().index, dead.index) << "the next enemy takes the dead one's handle slot";
  const size_t before = root.Children().size();
  Battle().ShowDamage(next, 3, false, {0, 0});
  ASSERT_EQ(root.Children().size(), before + 1) << "a new enemy never adds to the number of the one before";
  EXPECT_EQ(root.Children().back()->GetComponentsInChildren<Text>(true).front()->text, "3");
}

TEST_F(BattleViewTest, ATouchAimsTheArcherAndEveryCloneAtTheSamePoint) {
  GameObject* cloneObject = scene.Instantiate(Battle().playerBehaviour->gameObject());
  auto* clone = cloneObject->GetComponent<PlayerBehaviour>();
  // A fire point unlike the archer's, so copying his direction to the clone would miss the point.
  clone->projectileFirePosition = {-8.5f, 2.9f};
  // The touch reaches clones through this list, so one that is not in it would keep its old aim.
  Battle().clonePlayers.emplace_back(clone);
  const Vec2 point{3.0f, -2.0f};
  Battle().SetTouchPosition(point);
  for (const PlayerBehaviour* archer : {Battle().playerBehaviour.Get(), clone}) {
    // The direction is the point less the fire point, so the sum gives the point back. For the
    // clone it is (3 + 8.5, -2 - 2.9) = (11.5, -4.9).
    const Vec2 aimed = archer->curFireDir + archer->projectileFirePosition;
    EXPECT_NEAR(aimed.x, point.x, 1e-5f);
    EXPECT_NEAR(aimed.y, point.y, 1e-5f);
  }
}

}  // namespace
}  // namespace velkora
