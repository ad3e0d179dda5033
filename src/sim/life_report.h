#pragma once
// What `velkora sim --life` prints: per stage reached within --stages, the game time played until the
// player could first start there, the runs played and lost on the way (and where), the gems held then
// and what was bought since the stage before; then the whole-life curve (hours to reach stages 10, 50,
// 100, 200 and 300, as far as the life went), the longest stretch of play without a new stage and every
// refusal the screens answered. As a table for people or as JSON for machines.

#include "sim/life_sim.h"
#include "sim/sim_options.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velkora {

struct LifeReportHeader {
  StageRange stages;
  uint64_t seed = 0;
  double timeLimit = 0;
  bool levelSkills = true;
};

// The longest play between one new stage and the next: the stage waited for and the game seconds.
struct LifeStretch {
  int32_t stage = 0;
  double seconds = 0;
};
LifeStretch LongestStretch(const LifeResult& life);

// The game seconds until `stage` was first reached, if it was.
std::optional<double> SecondsToReach(const LifeResult& life, int32_t stage);

// "weapon 1 to 4 (+3), force to 6 (+2), trap 2 on slot 3": one entry per item and kind, in the order
// first bought.
std::string SummarisePurchases(const std::vector<Purchase>& bought);

void WriteLifeTable(std::ostream& out, const LifeReportHeader& header, const LifeResult& life);
void WriteLifeJson(std::ostream& out, const LifeReportHeader& header, const LifeResult& life);

}  // namespace velkora
