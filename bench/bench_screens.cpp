// The lobby's item screens on the real game scene: opening the weapon screen with all 24 weapons owned,
// opening the trap screen with all 13 traps owned, and one weapon upgrade with everything it refreshes
// (the record saved, the grid re-sorted and reloaded, the info panel, the wallet), against a bare reload
// of the same weapon grid (the list's Setup and InternalReload, the cards filling themselves).
//
// Opening includes closing again, so each iteration starts from a closed screen; the trap screen's
// close also reopens the placement panel with its ten icons.
//
// The last line printed is `screen-open-us weapons X traps Y upgrade Z`: the best time of each in
// microseconds (a frame at 60 Hz is 16,667).

#include "bench_support.h"
#include "platform/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/scroll_list.h"
#include "records/data_base_root.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "screens/trap_view.h"
#include "screens/weapon_view.h"
#include "shell/application.h"
#include "shell/game_scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace velkora {
namespace {

const std::filesystem::path kData = std::filesystem::path(VELKORA_SOURCE_DIR) / "data";
constexpr int32_t kWeapons = 24;
constexpr int32_t kTraps = 13;

// The game scene after its start-up, on the records of a player who owns every weapon and trap.
class Lobby {
 public:
  Lobby() {
    Log::SetSink([](std::string_view) {});
    EscapeSystem::RegisterComponentTypes();
    DataBaseRoot::userDataBaseList = {};
    DataBaseRoot::UseStore(&store_);
    UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
    for (int32_t idx = 2; idx <= kWeapons; ++idx) inventory.AddWeapon(idx, 0);
    for (int32_t idx = 2; idx <= kTraps; ++idx) inventory.AddTrapData(idx, 0);
    inventory.Save();
    GameScene::Build(scene_, kData.string());
    for (int i = 0; i < 2; ++i) {
      now_ += 1.0 / 30.0;
      scene_.RunFrame(now_, now_);
    }
  }
  ~Lobby() {
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Log::SetSink(nullptr);
  }
  Lobby(const Lobby&) = delete;
  Lobby& operator=(const Lobby&) = delete;

 private:
  KeyValueStore store_ = KeyValueStore::OpenInMemory();
  Scene scene_;
  double now_ = 0.0;
};

template <class View>
void OpenScreen(benchmark::State& state) {
  Lobby lobby;
  View& view = *View::Inst();
  for (auto _ : state) {
    view.Open();
    view.Close();
  }
  state.counters["cards"] = static_cast<double>(view.sortCombineDatas.size());
}

// The same weapon upgraded again and again: its grade is put back below the limit between upgrades, and
// the balances never run out.
void UpgradeWeapon(benchmark::State& state) {
  Lobby lobby;
  WeaponView& view = *WeaponView::Inst();
  view.Open();
  UserInventoryDataBase& inventory = UserInventoryDataBase::Inst();
  UserInventoryDataBase::UserWeaponData& weapon = *view.curSelectData.userData;
  for (auto _ : state) {
    weapon.grade = 5;
    weapon.materialCount = 100;
    inventory.gold = 1e9f;
    view.ButtonUpgrade();
  }
  if (weapon.grade != 6) state.SkipWithError("the upgrade did not go through");
}

void BareReload(benchmark::State& state) {
  Lobby lobby;
  WeaponView& view = *WeaponView::Inst();
  view.Open();
  ScrollList& list = *view.scrollView;
  InfinityBaseItemGridParent& row = *list.rowTemplate->GetComponent<InfinityBaseItemGridParent>();
  for (auto _ : state) {
    list.Setup(row.RowCountFor(static_cast<int>(view.sortCombineDatas.size())));
    list.InternalReload();
  }
}

BENCHMARK_TEMPLATE(OpenScreen, WeaponView)->Name("OpenWeapons")->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK_TEMPLATE(OpenScreen, TrapView)->Name("OpenTraps")->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(UpgradeWeapon)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BareReload)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto us = [&](const char* name) { return results.Best(std::string(name) + "/repeats:3") / 1000.0; };
    std::printf("screen cards: weapons %.0f, traps %.0f\n", results.Counter("OpenWeapons/repeats:3", "cards"),
                results.Counter("OpenTraps/repeats:3", "cards"));
    std::printf("bare reload of the weapon grid %.1f us\n", us("BareReload"));
    std::printf("screen-open-us weapons %.1f traps %.1f upgrade %.1f\n", us("OpenWeapons"), us("OpenTraps"),
                us("UpgradeWeapon"));
  });
}
