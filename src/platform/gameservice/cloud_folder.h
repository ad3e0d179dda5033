#pragma once
// The local game service's account on disk: a folder that a file-sync tool (Syncthing, Nextcloud, a
// network share) may carry between machines.
//
//   account.json                              written by the first sign-in
//   slots/<slot>/<ticks>-<token>.version      one file per committed version of a saved-game slot
//   leaderboards/<id>/<ticks>-<token>.score   one file per posted score
//   achievements/<id>/<ticks>-<token>.unlock  the unlock of an achievement
//
// Every file is written once, atomically (a temporary file, flushed to disk, then renamed), and never
// changed afterwards, so a sync tool only ever carries whole files and two machines never write the same
// name. A version records the versions it supersedes; versions that nothing supersedes yet were committed
// apart from each other, and the slot resolves them by the longest played time. Files that are damaged,
// half-synced or not ours are skipped with a log line. Names (slots, leaderboards, achievements) are
// encoded into single folder names, so none leads outside the folder.

#include "platform/gameservice/game_service.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// The folder cannot be used, or a file in it cannot be read or written. `what()` is one line naming it.
class CloudError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SlotVersion {
  std::string id;  // the file's name without its extension; sorts in commit order
  int64_t committedTicks = 0;  // local DateTime ticks
  int64_t playedTimeTicks = 0;  // TimeSpan ticks
  std::string description;
  std::vector<std::string> supersedes;  // the versions this one was committed over
  uint64_t size = 0;  // bytes of content
};

class CloudFolder final {
 public:
  // A slot keeps at least this many of its newest versions, and every version nothing supersedes.
  static constexpr size_t kKeptVersions = 10;
  // Each leaderboard keeps its best post and this many of its latest.
  static constexpr size_t kKeptScores = 20;

  explicit CloudFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // Checks that the account can be used: the folder is there (made first when `create`), is a folder and
  // takes new files; writes the account file on the first sign-in. CloudError says why it cannot.
  void OpenAccount(bool create, int64_t nowTicks) const;

  // The slot's readable versions in commit order; an unknown slot has none.
  std::vector<SlotVersion> Versions(std::string_view slot) const;
  // The versions no other version of `versions` supersedes.
  static std::vector<SlotVersion> Heads(const std::vector<SlotVersion>& versions);
  // The version a slot opens to: among the heads the longest played time, the later commit of equal
  // ones; nullopt when there is no version.
  static std::optional<SlotVersion> Resolve(const std::vector<SlotVersion>& versions);
  // The content of a version, checked whole; CloudError when it is missing or damaged.
  std::vector<uint8_t> ReadVersion(std::string_view slot, std::string_view id) const;
  // Writes a new version that supersedes `supersedes`, then removes the versions that are neither among
  // the kKeptVersions newest nor heads.
  SlotVersion CommitVersion(std::string_view slot, int64_t committedTicks, int64_t playedTimeTicks,
                            const std::string& description, const std::vector<std::string>& supersedes,
                            const std::vector<uint8_t>& bytes) const;

  void AddScore(std::string_view leaderboard, const ScoreEntry& score) const;
  LeaderboardScores Scores(std::string_view leaderboard) const;
  // Writes the unlock unless the achievement is unlocked already.
  void Unlock(std::string_view achievement, int64_t ticks) const;
  // Every unlocked achievement with its first unlock, in the order of their ids.
  std::vector<AchievementUnlock> Achievements() const;

  // `name` as one folder name: letters, digits, '-' and '_' as they are, every other byte as %XX.
  // CloudError for an empty name.
  static std::string EncodeName(std::string_view name);

 private:
  std::filesystem::path SlotFolder(std::string_view slot) const;

  std::filesystem::path root_;
};

}  // namespace velkora
