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

}  // namespace

BuildSettings BuildSettings::Read(const std::string& path) {
  const JsonValue document = JsonValue::ParseFile(path);
  if (!document.IsObject()) throw DataError(path, document.Pos(), "", "the settings are one JSON object");
  BuildSettings settings;
  settings.termsOfUseUrl = ReadAddress(document, "termsOfUseUrl", path);
  settings.privacyPolicyUrl = ReadAddress(document, "privacyPolicyUrl", path);
  return settings;
}

const BuildSettings& BuildSettings::Current() { return Shared(); }

void BuildSettings::Use(BuildSettings settings) { Shared() = std::move(settings); }

}  // namespace velkora
