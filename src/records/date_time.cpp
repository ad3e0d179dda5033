/*
 * Formats tick counts as text with fixed patterns, independent of the machine's locale.
 */
#include "records/date_time.h"

#include <fmt/format.h>

#include <cstdlib>

namespace velkora {

std::string DateTimeText(int64_t ticks) {
  const CivilDateTime civil = TicksToCivil(ticks);
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", civil.month, civil.day, civil.year, civil.hour,
                     civil.minute, civil.second);
}

// For example, 937,845,000,000 ticks are 93,784 seconds and 5,000,000 ticks over, giving
// "1.02:03:04.5000000". Zero gives "00:00:00".
std::string TimeSpanText(int64_t ticks) {
  // The magnitude in unsigned arithmetic, so the most negative span has one too.
  const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t perSecond = static_cast<uint64_t>(kTicksPerSecond);
  const uint64_t fraction = magnitude % perSecond;
  const uint64_t seconds = magnitude / perSecond;
  const uint64_t days = seconds / 86400;
  std::string text = ticks < 0 ? "-" : "";
  if (days > 0) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  // Padded to seven digits because the fraction counts ticks: a single one is ".0000001".
  if (fraction > 0) text += fmt::format(".{:07}", fraction);
  return text;
}

}  // namespace velkora
