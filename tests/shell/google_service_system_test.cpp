// The game-service bridge on the local service: the cloud load's edge cases (the cool-down, six records,
// what is refused and what it leaves), the cloud save's slot, a save while signed out, each fault, and
// the two leaderboard scores.

#include "../platform/store/scratch_dir.h"
#include "../screens/view_test_support.h"
#include "battle/battle_view.h"
#include "content/game_data_base.h"
#include "content/stat_sheet.h"
#include "content/weapon_data_behaviour.h"
#include "platform/clock.h"
#include "platform/gameservice/local_game_service.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "platform/store/key_value_store.h"
#include "records/cloud_save_blob.h"
#include "records/data_base_root.h"
#include "records/record_codec.h"
#include "screens/popup_view.h"
#include "shell/google_service_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace {

constexpr int64_t kNow = 639336168000000000;  // 2026-12-23 10:00
constexpr int64_t kHour = 3600 * kTicksPerSecond;
const std::string kSlot(CloudSaveBlob::kSlotName);

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Clock, service, store and user records are reached through globals, so the fixture installs its
// own before the world is built and takes them out again afterwards. The world runs the real
// start-up against them.
class GoogleServiceSystemTest : public ::testing::Test {
 protected:
  GoogleServiceSystemTest() {
    Clock::Shared() = Clock::Fixed(kNow);
    UseService({});
    // Records left in memory are dropped before the store is changed, so that the start-up loads
    // from this test's empty store.
    DataBaseRoot::UnloadUserData();
    DataBaseRoot::UseStore(&store);
    // Built here and not as a plain member, because its construction already runs two frames of
    // the game, which need the clock, service and store in place.
    world.emplace();
    world->Frames(2);  // the sign-in started by the start-up completes
  }
  ~GoogleServiceSystemTest() override {
    // The world goes first, while the service and store it uses still exist. The globals are then
    // cleared before the members they point to are destroyed.
    world.reset();
    GameService::SetCurrent(nullptr);
    DataBaseRoot::UseStore(nullptr);
    DataBaseRoot::UnloadUserData();
    Clock::Shared() = Clock();
  }

  // A service with these faults on the same folder, signed in when it can be.
  void UseService(CloudFaults faults) {
    // The folder stays the same from one service to the next, so versions saved under one are
    // found by the one that follows.
    service = std::make_unique<LocalGameService>(LocalGameServiceOptions{scratch.Path() / "cloud", true, faults, 0.0},
                                                 Clock::Shared());
    GameService::SetCurrent(service.get());
    service->Authenticate(nullptr);
    // Hands over the sign-in's completion at once, without running a frame.
    service->DeliverCompletions(0.0);
  }

  // The records another machine would upload: fresh ones, with `stage` reached; `twice` reloads them
  // first, as a change of language does, so the list holds six. This machine's records are stored and
  // loaded again afterwards.
  std::vector<uint8_t> OtherMachinesBlob(int32_t stage, bool twice) {
    // Unloading drops what is only in memory, so this machine's records are stored first.
    DataBaseRoot::SaveUserDataAll();
    // An empty store, so the load below starts with fresh records.
    KeyValueStore other = KeyValueStore::OpenInMemory();
    DataBaseRoot::UnloadUserData();
    DataBaseRoot::UseStore(&other);
    DataBaseRoot::LoadUserData();
    UserBattleDataBase::Inst().SetHighestStageNum(stage);
    if (twice) {
      DataBaseRoot::SaveUserDataAll();
      DataBaseRoot::LoadUserData();
      // After the reload Inst() is the newer record. It gets one stage more, so a test can tell
      // which of the two was kept: stage 7 gives 7 in the older record and 8 in the newer.
      UserBattleDataBase::Inst().SetHighestStageNum(stage + 1);
    }
    // Has to be written while the other machine's records are still loaded.
    std::vector<uint8_t> blob = CloudSaveBlob::Write(DataBaseRoot::userDataBaseList);
    DataBaseRoot::UnloadUserData();
    // The shared store must point away from the local one before this function returns and
    // destroys it.
    DataBaseRoot::UseStore(&store);
    DataBaseRoot::LoadUserData();
    return blob;
  }

  GoogleServiceSystem& System() { return *GoogleServiceSystem::Inst(); }
  CloudFolder Folder() const { return CloudFolder(scratch.Path() / "cloud"); }
  // A new version over whatever the slot held, as another machine's save leaves it.
  void PlantInSlot(const std::vector<uint8_t>& bytes) {
    const CloudFolder folder = Folder();
    std::vector<std::string> heads;
    // All present heads become parents of the new version, which leaves it as the single head and
    // the slot without a conflict.
    for (const SlotVersion& head : CloudFolder::Heads(folder.Versions(kSlot))) heads.push_back(head.id);
    // The version is dated an hour ago and carries one hour of played time.
    folder.CommitVersion(kSlot, kNow - kHour, kHour, "", heads, bytes);
  }

  // The completion's calls while frames pass until the operation is done.
  std::vector<bool> Run(void (GoogleServiceSystem::*operation)(GoogleServiceSystem::CompleteAction)) {
    // Keeps every call of the completion, so comparing with a vector of one value also catches a
    // completion that never comes or comes twice.
    std::vector<bool> results;
    (System().*operation)([&results](bool result) { results.push_back(result); });
    world->Frames(4);
    return results;
  }

  // A missing key reads as an empty string, so comparisons before and after also cover a key that
  // was not there.
  std::string Stored(std::string_view key) const { return store.Get(key).value_or(""); }
  template <class T>
  std::shared_ptr<T> StoredRecord() const {
    // Decodes what the store holds, not the record in memory: this is what the next start would
    // load.
    return std::static_pointer_cast<T>(RecordCodec::DecodeRecord(Stored(T::kClassName), T::kClassName));
  }
  bool PopupShows(std::string_view text) {
    PopupView* popup = PopupView::Inst();
    return popup && popup->IsActive() && popup->centerText->text == text;
  }

  // Members are destroyed in reverse order, so the folder outlasts the service that works in it.
  // The log capture is in place before the world starts, so lines of the start-up are caught too.
  ScratchDir scratch;
  KeyValueStore store = KeyValueStore::OpenInMemory();
  std::unique_ptr<LocalGameService> service;
  LogCapture log;
  std::optional<test::ViewWorld> world;
};

TEST_F(GoogleServiceSystemTest, TheStartUpSignsInAndTheSlotIsNamedAsTheGameKnowsIt) {
  EXPECT_TRUE(service->IsAuthenticated());
  EXPECT_EQ(GoogleServiceSystem::GetCloudSaveName(), "Brindlemoor-VELKORA");
}

TEST_F(GoogleServiceSystemTest, ALoadStoresTheSlotsRecordsWithTheCoolDownFiveHoursAhead) {
  struct Case {
    const char* name;
    bool twice;
    int32_t storedStage;
    size_t listSize;
  };
  // Both cases upload stage 7 in the first set of records; the doubled list has 8 in its second
  // set, and that is the one to be stored. The clock does not move between the cases, so the
  // second load succeeds inside the five hours set by the first.
  for (const Case& c : {Case{"three records", false, 7, 3}, Case{"six records, the second of each class kept", true, 8, 6}}) {
    SCOPED_TRACE(c.name);
    PlantInSlot(OtherMachinesBlob(7, c.twice));
    log.Clear();
    EXPECT_EQ(Run(&GoogleServiceSystem::LoadGameData), std::vector<bool>{true});
    EXPECT_EQ(StoredRecord<UserBattleDataBase>()->highestStage, c.storedStage);
    EXPECT_EQ(StoredRecord<UserInfoDataBase>()->cloudLoadCoolTime.Ticks(), kNow + 5 * kHour);
    ASSERT_EQ(DataBaseRoot::userDataBaseList.size(), c.listSize);
    // With six records there are two of this class, and both must carry the cool-down.
    for (const RecordPtr& record : DataBaseRoot::userDataBaseList) {
      if (auto* info = dynamic_cast<UserInfoDataBase*>(record.get())) {
        EXPECT_EQ(info->cloudLoadCoolTime.Ticks(), kNow + 5 * kHour);
      }
    }
    EXPECT_EQ(log.Count("google cloud load client success"), 1);
    // The times are the played time of the slot's version, one hour, and that of this machine,
    // zero because the clock stands still.
    EXPECT_EQ(log.Count("불러올 게 오래했어 정상이야. : 01:00:00 // 00:00:00"), 1);
    EXPECT_EQ(log.Count("google cloud load result success"), 1);
    EXPECT_EQ(store.PendingChanges(), 0u);  // flushed
  }
}

TEST_F(GoogleServiceSystemTest, ASlotWithoutUsableRecordsShowsThePopupAndChangesNothing) {
  // Starts from a valid encoding and spoils a single byte, so that byte is the sole reason for the
  // refusal.
  std::string nonAscii = RecordCodec::Encode(RecordRoot{DataBaseRoot::userDataBaseList});
  nonAscii[2] = static_cast<char>(0xFF);
  struct Case {
    const char* name;
    std::optional<std::vector<uint8_t>> slot;
  };
  // The case without a slot has to stay first, since the later ones leave their bytes in it. The
  // single record is correctly encoded, but it is not the list of records that a slot must hold.
  const Case cases[] = {
      {"a slot never saved to", std::nullopt},
      {"bytes that are not Base64", Bytes("%%% not base64 %%%")},
      {"bytes that are not ASCII", Bytes(nonAscii)},
      {"a single record", Bytes(RecordCodec::Encode(*DataBaseRoot::userDataBaseList[1]))},
  };
  // Progress that a fresh record would not have, stored before the snapshots are taken, so that an
  // overwrite would be noticed.
  UserBattleDataBase::Inst().SetHighestStageNum(12);
  DataBaseRoot::SaveUserDataAll();
  const std::string battleBefore = Stored(UserBattleDataBase::kClassName);
  const std::string infoBefore = Stored(UserInfoDataBase::kClassName);
  // Copies the list of pointers: the comparison below asks for the very same record objects, not
  // just equal contents.
  const RecordPtrList listBefore = DataBaseRoot::userDataBaseList;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.slot) PlantInSlot(*c.slot);
    EXPECT_EQ(Run(&GoogleServiceSystem::LoadGameData), std::vector<bool>{false});
    EXPECT_TRUE(PopupShows("클라우드 불러오기에 문제가 있습니다."));
    // Closed so that the next case has to open the popup itself.
    PopupView::Inst()->Close();
    EXPECT_EQ(Stored(UserBattleDataBase::kClassName), battleBefore);
    EXPECT_EQ(Stored(UserInfoDataBase::kClassName), infoBefore);
    EXPECT_TRUE(DataBaseRoot::userDataBaseList == listBefore);
    EXPECT_EQ(store.PendingChanges(), 0u);
  }
}

TEST_F(GoogleServiceSystemTest, ASaveCommitsEveryRecordWithThePlayedTimeSinceTheFirstStart) {
  UserBattleDataBase::Inst().SetHighestStageNum(33);
  // From 10:00 the clock moves to 12:30, which gives both the time in the description and the 2.5
  // hours played.
  Clock::Shared().Advance(2.5 * 3600);
  EXPECT_EQ(Run(&GoogleServiceSystem::SaveGameData), std::vector<bool>{true});
  const std::vector<SlotVersion> versions = Folder().Versions(kSlot);
  ASSERT_EQ(versions.size(), 1u);
  // Two and a half hours written in whole numbers, so no rounding enters the comparison.
  EXPECT_EQ(versions[0].playedTimeTicks, 25 * kHour / 10);
  EXPECT_EQ(versions[0].description, "Saved game at 12/23/2026 12:30:00");
  const RecordPtrList uploaded = CloudSaveBlob::Read(Folder().ReadVersion(kSlot, versions[0].id));
  ASSERT_EQ(uploaded.size(), DataBaseRoot::userDataBaseList.size());
  // The battle record is the second in the list, and the upload keeps the order.
  EXPECT_TRUE(SameRecord(*uploaded[1], UserBattleDataBase::Inst()));
  // No save came before this one, so the last save time is the clock's zero, the first day of year
  // 1, and the earlier played time is zero too.
  for (const char* line : {"google cloud save client success", "마지막 저장 시간 : 01/01/0001 00:00:00",
                           "지금 플레이한게 더 길어 정상이다. : 00:00:00 // 02:30:00",
                           "google cloud save result is success"}) {
    EXPECT_EQ(log.Count(line), 1) << line;
  }
}

TEST_F(GoogleServiceSystemTest, SignedOutACloudOperationFailsAtOnceAndStartsASignIn) {
  service->SignOut();
  // Saving comes first and loading second, which the log count below relies on.
  for (auto operation : {&GoogleServiceSystem::SaveGameData, &GoogleServiceSystem::LoadGameData}) {
    std::vector<bool> results;
    (System().*operation)([&results](bool result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<bool>{false});  // before any frame
    world->Frames(2);
    // The sign-in has completed by now, but the failed operation is not taken up again: its
    // completion was called that one time.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(service->IsAuthenticated());
    // The log is not cleared between the turns, so the count is 1 after the save and 2 after the
    // load.
    EXPECT_EQ(log.Count("google empty action result : True"), operation == &GoogleServiceSystem::SaveGameData ? 1 : 2);
    service->SignOut();
  }
  // No slot folder was made, so neither operation got as far as the slot.
  EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "cloud" / "slots"));
}

TEST_F(GoogleServiceSystemTest, EachFaultEndsTheOperationOnceWithFalseAndLosesNothing) {
  // A good version with stage 40 lies in the slot. A failed load must not bring that stage into
  // the store, and a failed save must neither add to the version nor remove it.
  PlantInSlot(OtherMachinesBlob(40, false));
  DataBaseRoot::SaveUserDataAll();
  const std::string battleBefore = Stored(UserBattleDataBase::kClassName);
  struct Case {
    const char* faults;
    void (GoogleServiceSystem::*operation)(GoogleServiceSystem::CompleteAction);
    const char* line;
  };
  const Case cases[] = {
      {"open", &GoogleServiceSystem::SaveGameData, "google cloud save client failed"},
      {"write", &GoogleServiceSystem::SaveGameData, "google cloud save result is failed"},
      {"open", &GoogleServiceSystem::LoadGameData, "google cloud load client failed"},
      {"read", &GoogleServiceSystem::LoadGameData, "google cloud load result failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.faults) + ": " + c.line);
    // Replaces the service but not its folder, so the planted version is still there for each
    // fault.
    UseService(CloudFaults::Parse(c.faults));
    log.Clear();
    EXPECT_EQ(Run(c.operation), std::vector<bool>{false});
    EXPECT_EQ(log.Count(c.line), 1);
    // A failing service is reported through the completion and the log alone; the popup belongs to
    // slots whose contents cannot be used.
    EXPECT_FALSE(PopupView::Inst()->IsActive());
    EXPECT_EQ(Stored(UserBattleDataBase::kClassName), battleBefore);
    EXPECT_EQ(Folder().Versions(kSlot).size(), 1u);
  }
}

TEST_F(GoogleServiceSystemTest, EachAchievementIsMetByItsOwnProgress) {
  auto achievement = [](AchievementCondition condition, int32_t value) {
    AchievementData data;
    data.condition = condition;
    data.value = value;
    return data;
  };
  UserBattleDataBase& battle = UserBattleDataBase::Inst();
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  battle.SetHighestStageNum(10);
  // One below the level asked for, to pin the boundary: 99 is not enough and 100 is.
  battle.swordForceLevel = 99;
  EXPECT_TRUE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::StageReached, 10)));
  EXPECT_FALSE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::StageReached, 50)));
  EXPECT_FALSE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::SwordForceLevel, 100)));
  battle.swordForceLevel = 100;
  EXPECT_TRUE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::SwordForceLevel, 100)));

  // Every weapon but one in the book (a new player has weapon 1), then that one.
  const GameDataBase& catalogue = *GameDataBase::Inst();
  int32_t missing = 0;
  for (const Ref<WeaponDataBehaviour>& weapon : catalogue.weapons) {
    // Picks the first weapon not yet in the book. Taking one the player already has would leave
    // nothing missing and make the check below meaningless.
    if (!missing && !info.IsCollected(BookType::Weapon, weapon->idx)) {
      missing = weapon->idx;
      continue;
    }
    info.SetCollection(BookType::Weapon, weapon->idx);
  }
  ASSERT_NE(missing, 0);
  EXPECT_FALSE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::AllWeapons, 0)));
  info.SetCollection(BookType::Weapon, missing);
  EXPECT_TRUE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::AllWeapons, 0)));
  // A full weapon book must not count for the enemies.
  EXPECT_FALSE(GoogleServiceSystem::IsAchieved(achievement(AchievementCondition::AllEnemies, 0)));

  // Met while signed in: unlocked once, however often the game checks.
  log.Clear();
  System().CheckAchievements();
  System().CheckAchievements();
  // The unlocks are reported while frames run, so the log is read after them.
  world->Frames(2);
  EXPECT_EQ(log.Count("achievement unlocked: stage_10"), 1);
  EXPECT_EQ(log.Count("achievement unlocked: all_weapons"), 1);
  EXPECT_EQ(log.Count("achievement unlocked: sword_force_100"), 1);
  // Stage 10 was reached, so the achievement for stage 50 has to stay locked.
  EXPECT_EQ(log.Count("achievement unlocked: stage_50"), 0);
  EXPECT_EQ(Folder().Achievements().size(), 4u);  // with the first stage won
}

TEST_F(GoogleServiceSystemTest, TheScoresAreTheStatSheetsDamageWithItsPercentTruncated) {
  struct Case {
    float value, percent;
    int64_t score;
  };
  // The score is value * (1 + percent / 100) with the fraction cut off: 100 with 25% gives 125,
  // and 99.9 with 0.5% gives 100.3995 and so 100. The cut goes towards zero, so -10.5 becomes -10
  // and not -11.
  for (const Case& c : {Case{100.0f, 25.0f, 125}, Case{10.9f, 0.0f, 10}, Case{0.0f, 300.0f, 0}, Case{99.9f, 0.5f, 100}, Case{-10.5f, 0.0f, -10}}) {
    StatSheet stats;
    stats[StatType::damage] = c.value;
    stats[StatType::damagePercent] = c.percent;
    // The trap stats get the same numbers as the archer's, so one expected score serves both
    // functions.
    stats[StatType::trapDamage] = c.value;
    stats[StatType::trapDamagePercent] = c.percent;
    EXPECT_EQ(GoogleServiceSystem::ArcherScore(stats), c.score) << c.value << " and " << c.percent << "%";
    EXPECT_EQ(GoogleServiceSystem::TrapScore(stats), c.score);
  }
}

}  // namespace
}  // namespace velkora
