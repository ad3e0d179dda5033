#include "check/game_file_check.h"

#include "check/content_checker.h"
#include "content/content_loader.h"
#include "platform/data/json.h"
#include "platform/physics/physics_layers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "shell/build_settings.h"
#include "shell/color_system.h"
#include "shell/game_scene.h"

#include <filesystem>
#include <functional>
#include <string>

namespace velkora {

namespace {

void Read(ContentCheckContext& c, const std::function<void()>& read) {
  try {
    read();
  } catch (const DataError& error) {
    c.Error(error.File(), error.Pos(),
            error.FieldPath().empty() ? error.Message() : error.FieldPath() + ": " + error.Message());
  }
}

}  // namespace

void CheckGameFiles(ContentCheckContext& c) {
  const std::filesystem::path dataDir(c.loader.DataDir());
  Read(c, [&] {
    // A scene of its own, whose colour system stays a template, so the game's is never touched.
    Scene scene;
    GameObject* holder = scene.CreateObject("ColorSystem", &scene.TemplateRoot());
    holder->AddComponent<ColorSystem>()->LoadRarityColors((dataDir / "content" / "colors.json").string());
  });
  Read(c, [&] { PhysicsLayers::Load((dataDir / "physics.json").string()); });
  Read(c, [&] { BuildSettings::Read((dataDir / BuildSettings::kFileName).string()); });
}

void CheckLayouts(ContentCheckContext& c) {
  // The build reads the content too and stops at its first fault, which the other checks have already
  // reported, so it runs on sound content only.
  if (c.HasErrors()) return;
  Read(c, [&] {
    Scene scene;
    GameScene::Build(scene, c.loader.DataDir());
  });
}

}  // namespace velkora
