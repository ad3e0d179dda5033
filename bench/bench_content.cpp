// The combined stat sheet: GetAllStats over the game's own content for a player who owns every weapon
// (24), every relic (15) and twelve traps, at mixed grades. The battle builds one sheet when the lobby
// opens and one per battle, the stats list one per refresh.
//
// Prints Google Benchmark's table, then
//   content-stats-ns X allocations A (weapons W, relics R, traps T)

#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "bench_support.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "records/blank_record.h"
#include "records/user_battle_data_base.h"
#include "records/user_inventory_data_base.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace velkora {
namespace {

constexpr size_t kOwnedWeapons = 24;
constexpr size_t kOwnedRelics = 15;
constexpr size_t kOwnedTraps = 12;

// The game's content, read once, and a player who owns the counts above.
struct Played {
  Played() {
    GameDataBase::RegisterComponentTypes();
    AnimClipLibrary::Shared().LoadDirectory(std::string(VELKORA_SOURCE_DIR) + "/data/anim");
    catalogue = scene.CreateObject("GameDataBase")->AddComponent<GameDataBase>();
    ContentLoader(scene, std::string(VELKORA_SOURCE_DIR) + "/data").Read(*catalogue);
    catalogue->Load();
    if (catalogue->weapons.size() < kOwnedWeapons || catalogue->relics.size() < kOwnedRelics ||
        catalogue->traps.size() < kOwnedTraps) {
      throw std::runtime_error("the content holds fewer items than the benchmark owns");
    }
    int64_t grade = 1;
    for (size_t i = 0; i < kOwnedWeapons; ++i) {
      inventory.weaponList.Add({.idx = catalogue->weapons[i]->idx,
                                .number = inventory.lastNumber++,
                                .grade = grade++ % 40 + 1,
                                .materialCount = 1});
    }
    for (size_t i = 0; i < kOwnedRelics; ++i) {
      inventory.relicList.Add({.idx = catalogue->relics[i]->idx,
                               .number = inventory.lastNumber++,
                               .grade = grade++ % 60 + 1,
                               .materialCount = 1});
    }
    for (size_t i = 0; i < kOwnedTraps; ++i) {
      inventory.trapList.Add({.idx = catalogue->traps[i]->idx,
                              .number = inventory.lastNumber++,
                              .grade = grade++ % 30 + 1,
                              .materialCount = 1,
                              .placableCount = 1});
    }
    // Equipped last in the list, so finding it walks every owned weapon.
    inventory.curEquipedWeaponIdx = inventory.weaponList[kOwnedWeapons - 1].idx;
    battle.swordForceLevel = 120;
  }

  Scene scene;
  GameDataBase* catalogue = nullptr;
  UserInventoryDataBase inventory{BlankRecord{}};
  UserBattleDataBase battle;
};

Played& Player() {
  static Played played;
  return played;
}

void GetAllStats(benchmark::State& state) {
  Played& played = Player();
  const AllocationCounter allocations;
  for (auto _ : state) {
    StatSheet sheet = played.catalogue->GetAllStats(played.inventory, played.battle);
    benchmark::DoNotOptimize(sheet);
  }
  state.counters["allocations"] = allocations.PerIteration(state);
}
BENCHMARK(GetAllStats)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    std::printf("content-stats-ns %.0f allocations %.0f (weapons %zu, relics %zu, traps %zu)\n",
                results.Best("GetAllStats/repeats:3"), results.Counter("GetAllStats/repeats:3", "allocations"),
                velkora::kOwnedWeapons, velkora::kOwnedRelics, velkora::kOwnedTraps);
  });
}
