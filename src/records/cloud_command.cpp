/*
 * Adds `cloud list` and `cloud restore` to the command line. Parsing fills the shared
 * LaunchSettings, then the chosen subcommand's callback runs its handler, which opens the cloud
 * folder and reads the slot's versions. Listing decodes each version just to show its stage;
 * restoring commits an old version's bytes again as a new version. Handlers finish by throwing
 * CommandExit with their exit code, and failures take the same way out through Stop.
 */
#include "records/cloud_command.h"

#include "platform/clock.h"
#include "platform/command.h"
#include "platform/gameservice/cloud_folder.h"
#include "platform/gameservice/local_game_service.h"
#include "platform/settings.h"
#include "records/cloud_save_blob.h"
#include "records/date_time.h"
#include "records/record_codec.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velkora {

namespace {

// A std::string rather than the string_view it comes from, because the messages below join it with
// +.
const std::string kSlot(CloudSaveBlob::kSlotName);

// Leaves by exception, so locals are still destroyed on the way out. Being noreturn, it lets
// callers end a catch block with it and return nothing there.
[[noreturn]] void Stop(int code, const std::string& message) {
  std::cerr << "velkora cloud: " << message << "\n";
  throw CommandExit{code};
}

std::filesystem::path DataDirOf(const LaunchSettings& settings) {
  try {
    return ResolveDataDir(settings.dataDir);
  } catch (const DataDirUnknown& e) {
    Stop(kExitFailed, e.what());
  }
}

CloudFolder OpenFolder(const LaunchSettings& settings) {
  const CloudDirChoice choice = ResolveCloudDir(settings.cloudDir, DataDirOf(settings));
  // With the error_code overload, a path that cannot be examined counts as no folder instead of
  // throwing filesystem_error.
  std::error_code ec;
  if (!std::filesystem::is_directory(choice.path, ec)) Stop(kExitFailed, "no cloud folder at " + choice.path.string());
  return CloudFolder(choice.path);
}

// The highest stage of the battle record the store would keep after loading these bytes (the last one
// of the list), or why it cannot be told.
std::string HighestStageInside(const std::vector<uint8_t>& bytes) {
  // A failure becomes the cell's text, so one damaged version does not end the whole listing. A
  // readable list without a battle record gives "-".
  try {
    std::optional<int32_t> stage;
    for (const RecordPtr& record : CloudSaveBlob::Read(bytes)) {
      if (const auto* battle = dynamic_cast<const UserBattleDataBase*>(record.get())) stage = battle->highestStage;
    }
    return stage ? std::to_string(*stage) : "-";
  } catch (const RecordError&) {
    return "unreadable";
  }
}

int RunList(const LaunchSettings& settings) {
  const CloudFolder folder = OpenFolder(settings);
  const std::vector<SlotVersion> versions = folder.Versions(kSlot);
  // Returning here keeps the empty case away from `current`, which the loop below dereferences for
  // every row.
  if (versions.empty()) {
    std::cout << "The slot " << kSlot << " in " << folder.Root().string() << " holds no version yet.\n";
    return kExitOk;
  }
  const std::optional<SlotVersion> current = CloudFolder::Resolve(versions);
  std::set<std::string> heads;
  for (const SlotVersion& head : CloudFolder::Heads(versions)) heads.insert(head.id);
  // The widths must match the row format below: a date and time takes 19 characters, so SAVED's 21
  // leaves two spaces.
  std::cout << fmt::format("{:<2}{:<38}{:<21}{:<18}{:<7}{}\n", "", "VERSION", "SAVED", "PLAYED", "STAGE",
                           "DESCRIPTION");
  // Walked backwards to put the newest version first, as the subcommand's help promises.
  for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
    std::string stage;
    try {
      stage = HighestStageInside(folder.ReadVersion(kSlot, it->id));
    } catch (const CloudError&) {
      stage = "unreadable";
    }
    // "*" is what the game loads; "~" a version committed apart that a later save supersedes.
    const char* mark = it->id == current->id ? "*" : heads.contains(it->id) ? "~" : "";
    const CivilDateTime saved = TicksToCivil(it->committedTicks);
    // The played time is cut to whole seconds, or TimeSpanText would add a seven-digit fraction:
    // 36,005,000,000 ticks lose their last 5,000,000 and print as "01:00:00".
    std::cout << fmt::format("{:<2}{:<38}{:04}-{:02}-{:02} {:02}:{:02}:{:02}  {:<18}{:<7}{}\n", mark, it->id,
                             saved.year, saved.month, saved.day, saved.hour, saved.minute, saved.second,
                             TimeSpanText(it->playedTimeTicks - it->playedTimeTicks % kTicksPerSecond), stage,
                             it->description);
  }
  std::cout << "* the version the game loads";
  // Without a second head no row can carry "~", so the legend leaves it out.
  if (heads.size() > 1) std::cout << "; ~ saved apart on another machine, superseded by the next save";
  std::cout << "\n";
  return kExitOk;
}

int RunRestore(const LaunchSettings& settings, const std::string& id) {
  // Must come before the commit below, which stamps the new version with the shared clock's time.
  // A malformed time is a usage error, unlike the other failures here.
  if (settings.now) {
    try {
      Clock::Shared() = Clock::FromIso(*settings.now);
    } catch (const ClockError& e) {
      Stop(kExitUsage, std::string("--now: ") + e.what());
    }
  }
  const CloudFolder folder = OpenFolder(settings);
  const std::vector<SlotVersion> versions = folder.Versions(kSlot);
  const SlotVersion* chosen = nullptr;
  // Only a whole id matches, not a prefix. `chosen` points into `versions`, which therefore has to
  // stay unchanged until the commit has used it.
  for (const SlotVersion& version : versions) {
    if (version.id == id) chosen = &version;
  }
  if (!chosen) Stop(kExitFailed, "the slot " + kSlot + " has no readable version " + id + " (see velkora cloud list)");
  try {
    const std::vector<uint8_t> bytes = folder.ReadVersion(kSlot, id);
    CloudSaveBlob::Read(bytes);  // only a version the game can load is worth bringing back
    std::vector<std::string> heads;
    // All heads are handed to the commit, not just the one the game loads, so that versions saved
    // apart are superseded as well.
    for (const SlotVersion& head : CloudFolder::Heads(versions)) heads.push_back(head.id);
    // The commit time is now, while the played time stays that of the chosen version. The
    // description keeps the old one behind a prefix, as in "Restored 12/23/2026 10:00:00: ...", so
    // restoring a restored version stacks two prefixes.
    const SlotVersion restored =
        folder.CommitVersion(kSlot, Clock::Shared().NowTicks(), chosen->playedTimeTicks,
                             "Restored " + DateTimeText(chosen->committedTicks) + ": " + chosen->description, heads, bytes);
    std::cout << "Restored " << id << " as " << restored.id << ", the version the game loads next.\n";
  } catch (const CloudError& e) {
    Stop(kExitFailed, e.what());
  } catch (const RecordError& e) {
    Stop(kExitFailed, "the version " + id + " holds no records the game can load: " + e.what());
  }
  return kExitOk;
}

void AddFolderOptions(CLI::App* command, LaunchSettings& settings) {
  command->add_option("--cloud-dir", settings.cloudDir,
                      "The cloud folder (default: $VELKORA_CLOUD_DIR, else cloud/ in the data dir)");
  command->add_option("--data-dir", settings.dataDir, "The data dir whose cloud/ folder is meant");
}

}  // namespace

// The options and callbacks keep references to `settings`, so it must outlive the parsing of
// `app`.
void RegisterCloudCommand(CLI::App& app, LaunchSettings& settings) {
  CLI::App* cloud = app.add_subcommand("cloud", "The versions the local game service keeps of the cloud save");
  cloud->require_subcommand(1);

  CLI::App* list = cloud->add_subcommand(
      "list", "List the slot's versions, newest first: saved when, played time, highest stage, description");
  AddFolderOptions(list, settings);
  list->callback([&settings] { throw CommandExit{RunList(settings)}; });

  // Parsing writes the id after this function has returned; the callback's copy of the pointer
  // keeps the string alive until then.
  auto version = std::make_shared<std::string>();
  CLI::App* restore =
      cloud->add_subcommand("restore", "Make VERSION the newest version again; the others stay as they are");
  restore->add_option("VERSION", *version, "A version as `velkora cloud list` names it")->required();
  AddFolderOptions(restore, settings);
  restore->callback([&settings, version] { throw CommandExit{RunRestore(settings, *version)}; });
}

}  // namespace velkora
