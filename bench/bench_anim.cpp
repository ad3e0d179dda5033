// The cost of animation per frame: enemies walking with a looping clip (eight sprite frames, a bob of
// the position, two footstep events a pass) played by Animators, against a component that does the same
// work written by hand for that one clip. Both run through the scene's frame, so what differs is the
// Animator's general machinery: state lookup, event dispatch by operation name, rest-pose tracking.
//
// The last line printed is `anim-frame-ratio n=1000 X.XX n=10000 Y.YY`: the Animators' frame time over
// the hand-written one's (each the best of several repetitions).

#include "bench_support.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/anim_clip_loader.h"
#include "platform/anim/animated_visual.h"
#include "platform/anim/animator.h"
#include "platform/scene/scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int kWarmUpFrames = 30;

constexpr const char* kWalk = R"({"clips": [{"name": "BenchWalk", "length": 0.8, "loop": true,
  "events": [{"time": 0.2, "operation": "OnStep"}, {"time": 0.6, "operation": "OnStep"}],
  "tracks": {
    "sprite": [{"time": 0, "value": "walk_0"}, {"time": 0.1, "value": "walk_1"}, {"time": 0.2, "value": "walk_2"},
               {"time": 0.3, "value": "walk_3"}, {"time": 0.4, "value": "walk_4"}, {"time": 0.5, "value": "walk_5"},
               {"time": 0.6, "value": "walk_6"}, {"time": 0.7, "value": "walk_7"}],
    "position": [{"time": 0, "value": [0, 0]}, {"time": 0.2, "value": [0, 0.1]}, {"time": 0.4, "value": [0, 0]},
                 {"time": 0.6, "value": [0, 0.1]}, {"time": 0.8, "value": [0, 0]}]}}]})";

class Walker final : public Component {
  VELKORA_COMPONENT(Walker)
 public:
  int steps = 0;
  static void Operations(OperationList& ops) { ops.Add("OnStep", &Walker::OnStep); }
  void OnStep() { ++steps; }
};

class Drawer final : public Component, public AnimatedVisual {
  VELKORA_COMPONENT(Drawer)
 public:
  std::string_view sprite;
  Color tint;
  void SetAnimatedSprite(std::string_view name) override { sprite = name; }
  void SetAnimatedTint(Color c) override { tint = c; }
};

// The same clip, its tracks and events read directly; knows its one object and its one clip.
class HandPosed final : public Component {
  VELKORA_COMPONENT(HandPosed)
 public:
  std::shared_ptr<const AnimClip> clip;
  Walker* walker = nullptr;
  Drawer* drawer = nullptr;
  Vec2 rest;
  double clipTime = 0.0;
  size_t sprite = SIZE_MAX;

  void Update() override {
    double before = clipTime;
    clipTime += time().deltaTime;
    for (const AnimEvent& e : clip->events) {
      double next = e.time + clip->length;
      if ((e.time > before && e.time <= clipTime) || (next > before && next <= clipTime)) walker->OnStep();
    }
    if (clipTime >= clip->length) clipTime -= clip->length;
    size_t index = clip->sprite.StepIndex(clipTime);
    if (index != sprite) {
      sprite = index;
      drawer->SetAnimatedSprite(clip->sprite.keys[index].value);
    }
    transform().SetLocalPosition(rest + clip->position.Sample(clipTime));
  }
};

void AddClip() {
  AnimClipLibrary& library = AnimClipLibrary::Shared();
  if (library.Find("BenchWalk")) return;
  for (AnimClip& clip : AnimClipLoader::Read(JsonValue::Parse(kWalk, "bench.json"), "bench.json")) {
    library.Add(std::move(clip));
  }
}

// Frames of `count` walkers, each object made by `build`.
template <class Build>
void RunFrames(benchmark::State& state, Build build) {
  const int count = static_cast<int>(state.range(0));
  AddClip();
  Scene scene;
  for (int i = 0; i < count; ++i) {
    Scene::ConstructionScope scope(scene);
    GameObject* o = scene.CreateObject("Enemy");
    o->transform().SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100)});
    build(*o);
  }
  double now = 0.0;
  auto frame = [&] {
    now += kFrame;
    scene.RunFrame(now, now);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  AllocationCounter allocations;
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] = allocations.PerIteration(state);
  state.SetItemsProcessed(state.iterations() * count);
}

void AnimatorFrame(benchmark::State& state) {
  RunFrames(state, [](GameObject& o) {
    o.AddComponent<Walker>();
    o.AddComponent<Drawer>();
    auto* animator = o.AddComponent<Animator>();
    animator->clips = {"BenchWalk"};
    animator->states = {{"Move", "BenchWalk"}};
  });
}

void HandPosedFrame(benchmark::State& state) {
  RunFrames(state, [](GameObject& o) {
    auto* hand = o.AddComponent<HandPosed>();
    hand->walker = o.AddComponent<Walker>();
    hand->drawer = o.AddComponent<Drawer>();
    hand->clip = AnimClipLibrary::Shared().Find("BenchWalk");
    hand->rest = o.transform().LocalPosition();
  });
}

BENCHMARK(AnimatorFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(HandPosedFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto name = [](const char* bench, int n) { return std::string(bench) + "/" + std::to_string(n) + "/repeats:3"; };
    for (int n : {1000, 10000}) {
      std::printf("anim-frame n=%d animator %.0f ns/object (%.2f allocations/frame) by hand %.0f ns/object\n", n,
                  results.Best(name("AnimatorFrame", n)) / n,
                  results.Counter(name("AnimatorFrame", n), "allocs_per_frame"),
                  results.Best(name("HandPosedFrame", n)) / n);
    }
    auto ratio = [&](int n) {
      return results.Best(name("AnimatorFrame", n)) / results.Best(name("HandPosedFrame", n));
    };
    std::printf("anim-frame-ratio n=1000 %.2f n=10000 %.2f\n", ratio(1000), ratio(10000));
  });
}
