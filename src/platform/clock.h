#pragma once
// Time as the game and its records see it. Real time since start-up comes from the steady clock; the
// date and time are local .NET DateTime ticks (100 ns since 0001-01-01 00:00, local time), because the
// stored records hold DateTime values. `--now` fixes the date and time; the main loop then moves it
// forward by the real or virtual seconds that pass, so scripted and headless runs are reproducible.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velkora {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 1970-01-01T00:00:00 in ticks.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 9999-12-31T23:59:59.9999999, the last tick a DateTime can hold.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// A calendar date and time of day (proleptic Gregorian, as DateTime counts).
struct CivilDateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t fractionTicks = 0;  // 0..9'999'999

  bool operator==(const CivilDateTime&) const = default;
};

// Bad `--now` text or a date a DateTime cannot hold.
class ClockError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ClockError for a date outside 0001-01-01..9999-12-31 or an impossible day or time.
int64_t CivilToTicks(const CivilDateTime& civil);
// Ticks outside 0..kMaxTicks throw ClockError.
CivilDateTime TicksToCivil(int64_t ticks);
int64_t UnixSecondsToTicks(int64_t unixSeconds);
// Whole seconds, rounded towards the past for times before 1970.
int64_t TicksToUnixSeconds(int64_t ticks);

// The 64-bit value a DateTime holds and MS-NRBF stores: the ticks with the kind in the top two bits,
// 10 for Local. (Not DateTime.ToBinary(), which turns a local time into UTC first.)
uint64_t LocalTicksToBinary(int64_t ticks);
// The ticks of a stored DateTime of any kind (the kind bits dropped).
int64_t BinaryToTicks(uint64_t binary);

// "YYYY-MM-DDThh:mm:ss" with an optional fraction of up to seven digits (".5", ".1234567"); a space
// may stand for the 'T'. Anything else throws ClockError naming the text and what was wrong.
CivilDateTime ParseIsoDateTime(std::string_view text);
// The same form, with the fraction only when it is not zero (trailing zeros dropped).
std::string FormatIsoDateTime(const CivilDateTime& civil);

class Clock final {
 public:
  // Follows the system's local date and time.
  Clock() = default;
  // Starts at the given local ticks and moves only by Advance.
  static Clock Fixed(int64_t localTicks);
  // From the text of `--now`; ClockError when it is bad.
  static Clock FromIso(std::string_view text);

  // The clock the game reads; the shell replaces it when `--now` is given.
  static Clock& Shared();

  // Seconds of steady real time since the process started, whatever the date and time are set to.
  static double RealtimeSinceStartup();
  // The system's local date and time as ticks.
  static int64_t SystemLocalTicks();

  bool IsFixed() const { return fixedBase_.has_value(); }
  // Local DateTime ticks now.
  int64_t NowTicks() const;
  // DateTime.Now as the records store it (kind Local).
  uint64_t NowBinary() const { return LocalTicksToBinary(NowTicks()); }
  CivilDateTime NowCivil() const { return TicksToCivil(NowTicks()); }

  // Called by the loop with the seconds that passed (real in a window, virtual when headless). A fixed
  // clock moves forward by them, rounded to whole ticks; a system clock ignores them. Negative values
  // are ignored so the date never runs backwards.
  void Advance(double seconds);

 private:
  std::optional<int64_t> fixedBase_;
  int64_t elapsedTicks_ = 0;
};

}  // namespace velkora
