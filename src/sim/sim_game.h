#pragma once
// One simulated player's game: the profile's records in a store of their own, the game's scene built as
// `velkora play` builds it, its start-up run on the virtual clock until the lobby is open, and the
// battle chosen at the profile's stage. Nothing is drawn and no sound device is opened.

#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "sim/record_session.h"

#include <cstdint>
#include <string>

namespace velkora {

class BattleView;
struct SimProfile;

class SimGame final {
 public:
  // `dataDir` is the game's data folder, empty for the built one. Throws std::runtime_error when the
  // start-up fails or never opens the lobby, DataError for broken data.
  SimGame(const SimProfile& profile, int32_t stage, uint64_t seed, const std::string& dataDir = {});
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  Scene& GetScene() { return scene_; }
  MainLoop& Loop() { return loop_; }
  BattleView& Battle() { return *battle_; }

  // The component types the game's layouts name, as the program registers them.
  static void RegisterGameTypes();
  // The game's data folder: `dataDir`, or the built one when it is empty.
  static std::string DataDirOrBuilt(const std::string& dataDir);

 private:
  // Frames are never waited for.
  class NoRealClock final : public RealClock {
   public:
    int64_t NowNanoseconds() override { return 0; }
    void SleepUntil(int64_t) override {}
  };

  RecordSession records_;
  Scene scene_;
  NoRealClock clock_;
  MainLoop loop_{scene_, LoopSettings{ClockMode::Virtual, 30, 0.0, 0.0}, clock_};
  BattleView* battle_ = nullptr;
};

}  // namespace velkora
