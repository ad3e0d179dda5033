#pragma once
// A date-time field of a record as .NET's DateTime holds it: 62 bits of ticks (100 ns since
// 0001-01-01) and the kind in the top two bits. The records' times are local; the kind is kept as
// stored so a record is written back exactly as it was read.

#include "platform/clock.h"

#include <cstdint>
#include <string>

namespace velkora {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

struct DateTime {
  uint64_t binary = 0;

  static DateTime FromLocalTicks(int64_t ticks) { return DateTime{LocalTicksToBinary(ticks)}; }
  static DateTime FromParts(int64_t ticks, DateTimeKind kind) {
    return DateTime{static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62)};
  }
  // The shared clock's local time now.
  static DateTime Now() { return FromLocalTicks(Clock::Shared().NowTicks()); }

  int64_t Ticks() const { return BinaryToTicks(binary); }
  DateTimeKind Kind() const { return static_cast<DateTimeKind>(binary >> 62); }

  // Exact stored value; compare Ticks() for earlier and later, as DateTime itself does.
  bool operator==(const DateTime&) const = default;
};

// A date and time as .NET's DateTime.ToString() writes it in the invariant culture: "12/23/2026 10:00:00".
std::string DateTimeText(int64_t ticks);
// A duration as .NET's TimeSpan.ToString() writes it: "[-][d.]hh:mm:ss[.fffffff]".
std::string TimeSpanText(int64_t ticks);

}  // namespace velkora
