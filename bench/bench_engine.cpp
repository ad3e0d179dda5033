// The engine's costs: a fixed step of the scene (components that move their objects, a circle trigger
// each, physics and its callbacks) against the same bodies driven straight on Box2D, copying a
// template, and finding components in a tree.
//
// The last line printed is `engine-step-ratio n=1000 X.XX n=10000 Y.YY`: the scene's step time over
// Box2D's at those sizes (each the best of several repetitions, so other work on the machine weighs
// less).

#include "bench_support.h"
#include "platform/physics/circle_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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
  AllocationCounter allocations;
  for (auto _ : state) {
    found.clear();
    root->GetComponentsInChildren(found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["allocs_per_lookup"] = allocations.PerIteration(state);
  state.counters["found"] = static_cast<double>(found.size());
  state.SetItemsProcessed(state.iterations() * kTreeSize);
}

BENCHMARK(SceneStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(Box2DStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(FindComponentsInChildren)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto best = [&](const char* bench, int n) {
      return results.Best(std::string(bench) + "/" + std::to_string(n) + "/repeats:3");
    };
    for (int n : {100, 1000, 10000}) {
      std::printf("engine-step n=%d scene %.0f ns/object box2d %.0f ns/object\n", n, best("SceneStep", n) / n,
                  best("Box2DStep", n) / n);
    }
    std::printf("instantiate %.0f ns/object\n", results.Best("InstantiateTemplate/repeats:3") / velkora::kTemplateSize);
    std::printf("components-in-children %.1f ns/object, %.2f allocations/lookup\n",
                results.Best("FindComponentsInChildren/repeats:3") / velkora::kTreeSize,
                results.Counter("FindComponentsInChildren/repeats:3", "allocs_per_lookup"));
    auto ratio = [&](int n) { return best("SceneStep", n) / best("Box2DStep", n); };
    std::printf("engine-step-ratio n=1000 %.2f n=10000 %.2f\n", ratio(1000), ratio(10000));
  });
}
