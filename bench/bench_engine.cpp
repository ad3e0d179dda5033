// The engine's costs: a fixed step of the scene (components that move their objects, a circle trigger
// each, physics and its callbacks) against the same bodies driven straight on Box2D, copying a
// template, and finding components in a tree.
//
// The last line printed is `engine-step-ratio n=1000 X.XX n=10000 Y.YY`: the scene's step time over
// Box2D's at those sizes (each the best of several repetitions, so other work on the machine weighs
// less).

#include "platform/physics/circle_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

// Every allocation of the program, to show which operations allocate.
size_t allocationCount = 0;

}  // namespace

// Kept out of line: inlined, g++ pairs malloc and free across them and warns of a mismatch.
[[gnu::noinline]] void* operator new(size_t size) {
  ++allocationCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace velkora {
namespace {

constexpr float kRadius = 0.5f;
constexpr float kAreaPerObject = 4.0f;  // constant density: the field grows with the number of objects
constexpr int kWarmUpSteps = 50;

// Where the objects start and how they move; the scene and the floor share it.
struct Field {
  float half;
  std::vector<Vec2> positions;
  std::vector<Vec2> velocities;
};

Field MakeField(int count) {
  Field field;
  field.half = std::sqrt(kAreaPerObject * static_cast<float>(count)) * 0.5f;
  std::mt19937 random(20261223);
  std::uniform_real_distribution<float> place(-field.half, field.half);
  std::uniform_real_distribution<float> speed(-2.0f, 2.0f);
  for (int i = 0; i < count; ++i) {
    field.positions.push_back({place(random), place(random)});
    field.velocities.push_back({speed(random), speed(random)});
  }
  return field;
}

// One step of straight-line motion that turns back at the field's edges.
inline Vec2 Advance(Vec2 p, Vec2& velocity, float half) {
  p += velocity * Time::kFixedDeltaTime;
  if (std::abs(p.x) > half) velocity.x = -velocity.x;
  if (std::abs(p.y) > half) velocity.y = -velocity.y;
  return p;
}

class Drifter final : public Component {
  VELKORA_COMPONENT(Drifter)
 public:
  Vec2 velocity;
  float half = 1.0f;
  size_t contacts = 0;

  void FixedUpdate() override { transform().SetPosition(Advance(transform().Position(), velocity, half)); }
  void OnTriggerEnter2D(Area2D&) override { ++contacts; }
  void OnTriggerExit2D(Area2D&) override { ++contacts; }
};

void SceneStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Field field = MakeField(count);
  Scene scene;
  PhysicsWorld physics(scene);
  for (int i = 0; i < count; ++i) {
    Scene::ConstructionScope scope(scene);
    GameObject* o = scene.CreateObject("Drifter");
    o->transform().SetPosition(field.positions[i]);
    auto* drifter = o->AddComponent<Drifter>();
    drifter->velocity = field.velocities[i];
    drifter->half = field.half;
    auto* area = o->AddComponent<CircleArea2D>();
    area->SetRadius(kRadius);
    area->SetIsTrigger(true);
  }
  for (int i = 0; i < kWarmUpSteps; ++i) scene.RunFixedStep();
  for (auto _ : state) scene.RunFixedStep();
  state.SetItemsProcessed(state.iterations() * count);
}

// The floor: the same bodies made straight on Box2D, moved by SetTransform, stepped, their contacts
// collected by a listener. Nothing the scene does can be cheaper than this.
void Box2DStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Field field = MakeField(count);
  struct Listener final : b2ContactListener {
    std::vector<b2Contact*> begun;
    std::vector<b2Contact*> ended;
    void BeginContact(b2Contact* contact) override { begun.push_back(contact); }
    void EndContact(b2Contact* contact) override { ended.push_back(contact); }
  } listener;
  b2World world(b2Vec2(0.0f, 0.0f));
  world.SetContactListener(&listener);
  world.SetAllowSleeping(false);
  world.SetContinuousPhysics(false);
  std::vector<b2Body*> bodies;
  for (int i = 0; i < count; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(field.positions[i].x, field.positions[i].y);
    def.allowSleep = false;
    def.fixedRotation = true;
    def.gravityScale = 0.0f;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    bodies.push_back(body);
  }
  auto step = [&] {
    for (int i = 0; i < count; ++i) {
      field.positions[i] = Advance(field.positions[i], field.velocities[i], field.half);
      bodies[i]->SetTransform(b2Vec2(field.positions[i].x, field.positions[i].y), 0.0f);
    }
    world.Step(Time::kFixedDeltaTime, 8, 3);
    listener.begun.clear();
    listener.ended.clear();
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  for (auto _ : state) step();
  state.SetItemsProcessed(state.iterations() * count);
}

// A data component with a reference inside its tree, so copying has something to remap.
class Part final : public Component {
  VELKORA_COMPONENT(Part)
 public:
  int32_t idx = 0;
  float speed = 1.0f;
  Vec2 offset;
  Ref<GameObject> root;

  void Fields(FieldVisitor& v) override {
    v("idx", idx);
    v("speed", speed);
    v("offset", offset);
    v("root", root);
  }
};

constexpr int kTemplateSize = 20;

void InstantiateTemplate(benchmark::State& state) {
  Scene scene;
  PhysicsWorld physics(scene);
  GameObject* original = scene.CreateObject("Enemy", &scene.TemplateRoot());
  std::vector<GameObject*> made{original};
  while (made.size() < kTemplateSize) {
    GameObject* parent = made[(made.size() - 1) / 3];  // three children each
    made.push_back(scene.CreateObject("Part" + std::to_string(made.size()), parent));
  }
  for (size_t i = 0; i < made.size(); ++i) {
    auto* part = made[i]->AddComponent<Part>();
    part->idx = static_cast<int32_t>(i);
    part->root = original;
  }
  original->AddComponent<CircleArea2D>();
  made[1]->AddComponent<CircleArea2D>()->SetIsTrigger(true);

  constexpr int kBatch = 64;
  int live = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.Instantiate(*original));
    if (++live == kBatch) {
      state.PauseTiming();
      for (GameObject* root : scene.Roots()) scene.Destroy(root);
      scene.FlushDestroyed();
      live = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * kTemplateSize);
}

constexpr int kTreeSize = 1000;

void FindComponentsInChildren(benchmark::State& state) {
  Scene scene;
  GameObject* root = scene.CreateObject("Root");
  std::vector<GameObject*> made{root};
  while (made.size() < kTreeSize) {
    GameObject* parent = made[(made.size() - 1) / 4];
    made.push_back(scene.CreateObject("Node", parent));
  }
  for (size_t i = 0; i < made.size(); ++i) {
    made[i]->AddComponent<Part>();
    if (i % 2 == 0) made[i]->AddComponent<Drifter>();
  }
  std::vector<Drifter*> found;
  root->GetComponentsInChildren(found);
  size_t before = allocationCount;
  for (auto _ : state) {
    found.clear();
    root->GetComponentsInChildren(found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["allocs_per_lookup"] =
      static_cast<double>(allocationCount - before) / static_cast<double>(state.iterations());
  state.counters["found"] = static_cast<double>(found.size());
  state.SetItemsProcessed(state.iterations() * kTreeSize);
}

BENCHMARK(SceneStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(Box2DStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(FindComponentsInChildren)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Prints as usual and keeps the best time per benchmark (in nanoseconds) for the summary.
class BestTimes final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      auto [it, added] = best.emplace(run.benchmark_name(), ns);
      if (!added && ns < it->second) it->second = ns;
      if (auto a = run.counters.find("allocs_per_lookup"); a != run.counters.end()) allocsPerLookup = a->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double Best(const std::string& name) const {
    auto it = best.find(name);
    return it == best.end() ? std::numeric_limits<double>::quiet_NaN() : it->second;
  }

  std::map<std::string, double> best;
  double allocsPerLookup = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  velkora::BestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  auto ratio = [&](int n) {
    std::string arg = "/" + std::to_string(n) + "/repeats:3";
    return reporter.Best("SceneStep" + arg) / reporter.Best("Box2DStep" + arg);
  };
  for (int n : {100, 1000, 10000}) {
    std::string arg = "/" + std::to_string(n) + "/repeats:3";
    std::printf("engine-step n=%d scene %.0f ns/object box2d %.0f ns/object\n", n, reporter.Best("SceneStep" + arg) / n,
                reporter.Best("Box2DStep" + arg) / n);
  }
  std::printf("instantiate %.0f ns/object\n", reporter.Best("InstantiateTemplate/repeats:3") / velkora::kTemplateSize);
  std::printf("components-in-children %.1f ns/object, %.2f allocations/lookup\n",
              reporter.Best("FindComponentsInChildren/repeats:3") / velkora::kTreeSize, reporter.allocsPerLookup);
  std::printf("engine-step-ratio n=1000 %.2f n=10000 %.2f\n", ratio(1000), ratio(10000));
  return 0;
}
