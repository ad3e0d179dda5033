/*
 * Turns launch text and environment variables into usable values; a bad window size gives nullopt,
 * while an unresolvable saves folder throws, and no folder is created or checked here.
 */
#include "platform/settings.h"

#include <cstdlib>
#include <regex>

namespace velkora {

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
  static const std::regex pattern(R"(^([0-9]{1,5})[xX]([0-9]{1,5})$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  // The five-digit cap keeps std::stoi from overflowing: "99999x720" converts, then fails the
  // range check, as does "0x720".
  WindowSize size{std::stoi(m[1]), std::stoi(m[2])};
  auto inRange = [](int v) { return v >= 1 && v <= 16384; };
  if (!inRange(size.width) || !inRange(size.height)) return std::nullopt;
  return size;
}

std::string ResolveDataDir(const std::optional<std::string>& flag) {
  if (flag && !flag->empty()) return *flag;
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    // An unset variable becomes "", so unset and empty both fall through to the next choice.
    return value ? value : "";
  };
  if (std::string dir = env("VELKORA_DATA_DIR"); !dir.empty()) return dir;
  if (std::string xdg = env("XDG_DATA_HOME"); xdg.starts_with('/')) return xdg + "/velkora";
  std::string home = env("HOME");
  // This also catches an empty HOME.
  if (!home.starts_with('/')) {
    throw DataDirUnknown(
        "no folder for the saves: HOME is not set to a folder and XDG_DATA_HOME names none; give one with "
        "--data-dir DIR");
  }
  return home + "/.local/share/velkora";
}

}  // namespace velkora
