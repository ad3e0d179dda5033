#pragma once
// What a simulation measured, per stage: runs won, the time to clear (mean and worst of the won runs),
// the castle's hit points left (the same runs, as a share of its full hit points), and the gems and
// items a run earned on average. Written as a table for people or as JSON for machines.

#include "sim/stage_runner.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velkora {

struct StageSummary {
  int32_t stage = 0;
  int32_t runs = 0;
  int32_t won = 0;
  int32_t timedOut = 0;
  // Over the won runs; none when no run was won.
  std::optional<double> clearSecondsMean;
  std::optional<double> clearSecondsWorst;
  std::optional<double> castleHpLeftMean;  // 0 to 1
  std::optional<double> castleHpLeftWorst;
  float castleMaxHp = 0;
  // Means over all runs; a lost run earns nothing.
  double yellowGems = 0;
  double violetGems = 0;
  std::array<double, 5> items{};  // by RewardType; Gem unused
};

StageSummary Summarise(int32_t stage, const std::vector<StageRunResult>& runs);

struct SimReportHeader {
  std::string profile;
  uint64_t seed = 0;
  int32_t runs = 0;
  double timeLimit = 0;
};

void WriteTable(std::ostream& out, const SimReportHeader& header, const std::vector<StageSummary>& stages);
void WriteJson(std::ostream& out, const SimReportHeader& header, const std::vector<StageSummary>& stages);

}  // namespace velkora
