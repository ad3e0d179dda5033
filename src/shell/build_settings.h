#pragma once
// The settings of the build, data/settings.json: the addresses of the terms-of-use and privacy-policy
// pages the settings screen opens. They are read with the scene, so a broken file stops the start
// with its file:line:column before anything shows; members this build does not know are left alone.

#include <string>

namespace velkora {

struct BuildSettings {
  static constexpr const char* kFileName = "settings.json";

  std::string termsOfUseUrl;
  std::string privacyPolicyUrl;

  // Throws DataError for a file that cannot be read, a missing member or an address that is not http
  // or https.
  static BuildSettings Read(const std::string& path);

  // The settings the scene was last built with; empty addresses before that.
  static const BuildSettings& Current();
  static void Use(BuildSettings settings);
};

}  // namespace velkora
