/*
 * Picks the next screenshot name by scanning the folder for the highest number in use and adding
 * one.
 */
#include "platform/render/screenshot_path.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace velkora {

namespace {

constexpr std::string_view kPrefix = "velkora-";
constexpr std::string_view kSuffix = ".png";

// The number of "velkora-N.png", or 0 for any other name.
long NumberOf(const std::string& name) {
  // Prefix and suffix take 12 characters, so a name needs at least 13 to hold a digit;
  // "velkora-.png" gives 0.
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
    return 0;
  }
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  long number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  // Parsing must reach the suffix, so "velkora-12a.png" counts as 0, as does a number too big for
  // long.
  return error == std::errc() && end == last && number > 0 ? number : 0;
}

}  // namespace

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
  long highest = 0;
  std::error_code error;
  // A folder that can't be opened yields no entries, and numbering starts at 1.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    highest = std::max(highest, NumberOf(entry.path().filename().string()));
  }
  return folder / fmt::format("{}{:04}{}", kPrefix, highest + 1, kSuffix);
}

}  // namespace velkora
