/*
 * Counts the program's heap allocations by replacing global operator new, and gathers benchmark
 * results for the summary printed after the table. An AllocationCounter notes the shared count
 * when made and later divides its growth by the iterations run. RunBenchmarks hands Google
 * Benchmark a BestTimes as reporter; ReportRuns fills its maps as results come in, and summarise
 * reads them once all runs are over.
 */
#include "bench_support.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

size_t allocationCount = 0;

}  // namespace

// Kept out of line: inlined, g++ pairs malloc and free across them and warns of a mismatch.
[[gnu::noinline]] void* operator new(size_t size) {
  ++allocationCount;
  // malloc(0) may return null without having failed, so an empty request asks for one byte and
  // null can only mean out of memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace velkora {

AllocationCounter::AllocationCounter() : start_(allocationCount) {}

double AllocationCounter::PerIteration(const benchmark::State& state) const {
  return static_cast<double>(allocationCount - start_) / static_cast<double>(state.iterations());
}

void BestTimes::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // A run that failed (SkipWithError) has no time worth keeping; its summary shows as missing.
    if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
    const std::string name = run.benchmark_name();
    // The accumulated time is in seconds over all iterations of the repetition: 0.002 s over 1,000
    // iterations gives 2,000 ns each.
    const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
    auto [best, added] = best_.emplace(name, ns);
    if (!added) best->second = std::min(best->second, ns);
    std::map<std::string, double>& kept = counters_[name];
    for (const auto& [counterName, counter] : run.counters) {
      // emplace leaves a value already there untouched, so later repetitions fall through to the
      // max below.
      auto [value, first] = kept.emplace(counterName, counter.value);
      if (!first) value->second = std::max(value->second, counter.value);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

double BestTimes::Best(const std::string& runName) const {
  auto it = best_.find(runName);
  return it == best_.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
}

double BestTimes::Counter(const std::string& runName, const std::string& counterName) const {
  auto run = counters_.find(runName);
  if (run == counters_.end()) return std::numeric_limits<double>::quiet_NaN();
  auto counter = run->second.find(counterName);
  return counter == run->second.end() ? std::numeric_limits<double>::quiet_NaN() : counter->second;
}

double BestTimes::MostOf(const std::string& counterName) const {
  double most = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [runName, counters] : counters_) {
    auto counter = counters.find(counterName);
    // fmax ignores a NaN operand, so the first counter found replaces the NaN start; std::max
    // would keep the NaN.
    if (counter != counters.end()) most = std::fmax(most, counter->second);
  }
  return most;
}

int RunBenchmarks(int argc, char** argv, const std::function<void(const BestTimes&)>& summarise) {
  // Initialize takes the flags it knows out of argv, so whatever is left for the next check is an
  // unknown argument.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  summarise(reporter);
  return 0;
}

}  // namespace velkora
