#include "sim/stage_runner.h"

#include "battle/battle_view.h"
#include "battle/castle_behaviour.h"
#include "content/game_data_base.h"
#include "platform/loop/main_loop.h"
#include "platform/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/application.h"
#include "shell/game_scene.h"
#include "shell/main_system.h"
#include "shell/sprite_system.h"
#include "sim/auto_player.h"
#include "sim/record_session.h"

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace velkora {

namespace {

// The start-up opens the lobby one frame after loading; this many frames means it never will.
constexpr int kStartUpFrames = 30;

// Watches the stage from the fixed step. Made after every object of the game, it ticks after the battle
// controller in each step and so sees the step's outcome: the win advances the controller to the next
// stage (and refills the castle), a loss or the last stage's win leaves it in End.
class StageWatch final : public Component {
  VELKORA_COMPONENT(StageWatch)

 public:
  void Begin(BattleView& battle, int32_t stage) {
    battle_ = &battle;
    stage_ = stage;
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
  int32_t stage_ = 0;
  int64_t steps_ = 0;
  bool ended_ = false;
  bool won_ = false;
  float castleHp_ = 0;
  float castleMaxHp_ = 0;
  std::vector<BattleView::RewardListData> rewards_;
};

// No frame of a simulation is ever shown.
class NoRealClock final : public RealClock {
 public:
  int64_t NowNanoseconds() override { return 0; }
  void SleepUntil(int64_t) override {}
};

std::string DataDirOrBuilt(const std::string& dataDir) {
  return dataDir.empty() ? GameScene::DefaultDataDir() : dataDir;
}

void RegisterGameTypes() {
  EscapeSystem::RegisterComponentTypes();
  SpriteSystem::RegisterComponentTypes();
  InfinityBaseItemGridParent::RegisterComponentTypes();
}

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
    : profile_(profile), settings_(std::move(settings)) {
  RegisterGameTypes();
  Scene scene;
  GameScene::Build(scene, DataDirOrBuilt(settings_.dataDir));
  lastStage_ = GameDataBase::Inst() ? GameDataBase::Inst()->GetLastNormalStageIdx() : 0;
}

StageRunResult StageRunner::Run(int32_t stage, uint64_t seed) {
  RecordSession records;
  records.Store().Set(UserInfoDataBase::kClassName, profile_.infoText);
  records.Store().Set(UserBattleDataBase::kClassName, profile_.BattleTextFor(stage));
  records.Store().Set(UserInventoryDataBase::kClassName, profile_.inventoryText);
  Random::Shared().Seed(seed);

  Scene scene;
  GameScene::Build(scene, DataDirOrBuilt(settings_.dataDir));
  NoRealClock clock;
  MainLoop loop(scene, LoopSettings{ClockMode::Virtual, 30, 0.0, 0.0}, clock);
  for (int frame = 0; frame < kStartUpFrames; ++frame) {
    loop.RunFrame();
    if (const std::optional<std::string>& failure = Application::Failure()) throw std::runtime_error(*failure);
    const MainSystem* system = MainSystem::Inst();
    const BattleView* battle = BattleView::Inst();
    if (system && system->IsStarted() && battle && battle->curBattleStateType == BattleStateType::Wait) break;
  }
  BattleView* battle = BattleView::Inst();
  if (!battle || battle->curBattleStateType != BattleStateType::Wait) {
    throw std::runtime_error("the game's start-up did not open the lobby");
  }

  auto* watch = scene.CreateObject("SimStageWatch")->AddComponent<StageWatch>();
  const auto wallStart = std::chrono::steady_clock::now();
  battle->OnPlayNormalBattle();
  watch->Begin(*battle, stage);
  AutoPlayer player;
  while (!watch->Ended() && watch->Seconds() < settings_.timeLimit) {
    player.Act(*battle);
    loop.RunFrame();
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
