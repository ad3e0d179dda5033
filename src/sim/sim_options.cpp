/*
 * Reads a stage range from text and looks for the first usage fault in a filled-in set of options.
 * Neither function prints or throws: a bad range comes back as nullopt, a fault as the line to
 * show. Parsing knows nothing of the content, so only CheckSimOptions holds the range against the
 * last stage.
 */
#include "sim/sim_options.h"

#include "sim/sim_profile.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace velkora {

namespace {

std::optional<int32_t> ParseStage(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so "12x" is caught by next falling
  // short of end.
  if (text.empty() || error != std::errc() || next != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<StageRange> ParseStageRange(const std::string& text) {
  const size_t dash = text.find('-');
  const std::optional<int32_t> first = ParseStage(std::string_view(text).substr(0, dash));
  // "7" gives 7 to 7. "3-" fails on its empty second half, and "3--5" fails because -5 is below 3.
  const std::optional<int32_t> last =
      dash == std::string::npos ? first : ParseStage(std::string_view(text).substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
  return StageRange{*first, *last};
}

std::optional<std::string> CheckSimOptions(const SimOptions& options, int32_t lastStage) {
  if (options.life && (options.profile || options.dataDir)) {
    return "--life plays a new player's life: leave out --profile and --data-dir";
  }
  if (options.wallHours <= 0) return "--wall-hours must be above 0";
  if (options.profile && options.dataDir) return "give either --profile or --data-dir, not both";
  if (options.profile && !IsBuiltInProfile(*options.profile)) {
    return "unknown profile \"" + *options.profile + "\" (expected " + BuiltInProfileList() + ")";
  }
  if (options.runs < 1) return "--runs must be 1 or more, not " + std::to_string(options.runs);
  // Comparing the upper end is enough, because a parsed range never has first above last.
  if (options.stages.last > lastStage) {
    return "--stages " + std::to_string(options.stages.first) + "-" + std::to_string(options.stages.last) +
           " goes past the content's last stage, " + std::to_string(lastStage);
  }
  return std::nullopt;
}

}  // namespace velkora
