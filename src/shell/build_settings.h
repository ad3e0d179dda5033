#pragma once
// The settings of the build, data/settings.json: the addresses of the terms-of-use and privacy-policy
// pages the settings screen opens, and the game service's identifiers of the two leaderboards and of
// the content's achievements (another service account needs another file, not new code). They are read with the scene, so a broken file stops the start
// with its file:line:column before anything shows; members this build does not know are left alone.

#include <string>
#include <string_view>
#include <vector>

namespace velkora {

// The game service's identifier of one achievement of the content (AchievementData::key).
struct AchievementServiceId {
  std::string key;
  std::string id;
};

struct BuildSettings {
  static constexpr const char* kFileName = "settings.json";

  std::string termsOfUseUrl;
  std::string privacyPolicyUrl;
  std::string archerLeaderboardId;
  std::string trapLeaderboardId;
  std::vector<AchievementServiceId> achievementIds;

  // The service's identifier of the achievement `key`; empty when the settings name none.
  std::string AchievementId(std::string_view key) const;

  // Throws DataError for a file that cannot be read, a missing member, an address that is not http or
  // https, or an empty identifier.
  static BuildSettings Read(const std::string& path);

  // The settings the scene was last built with; empty addresses before that.
  static const BuildSettings& Current();
  static void Use(BuildSettings settings);
};

}  // namespace velkora
