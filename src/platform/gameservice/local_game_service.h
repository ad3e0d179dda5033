#pragma once
// The game service of a desktop with no platform service: the account is a cloud folder (CloudFolder)
// that a file-sync tool keeps in step between the player's machines.
//
// Signing in means the folder is there and takes files; the first sign-in writes the account file.
// Each operation is done when its completion is delivered, `latencySeconds` after it started (at the
// next delivery when 0), so a slow network can be tried on purpose. Faults make chosen operations fail
// as a broken service would: `signin` the sign-in, `open` the opening of a slot, `read` the reading of
// its content, `write` every commit, score and unlock.

#include "platform/gameservice/cloud_folder.h"
#include "platform/gameservice/game_service.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velkora {

class Clock;

struct CloudFaults {
  bool signin = false;
  bool open = false;
  bool read = false;
  bool write = false;

  // "signin,open,read,write" or any of them, comma-separated; empty for none. std::invalid_argument
  // naming a word that is not one of them.
  static CloudFaults Parse(std::string_view list);
};

// --cloud-dir, else $VELKORA_CLOUD_DIR, else cloud/ in the data dir. Only the default folder is made by
// the first sign-in: a folder the player named that is missing is usually a share not mounted yet.
struct CloudDirChoice {
  std::filesystem::path path;
  bool isDefault = false;
};
CloudDirChoice ResolveCloudDir(const std::optional<std::string>& flag, const std::filesystem::path& dataDir);

struct LocalGameServiceOptions {
  std::filesystem::path folder;
  bool createFolder = false;
  CloudFaults faults;
  double latencySeconds = 0.0;
};

class LocalGameService final : public GameService {
 public:
  // `clock` dates the commits, scores and unlocks; it must outlive the service.
  LocalGameService(LocalGameServiceOptions options, const Clock& clock);

  bool IsAuthenticated() const override { return signedIn_; }
  void Authenticate(ResultCallback done) override;
  void SignOut() override { signedIn_ = false; }

  void OpenWithAutomaticConflictResolution(const std::string& name, SlotCallback done) override;
  void CommitUpdate(const SavedGameMetadata& slot, const SavedGameUpdate& update, std::vector<uint8_t> bytes,
                    SlotCallback done) override;
  void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback done) override;

  void ReportScore(int64_t value, const std::string& leaderboardId, ResultCallback done) override;
  void LoadScores(const std::string& leaderboardId, ScoresCallback done) override;
  void UnlockAchievement(const std::string& id, ResultCallback done) override;
  void LoadAchievements(AchievementsCallback done) override;

  void DeliverCompletions(double nowSeconds) override;

  const CloudFolder& Folder() const { return folder_; }
  // Operations started and not yet delivered.
  size_t PendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    double due = 0.0;
    std::function<void()> complete;
  };
  // What an open found: every head, which the next commit supersedes.
  struct OpenedSlot {
    std::vector<std::string> heads;
  };

  void Later(std::function<void()> complete);
  // Runs `work` when delivered, then the completion it returns; when the work throws, the failure is
  // logged and `fail` completes instead.
  void Attempt(const char* what, std::function<std::function<void()>()> work, std::function<void()> fail);

  LocalGameServiceOptions options_;
  const Clock& clock_;
  CloudFolder folder_;
  bool signedIn_ = false;
  double now_ = 0.0;
  std::deque<Pending> pending_;
  std::map<std::string, OpenedSlot> opened_;
};

}  // namespace velkora
