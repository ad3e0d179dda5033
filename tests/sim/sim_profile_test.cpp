/*
 * Checks simulator profiles from both sources: the built-in ones, made by name, and those read
 * from a player's data dir. A profile carries its battle record as an object but its inventory and
 * info as encoded text, so the tests decode that text before looking inside. The content tests
 * hold each built-in profile against the catalogue of a scene built once for the suite. The data
 * dir tests write into a folder of their own, read it as a profile, and check that reading changes
 * nothing there.
 */
#include "sim/sim_profile.h"

#include "battle/trap_behaviour.h"
#include "content/game_data_base.h"
#include "content/weapon_data_behaviour.h"
#include "platform/command.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "records/record_codec.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "screens/escape_system.h"
#include "screens/infinity_base_item_grid_parent.h"
#include "shell/game_scene.h"
#include "shell/sprite_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace velkora {
namespace {

// The result is null when the text decodes to a record of another type; otherwise the caller
// shares ownership of the decoded record.
std::shared_ptr<UserInventoryDataBase> Inventory(const SimProfile& profile) {
  return std::dynamic_pointer_cast<UserInventoryDataBase>(
      RecordCodec::DecodeRecord(profile.inventoryText, UserInventoryDataBase::kClassName));
}

// The game's own content, as the simulator plays it.
class ProfileContentTest : public ::testing::TestWithParam<std::string> {
 protected:
  // Runs once for the suite, so the four profiles share one scene and the test must only read from
  // it. The component types are registered before Build puts the scene together.
  static void SetUpTestSuite() {
    EscapeSystem::RegisterComponentTypes();
    SpriteSystem::RegisterComponentTypes();
    InfinityBaseItemGridParent::RegisterComponentTypes();
    scene = std::make_unique<Scene>();
    GameScene::Build(*scene, std::string(VELKORA_SOURCE_DIR) + "/data");
  }
  // The static pointer would otherwise keep the scene alive until the program exits.
  static void TearDownTestSuite() { scene.reset(); }

  static inline std::unique_ptr<Scene> scene;
};

TEST_P(ProfileContentTest, OwnsOnlyWhatTheContentHoldsAndPlacesOnlyWhatItMay) {
  const SimProfile profile = MakeBuiltInProfile(GetParam());
  const GameDataBase& catalogue = *GameDataBase::Inst();
  std::shared_ptr<UserInventoryDataBase> inventory = Inventory(profile);
  ASSERT_NE(inventory, nullptr);
  // The decoded info is not looked at; the call is here so that an exception while decoding fails
  // the test.
  RecordCodec::DecodeRecord(profile.infoText, UserInfoDataBase::kClassName);

  for (const auto& weapon : inventory->weaponList)
    EXPECT_NE(catalogue.FindWeaponData(weapon.idx), nullptr) << weapon.idx;
  for (const auto& relic : inventory->relicList) EXPECT_NE(catalogue.FindRelicData(relic.idx), nullptr) << relic.idx;
  for (const auto& trap : inventory->trapList) EXPECT_NE(catalogue.FindTrapData(trap.idx), nullptr) << trap.idx;
  // Fatal when null, because the next check follows the pointer to look up the weapon's base
  // stats.
  const auto* equipped = inventory->GetCurEquipedWeaponData();
  ASSERT_NE(equipped, nullptr) << "the stat sheet needs an equipped weapon";
  EXPECT_FALSE(catalogue.FindWeaponData(equipped->idx)->baseStats.empty());

  // Counts the copies of each trap over all slots. A slot holding 0 is skipped as empty, so slots
  // 3, 0, 3 give one entry, trap 3 with 2 copies.
  std::map<int32_t, int32_t> placed;
  for (int32_t idx : profile.battle.placedTraps) {
    if (idx != 0) ++placed[idx];
  }
  for (const auto& [idx, copies] : placed) {
    // Two limits are chained: the copies placed may not exceed what the player may place, and that
    // may not exceed the catalogue's maximum. With 2 placed, 3 placable and a maximum of 5, both
    // hold.
    const auto* owned = inventory->FindTrapData(idx);
    ASSERT_NE(owned, nullptr) << "trap " << idx << " is placed but not owned";
    EXPECT_LE(copies, owned->placableCount) << "trap " << idx;
    EXPECT_LE(owned->placableCount, catalogue.FindTrapData(idx)->maxPlaceCount) << "trap " << idx;
  }

  // Skills are numbered from 1 and the array from 0, so skill 3 is read from levels[2].
  const std::array<int32_t, 4> levels{profile.battle.skill1Level, profile.battle.skill2Level,
                                      profile.battle.skill3Level, profile.battle.skill4Level};
  for (int32_t skill = 1; skill <= 4; ++skill) {
    const int32_t level = levels[static_cast<size_t>(skill - 1)];
    EXPECT_LE(level, GameDataBase::Max_Skill_Level);
    // A skill at level 0 has not been bought, so the stage that unlocks it does not matter.
    if (level > 0) {
      EXPECT_GE(profile.battle.highestStage, GameDataBase::AllowPurchaseStageSkill(skill))
          << "skill " << skill << " cannot be bought yet at the profile's stage";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, ProfileContentTest, ::testing::Values("new", "early", "mid", "late"));

// Both comparisons are strict, so two neighbouring profiles may not tie. Starting from 0 also
// makes the first profile prove that it has a stage above 0 and owns at least one item. Owned
// counts list entries, not the spare copies within an entry.
TEST(SimProfileTest, LaterProfilesOwnMoreAndStandFurther) {
  int32_t lastStage = 0;
  size_t lastOwned = 0;
  for (const char* name : {"new", "early", "mid", "late"}) {
    const SimProfile profile = MakeBuiltInProfile(name);
    std::shared_ptr<UserInventoryDataBase> inventory = Inventory(profile);
    const size_t owned = inventory->weaponList.size() + inventory->relicList.size() + inventory->trapList.size();
    EXPECT_GT(profile.battle.highestStage, lastStage) << name;
    EXPECT_GT(owned, lastOwned) << name;
    lastStage = profile.battle.highestStage;
    lastOwned = owned;
  }
}

// The new player owns what a first run's records own, and no more: the recipe's items that the new
// record already holds are not won again as spare copies.
TEST(SimProfileTest, TheNewPlayerOwnsWhatAFirstRunOwns) {
  const SimProfile profile = MakeBuiltInProfile("new");
  std::shared_ptr<UserInventoryDataBase> inventory = Inventory(profile);
  // The sizes are fatal checks because the lines below index element 0 of each list.
  ASSERT_EQ(inventory->weaponList.size(), 1u);
  ASSERT_EQ(inventory->relicList.size(), 1u);
  ASSERT_EQ(inventory->trapList.size(), 1u);
  for (int64_t material : {inventory->weaponList[0].materialCount, inventory->relicList[0].materialCount,
                           inventory->trapList[0].materialCount}) {
    EXPECT_EQ(material, 1);
  }
  EXPECT_EQ(inventory->trapList[0].placableCount, 1);
}

TEST(SimProfileTest, ARunStartsAtItsStageWithAutoTargetingWhateverTheRecordSaid) {
  SimProfile profile = MakeBuiltInProfile("mid");
  // Both fields are set to values the run must override, so the checks below cannot pass merely
  // because the profile already held the right ones.
  profile.battle.autoTargeting = false;
  profile.battle.lateSelectStageNum = 3;
  const RecordPtr record = RecordCodec::DecodeRecord(profile.BattleTextFor(57), UserBattleDataBase::kClassName);
  // The cast is unchecked and relies on the class name given to DecodeRecord. The reference is
  // valid only while record is held.
  const auto& battle = static_cast<const UserBattleDataBase&>(*record);
  EXPECT_EQ(battle.lateSelectStageNum, 57);
  EXPECT_TRUE(battle.autoTargeting);
  // Fields that a run does not override must come through the encoding unchanged.
  EXPECT_EQ(battle.skill2Level, profile.battle.skill2Level);
}

// A player's data dir with the game's store in it.
class DataDirProfileTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests do not see each other's stores. A
  // parameterised test has a slash in its name, which makes nested folders, hence
  // create_directories. Clearing first removes what an earlier run left.
  void SetUp() override {
    dir = std::filesystem::path(VELKORA_TEST_BINARY_DIR) / "sim_player" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }

  // The store object lives only for this call and is flushed before it goes, so the test holds no
  // open store when the profile is read.
  void Store(std::string_view key, const std::string& text) {
    KeyValueStore store = KeyValueStore::OpenFile(dir / KeyValueStore::kFileName);
    store.Set(key, text);
    store.Flush();
  }

  // Maps each file name to its bytes, so comparing two results shows a file that was added,
  // removed or altered. Binary mode keeps the bytes as they are on disk.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }

  std::filesystem::path dir;
};

TEST_F(DataDirProfileTest, PlaysThePlayersRecordsAndLeavesTheirFilesAsTheyWere) {
  UserBattleDataBase battle;
  battle.highestStage = 42;
  battle.skill3Level = 7;
  Store(UserBattleDataBase::kClassName, RecordCodec::Encode(battle));
  // Both snapshots are taken after the store is written and before the profile is read.
  const auto before = Files();
  const auto modified = std::filesystem::last_write_time(dir / KeyValueStore::kFileName);

  const SimProfile profile = ReadProfileFromDataDir(dir);

  EXPECT_EQ(profile.battle.highestStage, 42);
  EXPECT_EQ(profile.battle.skill3Level, 7);
  // Records the player never stored are a first run's.
  std::shared_ptr<UserInventoryDataBase> inventory = Inventory(profile);
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->weaponList.size(), 1u);
  EXPECT_EQ(Files(), before);
  // The time catches a rewrite with identical bytes, which the comparison of contents cannot see.
  EXPECT_EQ(std::filesystem::last_write_time(dir / KeyValueStore::kFileName), modified);
}

TEST_F(DataDirProfileTest, ARecordThatCannotBeReadFailsTheJobAndIsKept) {
  // The text is stored under the inventory's key but is not a record, so the read must stop with
  // an error instead of falling back to a first run's inventory.
  Store(UserInventoryDataBase::kClassName, "bm90IGEgcmVjb3Jk");
  const auto before = Files();
  try {
    ReadProfileFromDataDir(dir);
    // FAIL returns from the test function, so reaching it ends the test without entering the catch
    // block.
    FAIL() << "a broken record was played";
  } catch (const SimProfileError& e) {
    EXPECT_EQ(e.code, kExitFailed);
    EXPECT_NE(std::string(e.what()).find("UserInventoryDataBase cannot be read"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Files(), before);
}

// what is printed if no error comes, subdir is appended to the test's folder, and message is the
// part of the error that tells the cases apart.
struct MissingCase {
  const char* what;
  const char* subdir;
  const char* message;
};

// The base fixture is a plain Test, so the parameter is mixed in through WithParamInterface while
// SetUp and the folder are reused.
class MissingDataDirTest : public DataDirProfileTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDataDirTest, IsAUsageErrorNamingTheDir) {
  const std::filesystem::path asked = dir / GetParam().subdir;
  try {
    ReadProfileFromDataDir(asked);
    FAIL() << GetParam().what;
  } catch (const SimProfileError& e) {
    // A wrong dir is the caller's mistake and exits with the usage code, unlike an unreadable
    // record, which exits with kExitFailed.
    EXPECT_EQ(e.code, kExitUsage);
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(asked.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / KeyValueStore::kFileName)) << "nothing is created";
}

INSTANTIATE_TEST_SUITE_P(Dirs, MissingDataDirTest,
                         ::testing::Values(MissingCase{"no such dir", "gone", "no data dir at"},
                                           MissingCase{"a dir without saves", "", "holds no saved records"}));

}  // namespace
}  // namespace velkora
