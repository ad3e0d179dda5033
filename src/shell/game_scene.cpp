#include "shell/game_scene.h"

#include "battle/battle_component_types.h"
#include "content/achievement_data.h"
#include "content/content_loader.h"
#include "content/game_data_base.h"
#include "platform/anim/anim_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/game_data.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_loader.h"
#include "screens/achievement_view.h"
#include "screens/leaderboard_view.h"
#include "shell/build_settings.h"
#include "shell/color_system.h"
#include "shell/google_service_system.h"
#include "shell/main_system.h"
#include "shell/physics_system.h"
#include "shell/screenshot_notice.h"
#include "shell/sound_system.h"
#include "shell/sprite_system.h"

#include <filesystem>

namespace velkora {

std::string GameScene::DefaultDataDir() { return GameData::Current().data.string(); }

const std::vector<std::string_view>& GameScene::WorldLayouts() {
  // The field with its camera and castle, the archer standing on it, the skills' hidden effects.
  static const std::vector<std::string_view> layouts = {
      "battle_field.json",
      "archer.json",
      "skill_effects.json",
  };
  return layouts;
}

const std::vector<std::string_view>& GameScene::ViewLayouts() {
  // In draw order: the field's touch area lowest, the battle's own widgets, the lobby's screens, the
  // wallet above them so a player spending gems sees the balances, then the popups above the screens,
  // the exit popup above the other popups, and the lock and the loading cover above everything. They
  // load together, so a button may be bound to a screen drawn above it.
  static const std::vector<std::string_view> layouts = {
      "battle_touch_panel.json",
      "trap_place_panel.json",
      "battle_skills.json",
      "battle_view.json",
      "lobby_menu.json",
      "normal_stage_select_view.json",
      "trap_view.json",
      "weapon_view.json",
      "relic_view.json",
      "trap_select_view.json",
      "skill_view.json",
      "info_view.json",
      "stat_tree_view.json",
      "book_view.json",
      "book_info_view.json",
      "shop_view.json",
      "purchase_reward_view.json",
      "setting_view.json",
      "money_view.json",
      "result_view.json",
      "achievement_view.json",
      "leaderboard_view.json",
      "rate_popup_view.json",
      "simple_popup_view.json",
      "popup_view.json",
      "escape_popup_view.json",
      "lock_view.json",
      "loading_view.json",
      "screenshot_notice.json",
  };
  return layouts;
}

GameObject* GameScene::Build(Scene& scene, const std::string& dataDir) {
  const std::filesystem::path data(dataDir);
  BuildSettings::Use(BuildSettings::Read((data / BuildSettings::kFileName).string()));
  Canvas::RegisterComponentTypes();
  Animator::RegisterComponentTypes();
  SpriteRenderer::RegisterComponentTypes();
  SoundSystem::RegisterComponentTypes();
  ScreenshotNotice::RegisterComponentTypes();
  MainSystem::RegisterComponentTypes();
  GameDataBase::RegisterComponentTypes();
  PhysicsWorld::RegisterComponentTypes();
  BattleComponentTypes::Register();
  GoogleServiceSystem::RegisterComponentTypes();
  ComponentRegistry::Register<ServiceLineList>();
  ComponentRegistry::Register<ServiceLineRow>();
  ComponentRegistry::Register<AchievementView>();
  ComponentRegistry::Register<LeaderboardView>();

  // Animators bind their clips when they wake, so the clips come before any layout; a reload reads
  // them again, while Animators still playing keep the clips they hold.
  AnimClipLibrary& clips = AnimClipLibrary::Shared();
  clips.Clear();
  clips.LoadDirectory((data / "anim").string());

  // The application object: the start-up and the systems every screen reaches.
  GameObject* systems = scene.CreateObject("Systems");
  MainSystem* mainSystem = nullptr;
  {
    // The frame rate is in place when the system wakes and hands it to the loop.
    Scene::ConstructionScope scope(scene);
    mainSystem = systems->AddComponent<MainSystem>();
    mainSystem->frameRate = kDesktopFrameRate;
  }
  // Before any area is shown, so every area of the field and of the templates' copies stands in it.
  systems->AddComponent<PhysicsSystem>()->Open((data / "physics.json").string());
  // The catalogue holds the content as the scene was built with it; the start-up sorts it and reads
  // its localisation table.
  ContentLoader(scene, dataDir).Read(*systems->AddComponent<GameDataBase>());
  systems->AddComponent<ColorSystem>()->LoadRarityColors((data / "content" / "colors.json").string());
  systems->AddComponent<SpriteSystem>();
  SoundSystem::Create(scene, systems);
  systems->AddComponent<GoogleServiceSystem>()->achievementDatas = AchievementData::Load(dataDir);

  for (std::string_view layout : WorldLayouts()) LayoutLoader::Load(scene, (data / "world" / layout).string(), nullptr);
  mainSystem->mainCamera = Camera::Main(scene);
  GameObject* canvas = LayoutLoader::Load(scene, (data / "ui" / "main_canvas.json").string(), nullptr);
  std::vector<std::string> views;
  for (std::string_view layout : ViewLayouts()) views.push_back((data / "ui" / layout).string());
  LayoutLoader::LoadAll(scene, views, canvas);
  mainSystem->mainCanvas = canvas;
  return canvas;
}

}  // namespace velkora
