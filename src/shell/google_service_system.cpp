/*
 * Carries sign-in, scores, achievements and cloud saves between the live player records and the
 * platform's game service. Requests go out with a callback, and the answers arrive through the
 * per-frame Update, so no result is known when the requesting method returns. Save and load share
 * one opening step, which parks the caller's action in a member until Complete hands it the
 * outcome; they differ in the step that runs once the slot is open. A load goes on through
 * reading, decoding and replacing the records. Callbacks that go back to the component hold a Ref
 * to it, because a reload can destroy it before the answer comes.
 */
#include "shell/google_service_system.h"

#include "battle/battle_view.h"
#include "battle/enemy_behaviour.h"
#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content/localized_text.h"
#include "content/stat_sheet.h"
#include "platform/log.h"
#include "platform/scene/time.h"
#include "platform/store/store_error.h"
#include "records/cloud_save_blob.h"
#include "records/data_base_root.h"
#include "records/date_time.h"
#include "records/record_codec.h"
#include "screens/achievement_view.h"
#include "screens/leaderboard_view.h"
#include "screens/popup_view.h"
#include "shell/build_settings.h"

#include <cmath>
#include <utility>

namespace velkora {

namespace {

// Every weapon, relic, trap or enemy of the catalogue is in its section of the book.
template <class Template>
bool AllCollected(UserInfoDataBase& info, BookType section, const std::vector<Ref<Template>>& templates) {
  // An empty list would pass the loop untested and count as a finished section, so a catalogue
  // without entries must answer false here.
  if (templates.empty()) return false;
  for (const Ref<Template>& entry : templates) {
    // A reference that leads to no template is passed over, so it does not hold the section back.
    if (const Template* item = entry.Get(); item && !info.IsCollected(section, item->idx)) return false;
  }
  return true;
}

// The percentage is a bonus on top of the value, and the fraction is dropped, not rounded: a value
// of 15 with 50 percent gives 15 × 1.5 = 22.5, posted as 22.
int64_t Score(float value, float percent) {
  const float score = value * (percent * 0.01f + 1.0f);
  return static_cast<int64_t>(std::trunc(score));
}

// The popup shows its text as given, so the player's language is looked up here.
void OpenNegativePopup(std::string_view text) {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(LocalizedText(text), false);
}

}  // namespace

void GoogleServiceSystem::RegisterComponentTypes() { ComponentRegistry::Register<GoogleServiceSystem>(); }

void GoogleServiceSystem::Operations(OperationList& ops) {
  ops.Add("ShowAchievementsUI", &GoogleServiceSystem::ShowAchievementsUI);
  ops.Add("ShowLeaderboardUI", &GoogleServiceSystem::ShowLeaderboardUI);
  ops.Add("LogoutGPGS", &GoogleServiceSystem::LogoutGPGS);
}

void GoogleServiceSystem::Update() {
  if (GameService* service = Service()) service->DeliverCompletions(time().realtimeSinceStartup);
}

bool GoogleServiceSystem::IsSignedIn() const {
  const GameService* service = Service();
  return service && service->IsAuthenticated();
}

std::string GoogleServiceSystem::GetCloudSaveName() { return std::string(CloudSaveBlob::kSlotName); }

void GoogleServiceSystem::InitializeLogin() {
  if (!Service()) return;
  Log::Line("gpgs login start");
  // A start-up after a reload finds the player signed in; records a cloud load brought are reported now.
  if (IsSignedIn()) CheckAchievements();
  // The answer may come after a reload has replaced this component. The Ref then yields null and
  // the achievement check is skipped, where a captured `this` would dangle.
  const Ref<GoogleServiceSystem> self(this);
  LoginGPGS([self](bool success) {
    if (success) {
      Log::Line("gpgs login success");
      // Progress made while signed out (or before there were achievements) is reported now.
      if (GoogleServiceSystem* system = self.Get()) system->CheckAchievements();
    } else {
      Log::Line("gpgs login false");
      OpenNegativePopup(kLoginFailedText);
    }
  });
}

// The callback is dropped unheard when there is no service or the player is already signed in, so
// a caller that needs an answer must test IsSignedIn first.
void GoogleServiceSystem::LoginGPGS(CompleteAction loginCallBack) {
  GameService* service = Service();
  if (!service || service->IsAuthenticated()) return;
  service->Authenticate(std::move(loginCallBack));
}

void GoogleServiceSystem::EmptyAction(bool result) {
  Log::Line(std::string("google empty action result : ") + (result ? "True" : "False"));
}

void GoogleServiceSystem::LogoutGPGS() {
  if (GameService* service = Service(); service && service->IsAuthenticated()) service->SignOut();
}

// Signed out, the request only starts a sign-in. EmptyAction just logs the result, so the screen
// does not open by itself afterwards and the player has to ask again.
void GoogleServiceSystem::ShowAchievementsUI() {
  if (!IsSignedIn()) {
    LoginGPGS(EmptyAction);
    return;
  }
  if (AchievementView* view = AchievementView::Inst()) view->Open();
}

void GoogleServiceSystem::PostLeaderboardScore(const std::string& id, int64_t point) {
  GameService* service = Service();
  // This test also covers a missing service, so `service` is not null at the report below. A score
  // posted while signed out is dropped, not kept for after the sign-in.
  if (!IsSignedIn()) {
    LoginGPGS([](bool) {});
    return;
  }
  service->ReportScore(point, id, [](bool) {});
}

void GoogleServiceSystem::ShowLeaderboardUI() {
  const BattleView* battle = BattleView::Inst();
  const StatSheet stats = battle ? battle->curAllStats : StatSheet();
  PostLeaderboardScore(BuildSettings::Current().archerLeaderboardId, ArcherScore(stats));
  PostLeaderboardScore(BuildSettings::Current().trapLeaderboardId, TrapScore(stats));
  if (!IsSignedIn()) {
    LoginGPGS(EmptyAction);
    return;
  }
  if (LeaderboardView* view = LeaderboardView::Inst()) view->Open();
}

int64_t GoogleServiceSystem::ArcherScore(const StatSheet& stats) {
  return Score(stats[StatType::damage], stats[StatType::damagePercent]);
}

int64_t GoogleServiceSystem::TrapScore(const StatSheet& stats) {
  return Score(stats[StatType::trapDamage], stats[StatType::trapDamagePercent]);
}

// This is calendar time, not time in play: a record first made 48 hours ago gives 48 hours, even
// if the game was closed for most of them.
int64_t GoogleServiceSystem::LocalPlayedTimeTicks() {
  return Clock::Shared().NowTicks() - UserInfoDataBase::Inst().firstStartTime.Ticks();
}

void GoogleServiceSystem::Complete(bool result) {
  if (!cloudSaveCompleteAction) return;
  // The member is emptied before the action runs, so the action may itself start another save or
  // load. Clearing it afterwards would wipe the action that the new operation had just stored.
  CompleteAction action = std::exchange(cloudSaveCompleteAction, nullptr);
  action(result);
}

void GoogleServiceSystem::OpenCloudSlot(CompleteAction nextAction, SlotStep opened) {
  if (!IsSignedIn()) {
    // An empty std::function throws when called, so a caller that passed no action is skipped.
    if (nextAction) nextAction(false);
    LoginGPGS(EmptyAction);
    return;
  }
  cloudSaveCompleteAction = std::move(nextAction);
  const Ref<GoogleServiceSystem> self(this);
  Service()->OpenWithAutomaticConflictResolution(
      GetCloudSaveName(), [self, opened](SavedGameStatus status, const SavedGameMetadata& slot) {
        if (GoogleServiceSystem* system = self.Get()) (system->*opened)(status, slot);
      });
}

void GoogleServiceSystem::SaveGameData(CompleteAction nextAction) {
  OpenCloudSlot(std::move(nextAction), &GoogleServiceSystem::OnSaveOpened);
}

void GoogleServiceSystem::OnSaveOpened(SavedGameStatus status, const SavedGameMetadata& slot) {
  if (status != SavedGameStatus::Success) {
    Log::Line("google cloud save client failed");
    Complete(false);
    return;
  }
  Log::Line("google cloud save client success");
  Log::Line("마지막 저장 시간 : " + DateTimeText(slot.lastModifiedTicks));
  // The comparison below only chooses the log line; the save goes ahead either way. The same
  // figure is then stored with the slot as its played time.
  const int64_t local = LocalPlayedTimeTicks();
  // The service keeps the versions a save supersedes, so a longer one from another machine is not lost.
  Log::Line(std::string(slot.totalPlayedTimeTicks > local ? "저장되어있는 게 더 오래했는데 덮어쓰게? : "
                                                          : "지금 플레이한게 더 길어 정상이다. : ") +
            TimeSpanText(slot.totalPlayedTimeTicks) + " // " + TimeSpanText(local));
  std::vector<uint8_t> blob;
  try {
    // The records are encoded before anything is committed, so a failure here leaves the slot as
    // it was.
    blob = CloudSaveBlob::Write(DataBaseRoot::userDataBaseList);
  } catch (const std::exception& e) {
    Log::Line(std::string("google cloud save result is failed: the records cannot be written: ") + e.what());
    Complete(false);
    return;
  }
  const SavedGameUpdate update{local, "Saved game at " + DateTimeText(Clock::Shared().NowTicks())};
  const Ref<GoogleServiceSystem> self(this);
  Service()->CommitUpdate(slot, update, std::move(blob), [self](SavedGameStatus committed, const SavedGameMetadata&) {
    GoogleServiceSystem* system = self.Get();
    if (!system) return;
    const bool success = committed == SavedGameStatus::Success;
    Log::Line(success ? "google cloud save result is success" : "google cloud save result is failed");
    system->Complete(success);
  });
}

void GoogleServiceSystem::LoadGameData(CompleteAction nextAction) {
  OpenCloudSlot(std::move(nextAction), &GoogleServiceSystem::OnLoadOpened);
}

void GoogleServiceSystem::OnLoadOpened(SavedGameStatus status, const SavedGameMetadata& slot) {
  if (status != SavedGameStatus::Success) {
    Log::Line("google cloud load client failed");
    Complete(false);
    return;
  }
  Log::Line("google cloud load client success");
  // As with saving, the comparison affects the log alone: a slot with less played time is loaded
  // too.
  const int64_t local = LocalPlayedTimeTicks();
  Log::Line(std::string(slot.totalPlayedTimeTicks < local ? "불러올 거 보다 지금 플레이한 게 더 긴데 불러오게? : "
                                                          : "불러올 게 오래했어 정상이야. : ") +
            TimeSpanText(slot.totalPlayedTimeTicks) + " // " + TimeSpanText(local));
  const Ref<GoogleServiceSystem> self(this);
  Service()->ReadBinaryData(slot, [self](SavedGameStatus read, const std::vector<uint8_t>& bytes) {
    if (GoogleServiceSystem* system = self.Get()) system->OnLoadRead(read, bytes);
  });
}

void GoogleServiceSystem::OnLoadRead(SavedGameStatus status, const std::vector<uint8_t>& bytes) {
  if (status != SavedGameStatus::Success) {
    Log::Line("google cloud load result failed");
    Complete(false);
    return;
  }
  Log::Line("google cloud load result success");
  // Only records that cannot be decoded or stored bring up the popup; a slot that fails to open or
  // read is logged and reported to the caller as false.
  if (!ApplyLoadedRecords(bytes)) {
    OpenNegativePopup(kLoadProblemText);
    Complete(false);
    return;
  }
  Complete(true);
}

bool GoogleServiceSystem::ApplyLoadedRecords(const std::vector<uint8_t>& bytes) {
  RecordPtrList records;
  try {
    records = CloudSaveBlob::Read(bytes);
  } catch (const std::exception& e) {
    Log::Line(std::string("google cloud load: the slot holds no records the game can load: ") + e.what());
    return false;
  }
  // A load at 14:00 sets the limit to 19:00. It is written into the decoded records before they
  // replace the live ones, so it is stored together with them and overrides the value the slot
  // brought. If the replacement fails, the old records keep their own limit.
  const DateTime coolTime = DateTime::FromLocalTicks(Clock::Shared().NowTicks() + kCloudLoadCoolTicks);
  for (const RecordPtr& record : records) {
    if (auto* info = dynamic_cast<UserInfoDataBase*>(record.get())) info->SetCloudLoadCoolTime(coolTime);
  }
  try {
    DataBaseRoot::ReplaceUserDataAll(std::move(records));
  } catch (const std::exception& e) {
    Log::Line(std::string("google cloud load: the records were not stored, the old ones stay: ") + e.what());
    return false;
  }
  return true;
}

// The conditions answered by the battle record come first, as they need no catalogue. The
// thresholds are inclusive: a value of 10 is met at stage 10, not at 9. A condition that neither
// switch knows counts as not met.
bool GoogleServiceSystem::IsAchieved(const AchievementData& achievement) {
  switch (achievement.condition) {
    case AchievementCondition::StageReached:
      return UserBattleDataBase::Inst().highestStage >= achievement.value;
    case AchievementCondition::SwordForceLevel:
      return UserBattleDataBase::Inst().swordForceLevel >= achievement.value;
    default:
      break;
  }
  const GameDataBase* catalogue = GameDataBase::Inst();
  if (!catalogue) return false;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  switch (achievement.condition) {
    case AchievementCondition::AllWeapons:
      return AllCollected(info, BookType::Weapon, catalogue->weapons);
    case AchievementCondition::AllRelics:
      return AllCollected(info, BookType::Relic, catalogue->relics);
    case AchievementCondition::AllTraps:
      return AllCollected(info, BookType::Trap, catalogue->traps);
    case AchievementCondition::AllEnemies:
      return AllCollected(info, BookType::Enemy, catalogue->enemys);
    default:
      return false;
  }
}

void GoogleServiceSystem::CheckAchievements() {
  if (!IsSignedIn() || !DataBaseRoot::HasStore()) return;
  for (const AchievementData& achievement : achievementDatas) {
    const std::string id = BuildSettings::Current().AchievementId(achievement.key);
    // An achievement with no id in the build settings is skipped. The condition is tested last
    // because it may walk a whole catalogue section.
    if (id.empty() || reportedAchievements_.contains(id) || !IsAchieved(achievement)) continue;
    Log::Format("achievement unlocked: {}", achievement.key);
    // The id goes in before the request, so another check made while the answer is pending does
    // not send it again. The set therefore holds pending ids as well as confirmed ones.
    reportedAchievements_.insert(id);
    // A failed write is tried again at the next check.
    Service()->UnlockAchievement(id, [id](bool success) {
      // The set is static and the id is captured by value, so this works even when the component
      // that sent the request is gone.
      if (!success) reportedAchievements_.erase(id);
    });
  }
}

}  // namespace velkora
