#pragma once
// Plays one stage of the real game as a simulated player: a fresh scene built the way `velkora play`
// builds it, the profile's records in a store of its own, the start-up run to the lobby, then the
// stage started as the stage screen starts it (UserBattleDataBase.lateSelectStageNum and
// BattleView::OnPlayNormalBattle) and played frame by frame on the virtual clock, nothing drawn, with
// the automatic player at the buttons. A run ends when the stage is won (the game would go on to the
// next one; the measurement stops there), when the castle falls, or at the time limit, which counts
// as a loss.

#include "content/reward_type.h"
#include "sim/sim_profile.h"

#include <array>
#include <cstdint>
#include <string>

namespace velkora {

struct StageRunResult {
  bool won = false;
  bool timedOut = false;
  // Game seconds from the start of the stage (its 1-second start delay included) to its end.
  double seconds = 0;
  float castleHp = 0;
  float castleMaxHp = 0;
  // What the stage paid, as the run's reward list holds it (the result screen's bonuses not counted).
  float yellowGems = 0;
  float violetGems = 0;
  // Item counts by RewardType: potions, weapons, relics, traps.
  std::array<float, 5> items{};
  // A digest of the run's end state (seconds, castle, rewards), for comparing two runs.
  uint64_t Digest() const;
};

struct StageRunSettings {
  double timeLimit = 600.0;
  // Leaves out what only the eye sees (the damage texts); a run's outcome is the same either way.
  bool skipVisuals = true;
  std::string dataDir;  // the game's data folder; empty for the built one
};

class StageRunner final {
 public:
  StageRunner(const SimProfile& profile, StageRunSettings settings);

  // Every run with the same stage and seed plays the same way.
  StageRunResult Run(int32_t stage, uint64_t seed);

  // The highest stage the content covers.
  int32_t LastStage() const { return lastStage_; }
  // The same, read from the game's data folder (`dataDir`, or the built one when it is empty).
  static int32_t ContentLastStage(const std::string& dataDir = {});
  // Simulated game seconds and wall-clock seconds spent playing (scene building not counted).
  double PlayedSeconds() const { return playedSeconds_; }
  double WallSeconds() const { return wallSeconds_; }

 private:
  const SimProfile& profile_;
  StageRunSettings settings_;
  int32_t lastStage_ = 0;
  double playedSeconds_ = 0;
  double wallSeconds_ = 0;
};

// The seed of run `run` (from 0) of `stage`: every run differs, and one run can be replayed alone.
uint64_t RunSeed(uint64_t seed, int32_t stage, int32_t run);

}  // namespace velkora
