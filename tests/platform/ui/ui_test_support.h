#pragma once
// A canvas built in code, a sprite library with a few names, and helpers to place widgets by their
// top-left corner, for the interface tests.

#include "platform/render/draw_list.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::test {

class FakeSprites final : public SpriteLibrary {
 public:
  FakeSprites() {
    Add("icon", {64, 64});
    Add("bar", {200, 20});
    Add("1", {32, 32}, "weapons");
    Add("1", {32, 32}, "relics");
  }
  // As the game's library: "sheet/name" in that sheet, a name alone in the first sheet that has it.
  SpriteId Find(std::string_view name) override {
    const size_t slash = name.find('/');
    const std::string_view sheet = slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    const std::string_view plain = slash == std::string_view::npos ? name : name.substr(slash + 1);
    for (size_t i = 0; i < infos_.size(); ++i) {
      if (infos_[i].name == plain && (sheet.empty() || infos_[i].sheet == sheet)) return static_cast<SpriteId>(i);
    }
    return kNoSprite;
  }
  const SpriteInfo* Info(SpriteId id) const override {
    return id >= 0 && static_cast<size_t>(id) < infos_.size() ? &infos_[static_cast<size_t>(id)] : nullptr;
  }

 private:
  void Add(std::string name, Vec2 size, std::string sheet = "test") {
    infos_.push_back({std::move(name), std::move(sheet), size});
  }
  std::vector<SpriteInfo> infos_;
};

// A scene with a canvas; tests of many cases make one per case.
class UiWorld {
 public:
  UiWorld() {
    SpriteLibrary::SetCurrent(&sprites);
    canvasObject = scene.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  virtual ~UiWorld() { SpriteLibrary::SetCurrent(nullptr); }
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;

  // A fixed-size object with its top-left corner at `x, y` of its parent's rect.
  GameObject* Place(std::string name, GameObject* parent, Rect rect) {
    GameObject* object = scene.CreateObject(std::move(name), parent ? parent : canvasObject);
    object->AddComponent<RectTransform>()->PlaceAt(rect);
    return object;
  }
  // The same with an Image that takes the pointer.
  GameObject* Panel(std::string name, GameObject* parent, Rect rect) {
    GameObject* object = Place(std::move(name), parent, rect);
    object->AddComponent<Image>();
    return object;
  }

  EventSystem& Events() { return canvas->Events(); }
  DrawList Draw() {
    DrawList list;
    canvas->Draw(list);
    return list;
  }
  void Frame(float seconds = 1.0f / 30.0f) {
    now += seconds;
    scene.RunFrame(now, now);
  }

  FakeSprites sprites;
  Scene scene;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  double now = 0.0;
};

class UiTest : public ::testing::Test, public UiWorld {};

}  // namespace velkora::test
