#include "sim/stage_runner.h"

#include "battle/battle_view.h"
#include "battle/castle_behaviour.h"
#include "content/game_data_base.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "shell/game_scene.h"
#include "sim/auto_player.h"
#include "sim/sim_game.h"

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

namespace velkora {

namespace {

// Watches the stage from the fixed step. Made after every object of the game, it ticks after the battle
// controller in each step and so sees the step's outcome: the win advances the controller to the next
// stage (and refills the castle), a loss or the last stage's win leaves it in End.
class StageWatch final : public Component {
  VELKORA_COMPONENT(StageWatch)

 public:
  void Begin(BattleView& battle) {
    battle_ = &battle;
    Record();
  }

  void FixedUpdate() override {
    if (!battle_ || ended_) return;
    ++steps_;
    if (battle_->FindReward(RewardType::Gem, 1)) {
      won_ = true;
      ended_ = true;
      rewards_ = battle_->curRewards;
      return;
    }
    if (battle_->curBattleStateType == BattleStateType::End) {
      ended_ = true;
      castleHp_ = 0;
      return;
    }
    Record();
  }

  bool Ended() const { return ended_; }
  bool Won() const { return won_; }
  double Seconds() const { return static_cast<double>(steps_) / MainLoop::kFixedStepsPerSecond; }
  float CastleHp() const { return castleHp_; }
  float CastleMaxHp() const { return castleMaxHp_; }
  const std::vector<BattleView::RewardListData>& Rewards() const { return rewards_; }

 private:
  // The castle as it stood after this step; the stage that follows a win refills it.
  void Record() {
    if (const CastleBehaviour* castle = battle_->castleBehaviour.Get()) {
      castleHp_ = castle->hp;
      castleMaxHp_ = castle->maxHp;
    }
  }

  BattleView* battle_ = nullptr;
  int64_t steps_ = 0;
  bool ended_ = false;
  bool won_ = false;
  float castleHp_ = 0;
  float castleMaxHp_ = 0;
  std::vector<BattleView::RewardListData> rewards_;
};

uint64_t Mix(uint64_t value) {
  value += 0x9e3779b97f4a7c15ULL;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
  return value ^ (value >> 31);
}

uint64_t MixFloat(uint64_t digest, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Mix(digest ^ bits);
}

}  // namespace

uint64_t StageRunResult::Digest() const {
  uint64_t digest = Mix(static_cast<uint64_t>(won) | static_cast<uint64_t>(timedOut) << 1);
  digest = Mix(digest ^ static_cast<uint64_t>(seconds * 1000.0 + 0.5));
  for (float value : {castleHp, castleMaxHp, yellowGems, violetGems}) digest = MixFloat(digest, value);
  for (float value : items) digest = MixFloat(digest, value);
  return digest;
}

uint64_t RunSeed(uint64_t seed, int32_t stage, int32_t run) {
  return Mix(Mix(seed) ^ (static_cast<uint64_t>(stage) << 32 | static_cast<uint32_t>(run)));
}

StageRunner::StageRunner(const SimProfile& profile, StageRunSettings settings)
    : profile_(profile), settings_(std::move(settings)), lastStage_(ContentLastStage(settings_.dataDir)) {}

int32_t StageRunner::ContentLastStage(const std::string& dataDir) {
  SimGame::RegisterGameTypes();
  Scene scene;
  GameScene::Build(scene, SimGame::DataDirOrBuilt(dataDir));
  return GameDataBase::Inst() ? GameDataBase::Inst()->GetLastNormalStageIdx() : 0;
}

StageRunResult StageRunner::Run(int32_t stage, uint64_t seed) {
  SimGame game(profile_, stage, seed, settings_.dataDir);
  BattleView& battle = game.Battle();
  // Damage texts are the one thing of a battle that only the eye reads; a controller without their
  // template shows none.
  if (settings_.skipVisuals) battle.damageTextObj.Reset();
  auto* watch = game.GetScene().CreateObject("SimStageWatch")->AddComponent<StageWatch>();
  const auto wallStart = std::chrono::steady_clock::now();
  battle.OnPlayNormalBattle();
  watch->Begin(battle);
  const AutoPlayer player;
  while (!watch->Ended() && watch->Seconds() < settings_.timeLimit) {
    player.Act(battle);
    game.Loop().RunFrame();
  }
  wallSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  playedSeconds_ += watch->Seconds();

  StageRunResult result;
  result.won = watch->Won();
  result.timedOut = !watch->Ended();
  result.seconds = watch->Seconds();
  result.castleHp = watch->CastleHp();
  result.castleMaxHp = watch->CastleMaxHp();
  for (const BattleView::RewardListData& line : watch->Rewards()) {
    if (line.rewardType == RewardType::Gem) {
      (line.idx == 1 ? result.yellowGems : result.violetGems) += line.count;
    } else {
      result.items[static_cast<size_t>(line.rewardType)] += line.count;
    }
  }
  return result;
}

}  // namespace velkora
