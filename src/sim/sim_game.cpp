/*
 * Starts a whole game for one simulated player and brings it to the lobby. The constructor fills
 * the in-memory records, seeds the shared random generator and builds the scene, then runs frames
 * until LobbyOpen holds. The records must be in the store before the start-up loads them.
 */
#include "sim/sim_game.h"

#include "battle/battle_view.h"
#include "platform/random.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/application.h"
#include "shell/game_scene.h"
#include "shell/main_system.h"
#include "shell/sprite_system.h"
#include "sim/sim_profile.h"

#include <stdexcept>

namespace velkora {

namespace {

// The start-up opens the lobby one frame after loading; this many frames means it never will.
constexpr int kStartUpFrames = 30;

// Also false while either object does not exist yet, so it can be asked before the first frame.
bool LobbyOpen() {
  const MainSystem* system = MainSystem::Inst();
  const BattleView* battle = BattleView::Inst();
  return system && system->IsStarted() && battle && battle->curBattleStateType == BattleStateType::Wait;
}

}  // namespace

void SimGame::RegisterGameTypes() {
  EscapeSystem::RegisterComponentTypes();
  SpriteSystem::RegisterComponentTypes();
  InfinityBaseItemGridParent::RegisterComponentTypes();
}

std::string SimGame::DataDirOrBuilt(const std::string& dataDir) {
  return dataDir.empty() ? GameScene::DefaultDataDir() : dataDir;
}

SimGame::SimGame(const SimProfile& profile, int32_t stage, uint64_t seed, const std::string& dataDir) {
  records_.Store().Set(UserInfoDataBase::kClassName, profile.infoText);
  records_.Store().Set(UserBattleDataBase::kClassName, profile.BattleTextFor(stage));
  records_.Store().Set(UserInventoryDataBase::kClassName, profile.inventoryText);
  // Seeded before the scene is built, so random draws made during start-up follow the seed too.
  Random::Shared().Seed(seed);
  RegisterGameTypes();
  GameScene::Build(scene_, DataDirOrBuilt(dataDir));
  for (int frame = 0; frame < kStartUpFrames && !LobbyOpen(); ++frame) {
    loop_.RunFrame();
    // Checked after each frame so that the start-up's own message is thrown, not the general one
    // below.
    if (const std::optional<std::string>& failure = Application::Failure()) throw std::runtime_error(*failure);
  }
  if (!LobbyOpen()) throw std::runtime_error("the game's start-up did not open the lobby");
  battle_ = BattleView::Inst();
}

}  // namespace velkora
