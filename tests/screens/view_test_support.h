#pragma once
// The game's own view layouts on a canvas, as `velkora play` builds them, with the back key pressed
// through the real input path (SDL events read by Input) and frames run by hand.

#include "platform/anim/anim_clip_library.h"
#include "platform/input/input.h"
#include "platform/render/sprite_library.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_loader.h"
#include "platform/ui/ui_query.h"
#include "screens/escape_system.h"
#include "shell/game_scene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace velkora::test {

class FakeSprites final : public SpriteLibrary {
 public:
  SpriteId Find(std::string_view name) override {
    for (size_t i = 0; i < infos_.size(); ++i) {
      if (infos_[i].name == name) return static_cast<SpriteId>(i);
    }
    return kNoSprite;
  }
  const SpriteInfo* Info(SpriteId id) const override {
    return id >= 0 && static_cast<size_t>(id) < infos_.size() ? &infos_[static_cast<size_t>(id)] : nullptr;
  }

 private:
  std::vector<SpriteInfo> infos_ = {
      {"Gem_Violet", "ui_icons", {64, 64}}, {"Potion1", "ui_icons", {64, 64}}, {"panel", "", {96, 96}}};
};

inline std::string DataDir() { return std::string(VELKORA_SOURCE_DIR) + "/data"; }

class ViewWorld {
 public:
  ViewWorld() {
    SpriteLibrary::SetCurrent(&sprites);
    EscapeSystem::RegisterComponentTypes();
    canvas = GameScene::Build(scene, DataDir());
    // The game's start-up runs in the first frame and lets one more pass; the views are used after it,
    // so what a test sees (and logs) is the views' own doing.
    Frames(2);
  }
  virtual ~ViewWorld() { SpriteLibrary::SetCurrent(nullptr); }
  ViewWorld(const ViewWorld&) = delete;
  ViewWorld& operator=(const ViewWorld&) = delete;

  // One frame of the game at 30 frames a second, with the input of that frame read first.
  void Frame() {
    input.Poll();
    now += 1.0 / 30.0;
    scene.RunFrame(now, now);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Seconds(double seconds) {
    for (double end = now + seconds - 1e-9; now < end;) Frame();
  }
  // A press and a release of Escape in one frame, as a quick tap arrives.
  void Back() {
    PushKey(SDL_KEYDOWN);
    PushKey(SDL_KEYUP);
    Frame();
  }
  void PushKey(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  GameObject* Object(std::string_view path) const {
    std::vector<GameObject*> found = UiQuery::FindObjects(scene, path);
    EXPECT_EQ(found.size(), 1u) << path;
    return found.empty() ? nullptr : found.front();
  }
  bool Visible(std::string_view path) const {
    const GameObject* object = Object(path);
    return object && UiQuery::IsVisible(*object);
  }
  // A click on the widget as a script presses it, whatever lies above.
  bool Click(std::string_view path) {
    GameObject* object = Object(path);
    return object && UiQuery::Click(*object);
  }
  // A press and release of the pointer at the widget's centre: it reaches whatever is on top there.
  void Tap(std::string_view path) {
    const GameObject* object = Object(path);
    ASSERT_NE(object, nullptr);
    const Rect rect = UiQuery::CanvasRect(*object);
    const Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    EventSystem& events = canvas->GetComponent<Canvas>()->Events();
    events.PointerDown(centre);
    events.PointerUp(centre);
  }

  FakeSprites sprites;
  Input input;
  Scene scene;
  GameObject* canvas = nullptr;
  double now = 0.0;
};

class ViewTest : public ::testing::Test, public ViewWorld {};

}  // namespace velkora::test
