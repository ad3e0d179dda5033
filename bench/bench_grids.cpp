// Card grids in a scroll list: one scroll step of a grid of five cards a row over 100, 10,000 and
// 1,000,000 entries. Each row that comes in gives its cards their places and the cards fill in their
// icon and rarity colour, so a step should cost the same however long the list is, and scrolling
// should make no objects.
//
// The last line printed is `grid-ratio entries=1000000/100 step X.XX`: the time of a scroll step at a
// million entries over the same at a hundred (each the best of several repetitions).

#include "bench_support.h"
#include "platform/render/sprite_sheet_library.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "screens/infinity_base_item_grid_child.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/color_system.h"
#include "shell/sprite_system.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int kCardsPerRow = 5;
constexpr int kIcons = 6;

int entryCount = 0;

// A weapon card as the screens make them: hidden beyond the list's end, else icon, colour and label.
class WeaponCard final : public InfinityBaseItemGridChild {
  VELKORA_COMPONENT(WeaponCard)

 public:
  Image* frame = nullptr;
  Image* icon = nullptr;
  Text* label = nullptr;

  void Refresh() override {
    if (idx > entryCount) {
      gameObject().SetActive(false);
      return;
    }
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
    if (!frame) {
      frame = gameObject().GetComponent<Image>();
      icon = gameObject().FindChild("Icon")->GetComponent<Image>();
      label = gameObject().FindChild("Label")->GetComponent<Text>();
    }
    const int entry = idx - 1;
    frame->color = ColorSystem::Inst()->GetRarityColor(entry % 7);
    icon->SetSprite(SpriteSystem::Inst()->GetWeaponIcons(std::to_string(entry % kIcons + 1)));
    label->SetText(gameObject().Name());
  }
};

RectTransform* Place(GameObject& object, Rect rect) {
  auto* t = object.AddComponent<RectTransform>();
  t->PlaceAt(rect);
  return t;
}

// The demo layout's proportions: 960x540 with rows of 150, four row objects.
struct Grid {
  explicit Grid(int entries) {
    entryCount = entries;
    GameObject* systems = scene.CreateObject("Systems");
    systems->AddComponent<SpriteSystem>();
    systems->AddComponent<ColorSystem>()->rarityColors = std::vector<Color>(7, Color::White());
    GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    GameObject* listObject = scene.CreateObject("List", root);
    Place(*listObject, {160, 130, 960, 540});
    GameObject* row = scene.CreateObject("Row", listObject);
    Place(*row, {0, 0, 960, 150});
    parent = row->AddComponent<InfinityBaseItemGridParent>();
    for (int p = 0; p < kCardsPerRow; ++p) {
      GameObject* card = scene.CreateObject("Card", row);
      Place(*card, {static_cast<float>(p) * 196.0f, 0, 176, 150});
      card->AddComponent<Image>();
      Place(*scene.CreateObject("Icon", card), {40, 12, 96, 96})->gameObject().AddComponent<Image>();
      Place(*scene.CreateObject("Label", card), {8, 114, 160, 30})->gameObject().AddComponent<Text>();
      card->AddComponent<WeaponCard>();
    }
    Scene::ConstructionScope scope(scene);
    list = listObject->AddComponent<ScrollList>();
    list->rowTemplate = row;
  }
  void Refresh() {
    list->Setup(parent->RowCountFor(entryCount));
    list->InternalReload();
  }

  Scene scene;
  InfinityBaseItemGridParent* parent = nullptr;
  ScrollList* list = nullptr;
};

SpriteSheetLibrary& Icons() {
  static SpriteSheetLibrary library;
  if (library.SpriteCount() == 0) {
    for (int i = 1; i <= kIcons; ++i) {
      library.AddSprite(std::to_string(i), "weapon_icons",
                        SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888));
    }
  }
  return library;
}

void ScrollStep(benchmark::State& state) {
  SpriteLibrary::SetCurrent(&Icons());
  Grid grid(static_cast<int>(state.range(0)));
  grid.Refresh();
  const size_t objects = grid.scene.ObjectCount();
  const float max = grid.list->MaxScrollOffset();
  float offset = 0;
  for (auto _ : state) {
    // 37 units a step: a row of cards comes in every few steps, as a slow drag brings them.
    offset += 37.0f;
    if (offset > max) offset = 0;
    grid.list->SetScrollOffset(offset);
  }
  state.counters["row_objects"] = static_cast<double>(grid.list->RowObjectCount());
  state.counters["objects_made"] = static_cast<double>(grid.scene.ObjectCount() - objects);
  state.SetItemsProcessed(state.iterations());
  SpriteLibrary::SetCurrent(nullptr);
}

BENCHMARK(ScrollStep)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace
}  // namespace velkora

int main(int argc, char** argv) {
  return velkora::RunBenchmarks(argc, argv, [](const velkora::BestTimes& results) {
    auto best = [&](int entries) { return results.Best("ScrollStep/" + std::to_string(entries) + "/repeats:3"); };
    for (int entries : {100, 10000, 1000000}) std::printf("grid entries=%d step %.0f ns\n", entries, best(entries));
    std::printf("grid row objects %.0f, objects made while scrolling %.0f\n", results.MostOf("row_objects"),
                results.MostOf("objects_made"));
    std::printf("grid-ratio entries=1000000/100 step %.2f\n", best(1000000) / best(100));
  });
}
