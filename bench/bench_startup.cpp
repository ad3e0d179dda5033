// The game's start-up as a headless `velkora play` runs it: the scene built from data/ (content templates,
// clips, colours, the main canvas and its views), then frames until the start-up routine has finished
// (MainSystem::IsStarted), over a store that already holds a player's records. The floor is what reading
// the same JSON files (data/content/*.json, data/localisation.json, data/ui/*.json, data/anim/*.json)
// with nlohmann-json costs in the same program: no start-up can be cheaper than reading its data once.
// The window, the font and the sprite sheets belong to the device, opened once before any of it.
//
// Prints Google Benchmark's table, then
//   startup-ns S floor-ns F files N
//   startup-ratio X.XX

#include "bench_support.h"
#include "platform/log.h"
#include "platform/render/sprite_sheet_library.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "screens/escape_system.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/application.h"
#include "shell/game_scene.h"
#include "shell/main_system.h"
#include "shell/sprite_system.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkora {
namespace {

const std::filesystem::path kData = std::filesystem::path(VELKORA_SOURCE_DIR) / "data";

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

const std::vector<std::filesystem::path>& DataFiles() {
  static const std::vector<std::filesystem::path> files = [] {
    std::vector<std::filesystem::path> all = {kData / "localisation.json"};
    for (const char* folder : {"content", "ui", "anim"}) {
      for (auto& file : JsonFilesIn(kData / folder)) all.push_back(std::move(file));
    }
    return all;
  }();
  return files;
}

// What `velkora play` has open before it builds the scene.
struct Device {
  Device() {
    Log::SetEchoToStderr(false);
    EscapeSystem::RegisterComponentTypes();
    SpriteSystem::RegisterComponentTypes();
    InfinityBaseItemGridParent::RegisterComponentTypes();
    try {
      sprites.LoadSheets(BuiltArtDir());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bench_startup: no sprite sheets (%s); icons are looked up in an empty library\n",
                   e.what());
    }
    SpriteLibrary::SetCurrent(&sprites);
    DataBaseRoot::UseStore(&store);
    // A first start-up writes the new player's records; every timed one loads them as a later run does.
    StartUp();
  }

  void StartUp() {
    DataBaseRoot::userDataBaseList = {};
    Scene scene;
    GameScene::Build(scene, kData.string());
    double now = 0.0;
    for (int frame = 0; frame < 10; ++frame) {
      now += 1.0 / 30.0;
      scene.RunFixedStep();
      scene.RunFrame(now, now);
      const MainSystem* system = MainSystem::Inst();
      if (system && system->IsStarted()) return;
    }
    throw std::runtime_error("the start-up did not finish within ten frames");
  }

  SpriteSheetLibrary sprites;
  KeyValueStore store = KeyValueStore::OpenInMemory();
};

Device& TheDevice() {
  static Device device;
  return device;
}

void StartUp(benchmark::State& state) {
  Device& device = TheDevice();
  for (auto _ : state) device.StartUp();
  if (const auto& failure = Application::Failure()) state.SkipWithError(failure->c_str());
  // Three: the information, battle and inventory records of the last start-up.
  state.counters["records"] = static_cast<double>(DataBaseRoot::userDataBaseList.size());
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Repetitions(5);

void ParseDataJson(benchmark::State& state) {
  const std::vector<std::filesystem::path>& files = DataFiles();
  for (auto _ : state) {
    for (const std::filesystem::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string text(std::istreambuf_iterator<char>(in), {});
      nlohmann::json json = nlohmann::json::parse(text);
      benchmark::DoNotOptimize(json);
    }
  }
}
BENCHMARK(ParseDataJson)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    const double startup = results.Best("StartUp/repeats:5");
    const double floor = results.Best("ParseDataJson/repeats:5");
    std::printf("startup-ns %.0f floor-ns %.0f files %zu\n", startup, floor, velkora::DataFiles().size());
    std::printf("startup-ratio %.2f\n", startup / floor);
  });
}
