// The virtualised scroll list: one scroll step and one frame's drawing of a list of 100, 10,000 and
// 1,000,000 rows, whose cost should not grow with the row count since only the shown rows exist.
//
// The last line printed is `scroll-list-ratio rows=1000000/100 step X.XX draw Y.YY`: the time of a
// scroll step and of drawing the list at a million rows over the same at a hundred (each the best of
// several repetitions).

#include "bench_support.h"
#include "platform/render/draw_list.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/scroll_list_row.h"
#include "platform/ui/text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace velkora {
namespace {

// A card row as the game's grids have: four cards, each a frame, an icon and a count.
class CardRow final : public ScrollListRow {
  VELKORA_COMPONENT(CardRow)
 public:
  void Reload(ScrollList& list, int index) override {
    ScrollListRow::Reload(list, index);
    if (labels.empty()) labels = gameObject().GetComponentsInChildren<Text>(true);
    for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(std::to_string(index * 4 + static_cast<int>(i) + 1));
  }
  std::vector<Text*> labels;
};

RectTransform* Place(GameObject& object, Rect rect) {
  auto* t = object.AddComponent<RectTransform>();
  t->PlaceAt(rect);
  return t;
}

// A weapon-screen sized list, 560 tall with rows of 140: four rows show, five exist.
struct Screen {
  explicit Screen(int rows) {
    GameObject* root = scene.CreateObject("Canvas");
    canvas = root->AddComponent<Canvas>();
    GameObject* listObject = scene.CreateObject("List", root);
    Place(*listObject, {80, 100, 600, 560});
    listObject->AddComponent<Image>();
    GameObject* row = scene.CreateObject("Row", listObject);
    Place(*row, {0, 0, 600, 140});
    row->AddComponent<CardRow>();
    for (int card = 0; card < 4; ++card) {
      GameObject* frame = scene.CreateObject("Card", row);
      Place(*frame, {static_cast<float>(card) * 150.0f, 0, 140, 140});
      frame->AddComponent<Image>();
      GameObject* icon = scene.CreateObject("Icon", frame);
      Place(*icon, {10, 10, 120, 90});
      icon->AddComponent<Image>()->sprite = "weapon_icon";
      GameObject* count = scene.CreateObject("Count", frame);
      Place(*count, {0, 100, 140, 40});
      count->AddComponent<Text>();
    }
    list = listObject->AddComponent<ScrollList>();
    list->rowTemplate = row;
    list->Setup(rows);
  }
  Scene scene;
  Canvas* canvas = nullptr;
  ScrollList* list = nullptr;
};

void ScrollStep(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  float max = screen.list->MaxScrollOffset();
  float offset = 0;
  for (auto _ : state) {
    // 37 units a step: a row comes in every few steps, as a slow drag brings them.
    offset += 37.0f;
    if (offset > max) offset = 0;
    screen.list->SetScrollOffset(offset);
  }
  state.counters["row_objects"] = static_cast<double>(screen.list->RowObjectCount());
  state.SetItemsProcessed(state.iterations());
}

void DrawList1(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  screen.list->SetScrollOffset(screen.list->MaxScrollOffset() * 0.5f);
  DrawList list;
  screen.canvas->Draw(list);
  AllocationCounter allocations;
  for (auto _ : state) {
    list.Clear();
    screen.canvas->Draw(list);
    benchmark::DoNotOptimize(list.Commands().data());
  }
  state.counters["allocs_per_frame"] = allocations.PerIteration(state);
  state.counters["commands"] = static_cast<double>(list.Commands().size());
}

BENCHMARK(ScrollStep)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(DrawList1)
    ->Name("DrawFrame")
    ->Arg(100)
    ->Arg(10000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  velkora::ComponentRegistry::Register<velkora::CardRow>();
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto best = [&](const char* bench, int rows) {
      return results.Best(std::string(bench) + "/" + std::to_string(rows) + "/repeats:3");
    };
    for (int rows : {100, 10000, 1000000}) {
      std::printf("scroll-list rows=%d step %.0f ns draw %.0f ns\n", rows, best("ScrollStep", rows),
                  best("DrawFrame", rows));
    }
    std::printf("scroll-list row objects %.0f, draw allocations/frame %.2f, commands/frame %.0f\n",
                results.MostOf("row_objects"), results.MostOf("allocs_per_frame"), results.MostOf("commands"));
    std::printf("scroll-list-ratio rows=1000000/100 step %.2f draw %.2f\n",
                best("ScrollStep", 1000000) / best("ScrollStep", 100),
                best("DrawFrame", 1000000) / best("DrawFrame", 100));
  });
}
