// The balance simulator's speed and the battle's cost under load.
//
// SimSpeed: one stage played from start to end by `velkora sim`'s runner, in simulated game seconds per
// wall-clock second, for stage 10 with the early profile and stage 150 with the late one (scene
// building and start-up not counted: they are the same for any stage). The goal is 2,000 times real
// time or more for both.
//
// LifeSpeed: a new player's life through `velkora sim --life` from stage 1 until stage 100 is won, shops
// and result screens included, in wall-clock seconds on one core. The goal is under a minute.
//
// BattleStorm against EngineStep: one fixed step of the real battle with the archer, its 4 clones, 300
// live case-shot projectiles (topped up before each step as new shots would come) and 200 enemies that
// neither die nor win, against one fixed step of the bare engine with the same number of objects (each
// moving, each with a trigger area) in the same part of the field. The goal is at most 2 times the floor.
//
// Prints Google Benchmark's table, then
//   sim-speed stage10 X stage150 Y
//   life-speed stages1-100 S s (H game hours)
//   battle-storm-ratio X.XX

#include "battle/battle_view.h"
#include "battle/castle_behaviour.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "battle/player_projectile.h"
#include "bench_support.h"
#include "content/game_data_base.h"
#include "platform/log.h"
#include "platform/physics/circle_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "sim/life_sim.h"
#include "sim/sim_game.h"
#include "sim/sim_profile.h"
#include "sim/stage_runner.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int kClones = 4;
constexpr int kProjectiles = 300;
constexpr int kEnemies = 200;
constexpr int kStormObjects = 1 + kClones + kProjectiles + kEnemies;
constexpr int kWarmUpSteps = 50;
constexpr float kHuge = std::numeric_limits<float>::max() / 4;

// The lane and the air above it, where the storm's objects are.
constexpr float kLeft = -8.0f;
constexpr float kRight = 9.6f;
constexpr float kBottom = -4.6f;
constexpr float kTop = 3.0f;

const SimProfile& Profile(const char* name) {
  static std::vector<std::unique_ptr<SimProfile>> made;
  for (const auto& profile : made) {
    if (profile->name == name) return *profile;
  }
  made.push_back(std::make_unique<SimProfile>(MakeBuiltInProfile(name)));
  return *made.back();
}

void SimSpeed(benchmark::State& state, const char* profile, int32_t stage) {
  StageRunner runner(Profile(profile), StageRunSettings{});
  uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(runner.Run(stage, seed++));
  state.counters["sim_x"] = runner.PlayedSeconds() / runner.WallSeconds();
  state.counters["game_s"] = runner.PlayedSeconds() / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(SimSpeed, stage10, "early", 10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK_CAPTURE(SimSpeed, stage150, "late", 150)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

void LifeSpeed(benchmark::State& state) {
  LifeSettings settings;
  settings.lastStage = 100;
  LifeResult life;
  for (auto _ : state) life = LiveLife(settings);
  state.counters["wall_s"] = life.wallSeconds;
  state.counters["game_h"] = life.seconds / 3600.0;
}
BENCHMARK(LifeSpeed)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

// The late player's battle at stage 150, past its start delay, with the storm made and kept up.
class Storm {
 public:
  Storm() : game_(Profile("late"), 150, 7) {
    BattleView& battle = game_.Battle();
    battle.OnPlayNormalBattle();
    for (int frame = 0; frame < 40; ++frame) game_.Loop().RunFrame();
    battle.remainingEnemys.clear();
    battle.castleBehaviour->maxHp = kHuge;
    battle.castleBehaviour->hp = kHuge;
    battle.ButtonUseSkill1();
    battle.skill1Duration = kHuge;
    battle.curSkill1CoolTime = kHuge;
    const auto& templates = GameDataBase::Inst()->enemys;
    for (size_t i = battle.enemyList.size(); i < kEnemies; ++i) {
      const EnemyBehaviour& original = *templates[i % templates.size()];
      GameObject* copy = game_.GetScene().Instantiate(original.gameObject(), nullptr);
      copy->transform().SetPosition({random_.Range(-4.0f, kRight), random_.Range(kBottom, -0.6f)});
      auto* enemy = copy->GetComponent<EnemyBehaviour>();
      battle.enemyList.push_back(enemy);
      enemy->InitBattleState(false);
      copy->SetActive(true);
    }
    for (const Ref<EnemyBehaviour>& enemy : battle.enemyList) {
      enemy->maxHp = kHuge;
      enemy->hp = kHuge;
    }
  }

  // New shots in place of those that flew out or ran out of time, fanned from the archer and its clones.
  void TopUp() {
    std::erase_if(shots_, [](const Ref<PlayerProjectile>& shot) { return !shot; });
    PlayerBehaviour& archer = *game_.Battle().playerBehaviour;
    while (shots_.size() < kProjectiles) {
      GameObject* copy = game_.GetScene().Instantiate(*archer.projectileObj, nullptr);
      copy->transform().SetPosition({random_.Range(kLeft, 2.0f), random_.Range(kBottom, kTop)});
      copy->transform().SetRotation(random_.Range(-60.0f, 59.0f));
      copy->SetActive(true);
      auto* shot = copy->GetComponent<PlayerProjectile>();
      shot->InitProjectile(&archer, true, false, false);
      shots_.push_back(shot);
    }
  }

  void Step() {
    TopUp();
    game_.GetScene().RunFixedStep();
  }

  size_t Enemies() { return game_.Battle().enemyList.size(); }
  size_t Clones() { return game_.Battle().clonePlayers.size(); }

 private:
  SimGame game_;
  Random random_{20261223};
  std::vector<Ref<PlayerProjectile>> shots_;
};

void BattleStorm(benchmark::State& state) {
  Storm storm;
  for (int i = 0; i < kWarmUpSteps; ++i) storm.Step();
  for (auto _ : state) storm.Step();
  state.counters["enemies"] = static_cast<double>(storm.Enemies());
  state.counters["clones"] = static_cast<double>(storm.Clones());
}
BENCHMARK(BattleStorm)->Unit(benchmark::kMicrosecond)->Repetitions(3);

class Drifter final : public Component {
  VELKORA_COMPONENT(Drifter)
 public:
  Vec2 velocity;

  void FixedUpdate() override {
    Vec2 p = transform().Position() + velocity * Time::kFixedDeltaTime;
    if (p.x < kLeft || p.x > kRight) velocity.x = -velocity.x;
    if (p.y < kBottom || p.y > kTop) velocity.y = -velocity.y;
    transform().SetPosition(p);
  }
  void OnTriggerEnter2D(Area2D&) override { ++contacts; }
  void OnTriggerExit2D(Area2D&) override { ++contacts; }

  size_t contacts = 0;
};

// The floor: as many objects as the storm's, moving through the same rectangle with a trigger each.
void EngineStep(benchmark::State& state) {
  Scene scene;
  PhysicsWorld physics(scene);
  Random random(20261223);
  for (int i = 0; i < kStormObjects; ++i) {
    Scene::ConstructionScope scope(scene);
    GameObject* o = scene.CreateObject("Drifter");
    o->transform().SetPosition({random.Range(kLeft, kRight), random.Range(kBottom, kTop)});
    o->AddComponent<Drifter>()->velocity = {random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)};
    auto* area = o->AddComponent<CircleArea2D>();
    area->SetRadius(0.3f);
    area->SetIsTrigger(true);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) scene.RunFixedStep();
  for (auto _ : state) scene.RunFixedStep();
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  velkora::Log::SetEchoToStderr(false);
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    std::printf("sim-speed stage10 %.0f stage150 %.0f\n",
                results.Counter("SimSpeed/stage10/iterations:3/repeats:3", "sim_x"),
                results.Counter("SimSpeed/stage150/iterations:2/repeats:3", "sim_x"));
    std::printf("life-speed stages1-100 %.1f s (%.1f game hours)\n",
                results.Counter("LifeSpeed/iterations:1/repeats:1", "wall_s"),
                results.Counter("LifeSpeed/iterations:1/repeats:1", "game_h"));
    std::printf("battle-storm-ratio %.2f\n",
                results.Best("BattleStorm/repeats:3") / results.Best("EngineStep/repeats:3"));
  });
}
