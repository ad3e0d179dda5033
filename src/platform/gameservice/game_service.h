#pragma once
// The game service a phone platform gives its games: the player's sign-in, saved-game slots the service
// keeps for the player, leaderboards and achievements. Games reach it only through this interface.
//
// Every operation that takes a callback completes later, on the main loop: the service calls its
// callbacks from DeliverCompletions, which the owner of the loop calls once a frame, and never from
// inside the call that started the operation. A callback may start further operations; they complete
// at a later delivery.
//
//   service.OpenWithAutomaticConflictResolution("Slot", [&](SavedGameStatus status, const SavedGameMetadata& slot) {
//     if (status == SavedGameStatus::Success) service.ReadBinaryData(slot, ...);
//   });

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velkora {

enum class SavedGameStatus {
  Success,
  NotSignedIn,
  // The service could not do it (no connection, a storage fault, a slot that was never opened).
  Failed,
};

// One slot as it was opened or committed.
struct SavedGameMetadata {
  std::string name;
  // Which committed version the slot holds now; empty for a slot nothing was committed to yet.
  std::string version;
  int64_t lastModifiedTicks = 0;     // local DateTime ticks of that commit; 0 for a new slot
  int64_t totalPlayedTimeTicks = 0;  // TimeSpan ticks the commit gave
  std::string description;

  // A slot known only by its name, as an operation that failed before opening it reports it.
  static SavedGameMetadata Unopened(std::string name) {
    SavedGameMetadata slot;
    slot.name = std::move(name);
    return slot;
  }
};

struct SavedGameUpdate {
  int64_t playedTimeTicks = 0;  // TimeSpan ticks
  std::string description;
};

struct ScoreEntry {
  int64_t value = 0;
  int64_t postedTicks = 0;  // local DateTime ticks
};

struct LeaderboardScores {
  std::optional<ScoreEntry> best;  // the highest value ever posted (the earliest of equal ones)
  std::vector<ScoreEntry> recent;  // the latest posts, newest first
};

struct AchievementUnlock {
  std::string id;
  int64_t unlockedTicks = 0;  // local DateTime ticks of the first unlock
};

class GameService {
 public:
  using ResultCallback = std::function<void(bool)>;
  using SlotCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(SavedGameStatus, const std::vector<uint8_t>&)>;
  using ScoresCallback = std::function<void(bool, const LeaderboardScores&)>;
  using AchievementsCallback = std::function<void(bool, const std::vector<AchievementUnlock>&)>;

  virtual ~GameService() = default;

  // The service of the platform the game runs on; null where there is none (a desktop).
  static GameService* Current();
  // The service must outlive its use; null takes it away.
  static void SetCurrent(GameService* service);

  virtual bool IsAuthenticated() const = 0;
  // Signs the player in; true once signed in.
  virtual void Authenticate(ResultCallback done) = 0;
  // At once: later operations see a signed-out player.
  virtual void SignOut() = 0;

  // Opens the slot `name`, made empty when it does not exist. When the service holds versions that were
  // committed apart from each other (two devices, each unaware of the other), it opens the one with the
  // longest played time; the next commit supersedes them all.
  virtual void OpenWithAutomaticConflictResolution(const std::string& name, SlotCallback done) = 0;
  // Commits `bytes` as the slot's new content; `slot` must come from an open of this run.
  virtual void CommitUpdate(const SavedGameMetadata& slot, const SavedGameUpdate& update, std::vector<uint8_t> bytes,
                            SlotCallback done) = 0;
  // The content of the version `slot` opened to (no bytes for a new slot).
  virtual void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback done) = 0;

  virtual void ReportScore(int64_t value, const std::string& leaderboardId, ResultCallback done) = 0;
  virtual void LoadScores(const std::string& leaderboardId, ScoresCallback done) = 0;
  // Unlocking an achievement that is unlocked already keeps its first time and succeeds.
  virtual void UnlockAchievement(const std::string& id, ResultCallback done) = 0;
  virtual void LoadAchievements(AchievementsCallback done) = 0;

  // Calls the callbacks of the operations that are done by `nowSeconds` (real seconds since start-up as
  // the main loop counts them, virtual when headless), in the order the operations started.
  virtual void DeliverCompletions(double nowSeconds) = 0;
};

}  // namespace velkora
