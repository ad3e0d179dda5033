#pragma once
// `velkora sim --life`: a player's whole life in one game, as a player would live it. It starts as a
// new player in the lobby and, run after run, shops there (LifeShopper) and starts a run from the stage
// screen (NormalStageSelectView) at the highest stage reached, with the automatic player at the battle's
// buttons; a run goes on through the stages while it wins, and its result screen grants its bonuses
// and leads back to the lobby. A run that wins nothing makes the next one start 5 stages further
// back (5 more after each such run), so it earns on its way to the wall; a run that wins any stage
// sends the next one back to the highest stage with what it bought. A stage still going at the time
// limit is given up (BattleView.OnGiveUp) and counts as lost.
//
// The life ends when the last stage asked for is won, or, at a wall that no upgrade passes, when the
// player has played `wallHours` game hours without reaching a new stage. The same seed lives the same
// life.

#include "sim/life_shopper.h"
#include "sim/sim_options.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velkora {

struct LifeSettings {
  int32_t lastStage = 10;  // the life ends when this stage is won
  uint64_t seed = 1;
  double timeLimit = 600.0;  // game seconds a stage may last
  double wallHours = 10.0;
  bool levelSkills = true;
};

// The first time the player could start a run at `stage`.
struct StageReached {
  int32_t stage = 0;
  double seconds = 0;  // game time played until then, in battle
  int32_t runs = 0;    // runs played until then
  // The stages at which the runs since the stage before were lost, in order.
  std::vector<int32_t> lostAt;
  // Everything pressed in the lobby since the stage before.
  std::vector<Purchase> bought;
  float yellowGems = 0;  // the balances when it was reached
  float violetGems = 0;
};

struct LifeResult {
  std::vector<StageReached> reached;  // stage 1 first
  bool finished = false;              // the last stage asked for was won
  double seconds = 0;
  int32_t runs = 0;
  int32_t lost = 0;
  // Lost and bought after the last stage reached, and every refusal of the life.
  std::vector<int32_t> lostAtSinceLast;
  std::vector<Purchase> boughtSinceLast;
  std::vector<Refusal> refused;
  double wallSeconds = 0;  // wall-clock time spent
};

// The highest stage reached and the game seconds played so far, after every run.
using LifeProgress = std::function<void(int32_t highest, double seconds, int32_t runs)>;

// Throws std::runtime_error when the game cannot start, DataError for broken data.
LifeResult LiveLife(const LifeSettings& settings, const LifeProgress& progress = {});

}  // namespace velkora
