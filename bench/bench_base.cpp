// The cost of the engine's base helpers on the paths the game takes every frame or at every load:
// reading a content-sized JSON document (against nlohmann::json reading the same text, which keeps no
// positions), the float and grouped-number texts of the screens (against fmt's shortest float text,
// which follows no .NET rule) and random draws.
//
// The last line printed is `base-ratio json X.XX float-text Y.YY`: our time over the reference's for
// the same work (each the best of several repetitions).

#include "bench_support.h"
#include "platform/data/json.h"
#include "platform/random.h"
#include "platform/text/number_format.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velkora {
namespace {

// About 600 KB shaped like the content files: rows of templates with names, numbers, lists and a nested
// object, with Korean text as the localisation has.
const std::string& ContentText() {
  static const std::string text = [] {
    std::string out = "{\"Items\": [\n";
    for (int i = 0; i < 2000; ++i) {
      if (i > 0) out += ",\n";
      out += fmt::format(
          "  {{\"idx\": {}, \"name\": \"Enemy_{}\", \"kr\": \"\xEA\xB3\xA0\xEB\xB8\x94\xEB\xA6\xB0 {}\", "
          "\"maxHp\": {}.5, \"speed\": 1.25e0, \"isMiddleBoss\": {}, \"drops\": [1, 2, 3, {}], "
          "\"attack\": {{\"range\": 0.75, \"delay\": 1.5, \"anim\": \"attack\\u0031\"}}}}",
          i, i, i, 100 + i, i % 10 == 0 ? "true" : "false", i);
    }
    out += "\n]}\n";
    return out;
  }();
  return text;
}

void JsonOurs(benchmark::State& state) {
  const std::string& text = ContentText();
  for (auto _ : state) benchmark::DoNotOptimize(JsonValue::Parse(text, "content.json"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void JsonNlohmann(benchmark::State& state) {
  const std::string& text = ContentText();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Stat values as the screens show them: a spread of magnitudes with fractions.
std::vector<float> StatValues() {
  std::vector<float> values;
  Random random(1);
  for (int i = 0; i < 1024; ++i) values.push_back(random.Range(0.0f, 1.0f) * static_cast<float>(1 << (i % 20)));
  return values;
}

void FloatTextOurs(benchmark::State& state) {
  const std::vector<float> values = StatValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatFloat(values[i++ & 1023]));
}

void FloatTextFmt(benchmark::State& state) {
  const std::vector<float> values = StatValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(fmt::format("{}", values[i++ & 1023]));
}

void FloatRoundTripText(benchmark::State& state) {
  const std::vector<float> values = StatValues();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FormatFloatRoundTrip(values[i++ & 1023]));
}

void GroupedNumber(benchmark::State& state) {
  int64_t value = 1234567;
  for (auto _ : state) benchmark::DoNotOptimize(FormatNumber("#,##0", value++));
}

void RandomRange(benchmark::State& state) {
  Random random(3);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 1000));
}

BENCHMARK(JsonOurs)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(JsonNlohmann)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(FloatTextOurs)->Repetitions(3);
BENCHMARK(FloatTextFmt)->Repetitions(3);
BENCHMARK(FloatRoundTripText)->Repetitions(3);
BENCHMARK(GroupedNumber)->Repetitions(3);
BENCHMARK(RandomRange)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto best = [&](const char* bench) { return results.Best(std::string(bench) + "/repeats:3"); };
    double megabytes = static_cast<double>(velkora::ContentText().size()) / 1e6;
    std::printf("json %.0f MB/s (nlohmann %.0f MB/s)\n", megabytes / (best("JsonOurs") * 1e-9),
                megabytes / (best("JsonNlohmann") * 1e-9));
    std::printf("float-text %.0f ns (fmt %.0f ns), round-trip %.0f ns, grouped-number %.0f ns, random-range %.1f ns\n",
                best("FloatTextOurs"), best("FloatTextFmt"), best("FloatRoundTripText"), best("GroupedNumber"),
                best("RandomRange"));
    std::printf("base-ratio json %.2f float-text %.2f\n", best("JsonOurs") / best("JsonNlohmann"),
                best("FloatTextOurs") / best("FloatTextFmt"));
  });
}
