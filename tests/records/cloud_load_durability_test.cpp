// Kills a process that keeps loading cloud saves into the store, at random moments: after each kill the
// store holds the whole record set of one load (or the records from before the first), never the
// information record of one load beside the battle record of another.

#include "../platform/store/killed_child.h"
#include "../platform/store/scratch_dir.h"
#include "platform/store/data_dir.h"
#include "platform/store/key_value_store.h"
#include "record_test_env.h"
#include "records/cloud_save_blob.h"
#include "records/record_codec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <vector>

namespace velkora {
namespace {

constexpr int kKills = 30;

// The blob of a player marked by `stage`, with gems and a language that go with it.
std::vector<uint8_t> MarkedBlob(int32_t stage, SystemLanguage language) {
  DataBaseRoot::UnloadUserData();
  KeyValueStore scratch = KeyValueStore::OpenInMemory();
  DataBaseRoot::UseStore(&scratch);
  DataBaseRoot::LoadUserData();
  UserBattleDataBase::Inst().SetHighestStageNum(stage);
  UserInventoryDataBase::Inst().AddYellowGem(static_cast<float>(stage));
  UserInfoDataBase::Inst().language = language;
  std::vector<uint8_t> blob = CloudSaveBlob::Write(DataBaseRoot::userDataBaseList);
  DataBaseRoot::UseStore(nullptr);
  DataBaseRoot::UnloadUserData();
  return blob;
}

struct Marks {
  int32_t stage = 0;
  float gold = 0.0f;
  SystemLanguage language = SystemLanguage::Korean;
  bool operator==(const Marks&) const = default;
};

const Marks kFirst{10, 10.0f, SystemLanguage::English};
const Marks kSecond{20, 20.0f, SystemLanguage::Japanese};

// The child: loads the two saves in turn, as a player loading again and again, reporting each load.
int LoadForever(const std::filesystem::path& dir, const NumberPipe& reports) {
  const std::vector<uint8_t> blobs[2] = {MarkedBlob(kFirst.stage, kFirst.language),
                                         MarkedBlob(kSecond.stage, kSecond.language)};
  DataDir dataDir = DataDir::Open(dir);
  KeyValueStore store = KeyValueStore::Open(dataDir);
  DataBaseRoot::UseStore(&store);
  for (uint64_t round = 1;; ++round) {
    DataBaseRoot::ReplaceUserDataAll(CloudSaveBlob::Read(blobs[round % 2]));
    if (!reports.Send(round)) return 3;
  }
}

std::optional<Marks> StoredMarks(const KeyValueStore& store) {
  std::optional<std::string> info = store.Get(UserInfoDataBase::kClassName);
  std::optional<std::string> battle = store.Get(UserBattleDataBase::kClassName);
  std::optional<std::string> inventory = store.Get(UserInventoryDataBase::kClassName);
  if (!info && !battle && !inventory) return std::nullopt;
  EXPECT_TRUE(info && battle && inventory) << "some records stored, not all";
  if (!info || !battle || !inventory) return Marks{};
  auto decode = [](const std::string& text, std::string_view name) { return RecordCodec::DecodeRecord(text, name); };
  Marks marks;
  marks.language =
      std::static_pointer_cast<UserInfoDataBase>(decode(*info, UserInfoDataBase::kClassName))->language;
  marks.stage =
      std::static_pointer_cast<UserBattleDataBase>(decode(*battle, UserBattleDataBase::kClassName))->highestStage;
  marks.gold =
      std::static_pointer_cast<UserInventoryDataBase>(decode(*inventory, UserInventoryDataBase::kClassName))->gold;
  return marks;
}

TEST(CloudLoadDurabilityTest, AKilledLoadLeavesEveryOldRecordOrEveryNewOne) {
  ScratchDir scratch;
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> loadsBeforeKill(0, 3);
  std::uniform_int_distribution<int> extraMicroseconds(0, 8000);
  int killedMidRun = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int wait = loadsBeforeKill(random);
    std::vector<uint64_t> loaded;
    ASSERT_NO_FATAL_FAILURE(KillAfterReports(
        [&](const NumberPipe& reports) { return LoadForever(scratch.Path(), reports); }, wait,
        std::chrono::microseconds(extraMicroseconds(random)), loaded));
    if (wait > 0) ++killedMidRun;

    DataDir dataDir = DataDir::Open(scratch.Path());
    KeyValueStore store = KeyValueStore::Open(dataDir);
    const std::optional<Marks> marks = StoredMarks(store);
    if (!marks) continue;  // killed before the first load was stored
    EXPECT_TRUE(*marks == kFirst || *marks == kSecond)
        << "stage " << marks->stage << ", gold " << marks->gold << ", language "
        << static_cast<int32_t>(marks->language);
  }
  EXPECT_GT(killedMidRun, kKills / 2);
}

}  // namespace
}  // namespace velkora
