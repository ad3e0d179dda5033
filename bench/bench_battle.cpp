// The battle's cost: a slice of play on the real game scene (the controller's tick with every enemy's
// state check, ten traps, the archer aiming by itself, their areas, clips and damage texts) with N
// enemies walking and fighting, against the engine's bare loop over the same number of moving trigger
// objects in the same lane, each with an enemy's body and range, and a castle and ten traps standing
// in the lane for the ranges and bodies to meet, as the battle's do. A slice is three fixed steps and
// two frames, 0.06 s of game time at 30 frames a second, so the clips that drive attacks run as in the
// game.
//
// Enemies, traps and the castle are given hit points nothing can take in the measured time, so the
// population stays N from the first slice to the last and no stage ends.
//
// The last line printed is `battle-tick-ratio n=500 X.XX n=2000 Y.YY`: the battle's slice over the
// bare one at those sizes (each the best of several repetitions).

#include "battle/battle_view.h"
#include "battle/castle_behaviour.h"
#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "bench_support.h"
#include "platform/log.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/store/key_value_store.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "shell/application.h"
#include "shell/game_scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace velkora {
namespace {

const std::filesystem::path kData = std::filesystem::path(VELKORA_SOURCE_DIR) / "data";
constexpr int kStepsPerSlice = 3;
constexpr int kFramesPerSlice = 2;
constexpr int kWarmUpSlices = 100;
constexpr float kUntouchable = 1e12f;
// The lane where enemies walk, and where the bare objects move.
constexpr float kLaneLeft = -5.0f;
constexpr float kLaneRight = 9.5f;
constexpr float kLaneBottom = -4.6f;
constexpr float kLaneTop = -0.6f;

// Both loops advance the same virtual clock in the same pattern.
class Clock {
 public:
  void Slice(Scene& scene) {
    for (int i = 0; i < kStepsPerSlice; ++i) scene.RunFixedStep();
    for (int i = 0; i < kFramesPerSlice; ++i) {
      now_ += 1.0 / 30.0;
      scene.RunFrame(now_, now_);
    }
  }

 private:
  double now_ = 0.0;
};

class BattleField {
 public:
  explicit BattleField(int enemies) {
    Log::SetSink([](std::string_view) {});
    Random::Shared().Seed(20261223);
    EscapeSystem::RegisterComponentTypes();
    DataBaseRoot::userDataBaseList = {};
    DataBaseRoot::UseStore(&store_);
    GameScene::Build(scene_, kData.string());
    for (int i = 0; i < 2; ++i) clock_.Slice(scene_);

    UserBattleDataBase& records = UserBattleDataBase::Inst();
    records.placedTraps.fill(1);
    records.autoTargeting = true;
    BattleView& battle = *BattleView::Inst();
    battle.OnPlayNormalBattle();
    for (const Ref<TrapBehaviour>& trap : battle.trapList) trap->maxHp = trap->hp = kUntouchable;
    CastleBehaviour& castle = *battle.castleBehaviour;
    castle.maxHp = castle.hp = kUntouchable;
    Spawn(battle, enemies);
    for (int i = 0; i < kWarmUpSlices; ++i) clock_.Slice(scene_);
  }
  ~BattleField() {
    Application::SetOnQuit(nullptr);
    Application::SetOnPause(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Log::SetSink(nullptr);
  }
  BattleField(const BattleField&) = delete;
  BattleField& operator=(const BattleField&) = delete;

  void Slice() { clock_.Slice(scene_); }
  size_t LiveEnemies() const { return BattleView::Inst()->enemyList.size(); }
  size_t Traps() const { return BattleView::Inst()->trapList.size(); }

 private:
  // Every enemy kind in turn, spread over the whole lane so some walk while others fight; the wave
  // timer is pushed away so the queue stays empty.
  static void Spawn(BattleView& battle, int enemies) {
    battle.remainingEnemys.clear();
    for (int i = 0; i < enemies; ++i) battle.remainingEnemys.push_back({false, 1 + i % 16});
    while (!battle.remainingEnemys.empty()) battle.CreateEnemy();
    Random& random = Random::Shared();
    for (const Ref<EnemyBehaviour>& enemy : battle.enemyList) {
      enemy->maxHp = enemy->hp = kUntouchable;
      enemy->transform().SetPosition({random.Range(kLaneLeft, kLaneRight), random.Range(kLaneBottom, kLaneTop)});
    }
    battle.curEnemyCreateDelay = BattleView::kStartDelay;
    battle.curCreateWaitTime = kUntouchable;
  }

  KeyValueStore store_ = KeyValueStore::OpenInMemory();
  Scene scene_;
  Clock clock_;
};

// The floor's object, built as an enemy is for the physics: a solid body on the enemies' layer and a
// trigger range in front of it on theirs. It walks left across the lane on the fixed step and starts
// again at the right.
class Walker final : public Component {
  VELKORA_COMPONENT(Walker)
 public:
  float speed = 1.0f;
  size_t contacts = 0;

  void FixedUpdate() override {
    Vec2 p = transform().Position();
    p.x -= speed * Time::kFixedDeltaTime;
    if (p.x < kLaneLeft) p.x = kLaneRight;
    transform().SetPosition(p);
  }
  void OnTriggerEnter2D(Area2D&) override { ++contacts; }
  void OnTriggerExit2D(Area2D&) override { ++contacts; }
};

void BattleSlice(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  auto field = std::make_unique<BattleField>(enemies);
  for (auto _ : state) field->Slice();
  if (field->LiveEnemies() != static_cast<size_t>(enemies) || field->Traps() != 10) {
    state.SkipWithError("the battle lost enemies or traps while measured");
  }
  state.SetItemsProcessed(state.iterations() * enemies);
}

void BareSlice(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Scene scene;
  PhysicsWorld physics(scene, PhysicsLayers::Load((kData / "physics.json").string()));
  const int enemyLayer = *physics.Layers().Find("Enemy");
  const int rangeLayer = *physics.Layers().Find("EnemyRange");
  Random random(20261223);
  // What the enemies' ranges and bodies meet: the castle at the left end and ten traps before it.
  auto stand = [&scene](const char* name, int layer, Vec2 position, Vec2 size) {
    Scene::ConstructionScope scope(scene);
    GameObject* o = scene.CreateObject(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->AddComponent<BoxArea2D>()->SetSize(size);
  };
  stand("Castle", *physics.Layers().Find("Castle"), {kLaneLeft - 0.5f, (kLaneBottom + kLaneTop) / 2}, {1.0f, 4.0f});
  for (int i = 0; i < 10; ++i) {
    stand("Trap", *physics.Layers().Find("Trap"),
          {kLaneLeft + 0.8f * static_cast<float>(i / 2 + 1), i % 2 == 0 ? kLaneTop - 1.0f : kLaneBottom + 1.0f},
          {0.8f, 0.8f});
  }
  for (int i = 0; i < count; ++i) {
    Scene::ConstructionScope scope(scene);
    GameObject* o = scene.CreateObject("Walker");
    o->SetLayer(enemyLayer);
    o->transform().SetPosition({random.Range(kLaneLeft, kLaneRight), random.Range(kLaneBottom, kLaneTop)});
    o->AddComponent<Walker>()->speed = random.Range(0.6f, 1.6f);
    o->AddComponent<BoxArea2D>()->SetSize({0.8f, 1.0f});
    GameObject* range = scene.CreateObject("Range", o);
    range->SetLayer(rangeLayer);
    auto* area = range->AddComponent<BoxArea2D>();
    area->SetSize({0.8f, 1.0f});
    area->SetOffset({-0.4f, 0.0f});
    area->SetIsTrigger(true);
  }
  Clock clock;
  for (int i = 0; i < kWarmUpSlices; ++i) clock.Slice(scene);
  for (auto _ : state) clock.Slice(scene);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BattleSlice)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BareSlice)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto best = [&](const char* bench, int n) {
      return results.Best(std::string(bench) + "/" + std::to_string(n) + "/repeats:3");
    };
    for (int n : {50, 500, 2000}) {
      std::printf("battle-slice n=%d battle %.0f ns/enemy bare %.0f ns/object\n", n, best("BattleSlice", n) / n,
                  best("BareSlice", n) / n);
    }
    auto ratio = [&](int n) { return best("BattleSlice", n) / best("BareSlice", n); };
    std::printf("battle-tick-ratio n=500 %.2f n=2000 %.2f\n", ratio(500), ratio(2000));
  });
}
