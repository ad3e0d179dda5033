/*
 * Converts between calendar dates, ISO text, Unix seconds and ticks of 100 ns counted from
 * 0001-01-01, and gives the current local time from the system or from a fixed, manually advanced
 * clock. CivilToTicks is the one place that validates a date, and the parser calls it for that
 * reason. The day arithmetic works in 400-year eras of years that begin in March, which puts the
 * leap day last.
 */
#include "platform/clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace velkora {

namespace {

// Taken when this file's statics are initialised. The steady clock is unaffected by changes to the
// system time.
const std::chrono::steady_clock::time_point kStartup = std::chrono::steady_clock::now();

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = kUnixEpochTicks / kTicksPerDay;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12 already, as it indexes the table; CivilToTicks checks it before the day.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Howard Hinnant's days_from_civil, counted from 1970-01-01.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // January and February count as the end of the previous year.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too; plain division would put year -1 in era 0.
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before each month: 0, 31, 61, 92 and
  // so on.
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468, so the result
  // is 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, CivilDateTime& civil) {
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. On the era's last day, 146096, this gives
  // 145999 / 365 = 399; without it the result would be year 400.
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula: day 306 gives 1532 / 153 = 10, which is January.
  int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  civil.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  civil.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  civil.year = static_cast<int>(yearOfEra + era * 400 + (civil.month <= 2 ? 1 : 0));
}

// C++ division rounds towards zero; this rounds down, so -1 over 10 gives -1 instead of 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int64_t CivilToTicks(const CivilDateTime& c) {
  if (c.year < 1 || c.year > 9999) throw ClockError(fmt::format("year {} is outside 1..9999", c.year));
  if (c.month < 1 || c.month > 12) throw ClockError(fmt::format("month {} is outside 1..12", c.month));
  if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) {
    throw ClockError(fmt::format("day {} does not exist in {:04}-{:02}", c.day, c.year, c.month));
  }
  if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59) {
    throw ClockError(fmt::format("time {:02}:{:02}:{:02} does not exist", c.hour, c.minute, c.second));
  }
  if (c.fractionTicks < 0 || c.fractionTicks >= kTicksPerSecond) {
    throw ClockError(fmt::format("fraction {} is outside 0..9999999 ticks", c.fractionTicks));
  }
  int64_t days = DaysFromCivil(c.year, c.month, c.day) + kUnixEpochDays;
  int64_t seconds = days * 86'400 + c.hour * 3'600 + c.minute * 60 + c.second;
  return seconds * kTicksPerSecond + c.fractionTicks;
}

// Refusing negative ticks keeps the divisions and remainders below from going negative.
CivilDateTime TicksToCivil(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) throw ClockError(fmt::format("ticks {} are outside what a date can hold", ticks));
  CivilDateTime civil;
  CivilFromDays(ticks / kTicksPerDay - kUnixEpochDays, civil);
  int64_t ofDay = ticks % kTicksPerDay;
  civil.fractionTicks = ofDay % kTicksPerSecond;
  int64_t seconds = ofDay / kTicksPerSecond;
  civil.hour = static_cast<int>(seconds / 3'600);
  civil.minute = static_cast<int>(seconds / 60 % 60);
  civil.second = static_cast<int>(seconds % 60);
  return civil;
}

int64_t UnixSecondsToTicks(int64_t unixSeconds) { return kUnixEpochTicks + unixSeconds * kTicksPerSecond; }

// Rounds down, so the tick just before 1970 falls in second -1, not 0.
int64_t TicksToUnixSeconds(int64_t ticks) { return FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond); }

// The top two bits hold the kind, 2 for local, and the other 62 the ticks. BinaryToTicks drops the
// kind whatever it is.
uint64_t LocalTicksToBinary(int64_t ticks) {
  constexpr uint64_t kLocalKind = 2ULL << 62;
  return (static_cast<uint64_t>(ticks) & ~(3ULL << 62)) | kLocalKind;
}

int64_t BinaryToTicks(uint64_t binary) { return static_cast<int64_t>(binary & ~(3ULL << 62)); }

CivilDateTime ParseIsoDateTime(std::string_view text) {
  auto fail = [&](const std::string& why) -> ClockError {
    return ClockError(
        fmt::format("bad date and time \"{}\": {} (write YYYY-MM-DDThh:mm:ss, e.g. 2026-12-23T10:00:00)", text, why));
  };
  // The cursor shared by the helpers below: each consumes what it accepts, so the calls must
  // follow the order of the text.
  std::size_t i = 0;
  auto number = [&](std::size_t digits, const char* what) {
    int value = 0;
    for (std::size_t n = 0; n < digits; ++n, ++i) {
      if (i >= text.size() || text[i] < '0' || text[i] > '9') {
        throw fail(fmt::format("expected {} digits of the {}", digits, what));
      }
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  auto separator = [&](char expected, char alternative, const char* where) {
    if (i >= text.size() || (text[i] != expected && text[i] != alternative)) {
      throw fail(fmt::format("expected '{}' {}", expected, where));
    }
    ++i;
  };
  CivilDateTime civil;
  civil.year = number(4, "year");
  separator('-', '-', "after the year");
  civil.month = number(2, "month");
  separator('-', '-', "after the month");
  civil.day = number(2, "day");
  separator('T', ' ', "between the date and the time");
  civil.hour = number(2, "hour");
  separator(':', ':', "after the hour");
  civil.minute = number(2, "minute");
  separator(':', ':', "after the minute");
  civil.second = number(2, "second");
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Each digit is worth a tenth of the one before: ".25" adds 2 * 1000000 + 5 * 100000 = 2500000
    // ticks.
    int64_t scale = kTicksPerSecond;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
      // The seventh digit is worth one tick, so an eighth could not be represented.
      if (digits == 7) throw fail("more than seven digits in the fraction of a second");
      scale /= 10;
      civil.fractionTicks += (text[i] - '0') * scale;
    }
    if (digits == 0) throw fail("expected digits after '.'");
  }
  if (i != text.size()) throw fail(fmt::format("unexpected \"{}\" at the end", text.substr(i)));
  try {
    // Called only for its range checks, so February 30 is refused; the catch adds the full text to
    // the message.
    CivilToTicks(civil);
  } catch (const ClockError& e) {
    throw fail(e.what());
  }
  return civil;
}

std::string FormatIsoDateTime(const CivilDateTime& c) {
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
  if (c.fractionTicks != 0) {
    // Padding to seven digits keeps leading zeros, then trailing ones go: 2500000 ticks become
    // ".25" and 50000 become ".005".
    std::string fraction = fmt::format("{:07}", c.fractionTicks);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += '.' + fraction;
  }
  return text;
}

Clock Clock::Fixed(int64_t localTicks) {
  Clock clock;
  clock.fixedBase_ = localTicks;
  return clock;
}

Clock Clock::FromIso(std::string_view text) { return Fixed(CivilToTicks(ParseIsoDateTime(text))); }

Clock& Clock::Shared() {
  static Clock shared;
  return shared;
}

double Clock::RealtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartup).count();
}

int64_t Clock::SystemLocalTicks() {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm_gmtoff is the local offset east of UTC in seconds, daylight saving included; 100 ns make
  // one tick.
  return UnixSecondsToTicks(static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) + now.tv_nsec / 100;
}

int64_t Clock::NowTicks() const {
  if (!fixedBase_) return SystemLocalTicks();
  // Clamped so a clock left running for ages still reads as a date the records can hold.
  if (elapsedTicks_ > kMaxTicks - *fixedBase_) return kMaxTicks;
  // Cannot overflow, as the test above compared the elapsed ticks with the room left.
  return *fixedBase_ + elapsedTicks_;
}

void Clock::Advance(double seconds) {
  // A clock on system time ignores this, and the negated comparison also rejects NaN.
  if (!fixedBase_ || !(seconds > 0) || !std::isfinite(seconds)) return;
  double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Tested before the cast, as converting a double beyond the range of int64_t is undefined.
  if (ticks >= static_cast<double>(kMaxTicks)) {
    elapsedTicks_ = kMaxTicks;
    return;
  }
  elapsedTicks_ = std::min(kMaxTicks, elapsedTicks_ + static_cast<int64_t>(ticks));
}

}  // namespace velkora
