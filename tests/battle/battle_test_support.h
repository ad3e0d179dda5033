#pragma once
// The whole game scene with the player's records in a fresh in-memory store, past its start-up (the
// lobby is open), driven as the main loop drives it: fixed steps of 0.02 s interleaved with frames of
// 1/30 s on one virtual clock.

#include "../screens/view_test_support.h"
#include "battle/battle_view.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "shell/application.h"
#include "shell/game_scene.h"

#include <string>
#include <string_view>
#include <vector>

namespace velkora::test {

class BattleWorld {
 public:
  explicit BattleWorld(uint64_t seed = 1) {
    Random::Shared().Seed(seed);
    SpriteLibrary::SetCurrent(&sprites);
    EscapeSystem::RegisterComponentTypes();
    DataBaseRoot::userDataBaseList = {};
    DataBaseRoot::UseStore(&store);
    Log::SetSink([this](std::string_view line) { logged.emplace_back(line); });
    GameScene::Build(scene, DataDir());
    Frames(2);
  }
  virtual ~BattleWorld() {
    Log::SetSink(nullptr);
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    SpriteLibrary::SetCurrent(nullptr);
  }
  BattleWorld(const BattleWorld&) = delete;
  BattleWorld& operator=(const BattleWorld&) = delete;

  BattleView& Battle() const { return *BattleView::Inst(); }

  // Frames only, as the start-up and the interface see time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) NextFrame();
  }
  // Fixed steps only, without frames between them.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) scene.RunFixedStep();
  }
  // Game time as the main loop runs it: before each frame, every fixed step whose time has come.
  void Play(double seconds) {
    for (const double end = frameTime_ + seconds - 1e-9; frameTime_ < end;) NextFrame();
  }

  bool Logged(std::string_view part) const {
    for (const std::string& line : logged) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  FakeSprites sprites;
  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  std::vector<std::string> logged;

 private:
  void NextFrame() {
    frameTime_ += 1.0 / 30.0;
    while ((steps_ + 1) * static_cast<double>(Time::kFixedDeltaTime) <= frameTime_ + 1e-9) {
      scene.RunFixedStep();
      ++steps_;
    }
    scene.RunFrame(frameTime_, frameTime_);
  }

  double frameTime_ = 0.0;
  int64_t steps_ = 0;
};

}  // namespace velkora::test
