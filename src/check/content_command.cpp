/*
 * Runs ContentChecker over a data folder and turns its result into what each caller needs: printed
 * lines with an exit code, a yes or no, or the item numbers found. Each function builds its own
 * checker and calls Run before asking it for anything. The start-up check and the item lookup skip
 * the layouts; the command leaves that option at its default.
 */
#include "check/content_command.h"

#include "check/content_checker.h"
#include "platform/command.h"
#include "platform/game_data.h"
#include "platform/log.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <ostream>

namespace velkora {

int RunContentCheck(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  ContentChecker checker(dataDir);
  checker.Run();
  for (const ContentProblem& problem : checker.Problems()) err << problem.Line() << "\n";
  // Warnings have been printed by now but do not fail the check.
  if (checker.HasErrors()) return kExitFailed;
  out << checker.SummaryLine() << "\n";
  return kExitOk;
}

bool CheckContentForPlay(const std::string& dataDir, std::ostream& err) {
  ContentChecker checker(dataDir, ContentChecker::Layouts::Skip);
  checker.Run();
  for (const ContentProblem& problem : checker.Problems()) {
    if (problem.warning) {
      Log::Line(problem.Line());
    } else {
      err << problem.Line() << "\n";
    }
  }
  return !checker.HasErrors();
}

KnownItems ReadKnownItems(const std::string& dataDir) {
  ContentChecker checker(dataDir, ContentChecker::Layouts::Skip);
  checker.Run();
  return checker.WrittenItems();
}

void RegisterContentCommand(CLI::App& app) {
  CLI::App* content = app.add_subcommand("content", "The content data: templates, stage blocks and localisation");
  content->require_subcommand(1);
  // The option writes into this string and the callback reads it after this function has returned;
  // the callback's copy of the pointer keeps it alive until then.
  auto dataDir = std::make_shared<std::string>();
  CLI::App* check = content->add_subcommand(
      "check", "Check the content and localisation of a data folder; each problem is reported as file:line:column");
  check->add_option("DIR", *dataDir, "The data folder (holding content/ and localisation.json; default: the game's own)")
      ->check(CLI::ExistingDirectory);
  check->callback([dataDir] {
    const std::string dir = dataDir->empty() ? GameData::Current().data.string() : *dataDir;
    throw CommandExit{RunContentCheck(dir, std::cout, std::cerr)};
  });
}

}  // namespace velkora
