#pragma once
// A battle field reduced to what the skills and snacks touch: the battle controller with its skill and
// snack widgets, the archer, four clone places, the message popup of the game, the physics layers of
// data/physics.json and the player's records in a store of their own. Frames and fixed steps are run by
// hand.

#include "battle/battle_component_types.h"
#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/player_behaviour.h"
#include "battle/skill_behaviour.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_area_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_loader.h"
#include "platform/ui/text.h"
#include "records/data_base_root.h"
#include "records/user_battle_data_base.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "screens/popup_view.h"
#include "shell/sound_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace velkora::test {

inline std::string DataPath(std::string_view relative) {
  return std::string(VELKORA_SOURCE_DIR) + "/data/" + std::string(relative);
}

// The clone places near the archer, and their fire points half a unit right and 0.3 up.
inline constexpr Vec2 kClonePlaces[] = {{-8.0f, 2.6f}, {-6.2f, 2.6f}, {-8.4f, 1.2f}, {-5.8f, 1.2f}};
inline constexpr Vec2 kFireOffset{0.5f, 0.3f};
inline constexpr int kEnemyLayer = 13;

class SkillWorld {
 public:
  SkillWorld() {
    DataBaseRoot::UnloadUserData();
    DataBaseRoot::UseStore(&store);
    Canvas::RegisterComponentTypes();
    Animator::RegisterComponentTypes();
    SpriteRenderer::RegisterComponentTypes();
    EscapeSystem::RegisterComponentTypes();
    SoundSystem::RegisterComponentTypes();
    PhysicsWorld::RegisterComponentTypes();
    BattleComponentTypes::Register();
    AnimClipLibrary::Shared().Clear();
    AnimClipLibrary::Shared().LoadDirectory(DataPath("anim"));
    physics = std::make_unique<PhysicsWorld>(scene, PhysicsLayers::Load(DataPath("physics.json")));

    GameObject* canvas = scene.CreateObject("MainCanvas");
    canvas->AddComponent<Canvas>();
    scene.CreateObject("EscapeSystem", canvas)->AddComponent<EscapeSystem>();
    LayoutLoader::Load(scene, DataPath("ui/popup_view.json"), canvas);

    archer = scene.CreateObject("Archer")->AddComponent<PlayerBehaviour>();
    archer->transform().SetPosition({-7.0f, 2.9f});

    GameObject* battle = scene.CreateObject("BattleView");
    view = battle->AddComponent<BattleView>();
    view->playerBehaviour = archer;
    for (int i = 0; i < 4; ++i) {
      GameObject* place = scene.CreateObject("Clone" + std::to_string(i + 1));
      place->transform().SetPosition(kClonePlaces[i]);
      view->clonePoistions.push_back(place);
      GameObject* fire = scene.CreateObject("CloneFire" + std::to_string(i + 1));
      fire->transform().SetPosition(kClonePlaces[i] + kFireOffset);
      view->cloneFirePoistions.push_back(fire);
    }
    for (int n = 1; n <= 4; ++n) {
      const std::string name = "Skill" + std::to_string(n) + "Button";
      Text* text = Widget<Text>(name + "/CoolTimeText");
      Image* icon = Widget<Image>(name + "/IconImage");
      switch (n) {
        case 1:
          view->skill1CoolTimeText = text, view->skill1IconImage = icon;
          break;
        case 2:
          view->skill2CoolTimeText = text, view->skill2IconImage = icon;
          break;
        case 3:
          view->skill3CoolTimeText = text, view->skill3IconImage = icon;
          break;
        default:
          view->skill4CoolTimeText = text, view->skill4IconImage = icon;
          break;
      }
    }
    view->potion1CoolTimeText = Widget<Text>("Potion1/CoolTimeText");
    view->potion1CountText = Widget<Text>("Potion1/CountText");
    view->potion1IconImage = Widget<Image>("Potion1/IconImage");
    view->potion1EffectObj = scene.CreateObject("Potion1Aura");
    view->potion2CoolTimeText = Widget<Text>("Potion2/CoolTimeText");
    view->potion2CountText = Widget<Text>("Potion2/CountText");
    view->potion2IconImage = Widget<Image>("Potion2/IconImage");
    view->potion2EffectObj = scene.CreateObject("Potion2Aura");
  }
  ~SkillWorld() {
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
  }
  SkillWorld(const SkillWorld&) = delete;
  SkillWorld& operator=(const SkillWorld&) = delete;

  // The six resets, as the lobby and every stage start run them.
  void ResetAll() {
    view->InitSkill1UI();
    view->InitSkill2UI();
    view->InitSkill3UI();
    view->InitSkill4UI();
    view->InitPotion1UI();
    view->InitPotion2UI();
  }
  // The tick's timer step for `seconds` of play, one fixed step at a time, with the scene's step after
  // each so destructions take effect. The controller's own tick is held in its start delay, so only
  // this loop moves the timers.
  void Play(float seconds) {
    for (float left = seconds; left > 1e-4f; left -= kStep) {
      view->curEnemyCreateDelay = 0;
      view->AdvanceSkillTimers(kStep);
      scene.RunFixedStep();
    }
  }
  // An enemy standing at `at` with a solid body of `size` on `layer`.
  template <class Enemy = EnemyBehaviour>
  Enemy* AddEnemy(Vec2 at, Vec2 size = {0.6f, 0.8f}, int layer = kEnemyLayer, bool trigger = false) {
    GameObject* object = scene.CreateObject("Enemy");
    object->SetLayer(layer);
    object->transform().SetPosition(at);
    auto* body = object->AddComponent<BoxArea2D>();
    body->SetSize(size);
    body->SetIsTrigger(trigger);
    return object->AddComponent<Enemy>();
  }

  static constexpr float kStep = 0.02f;

  KeyValueStore store = KeyValueStore::OpenInMemory();
  Scene scene;
  std::unique_ptr<PhysicsWorld> physics;
  PlayerBehaviour* archer = nullptr;
  BattleView* view = nullptr;

 private:
  template <class W>
  W* Widget(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* button = scene.Find(path.substr(0, slash));
    if (!button) button = scene.CreateObject(path.substr(0, slash));
    return scene.CreateObject(path.substr(slash + 1), button)->AddComponent<W>();
  }
};

}  // namespace velkora::test
