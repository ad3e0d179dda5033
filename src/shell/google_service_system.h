#pragma once
// The game's bridge to the platform's game service (GameService::Current()): the sign-in at the end of
// start-up, the achievements and leaderboard screens, the two leaderboard scores, the achievements the
// game unlocks, and the copy of every record to and from the cloud save slot. Where the platform has no
// service (a desktop run with --platform desktop) every operation does nothing, as off a phone.
//
// The service completes on the main loop: this component delivers its completions once a frame. A cloud
// operation's caller hears its outcome once, through its completion action.

#include "content/achievement_data.h"
#include "platform/clock.h"
#include "platform/gameservice/game_service.h"
#include "records/record_root.h"
#include "shell/simple_static_mono.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace velkora {

class StatSheet;

class GoogleServiceSystem final : public SimpleStaticMono<GoogleServiceSystem> {
  VELKORA_COMPONENT(GoogleServiceSystem)

 public:
  using CompleteAction = std::function<void(bool)>;

  // A cloud load allows the next one only this long after it.
  static constexpr int64_t kCloudLoadCoolTicks = 5 * 3600 * kTicksPerSecond;
  static constexpr std::string_view kLoadProblemText = "클라우드 불러오기에 문제가 있습니다.";
  static constexpr std::string_view kLoginFailedText = "GPGS Login Failed";

  // The completion of the cloud operation under way; empty when none is.
  CompleteAction cloudSaveCompleteAction;
  std::vector<AchievementData> achievementDatas;

  static void RegisterComponentTypes();
  static void Operations(OperationList& ops);

  void Update() override;

  // Called once at the end of start-up.
  void InitializeLogin();
  // Starts a sign-in when the player is not signed in; otherwise the callback is not called.
  void LoginGPGS(CompleteAction loginCallBack);
  static void EmptyAction(bool result);
  void LogoutGPGS();
  void ShowAchievementsUI();
  void PostLeaderboardScore(const std::string& id, int64_t point);
  // Posts both scores, then shows the leaderboards.
  void ShowLeaderboardUI();
  void SaveGameData(CompleteAction nextAction);
  void LoadGameData(CompleteAction nextAction);
  static std::string GetCloudSaveName();

  // Unlocks every achievement whose condition the live records meet; the game calls it where progress
  // happens (a stage won, a run's bonus, a purchase, an upgrade).
  void CheckAchievements();
  // Whether the live records meet the achievement's condition.
  static bool IsAchieved(const AchievementData& achievement);

  // trunc(damage × (damagePercent × 0.01 + 1)) in single precision; likewise for the traps.
  static int64_t ArcherScore(const StatSheet& stats);
  static int64_t TrapScore(const StatSheet& stats);

 private:
  static GameService* Service() { return GameService::Current(); }
  bool IsSignedIn() const;
  // Calls the completion action of the operation under way, once, and clears it.
  void Complete(bool result);
  // The time since the live information record was first made, in TimeSpan ticks.
  static int64_t LocalPlayedTimeTicks();

  using SlotStep = void (GoogleServiceSystem::*)(SavedGameStatus, const SavedGameMetadata&);
  // The start of both cloud operations: signed out, the caller hears false at once and a sign-in
  // starts; otherwise its action waits while the slot opens, and `opened` goes on.
  void OpenCloudSlot(CompleteAction nextAction, SlotStep opened);
  void OnSaveOpened(SavedGameStatus status, const SavedGameMetadata& slot);
  void OnLoadOpened(SavedGameStatus status, const SavedGameMetadata& slot);
  void OnLoadRead(SavedGameStatus status, const std::vector<uint8_t>& bytes);
  // The records of the slot become the record list and the store's content in one transaction; false
  // (with nothing replaced) when the bytes hold no usable records or the store cannot take them.
  bool ApplyLoadedRecords(const std::vector<uint8_t>& bytes);

  // Achievements the service has confirmed in this run (a reload keeps them), so each is written once.
  static inline std::set<std::string> reportedAchievements_;
};

}  // namespace velkora
