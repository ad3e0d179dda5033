#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velkora {

// Heap allocations (every operator new of the program) from its making on, e.g. across a benchmark's timed
// loop. The count is a plain integer: the benchmarks run on one thread, and an atomic would weigh on the
// very allocations being timed.
class AllocationCounter {
 public:
  AllocationCounter();

  // Allocations since the counter was made, over the iterations `state` has run.
  double PerIteration(const benchmark::State& state) const;

 private:
  size_t start_;
};

// Prints Google Benchmark's table as usual and keeps, per run name ("SceneStep/1000/repeats:3"), what the
// summary lines printed after the table need. Repetitions share their run name; the best of them is the
// one other work on the machine disturbed least.
class BestTimes final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // The best real time of one iteration over the run's repetitions, in nanoseconds. NaN for a run that did
  // not take place (left out by --benchmark_filter, say) or failed, so its summary shows as missing, not as
  // a number.
  double Best(const std::string& runName) const;
  // The largest value of a user counter over the run's repetitions: counters here count work done or
  // allocations, and the summary should show the worst. NaN when the run or the counter is missing.
  double Counter(const std::string& runName, const std::string& counterName) const;
  // The largest value of a user counter over every run that reported it, for what must hold at every size
  // (no objects made while scrolling, whatever the list's length); NaN when no run did.
  double MostOf(const std::string& counterName) const;

 private:
  std::map<std::string, double> best_;
  std::map<std::string, std::map<std::string, double>> counters_;
};

// A benchmark program's main: reads Google Benchmark's flags from the command line, runs the benchmarks they
// select through a BestTimes, shuts Google Benchmark down, then lets `summarise` print the summary lines
// from the results. Returns the program's exit code: 1 for an argument Google Benchmark does not know.
int RunBenchmarks(int argc, char** argv, const std::function<void(const BestTimes&)>& summarise);

}  // namespace velkora
