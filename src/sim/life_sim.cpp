#include "sim/life_sim.h"

#include "battle/battle_view.h"
#include "battle/castle_behaviour.h"
#include "battle/result_view.h"
#include "content/game_data_base.h"
#include "platform/ui/input_field.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/normal_stage_select_view.h"
#include "sim/auto_player.h"
#include "sim/sim_game.h"
#include "sim/sim_profile.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace velkora {

namespace {

constexpr int32_t kStepBack = 5;
constexpr double kSecondsPerHour = 3600.0;

// How one run ended.
struct RunEnd {
  int32_t stagesWon = 0;
  int32_t lostAt = 0;  // 0 when the run ended with a win (the last stage asked for or of the content)
};

class Life {
 public:
  explicit Life(const LifeSettings& settings)
      : settings_(settings),
        newPlayer_(MakeBuiltInProfile("new")),
        game_(newPlayer_, 1, settings.seed),
        battle_(game_.Battle()),
        shopper_(settings.levelSkills) {
    // Damage texts are the one thing of a battle that only the eye reads.
    battle_.damageTextObj.Reset();
    reachedHighest_ = UserBattleDataBase::Inst().highestStage;
    Reach(reachedHighest_);
  }

  LifeResult Live(const LifeProgress& progress) {
    const auto wallStart = std::chrono::steady_clock::now();
    while (!result_.finished && !AtWall()) {
      shopper_.Shop(bought_, result_.refused);
      const int32_t highest = UserBattleDataBase::Inst().highestStage;
      const RunEnd end = PlayRun(std::max(1, highest - stepBack_));
      if (end.lostAt != 0) {
        lostAt_.push_back(end.lostAt);
        ++result_.lost;
      }
      // A run that earned sends the player back to the top with what it bought; one that won nothing
      // sends it further back to earn.
      stepBack_ = end.stagesWon > 0 ? 0 : std::min(stepBack_ + kStepBack, std::max(0, highest - 1));
      if (progress) progress(reachedHighest_, result_.seconds, result_.runs);
    }
    result_.lostAtSinceLast = std::move(lostAt_);
    result_.boughtSinceLast = std::move(bought_);
    result_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return std::move(result_);
  }

 private:
  bool AtWall() const { return result_.seconds - lastNewStageSeconds_ > settings_.wallHours * kSecondsPerHour; }

  void Reach(int32_t stage) {
    const UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
    result_.reached.push_back({stage, result_.seconds, result_.runs, std::exchange(lostAt_, {}),
                               std::exchange(bought_, {}), inventory.gold, inventory.dia});
    lastNewStageSeconds_ = result_.seconds;
  }

  // Chooses the stage on the stage screen and starts there, as the player does.
  void Start(int32_t stage) {
    NormalStageSelectView* select = NormalStageSelectView::Inst();
    if (!select || !select->stageInputField)
      throw std::runtime_error("the game has no stage screen to start a run from");
    select->Open();
    select->stageInputField->SetText(std::to_string(stage));
    select->OnStageChange();
    select->ButtonStart();
    if (battle_.curBattleStateType != BattleStateType::Play) {
      throw std::runtime_error("the stage screen did not start a run at stage " + std::to_string(stage));
    }
  }

  RunEnd PlayRun(int32_t start) {
    Start(start);
    ++result_.runs;
    RunEnd end;
    MainLoop& loop = game_.Loop();
    const double runStart = loop.GameTime();
    const double lifeBefore = result_.seconds;
    int32_t stage = battle_.curStageIdx;
    double stageStart = runStart;
    bool gaveUp = false;
    while (battle_.curBattleStateType != BattleStateType::End) {
      player_.Act(battle_);
      loop.RunFrame();
      result_.seconds = lifeBefore + (loop.GameTime() - runStart);
      if (battle_.curStageIdx != stage) {
        ++end.stagesWon;
        if (stage >= settings_.lastStage) result_.finished = true;
        stage = battle_.curStageIdx;
        stageStart = loop.GameTime();
      }
      while (reachedHighest_ < UserBattleDataBase::Inst().highestStage) Reach(++reachedHighest_);
      if (result_.finished) break;
      if (battle_.curBattleStateType == BattleStateType::Play && loop.GameTime() - stageStart >= settings_.timeLimit) {
        battle_.OnGiveUp();
        gaveUp = true;
      }
    }
    const CastleBehaviour* castle = battle_.castleBehaviour.Get();
    const bool wonTheLast = battle_.curBattleStateType == BattleStateType::End && !gaveUp && castle && castle->hp > 0;
    if (wonTheLast) {
      ++end.stagesWon;
      if (stage >= settings_.lastStage) result_.finished = true;
    } else if (!result_.finished) {
      end.lostAt = stage;
    }
    EndRun();
    return end;
  }

  // Back to the lobby through the result screen, whose opening granted the run's bonuses; a life that
  // ends in the middle of a run gives it up first.
  void EndRun() {
    if (battle_.curBattleStateType != BattleStateType::End) battle_.OnGiveUp();
    if (ResultView* resultView = ResultView::Inst(); resultView && resultView->IsActive()) {
      resultView->Close();
    } else {
      battle_.OpenView();
    }
  }

  LifeSettings settings_;
  SimProfile newPlayer_;
  SimGame game_;
  BattleView& battle_;
  LifeShopper shopper_;
  AutoPlayer player_;
  LifeResult result_;
  std::vector<Purchase> bought_;
  std::vector<int32_t> lostAt_;
  int32_t reachedHighest_ = 1;
  int32_t stepBack_ = 0;
  double lastNewStageSeconds_ = 0;
};

}  // namespace

LifeResult LiveLife(const LifeSettings& settings, const LifeProgress& progress) {
  Life life(settings);
  return life.Live(progress);
}

}  // namespace velkora
