// Fresh records through the reference peer on Mono: .NET's own BinaryFormatter must read what we write
// and write what we write. Skipped, with the reason, where the peer or Mono is not installed.

#include "program_run.h"
#include "record_test_env.h"
#include "records/cloud_save_blob.h"
#include "records/record_codec.h"
#include "records/record_json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace velkora {
namespace {

// $VELKORA_NRBF_PEER, else the shared tools beside the repository.
std::string PeerScript() {
  if (const char* path = std::getenv("VELKORA_NRBF_PEER"); path && *path) return path;
  return std::string(VELKORA_SOURCE_DIR) + "/../shared/tools/nrbf-peer/peer.sh";
}

// The full path of `program` on $PATH, empty when it is not there.
std::string OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::error_code error;
    std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
    if (std::filesystem::exists(candidate, error)) return candidate.string();
    start = end + 1;
  }
  return {};
}

struct PeerCase {
  const char* name;
  std::function<RecordRoot()> make;
  // JSON has no way to say that one record stands twice in a list, so such a list is only read.
  bool jsonHoldsAll = true;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PeerCase& c, std::ostream* os) { *os << c.name; }

class PeerInteropTest : public RecordTest, public ::testing::WithParamInterface<PeerCase> {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    if (!std::filesystem::exists(PeerScript())) GTEST_SKIP() << "no reference peer at " << PeerScript();
    // The peer's build script would install Mono itself; a test must not.
    monoPath_ = OnPath("mono");
    if (monoPath_.empty() || OnPath("mcs").empty()) GTEST_SKIP() << "Mono (mono, mcs) is not installed";
  }

  // ctest runs the cases as parallel processes, and the peer's build script compiles into one shared
  // folder; so the build is taken in turn under a lock, and the cases then run the built program directly.
  std::string BuildPeer() {
    std::filesystem::path lockFile = std::filesystem::temp_directory_path() / "velkora-nrbf-peer.lock";
    int lock = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) {
      ADD_FAILURE() << "cannot lock " << lockFile;
      if (lock >= 0) close(lock);
      return {};
    }
    std::string buildScript = (std::filesystem::path(PeerScript()).parent_path() / "build.sh").string();
    ProgramRun built = RunProgram("/bin/sh", {buildScript}, "", scratch_.Path());
    close(lock);
    if (built.exitCode != 0) {
      ADD_FAILURE() << "the peer did not build: " << built.err;
      return {};
    }
    std::string program = built.out;
    while (!program.empty() && (program.back() == '\n' || program.back() == '\r')) program.pop_back();
    return program;
  }

  ProgramRun Peer(const std::string& command, const std::string& input) {
    if (program_.empty()) program_ = BuildPeer();
    if (program_.empty()) return {};
    return RunProgram(monoPath_, {program_, command}, input, scratch_.Path());
  }

  ScratchFolder scratch_;
  std::string monoPath_;
  std::string program_;
};

TEST_P(PeerInteropTest, ThePeerReadsOurTextAndWritesItByteForByte) {
  RecordRoot root = GetParam().make();
  std::string text = RecordCodec::Encode(root);
  std::string json = RecordJson::Write(root);

  ProgramRun decoded = Peer("decode", text);
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(decoded.out, json);
  if (!GetParam().jsonHoldsAll) return;

  ProgramRun encoded = Peer("encode", json);
  ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
  EXPECT_EQ(encoded.out, text);
}

RecordPtr FirstRunInfo() {
  UserInfoDataBase::Load();
  UserBattleDataBase::Load();
  UserInventoryDataBase::Load();
  return DataBaseRoot::userDataBaseList[0];
}

RecordRoot FirstRunList() {
  FirstRunInfo();
  return RecordRoot{DataBaseRoot::userDataBaseList};
}

RecordRoot BigInventory() {
  auto inventory = std::make_shared<UserInventoryDataBase>();
  for (int32_t idx = 2; idx <= 21; ++idx) inventory->AddWeapon(idx, idx * 1000);
  inventory->relicList = RecordList<UserInventoryDataBase::UserRelicData>{};
  inventory->trapList[0].placableCount = std::numeric_limits<int32_t>::max();
  inventory->weaponList[3].grade = std::numeric_limits<int64_t>::min();
  inventory->lastNumber = std::numeric_limits<uint64_t>::max();
  inventory->gold = std::numeric_limits<float>::denorm_min();
  inventory->dia = std::numeric_limits<float>::max();
  return RecordRoot{RecordPtr(inventory)};
}

RecordRoot OddFloats() {
  auto inventory = std::make_shared<UserInventoryDataBase>(BlankRecord{});
  inventory->gold = -0.0f;
  inventory->dia = std::bit_cast<float>(0xFFC00000u);  // .NET's NaN
  inventory->potion1 = -1;
  return RecordRoot{RecordPtr(inventory)};
}

RecordRoot OddInfo() {
  auto info = std::make_shared<UserInfoDataBase>();
  info->language = static_cast<SystemLanguage>(-7);
  info->IsCollected(BookType::Enemy, 3);
  info->IsCollected(static_cast<BookType>(9), 3);
  for (int32_t idx = 0; idx < 40; ++idx) info->SetCollection(BookType::Relic, idx * 7);
  info->firstStartTime = DateTime::FromParts(kMaxTicks, DateTimeKind::LocalAmbiguousDst);
  info->cloudLoadCoolTime = DateTime::FromParts(0, DateTimeKind::Utc);
  return RecordRoot{RecordPtr(info)};
}

RecordRoot NoBook() {
  auto info = std::make_shared<UserInfoDataBase>();
  info->books.reset();
  return RecordRoot{RecordPtr(info)};
}

RecordRoot PlayedBattle() {
  auto battle = std::make_shared<UserBattleDataBase>();
  battle->SetHighestStageNum(std::numeric_limits<int32_t>::max());
  battle->lateSelectStageNum = std::numeric_limits<int32_t>::min();
  battle->placedTraps = {9, 8, 7, 6, 5, 4, 3, 2, 1, -1};
  battle->autoTargeting = true;
  return RecordRoot{RecordPtr(battle)};
}

RecordRoot SharedRecords() {
  RecordPtrList list = RecordPtrList::Restore(std::vector<RecordPtr>{}, 16, 40);
  auto battle = std::make_shared<UserBattleDataBase>();
  list.Add(battle);
  list.Add(FirstRunInfo());
  list.Add(battle);
  return RecordRoot{list};
}

// The cloud save after a scene reload: six records, two of each class, the later ones changed.
RecordPtrList SixRecords() {
  DataBaseRoot::LoadUserData();
  UserBattleDataBase::Inst().SetHighestStageNum(42);
  UserInventoryDataBase::Inst().AddYellowGem(1234.5f);
  DataBaseRoot::LoadUserData();
  UserBattleDataBase::Inst().SetHighestStageNum(43);
  return DataBaseRoot::userDataBaseList;
}

// The cloud blob through the peer both ways: .NET reads the list we upload, and a list .NET writes is one
// the game loads, record for record.
class CloudBlobPeerTest : public PeerInteropTest {};

TEST_F(CloudBlobPeerTest, ThePeerReadsOurCloudSaveAndWritesOneTheGameLoads) {
  const RecordPtrList records = SixRecords();
  const std::vector<uint8_t> blob = CloudSaveBlob::Write(records);
  const std::string json = RecordJson::Write(RecordRoot{records});

  ProgramRun decoded = Peer("decode", std::string(blob.begin(), blob.end()));
  ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(decoded.out, json);

  ProgramRun encoded = Peer("encode", json);
  ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
  const RecordPtrList read = CloudSaveBlob::Read(std::vector<uint8_t>(encoded.out.begin(), encoded.out.end()));
  ASSERT_EQ(read.size(), 6u);
  for (size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(SameRecord(*read[i], *records[i])) << "record " << i;
}

INSTANTIATE_TEST_SUITE_P(Records, PeerInteropTest,
                         ::testing::Values(PeerCase{"first_run_info", [] { return RecordRoot{FirstRunInfo()}; }},
                                           PeerCase{"first_run_list", FirstRunList},
                                           PeerCase{"big_inventory", BigInventory}, PeerCase{"odd_floats", OddFloats},
                                           PeerCase{"odd_info", OddInfo}, PeerCase{"no_book", NoBook},
                                           PeerCase{"played_battle", PlayedBattle},
                                           PeerCase{"shared_records", SharedRecords, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
