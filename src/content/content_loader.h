#pragma once
// Reads the game's data folder into the catalogue's lists:
//   content/enemies.json, weapons.json, relics.json, traps.json: each an array of template trees in the
//     object format of platform/scene/object_reader.h, the kind's component on the tree's root
//     (EnemyBehaviour, WeaponDataBehaviour, RelicDataBehaviour, TrapBehaviour); the trees are built
//     under the scene's template root, so they never tick and the battle copies them;
//   content/stages.json: an array of stage blocks (StageData);
//   localisation.json: the localisation text, which GameDataBase::Load reads.
// Every fault is a DataError "file:line:column: path: what is wrong". The game stops at the first; the
// content check passes a sink and goes on with the next template, block or file, and then looks into
// what was read through the entries, which remember where each came from.

#include "platform/data/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/handle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkora {

class GameDataBase;
class GameObject;
class Scene;

class ContentLoader final {
 public:
  static constexpr std::string_view kEnemiesFile = "content/enemies.json";
  static constexpr std::string_view kWeaponsFile = "content/weapons.json";
  static constexpr std::string_view kRelicsFile = "content/relics.json";
  static constexpr std::string_view kTrapsFile = "content/traps.json";
  static constexpr std::string_view kStagesFile = "content/stages.json";
  static constexpr std::string_view kLocalisationFile = "localisation.json";

  // One template or stage block of a file, in file order.
  struct Entry {
    static constexpr size_t kUnread = SIZE_MAX;
    size_t listIndex = kUnread;       // its place in the catalogue's list, or kUnread when it could not be read
    const JsonValue* json = nullptr;  // the template's component entry (else the tree), or the block
    std::optional<int32_t> idx;       // as written, also when the rest could not be read
    int32_t rarity = 1;               // as written (templates)
  };

  struct File {
    std::string path;
    std::optional<JsonValue> document;  // none when it could not be read or is not JSON
    std::vector<Entry> entries;
  };

  using FaultSink = std::function<void(const DataError&)>;

  ContentLoader(Scene& scene, std::string dataDir);
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  // Appends what the folder holds to `catalogue`'s lists and sets its localisation text. Without a sink
  // the first fault throws; with one, each fault goes to it instead.
  void Read(GameDataBase& catalogue, const FaultSink& onFault = {});

  const File& Enemies() const { return enemies_; }
  const File& Weapons() const { return weapons_; }
  const File& Relics() const { return relics_; }
  const File& Traps() const { return traps_; }
  const File& Stages() const { return stages_; }
  const std::string& LocalisationPath() const { return localisationPath_; }
  const std::string& DataDir() const { return dataDir_; }

 private:
  // Reads each tree of the file under the scene's template root; `take` keeps the tree's component of the
  // kind and gives its place in the catalogue's list, or nothing when the tree has no such component.
  using TakeTemplate = std::function<std::optional<size_t>(GameObject& root)>;
  void ReadTemplates(File& file, std::string_view name, std::string_view typeName, const TakeTemplate& take);
  template <class T>
  void ReadTemplates(File& file, std::string_view name, std::vector<Ref<T>>& list) {
    ReadTemplates(file, name, T::kTypeName, [&list](GameObject& root) -> std::optional<size_t> {
      T* item = root.GetComponent<T>();
      if (!item) return std::nullopt;
      list.push_back(item);
      return list.size() - 1;
    });
  }
  // The battle's templates (defined beside them, in battle/battle_catalogue.cpp).
  void ReadEnemyTemplates(GameDataBase& catalogue);
  void ReadTrapTemplates(GameDataBase& catalogue);
  void ReadStages(GameDataBase& catalogue);
  void ReadLocalisation(GameDataBase& catalogue);
  // The file's array of entries, or null (and a fault) when there is none.
  const JsonValue* OpenArray(File& file, std::string_view name);
  void Fault(const DataError& error) const;

  Scene& scene_;
  std::string dataDir_;
  FaultSink onFault_;
  File enemies_;
  File weapons_;
  File relics_;
  File traps_;
  File stages_;
  std::string localisationPath_;
};

}  // namespace velkora
