/*
 * Checks each achievement for a repeated key, a missing game-service id and texts without a
 * localisation row. The file is read twice: as typed data for the values and as raw JSON for the
 * positions that messages point to. If it cannot be read, that is the only message given.
 */
#include "check/achievement_check.h"

#include "check/content_checker.h"
#include "content/achievement_data.h"
#include "platform/data/json.h"
#include "shell/build_settings.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace velkora {

void CheckAchievements(ContentCheckContext& c) {
  // The data folder is taken as the one that holds the localisation file, so both content and
  // settings are looked for beside it.
  const std::filesystem::path dataDir = std::filesystem::path(c.localisationPath).parent_path();
  const std::string file = (dataDir / "content" / AchievementData::kFileName).string();
  std::vector<AchievementData> achievements;
  JsonValue document;
  try {
    achievements = AchievementData::Load(dataDir.string());
    document = JsonValue::ParseFile(file);
  } catch (const DataError& error) {
    c.Error(error.File(), error.Pos(), error.FieldPath().empty() ? error.Message()
                                                               : error.FieldPath() + ": " + error.Message());
    return;
  }
  BuildSettings settings;
  try {
    settings = BuildSettings::Read((dataDir / BuildSettings::kFileName).string());
  } catch (const DataError&) {
    return;  // the settings' own check says what is wrong with them
  }
  const JsonValue* items = document.Find("Items");
  // An unreadable localisation table has its own fault; every text would lack its row without it.
  const bool checkTexts = c.localisationDocument && !c.rows.empty();
  std::set<std::string> keys;
  for (size_t i = 0; i < achievements.size(); ++i) {
    const AchievementData& achievement = achievements[i];
    // Pairs the two readings by index, so it relies on Load keeping the order of "Items". An index
    // with no item gives an empty position.
    const SourcePos pos = items && i < items->Items().size() ? items->Items()[i].Pos() : SourcePos{};
    // The first use of a key passes and every later one is reported, at its own position.
    if (!keys.insert(achievement.key).second) c.Error(file, pos, "the achievement \"" + achievement.key + "\" stands twice");
    if (settings.AchievementId(achievement.key).empty()) {
      c.Error(file, pos, "the achievement \"" + achievement.key + "\" has no game-service id in settings.json's achievementIds");
    }
    for (const std::string& text : {achievement.title, achievement.description}) {
      if (!checkTexts) break;
      const bool localised = std::any_of(c.rows.begin(), c.rows.end(),
                                         [&text](const LocalisationRow& row) { return row.data.uid == text; });
      // A warning, where the faults above are errors.
      if (!localised) c.Warning(file, pos, "\"" + text + "\" has no localisation row");
    }
  }
}

}  // namespace velkora
