/*
 * Formats a tick count as a zero-padded date and time to the minute, dropping the seconds.
 */
#include "screens/service_text.h"

#include "platform/clock.h"

#include <fmt/format.h>

namespace velkora {

std::string ServiceDateText(int64_t ticks) {
  const CivilDateTime civil = TicksToCivil(ticks);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", civil.year, civil.month, civil.day, civil.hour, civil.minute);
}

}  // namespace velkora
