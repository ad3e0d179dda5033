/*
 * Reads the build's settings from JSON, checking each value as it goes, and holds the set in use
 * for the whole process. Read fills a fresh object and returns it only when every check has
 * passed; Use then makes it the one Current hands out. The first fault throws a DataError with the
 * path, position and field name, so a failed Read leaves the current settings as they were.
 */
#include "shell/build_settings.h"

#include "platform/data/json.h"
#include "platform/url_opener.h"

#include <string_view>
#include <utility>

namespace velkora {

namespace {

BuildSettings& Shared() {
  static BuildSettings settings;
  return settings;
}

std::string ReadAddress(const JsonValue& document, std::string_view name, const std::string& path) {
  const JsonValue* value = document.Find(name);
  // A missing member has no position of its own, so the error points at the enclosing object.
  if (!value) throw DataError(path, document.Pos(), std::string(name), "missing");
  if (!value->IsString()) {
    throw DataError(path, value->Pos(), std::string(name),
                    std::string("an address is a string, not ") + std::string(JsonValue::KindName(value->GetKind())));
  }
  if (!UrlOpener::IsWebAddress(value->AsString())) {
    throw DataError(path, value->Pos(), std::string(name),
                    "\"" + value->AsString() + "\" is not an http or https address");
  }
  return value->AsString();
}

std::string ReadIdentifier(const JsonValue& object, std::string_view name, const std::string& path,
                           const std::string& where) {
  const JsonValue* value = object.Find(name);
  // `where` is the path of the enclosing entry, empty at the top level: "achievementIds[2]" and
  // "id" give "achievementIds[2].id" in the error.
  const std::string field = where.empty() ? std::string(name) : where + "." + std::string(name);
  if (!value) throw DataError(path, object.Pos(), field, "missing");
  if (!value->IsString() || value->AsString().empty()) {
    throw DataError(path, value->Pos(), field, "an identifier is a text that is not empty");
  }
  return value->AsString();
}

std::vector<AchievementServiceId> ReadAchievementIds(const JsonValue& document, const std::string& path) {
  std::vector<AchievementServiceId> ids;
  const JsonValue* list = document.Find("achievementIds");
  // The list is optional, unlike the addresses and leaderboards; without it AchievementId finds
  // nothing and returns an empty string.
  if (!list) return ids;
  if (!list->IsArray()) throw DataError(path, list->Pos(), "achievementIds", "a list of {\"key\", \"id\"} objects");
  for (size_t i = 0; i < list->Items().size(); ++i) {
    const JsonValue& entry = list->Items()[i];
    const std::string where = "achievementIds[" + std::to_string(i) + "]";
    if (!entry.IsObject()) throw DataError(path, entry.Pos(), where, "an object with a key and an id");
    // Braces evaluate left to right, so an entry lacking both members is reported for its key
    // first.
    ids.push_back({ReadIdentifier(entry, "key", path, where), ReadIdentifier(entry, "id", path, where)});
  }
  return ids;
}

}  // namespace

std::string BuildSettings::AchievementId(std::string_view key) const {
  // Repeated keys are not rejected when reading; the first entry in file order wins.
  for (const AchievementServiceId& entry : achievementIds) {
    if (entry.key == key) return entry.id;
  }
  return {};
}

BuildSettings BuildSettings::Read(const std::string& path) {
  const JsonValue document = JsonValue::ParseFile(path);
  if (!document.IsObject()) throw DataError(path, document.Pos(), "", "the settings are one JSON object");
  BuildSettings settings;
  settings.termsOfUseUrl = ReadAddress(document, "termsOfUseUrl", path);
  settings.privacyPolicyUrl = ReadAddress(document, "privacyPolicyUrl", path);
  settings.archerLeaderboardId = ReadIdentifier(document, "archerLeaderboardId", path, "");
  settings.trapLeaderboardId = ReadIdentifier(document, "trapLeaderboardId", path, "");
  settings.achievementIds = ReadAchievementIds(document, path);
  return settings;
}

const BuildSettings& BuildSettings::Current() { return Shared(); }

// Assigns into the same object, so a reference obtained from Current() earlier stays valid and
// shows the new settings.
void BuildSettings::Use(BuildSettings settings) { Shared() = std::move(settings); }

}  // namespace velkora
