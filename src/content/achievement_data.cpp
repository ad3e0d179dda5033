/*
 * Reads the achievement rows from their JSON file: Load takes in the whole text and hands it to
 * JsonHelper, which maps the rows through Fields, and Fields pairs the condition's name with its
 * enum value by the table.
 */
#include "content/achievement_data.h"

#include "content/json_helper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velkora {

namespace {

constexpr EnumName kConditionNames[] = {
    {"StageReached", static_cast<int32_t>(AchievementCondition::StageReached)},
    {"AllWeapons", static_cast<int32_t>(AchievementCondition::AllWeapons)},
    {"AllRelics", static_cast<int32_t>(AchievementCondition::AllRelics)},
    {"AllTraps", static_cast<int32_t>(AchievementCondition::AllTraps)},
    {"AllEnemies", static_cast<int32_t>(AchievementCondition::AllEnemies)},
    {"SwordForceLevel", static_cast<int32_t>(AchievementCondition::SwordForceLevel)},
};

}  // namespace

void AchievementData::Fields(FieldVisitor& v) {
  v("key", key, FieldFlags::Required);
  v("condition", condition, kConditionNames, FieldFlags::Required);
  // Only StageReached and SwordForceLevel compare with this number, so it is not required; the
  // member starts at 0.
  v("value", value);
  v("title", title, FieldFlags::Required);
  v("description", description, FieldFlags::Required);
  v("icon", icon);
}

std::vector<AchievementData> AchievementData::Load(const std::string& dataDir) {
  const std::string file = (std::filesystem::path(dataDir) / "content" / kFileName).string();
  std::ifstream in(file, std::ios::binary);
  // No text has been read yet, so the error carries an empty position.
  if (!in) throw DataError(file, {}, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return JsonHelper::FromJson<AchievementData>(text.str(), false, file);
}

}  // namespace velkora
