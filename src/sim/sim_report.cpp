/*
 * Folds the runs of one stage into a StageSummary and writes a list of summaries as an aligned
 * table or as JSON. Summarise adds up first and divides at the end; the writers only format what
 * it returns. A figure that needs a won run and has none shows as a dash in the table and as null
 * in JSON.
 */
#include "sim/sim_report.h"

#include "sim/json_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

namespace velkora {

namespace {

std::string OrDash(const std::optional<double>& value, const char* format) {
  // The format arrives as a parameter, so fmt can't check it at compile time; a wrong one throws
  // when the row is written.
  return value ? fmt::format(fmt::runtime(format), *value) : std::string("-");
}

std::string JsonNumber(const std::optional<double>& value) { return value ? fmt::format("{}", *value) : "null"; }

double ItemTotal(const StageSummary& stage) {
  double total = 0;
  for (double count : stage.items) total += count;
  return total;
}

}  // namespace

StageSummary Summarise(int32_t stage, const std::vector<StageRunResult>& runs) {
  StageSummary summary;
  summary.stage = stage;
  summary.runs = static_cast<int32_t>(runs.size());
  double clearSum = 0;
  double hpSum = 0;
  for (const StageRunResult& run : runs) {
    summary.castleMaxHp = std::max(summary.castleMaxHp, run.castleMaxHp);
    if (run.timedOut) ++summary.timedOut;
    summary.yellowGems += run.yellowGems;
    summary.violetGems += run.violetGems;
    for (size_t i = 0; i < run.items.size(); ++i) summary.items[i] += run.items[i];
    // Gems, items and timeouts above count every run; the clear time and castle figures below
    // count won runs only.
    if (!run.won) continue;
    ++summary.won;
    // A castle without full hit points counts as 0 left, which avoids a division by zero.
    const double hpLeft = run.castleMaxHp > 0 ? run.castleHp / run.castleMaxHp : 0.0;
    clearSum += run.seconds;
    hpSum += hpLeft;
    // Worst means the longest time but the smallest share, so the two may come from different
    // runs. Wins of 80 s with 0.9 left and 95 s with 0.6 left give worsts of 95 and 0.6, and means
    // of 87.5 and 0.75.
    summary.clearSecondsWorst = std::max(summary.clearSecondsWorst.value_or(0.0), run.seconds);
    summary.castleHpLeftWorst = std::min(summary.castleHpLeftWorst.value_or(1.0), hpLeft);
  }
  if (summary.won > 0) {
    summary.clearSecondsMean = clearSum / summary.won;
    summary.castleHpLeftMean = hpSum / summary.won;
  }
  // Divides by all runs, not by wins: 30, 30 and 0 gems over three runs make a mean of 20.
  if (summary.runs > 0) {
    summary.yellowGems /= summary.runs;
    summary.violetGems /= summary.runs;
    for (double& count : summary.items) count /= summary.runs;
  }
  return summary;
}

void WriteTable(std::ostream& out, const SimReportHeader& header, const std::vector<StageSummary>& stages) {
  out << fmt::format("profile {}, seed {}, {} run{} a stage, time limit {} s\n", header.profile, header.seed,
                     header.runs, header.runs == 1 ? "" : "s", header.timeLimit);
  out << fmt::format("{:>5}  {:>7}  {:>7}  {:>7}  {:>7}  {:>8}  {:>7}  {:>7}  {:>6}  {:>6}\n", "stage", "won", "mean s",
                     "worst s", "hp left", "worst hp", "castle", "yellow", "violet", "items");
  for (const StageSummary& stage : stages) {
    const auto percent = [](const std::optional<double>& share) {
      return share ? std::optional<double>(*share * 100.0) : std::nullopt;
    };
    // Cells with a unit or a slash are made into text first and then padded as a whole. The widths
    // repeat those of the heading above, so change both together.
    out << fmt::format("{:>5}  {:>7}  {:>7}  {:>7}  {:>7}  {:>8}  {:>7}  {:>7.0f}  {:>6.1f}  {:>6.2f}\n", stage.stage,
                       fmt::format("{}/{}", stage.won, stage.runs), OrDash(stage.clearSecondsMean, "{:.1f}"),
                       OrDash(stage.clearSecondsWorst, "{:.1f}"), OrDash(percent(stage.castleHpLeftMean), "{:.0f}%"),
                       OrDash(percent(stage.castleHpLeftWorst), "{:.0f}%"), fmt::format("{:g}", stage.castleMaxHp),
                       stage.yellowGems, stage.violetGems, ItemTotal(stage));
  }
}

void WriteJson(std::ostream& out, const SimReportHeader& header, const std::vector<StageSummary>& stages) {
  out << fmt::format("{{\"profile\":{},\"seed\":{},\"runs\":{},\"timeLimit\":{},\"stages\":[",
                     JsonString(header.profile), header.seed, header.runs, header.timeLimit);
  for (size_t i = 0; i < stages.size(); ++i) {
    const StageSummary& s = stages[i];
    const auto rounded = [](const std::optional<double>& value) {
      return value ? std::optional<double>(Round3(*value)) : std::nullopt;
    };
    // The separator goes before each object, so no comma trails the last one and an empty list
    // still closes properly.
    out << (i == 0 ? "\n" : ",\n");
    // Doubled braces print as single ones. Slot 0 of items is not written; slots 1 to 4 follow the
    // order of RewardType.
    out << fmt::format(
        "{{\"stage\":{},\"runs\":{},\"won\":{},\"timedOut\":{},\"clearSecondsMean\":{},\"clearSecondsWorst\":{},"
        "\"castleHpLeftMean\":{},\"castleHpLeftWorst\":{},\"castleMaxHp\":{},\"yellowGems\":{},\"violetGems\":{},"
        "\"items\":{{\"potions\":{},\"weapons\":{},\"relics\":{},\"traps\":{}}}}}",
        s.stage, s.runs, s.won, s.timedOut, JsonNumber(rounded(s.clearSecondsMean)),
        JsonNumber(rounded(s.clearSecondsWorst)), JsonNumber(rounded(s.castleHpLeftMean)),
        JsonNumber(rounded(s.castleHpLeftWorst)), s.castleMaxHp, Round3(s.yellowGems), Round3(s.violetGems),
        Round3(s.items[1]), Round3(s.items[2]), Round3(s.items[3]), Round3(s.items[4]));
  }
  out << "\n]}\n";
}

}  // namespace velkora
