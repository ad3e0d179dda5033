/*
 * Turns the options of `velkora sim` into a simulation and its printed report. RegisterSimCommand
 * binds the options to shared storage; once they are parsed, its callback settles the stage range,
 * the seed and the data dir, calls RunSim and leaves by throwing CommandExit with the exit code.
 * RunSim chooses between one life and separate stage runs, and each path checks the options again
 * against the last stage StageRunner reports. Reports go to `out`, progress and error messages to
 * `err`.
 */
#include "sim/sim_command.h"

#include "platform/command.h"
#include "platform/data/json.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "sim/life_report.h"
#include "sim/life_sim.h"
#include "sim/sim_profile.h"
#include "sim/sim_report.h"
#include "sim/stage_runner.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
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
  explicit Progress(std::ostream& err) : err_(err), terminal_(isatty(STDERR_FILENO)) {}

  // Drops the line when the last one shown is less than 0.2 s old on a terminal, or 5 s in a log,
  // so callers may call it after every run. The clock starts at construction, so a simulation
  // shorter than that shows nothing.
  void Show(const std::string& line) {
    const auto now = std::chrono::steady_clock::now();
    const double sinceLast = std::chrono::duration<double>(now - last_).count();
    if (sinceLast < (terminal_ ? 0.2 : 5.0)) return;
    last_ = now;
    // The three trailing spaces cover what a slightly longer line before it left on the terminal.
    err_ << (terminal_ ? "\r" : "") << line << (terminal_ ? "   " : "\n");
    err_.flush();
    // Keeps the longest width written, padding included: a line of 40 characters gives 43, which
    // the destructor blanks out.
    width_ = std::max(width_, line.size() + 3);
  }

  ~Progress() {
    if (width_ > 0 && terminal_) err_ << "\r" << std::string(width_, ' ') << "\r";
  }

 private:
  std::ostream& err_;
  bool terminal_;
  size_t width_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Returns the exit code so that a caller can report and leave in one statement.
int Usage(std::ostream& err, const std::string& message) {
  err << "velkora sim: " << message << "\n";
  return kExitUsage;
}

// A new player's life until the last stage of --stages is won.
int RunLife(const SimOptions& options, std::ostream& out, std::ostream& err) {
  if (auto fault = CheckSimOptions(options, StageRunner::ContentLastStage())) return Usage(err, *fault);
  // Filled by position, so the order must match the fields of LifeSettings. Only the last stage
  // shapes the life, which starts as a new player; the whole range goes to the report through its
  // header.
  const LifeSettings settings{options.stages.last, options.seed, options.timeLimit, options.wallHours,
                              options.levelSkills};
  Progress progress(err);
  const LifeResult life = LiveLife(settings, [&progress](int32_t highest, double seconds, int32_t runs) {
    // The life counts game seconds, shown here as hours: 5400 s reads as 1.50 h.
    progress.Show(fmt::format("sim: life at stage {}, {:.2f} h played, {} runs", highest, seconds / 3600.0, runs));
  });
  const LifeReportHeader header{options.stages, options.seed, options.timeLimit, options.levelSkills};
  if (options.json) {
    WriteLifeJson(out, header, life);
  } else {
    WriteLifeTable(out, header, life);
  }
  return kExitOk;
}

// Each stage of --stages on its own, --runs times, as the profile's player.
int RunStages(const SimOptions& options, std::ostream& out, std::ostream& err) {
  // Optional because it is filled inside the try block and used after it. A data dir comes first;
  // with neither a data dir nor a profile name the player is "new".
  std::optional<SimProfile> profile;
  try {
    profile = options.dataDir ? ReadProfileFromDataDir(*options.dataDir)
                              : MakeBuiltInProfile(options.profile.value_or("new"));
  } catch (const SimProfileError& e) {
    err << "velkora sim: " << e.what() << "\n";
    // A profile error carries its own exit code, which would be lost in RunSim's handlers, as they
    // return kExitFailed.
    return e.code;
  }
  StageRunner runner(*profile, StageRunSettings{options.timeLimit, true, {}});
  if (auto fault = CheckSimOptions(options, runner.LastStage())) return Usage(err, *fault);
  const int64_t stageCount = options.stages.last - options.stages.first + 1;
  // Stages 3-5 with 20 runs each give 3 * 20 = 60, so after 15 runs the progress shows 25%. The
  // percentage cannot divide by zero, since it is computed only inside both loops, where the total
  // is at least 1.
  const int64_t total = stageCount * options.runs;
  Progress progress(err);
  std::vector<StageSummary> summaries;
  int64_t done = 0;
  for (int32_t stage = options.stages.first; stage <= options.stages.last; ++stage) {
    std::vector<StageRunResult> runs;
    for (int32_t run = 0; run < options.runs; ++run) {
      // The seed is derived from the stage and run number, not from the position in the loop, so
      // stage 7 gets the same seeds whether the range is 1-10 or 7.
      runs.push_back(runner.Run(stage, RunSeed(options.seed, stage, run)));
      ++done;
      progress.Show(fmt::format("sim: stage {}, {}/{} runs ({}%)", stage, done, total, done * 100 / total));
    }
    summaries.push_back(Summarise(stage, runs));
  }
  const SimReportHeader header{profile->name, options.seed, options.runs, options.timeLimit};
  if (options.json) {
    WriteJson(out, header, summaries);
  } else {
    WriteTable(out, header, summaries);
  }
  return kExitOk;
}

}  // namespace

int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
  // The largest int32_t stands in for the content's last stage, so this first check sets no real
  // upper limit on the stages.
  if (auto fault = CheckSimOptions(options, std::numeric_limits<int32_t>::max())) return Usage(err, *fault);
  try {
    return options.life ? RunLife(options, out, err) : RunStages(options, out, err);
  } catch (const DataError& e) {
    err << "velkora sim: " << e.what() << "\n";
    return kExitFailed;
  } catch (const std::runtime_error& e) {
    err << "velkora sim: " << e.what() << "\n";
    return kExitFailed;
  }
}

void RegisterSimCommand(CLI::App& app, LaunchSettings& settings) {
  // CLI11 keeps references to these variables and writes them while parsing, after this function
  // has returned. The callback's copies of the pointers keep them alive; `settings` is captured by
  // reference and must outlive the parse.
  auto options = std::make_shared<SimOptions>();
  auto stages = std::make_shared<std::string>("1-10");
  auto seed = std::make_shared<std::optional<uint64_t>>();
  CLI::App* sim = app.add_subcommand(
      "sim", "Balance simulator: plays each stage headless as an automatic player and prints what it measured");
  sim->add_option("--profile", options->profile, "A built-in player: " + BuiltInProfileList() + " (default new)");
  sim->add_option("--data-dir", options->dataDir, "Play as the player whose records are in this data dir (read only)");
  sim->add_option("--stages", *stages,
                  "The stages to measure, each on its own: A-B or A (with --life: the stages reported, the life "
                  "ending when B is won)")
      ->capture_default_str();
  // Kept so the callback can tell a given --runs from its default, which the value alone does not
  // show.
  CLI::Option* runs = sim->add_option("--runs", options->runs, "Runs of each stage")->capture_default_str();
  sim->add_option("--seed", *seed, "Seed every run's own seed derives from (default 1)");
  sim->add_option("--time-limit", options->timeLimit, "Game seconds after which a run counts as lost")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  sim->add_flag("--json", options->json, "Print JSON instead of the table");
  sim->add_flag("--life", options->life,
                "Play a new player's whole life, shopping between runs, until the last stage of --stages is won; "
                "prints per stage reached the hours played, the runs lost and what was bought");
  sim->add_option("--wall-hours", options->wallHours,
                  "With --life: game hours without a new stage after which the life stops at a wall")
      ->capture_default_str();
  sim->add_flag(
      "--no-skills", [options](int64_t) { options->levelSkills = false; },
      "With --life: leave the skills and the sword force at their first levels");
  sim->callback([&settings, options, stages, seed, runs] {
    const std::optional<StageRange> range = ParseStageRange(*stages);
    if (!range) {
      throw CommandExit{Usage(std::cerr, "--stages " + *stages + ": expected A-B with 1 <= A <= B, or one stage A")};
    }
    if (options->life && runs->count() > 0) {
      throw CommandExit{Usage(std::cerr, "--life plays one life: leave out --runs")};
    }
    options->stages = *range;
    // --seed wins over the launch settings' seed, and 1 is used when neither is set.
    options->seed = seed->value_or(settings.seed.value_or(1));
    // The launch settings' data dir counts only for stage runs with neither --data-dir nor
    // --profile.
    if (!options->life && !options->dataDir && !options->profile) options->dataDir = settings.dataDir;
    // The game's debug log would bury the table; the simulated players' logs are of no use.
    Log::SetEchoToStderr(false);
    throw CommandExit{RunSim(*options, std::cout, std::cerr)};
  });
}

}  // namespace velkora
