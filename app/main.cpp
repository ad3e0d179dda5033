// The velkora program: one command line, wired to the subcommands their modules register.

#include "check/content_command.h"
#include "platform/cli_checks.h"
#include "platform/command.h"
#include "platform/game_data.h"
#include "platform/out_of_memory.h"
#include "platform/settings.h"
#include "records/cloud_command.h"
#include "records/save_command.h"
#include "screens/escape_system.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/game_scene.h"
#include "shell/play_command.h"
#include "shell/sprite_system.h"
#include "sim/sim_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

void AddSharedFlags(CLI::App& app, velkora::LaunchSettings& settings) {
  app.add_option("--data-dir", settings.dataDir, "Folder of saves, logs and screenshots");
  app.add_option("--seed", settings.seed, "Seed of the random generator (default: from the clock)")
      ->check(velkora::WholeNumber());
  app.add_option("--now", settings.now, "Fixed local clock, ISO time such as 2026-12-23T10:00:00");
  app.add_option("--speed", settings.speed, "Headless pacing as a multiple of real time (default: as fast as possible)")
      ->check(velkora::ZeroOrMore());
  app.add_option_function<std::string>(
      "--window",
      [&settings](const std::string& text) {
        auto size = velkora::ParseWindowSize(text);
        // ValidationError is a kind of CLI::ParseError, so a bad size ends in main's usage exit
        // and settings.window keeps its earlier value.
        if (!size) throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT such as 1280x720");
        settings.window = *size;
      },
      "Window size WxH (default 1280x720)");
  app.add_flag("-f,--fullscreen", settings.fullscreen, "Start in full screen");
  app.add_option_function<std::string>(
      "--game-data",
      [](const std::string& dir) {
        // Runs during parsing, and only if the flag was given.
        velkora::GameData::Use(velkora::GameData::Find(dir, velkora::GameData::ProgramPath()));
      },
      "The game's data folder (default: ../share/velkora beside the program, else the build tree's; "
      "$VELKORA_GAME_DATA)");
}

}  // namespace

int main(int argc, char** argv) {
  // Comes first so that the allocations of the settings and the parser below already fall under
  // it.
  velkora::StopWhenOutOfMemory("velkora");
  velkora::LaunchSettings settings;
  CLI::App app{"Velkora: hold the castle wall against waves of enemies."};
  app.set_version_flag("-v,--version", "velkora " VELKORA_VERSION);
  // Lets a shared flag follow the subcommand, as in `velkora play --seed 5`. Subcommands inherit
  // this when they are created, so it must precede the Register calls.
  app.fallthrough();
  app.footer("The flags of the game itself (--headless, --script, --lang, ...): velkora play --help");
  // Zero is allowed because a bare `velkora` is a valid call.
  app.require_subcommand(0, 1);
  AddSharedFlags(app, settings);

  // Everything the game's layouts name, then the scene they build.
  velkora::EscapeSystem::RegisterComponentTypes();
  velkora::SpriteSystem::RegisterComponentTypes();
  velkora::InfinityBaseItemGridParent::RegisterComponentTypes();
  const velkora::SceneBuilder gameScene = [](velkora::Scene& scene) { velkora::GameScene::Build(scene); };
  // The game's own content passes the content check before play, and gives the save inspector its idx numbers.
  const velkora::StartCheck contentCheck = [](std::ostream& err) {
    // The folder is looked up when the check runs, not when the lambda is made, so this happens
    // after --game-data has been read.
    return velkora::CheckContentForPlay(velkora::GameScene::DefaultDataDir(), err);
  };
  // Takes the same builder and check that the bare command hands to RunPlay below, so both ways of
  // starting play behave alike.
  velkora::RegisterPlayCommand(app, settings, gameScene, contentCheck);
  velkora::RegisterSaveCommand(app, settings, [] { return velkora::ReadKnownItems(velkora::GameScene::DefaultDataDir()); });
  velkora::RegisterCloudCommand(app, settings);
  velkora::RegisterContentCommand(app);
  velkora::RegisterSimCommand(app, settings);

  try {
    app.parse(argc, argv);
    // No subcommand means play.
    if (app.get_subcommands().empty()) return velkora::RunPlay(settings, gameScene, contentCheck);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests also derive from ParseError, so their handlers must stand before
    // that one, or asking for help would return the usage code.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints. CLI11's own code for the kind of error is dropped, so each
    // parse error returns kExitUsage.
    app.exit(e);
    return velkora::kExitUsage;
  } catch (const velkora::CommandExit& e) {
    return e.code;
  }
  // Reached when a subcommand has finished inside parse without throwing.
  return velkora::kExitOk;
}
