/*
 * Builds a SimProfile either from a table of recipes or from a player's store on disk. Both ways
 * open a RecordSession first, fill in the records under it and end in TakeProfile, which saves the
 * live records and reads their text back from the session. Failures found here become a
 * SimProfileError whose code tells a wrong name or folder (usage) from trouble while copying or
 * reading (failed).
 */
#include "sim/sim_profile.h"

#include "platform/command.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_error.h"
#include "records/record_codec.h"
#include "records/user_info_data_base.h"
#include "records/user_inventory_data_base.h"
#include "sim/record_session.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <system_error>
#include <vector>

namespace velkora {

namespace {

struct OwnedItem {
  int32_t idx;
  int64_t grade;
};

struct OwnedTrap {
  int32_t idx;
  int64_t grade;
  int32_t placableCount;
};

// Everything a built-in profile sets on a fresh player's records.
struct ProfileRecipe {
  std::string_view name;
  int32_t highestStage;
  std::array<int32_t, 4> skillLevels;
  int32_t swordForceLevel;
  std::vector<OwnedItem> weapons;
  // In each recipe this is one of the weapons listed above it; keep it so when the ranges change.
  int32_t equippedWeapon;
  std::vector<OwnedItem> relics;
  std::vector<OwnedTrap> traps;
  // One trap idx per slot, 0 where none of the recipe's traps stands. No recipe places a trap it
  // doesn't list or uses one in more slots than its placableCount: mid has trap 3 in two slots
  // with a count of 2.
  std::array<int32_t, UserBattleDataBase::kTrapSlotCount> placedTraps;
  int32_t potions;
};

// Both ends are included: Items(5, 6, 3) gives items 5 and 6 at grade 3. A `from` above `to` gives
// an empty list.
std::vector<OwnedItem> Items(int32_t from, int32_t to, int64_t grade) {
  std::vector<OwnedItem> items;
  for (int32_t idx = from; idx <= to; ++idx) items.push_back({idx, grade});
  return items;
}

// Keeps the order of the parts and doesn't merge duplicates, so the ranges joined in a recipe
// should not overlap.
std::vector<OwnedItem> Join(std::initializer_list<std::vector<OwnedItem>> parts) {
  std::vector<OwnedItem> all;
  for (const std::vector<OwnedItem>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::vector<ProfileRecipe>& Recipes() {
  // Built on the first call and kept until the program ends, which is why FindRecipe can hand out
  // a pointer into it.
  static const std::vector<ProfileRecipe> recipes = {
      {"new", 1, {1, 0, 0, 0}, 1, Items(1, 1, 1), 1, Items(1, 1, 1), {{1, 1, 1}}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 10},
      {"early",
       25,
       {10, 5, 0, 0},
       8,
       Join({Items(1, 4, 6), Items(5, 6, 3)}),
       5,
       Join({Items(1, 3, 6), Items(5, 5, 2)}),
       {{1, 6, 2}, {3, 4, 1}},
       {0, 1, 0, 0, 0, 0, 1, 0, 3, 0},
       10},
      {"mid",
       110,
       {50, 40, 25, 0},
       25,
       Join({Items(1, 12, 15), Items(13, 14, 6)}),
       13,
       Join({Items(1, 9, 15), Items(10, 11, 5)}),
       {{1, 12, 3}, {3, 12, 2}, {4, 12, 2}, {5, 12, 1}, {7, 8, 1}, {10, 4, 1}},
       {4, 1, 7, 3, 0, 5, 1, 10, 3, 0},
       20},
      {"late",
       300,
       {150, 150, 150, 120},
       60,
       Join({Items(1, 20, 40), Items(21, 24, 30)}),
       21,
       Items(1, 15, 40),
       {{1, 40, 3},
        {3, 40, 3},
        {4, 40, 3},
        {5, 40, 3},
        {7, 40, 2},
        {8, 40, 2},
        {9, 40, 3},
        {10, 40, 2},
        {11, 40, 1},
        {12, 40, 2},
        {13, 40, 1}},
       {12, 10, 8, 13, 7, 12, 10, 8, 4, 9},
       30},
  };
  return recipes;
}

const ProfileRecipe* FindRecipe(std::string_view name) {
  for (const ProfileRecipe& recipe : Recipes()) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

// Writes only what a recipe names; other fields keep the values the records already have. Grades
// are set whether an item was found or just added, so a recipe's grade holds either way.
void Apply(const ProfileRecipe& recipe, UserBattleDataBase& battle, UserInventoryDataBase& inventory) {
  battle.highestStage = recipe.highestStage;
  battle.skill1Level = recipe.skillLevels[0];
  battle.skill2Level = recipe.skillLevels[1];
  battle.skill3Level = recipe.skillLevels[2];
  battle.skill4Level = recipe.skillLevels[3];
  battle.swordForceLevel = recipe.swordForceLevel;
  battle.placedTraps = recipe.placedTraps;
  // The items a new record already owns are not won again, which would give each a spare copy.
  for (const OwnedItem& weapon : recipe.weapons) {
    UserInventoryDataBase::UserWeaponData* owned = inventory.FindWeaponData(weapon.idx);
    (owned ? *owned : inventory.AddWeapon(weapon.idx, 1)).grade = weapon.grade;
  }
  inventory.curEquipedWeaponIdx = recipe.equippedWeapon;
  for (const OwnedItem& relic : recipe.relics) {
    UserInventoryDataBase::UserRelicData* owned = inventory.FindRelicData(relic.idx);
    (owned ? *owned : inventory.AddRelicData(relic.idx, 1)).grade = relic.grade;
  }
  for (const OwnedTrap& trap : recipe.traps) {
    UserInventoryDataBase::UserTrapData* found = inventory.FindTrapData(trap.idx);
    // A reference, not a copy, so that the two writes below reach the inventory's own entry.
    UserInventoryDataBase::UserTrapData& owned = found ? *found : inventory.AddTrapData(trap.idx, 1);
    owned.grade = trap.grade;
    owned.placableCount = trap.placableCount;
  }
  inventory.potion1 = recipe.potions;
  inventory.potion2 = recipe.potions;
}

// The records as the session's store holds them; a class it lacks is made as on a first run.
SimProfile TakeProfile(std::string name, RecordSession& session) {
  // Saving comes first because changes made by Apply live only in the record objects until then,
  // and Text reads from the session's store.
  UserInfoDataBase::Inst().Save();
  UserBattleDataBase::Inst().Save();
  UserInventoryDataBase::Inst().Save();
  SimProfile profile;
  profile.name = std::move(name);
  profile.infoText = session.Text(UserInfoDataBase::kClassName);
  // Kept as an object while the other two are kept as text, because BattleTextFor changes it for
  // each stage before encoding it.
  profile.battle = UserBattleDataBase::Inst();
  profile.inventoryText = session.Text(UserInventoryDataBase::kClassName);
  return profile;
}

// A private copy of a player's store, removed again when done.
class StoreCopy final {
 public:
  explicit StoreCopy(const std::filesystem::path& file) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkora-sim-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer, and `pattern` holds the
    // real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw SimProfileError(kExitFailed, "cannot make a temporary folder for the copy");
    folder_ = pattern;
    // A running game may still hold recent writes in the journal beside the file.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      // The copies keep their file names, since SQLite looks for the journal by the database's
      // name plus the suffix. A file that isn't there is skipped.
      const std::filesystem::path from = file.string() + suffix;
      if (!std::filesystem::exists(from)) continue;
      std::error_code error;
      std::filesystem::copy_file(from, folder_ / from.filename(), error);
      if (error) throw SimProfileError(kExitFailed, "cannot copy " + from.string() + ": " + error.message());
    }
  }
  ~StoreCopy() {
    std::error_code ignored;
    // The error_code form doesn't report a failed removal by throwing, which a destructor must not
    // do.
    std::filesystem::remove_all(folder_, ignored);
  }
  // Two owners of one folder would have the first destroyed remove it under the other.
  StoreCopy(const StoreCopy&) = delete;
  StoreCopy& operator=(const StoreCopy&) = delete;

  std::filesystem::path File() const { return folder_ / KeyValueStore::kFileName; }

 private:
  std::filesystem::path folder_;
};

}  // namespace

std::string SimProfile::BattleTextFor(int32_t stage) const {
  // Works on a copy, so one profile can serve runs of many stages. Auto-targeting is switched on
  // whatever the player's own record says.
  UserBattleDataBase run = battle;
  run.SetLateSelectStageNum(stage);
  run.autoTargeting = true;
  return RecordCodec::Encode(run);
}

bool IsBuiltInProfile(std::string_view name) { return FindRecipe(name) != nullptr; }

std::string BuiltInProfileList() { return "new, early, mid or late"; }

SimProfile MakeBuiltInProfile(std::string_view name) {
  const ProfileRecipe* recipe = FindRecipe(name);
  if (!recipe) throw SimProfileError(kExitUsage, "unknown profile \"" + std::string(name) + "\"");
  // Must come before the records are touched and outlive TakeProfile, which reads the saved text
  // from it.
  RecordSession session;
  Apply(*recipe, UserBattleDataBase::Inst(), UserInventoryDataBase::Inst());
  return TakeProfile(std::string(name), session);
}

SimProfile ReadProfileFromDataDir(const std::filesystem::path& dir) {
  // With an error_code these checks answer false instead of throwing, so a path that can't be
  // examined gets the same message as a missing one.
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error)) throw SimProfileError(kExitUsage, "no data dir at " + dir.string());
  const std::filesystem::path file = dir / KeyValueStore::kFileName;
  if (!std::filesystem::is_regular_file(file, error)) {
    throw SimProfileError(kExitUsage, dir.string() + " holds no saved records (no " + KeyValueStore::kFileName + ")");
  }
  RecordSession session;
  {
    // Declared outside the try block so that the store opened on the copy is closed before the
    // folder is removed.
    StoreCopy copy(file);
    try {
      KeyValueStore player = KeyValueStore::OpenFile(copy.File());
      for (std::string_view key :
           {UserInfoDataBase::kClassName, UserBattleDataBase::kClassName, UserInventoryDataBase::kClassName}) {
        std::optional<std::string> text = player.Get(key);
        // A record the player lacks is left out of the session, and TakeProfile then makes it as
        // for a new player.
        if (!text || text->empty()) continue;
        try {
          // Decoded only as a check, with the result dropped: a broken record stops here with its
          // key named. The message gives the player's own file, not the temporary copy.
          RecordCodec::DecodeRecord(*text, key);
        } catch (const RecordError& e) {
          throw SimProfileError(kExitFailed, file.string() + ": " + std::string(key) + " cannot be read: " + e.what());
        }
        session.Store().Set(key, *text);
      }
    } catch (const StoreError& e) {
      throw SimProfileError(kExitFailed, e.what());
    }
  }
  return TakeProfile(dir.string(), session);
}

}  // namespace velkora
