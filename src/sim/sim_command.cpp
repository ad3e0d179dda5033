/*
 * Implements the `sim` subcommand: parses its options, plays each requested stage many times and
 * prints a table or JSON. The callback set by RegisterSimCommand completes the options and hands
 * them to RunSim, which checks them, obtains a player profile, collects run results per stage and
 * summarises them. Results go to `out`, while progress and errors go to `err`, so the output can
 * be piped. Failures become exit codes, which the callback throws as CommandExit.
 */
#include "sim/sim_command.h"

#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "sim/sim_profile.h"
#include "sim/sim_report.h"
#include "sim/stage_runner.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace velkora {

namespace {

// One line on stderr that follows a long simulation: rewritten in place on a terminal, otherwise a new
// line now and then so a log shows it is alive.
class Progress final {
 public:
  // The terminal test looks at the process's stderr, whatever stream `err` is.
  Progress(std::ostream& err, int64_t total) : err_(err), total_(total), terminal_(isatty(STDERR_FILENO)) {}

  void Update(int32_t stage, int64_t done) {
    const auto now = std::chrono::steady_clock::now();
    const double sinceLast = std::chrono::duration<double>(now - last_).count();
    // `last_` starts at construction, so a simulation shorter than 0.2 s on a terminal, or 5 s in
    // a log, shows no progress at all.
    if (sinceLast < (terminal_ ? 0.2 : 5.0)) return;
    last_ = now;
    // Multiplying before the integer division keeps the percentage: 37 of 200 gives 3700 / 200 =
    // 18, where 37 / 200 would give 0. The trailing spaces cover the end of a slightly longer
    // previous line.
    err_ << (terminal_ ? "\r" : "") << "sim: stage " << stage << ", " << done << "/" << total_ << " runs ("
         << done * 100 / total_ << "%)" << (terminal_ ? "   " : "\n");
    err_.flush();
    shown_ = true;
  }

  ~Progress() {
    // Overwrites the line with 48 blanks and returns to its start. When an exception ends the
    // runs, unwinding does this before the catch block prints its message.
    if (shown_ && terminal_) err_ << "\r" << std::string(48, ' ') << "\r";
  }

 private:
  std::ostream& err_;
  int64_t total_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

int Usage(std::ostream& err, const std::string& message) {
  err << "velkora sim: " << message << "\n";
  return kExitUsage;
}

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
  // The last stage is known only once the runner exists, so this first check uses the largest
  // int32_t as the limit and catches other bad options before any profile is read. The second
  // check applies the real limit.
  if (auto fault = CheckSimOptions(options, std::numeric_limits<int32_t>::max())) return Usage(err, *fault);
  std::optional<SimProfile> profile;
  try {
    profile = options.dataDir ? ReadProfileFromDataDir(*options.dataDir)
                              : MakeBuiltInProfile(options.profile.value_or("new"));
  } catch (const SimProfileError& e) {
    err << "velkora sim: " << e.what() << "\n";
    return e.code;
  }
  try {
    StageRunner runner(*profile, StageRunSettings{options.timeLimit, true, {}});
    if (auto fault = CheckSimOptions(options, runner.LastStage())) return Usage(err, *fault);
    const int64_t stageCount = options.stages.last - options.stages.first + 1;
    // stageCount is 64-bit, so the product is too: stages 1-10 with 100 runs each give a total of
    // 1000.
    Progress progress(err, stageCount * options.runs);
    std::vector<StageSummary> summaries;
    int64_t done = 0;
    for (int32_t stage = options.stages.first; stage <= options.stages.last; ++stage) {
      std::vector<StageRunResult> runs;
      for (int32_t run = 0; run < options.runs; ++run) {
        // The seed is derived from the base seed, stage and run index, not from the position in
        // the whole sequence, so run 3 of stage 5 gets the same seed whether stage 5 is measured
        // alone or within 1-10.
        runs.push_back(runner.Run(stage, RunSeed(options.seed, stage, run)));
        progress.Update(stage, ++done);
      }
      summaries.push_back(Summarise(stage, runs));
    }
    const SimReportHeader header{profile->name, options.seed, options.runs, options.timeLimit};
    if (options.json) {
      WriteJson(out, header, summaries);
    } else {
      WriteTable(out, header, summaries);
    }
  } catch (const DataError& e) {
    err << "velkora sim: " << e.what() << "\n";
    return kExitFailed;
  } catch (const std::runtime_error& e) {
    err << "velkora sim: " << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

void RegisterSimCommand(CLI::App& app, LaunchSettings& settings) {
  // Shared pointers, because parsing writes to these values and runs the callback after this
  // function has returned; the callback's copies keep them alive. `settings` is captured by
  // reference and must still exist then.
  auto options = std::make_shared<SimOptions>();
  auto stages = std::make_shared<std::string>("1-10");
  auto seed = std::make_shared<std::optional<uint64_t>>();
  CLI::App* sim = app.add_subcommand(
      "sim", "Balance simulator: plays each stage headless as an automatic player and prints what it measured");
  sim->add_option("--profile", options->profile, "A built-in player: " + BuiltInProfileList() + " (default new)");
  sim->add_option("--data-dir", options->dataDir, "Play as the player whose records are in this data dir (read only)");
  sim->add_option("--stages", *stages, "The stages to measure, each on its own: A-B or A")->capture_default_str();
  sim->add_option("--runs", options->runs, "Runs of each stage")->capture_default_str();
  sim->add_option("--seed", *seed, "Seed every run's own seed derives from (default 1)");
  sim->add_option("--time-limit", options->timeLimit, "Game seconds after which a run counts as lost")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  sim->add_flag("--json", options->json, "Print JSON instead of the table");
  sim->callback([&settings, options, stages, seed] {
    const std::optional<StageRange> range = ParseStageRange(*stages);
    if (!range) {
      throw CommandExit{Usage(std::cerr, "--stages " + *stages + ": expected A-B with 1 <= A <= B, or one stage A")};
    }
    options->stages = *range;
    // `--seed` wins over the seed in the launch settings, and 1 is the last resort: 7 on the
    // command line beats 3 in the settings.
    options->seed = seed->value_or(settings.seed.value_or(1));
    // The general data dir applies only when neither option names a player. If both were given,
    // RunSim takes the data dir; with none at all it falls back to "new".
    if (!options->dataDir && !options->profile) options->dataDir = settings.dataDir;
    // The game's debug log would bury the table; the simulated players' logs are of no use.
    Log::SetEchoToStderr(false);
    // Thrown on success as well: the exception carries the exit code out of the parser.
    throw CommandExit{RunSim(*options, std::cout, std::cerr)};
  });
}

}  // namespace velkora
