#pragma once
// The achievements of the content (data/content/achievements.json): what each asks of the player, and
// its texts (localisation keys) and icon. The game service knows them by the identifiers of the build
// settings (BuildSettings::achievementIds).

#include "platform/scene/fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velkora {

enum class AchievementCondition : int32_t {
  StageReached = 0,     // the highest stage reached is at least `value`
  AllWeapons = 1,       // every weapon of the catalogue is in the collection book
  AllRelics = 2,
  AllTraps = 3,
  AllEnemies = 4,
  SwordForceLevel = 5,  // the sword force's level is at least `value`
};

struct AchievementData {
  static constexpr const char* kFileName = "achievements.json";

  std::string key;
  AchievementCondition condition = AchievementCondition::StageReached;
  int32_t value = 0;
  std::string title;        // a localisation key
  std::string description;  // a localisation key
  std::string icon;         // a sprite name

  void Fields(FieldVisitor& v);

  // The rows of DIR/content/achievements.json, wrapped as {"Items": [...]}; DataError when broken.
  static std::vector<AchievementData> Load(const std::string& dataDir);
};

}  // namespace velkora
