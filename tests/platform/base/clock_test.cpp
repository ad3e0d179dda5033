/*
 * Checks the conversions between calendar dates, ticks, Unix seconds, the binary form and ISO
 * text, and then the clocks built on them. A tick is 100 nanoseconds, counted from 0001-01-01.
 * Fixed clocks are moved by hand and compared exactly, while the system clock is compared with the
 * C library's time within a tolerance. The time zone tests change the process environment, so
 * their fixture puts it back.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace velkora {
namespace {

struct KnownDate {
  CivilDateTime civil;
  int64_t ticks;  // from Python: (datetime(...) - datetime(1, 1, 1)) // timedelta(microseconds=1) * 10
};

// The last entry must stay the latest possible date, since a test compares kMaxTicks with it. As
// an example of the values, 1970-01-01 is 719,162 days after the start, times 864,000,000,000
// ticks a day.
const std::vector<KnownDate>& KnownDates() {
  static const std::vector<KnownDate> dates = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1600, 3, 1, 0, 0, 0, 0}, 504'646'848'000'000'000},
      {{1900, 3, 1, 12, 30, 15, 0}, 599'317'506'150'000'000},
      {{1970, 1, 1, 0, 0, 0, 0}, 621'355'968'000'000'000},
      {{2000, 2, 29, 23, 59, 59, 9'999'990}, 630'874'655'999'999'990},
      {{2026, 12, 23, 10, 0, 0, 0}, 639'336'168'000'000'000},
      {{9999, 12, 31, 23, 59, 59, 9'999'999}, 3'155'378'975'999'999'999},
  };
  return dates;
}

TEST(ClockTest, CivilDatesAndTicksAgreeWithKnownValues) {
  for (const KnownDate& known : KnownDates()) {
    EXPECT_EQ(CivilToTicks(known.civil), known.ticks) << FormatIsoDateTime(known.civil);
    EXPECT_EQ(TicksToCivil(known.ticks), known.civil) << known.ticks;
  }
  EXPECT_EQ(kMaxTicks, KnownDates().back().ticks);
}

TEST(ClockTest, EveryDayBoundaryRoundTrips) {
  // One tick either side of each midnight over four centuries covers every leap rule.
  for (int64_t day = 584'000; day < 584'000 + 146'097; ++day) {
    // 146,097 days is one full Gregorian cycle of 400 years. Day 584,000 falls in December 1599,
    // so the range takes in the leap year 1600 and the common years 1700, 1800 and 1900.
    int64_t midnight = day * kTicksPerDay;
    CivilDateTime civil = TicksToCivil(midnight);
    // ASSERT ends the test at the first bad day instead of reporting thousands of them.
    ASSERT_EQ(civil.hour + civil.minute + civil.second, 0);
    ASSERT_EQ(CivilToTicks(civil), midnight);
    CivilDateTime before = TicksToCivil(midnight - 1);
    ASSERT_EQ(before.hour, 23);
    ASSERT_EQ(before.fractionTicks, 9'999'999);
    ASSERT_EQ(CivilToTicks(before), midnight - 1);
  }
}

TEST(ClockTest, ImpossibleDatesAndTicksAreRefused) {
  // Each entry puts one field just outside its range or names a day its month lacks. 1900 was no
  // leap year, while 2000, accepted below, was; kTicksPerSecond is one past the largest fraction.
  const std::vector<CivilDateTime> bad = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2026, 13, 1, 0, 0, 0, 0},
      {2026, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0},
      {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 0, kTicksPerSecond},
  };
  for (const CivilDateTime& civil : bad) EXPECT_THROW(CivilToTicks(civil), ClockError) << FormatIsoDateTime(civil);
  EXPECT_NO_THROW(CivilToTicks({2000, 2, 29, 0, 0, 0, 0}));
  EXPECT_THROW(TicksToCivil(-1), ClockError);
  EXPECT_THROW(TicksToCivil(kMaxTicks + 1), ClockError);
}

TEST(ClockTest, UnixSecondsConvertBothWays) {
  EXPECT_EQ(UnixSecondsToTicks(0), kUnixEpochTicks);
  EXPECT_EQ(UnixSecondsToTicks(1'798'020'000), 639'336'168'000'000'000);  // 2026-12-23T10:00:00Z
  EXPECT_EQ(TicksToUnixSeconds(639'336'168'000'000'000), 1'798'020'000);
  // One tick short of the next second still belongs to this one.
  EXPECT_EQ(TicksToUnixSeconds(639'336'168'009'999'999), 1'798'020'000);
  EXPECT_EQ(TicksToUnixSeconds(kUnixEpochTicks - 1), -1);  // towards the past, not towards zero
  // Tick 0 lies 719,162 days before 1970, times 86,400 seconds.
  EXPECT_EQ(TicksToUnixSeconds(0), -62'135'596'800);
}

TEST(ClockTest, BinaryValueCarriesTheLocalKind) {
  const int64_t ticks = 639'336'168'000'000'000;
  const uint64_t binary = LocalTicksToBinary(ticks);
  // The kind sits in the top two bits: 2 << 62 is 9,223,372,036,854,775,808, and adding the ticks
  // gives this number.
  EXPECT_EQ(binary, 9'862'708'204'854'775'808ULL);
  EXPECT_EQ(binary >> 62, 2u);
  EXPECT_EQ(BinaryToTicks(binary), ticks);
  EXPECT_EQ(BinaryToTicks(static_cast<uint64_t>(ticks) | (1ULL << 62)), ticks);  // a Utc value
  // The largest tick count, about 3.16e18, is below 2^62, about 4.61e18, so ticks do not reach the
  // kind bits.
  EXPECT_EQ(BinaryToTicks(LocalTicksToBinary(kMaxTicks)), kMaxTicks);
}

// When a date is expected, why is ignored; otherwise it is a part of the error that names the
// reason.
struct IsoCase {
  const char* text;
  std::optional<CivilDateTime> expected;  // none: refused
  const char* why = "";
};

TEST(ClockTest, ParsesNowTextAndRefusesBadText) {
  const std::vector<IsoCase> cases = {
      {"2026-12-23T10:00:00", CivilDateTime{2026, 12, 23, 10, 0, 0, 0}},
      {"2026-12-23 10:00:00", CivilDateTime{2026, 12, 23, 10, 0, 0, 0}},
      {"2026-12-23T10:00:00.5", CivilDateTime{2026, 12, 23, 10, 0, 0, 5'000'000}},
      {"2026-12-23T10:00:00.1234567", CivilDateTime{2026, 12, 23, 10, 0, 0, 1'234'567}},
      {"2024-02-29T23:59:59", CivilDateTime{2024, 2, 29, 23, 59, 59, 0}},
      {"", std::nullopt, "expected 4 digits of the year"},
      {"2026-12-23", std::nullopt, "expected 'T' between the date and the time"},
      {"2026/12/23T10:00:00", std::nullopt, "expected '-' after the year"},
      {"2026-1-23T10:00:00", std::nullopt, "expected 2 digits of the month"},
      {"2026-12-23T10:00", std::nullopt, "expected ':' after the minute"},
      {"2026-12-23T10:00:00Z", std::nullopt, "unexpected \"Z\" at the end"},
      {"2026-12-23T10:00:00.", std::nullopt, "expected digits after '.'"},
      {"2026-12-23T10:00:00.12345678", std::nullopt, "more than seven digits"},
      {"2026-13-23T10:00:00", std::nullopt, "month 13 is outside 1..12"},
      {"2026-02-29T10:00:00", std::nullopt, "day 29 does not exist in 2026-02"},
      {"2026-12-23T24:00:00", std::nullopt, "time 24:00:00 does not exist"},
      {"0000-01-01T00:00:00", std::nullopt, "year 0 is outside 1..9999"},
  };
  for (const IsoCase& c : cases) {
    if (c.expected) {
      EXPECT_EQ(ParseIsoDateTime(c.text), *c.expected) << c.text;
      continue;
    }
    try {
      ParseIsoDateTime(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ClockError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.why), std::string::npos) << what;
      // The error must also quote the entire input, which for the empty text means a bare pair of
      // quotes.
      EXPECT_NE(what.find(std::string("\"") + c.text + "\""), std::string::npos) << what;
    }
  }
}

TEST(ClockTest, IsoTextFormatsWithTheFractionOnlyWhenPresent) {
  EXPECT_EQ(FormatIsoDateTime({2026, 12, 23, 10, 0, 0, 0}), "2026-12-23T10:00:00");
  // The fraction has seven digits with trailing zeros dropped: 5,000,000 ticks print as .5, while
  // a single tick needs all seven.
  EXPECT_EQ(FormatIsoDateTime({2026, 12, 23, 10, 0, 0, 5'000'000}), "2026-12-23T10:00:00.5");
  EXPECT_EQ(FormatIsoDateTime({7, 1, 2, 3, 4, 5, 1}), "0007-01-02T03:04:05.0000001");
}

TEST(ClockTest, FixedClockStartsAtNowAndMovesOnlyWithTheLoop) {
  Clock clock = Clock::FromIso("2026-12-23T10:00:00");
  EXPECT_TRUE(clock.IsFixed());
  EXPECT_EQ(clock.NowTicks(), 639'336'168'000'000'000);
  EXPECT_EQ(clock.NowBinary(), 9'862'708'204'854'775'808ULL);
  clock.Advance(1.5);
  // Fifty steps of 0.02 s are 200,000 ticks each, so with the 1.5 s above the clock must stand
  // exactly 2.5 s, or 25,000,000 ticks, later. Small steps may not lose or gain a tick through
  // rounding.
  for (int i = 0; i < 50; ++i) clock.Advance(0.02);
  EXPECT_EQ(clock.NowTicks(), 639'336'168'000'000'000 + 25'000'000);
  // Negative and NaN steps must leave the time alone, so the date below still shows the 2.5 s.
  clock.Advance(-10.0);
  clock.Advance(std::nan(""));
  EXPECT_EQ(clock.NowCivil(), (CivilDateTime{2026, 12, 23, 10, 0, 2, 5'000'000}));
  EXPECT_THROW(Clock::FromIso("tomorrow"), ClockError);
}

TEST(ClockTest, FixedClockStopsAtTheLastDate) {
  Clock clock = Clock::Fixed(kMaxTicks - kTicksPerSecond);
  clock.Advance(2.0);
  EXPECT_EQ(clock.NowTicks(), kMaxTicks);
  // This many seconds does not fit in int64_t as ticks, so the limit has to hold for steps that
  // cannot be converted as well.
  clock.Advance(1e300);
  EXPECT_EQ(clock.NowTicks(), kMaxTicks);
  EXPECT_NO_THROW(clock.NowCivil());
}

// Runs the body with TZ set to a POSIX rule (no time-zone database needed), then restores it.
class TimeZoneTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. An empty
    // optional means TZ was not set, which differs from set but empty.
    if (old) saved_ = old;
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps its own parsed zone, so changing the variable alone would leave the
    // test's zone in force.
    tzset();
  }
  static void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

  std::optional<std::string> saved_;
};

TEST_F(TimeZoneTest, SystemClockGivesLocalTicks) {
  Use("UTC0");
  int64_t utc = UnixSecondsToTicks(std::time(nullptr));
  // The difference is taken in integers first, as a double cannot hold today's tick counts
  // exactly. Two seconds allow for std::time dropping the fraction and for time passing between
  // the two reads.
  EXPECT_NEAR(static_cast<double>(Clock::SystemLocalTicks() - utc), 0.0, 2.0 * kTicksPerSecond);
  // POSIX writes the offset west of UTC, so -9 means nine hours ahead.
  Use("KST-9");
  utc = UnixSecondsToTicks(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(Clock::SystemLocalTicks() - utc), 9.0 * 3600 * kTicksPerSecond,
              2.0 * kTicksPerSecond);
  Clock system;
  EXPECT_FALSE(system.IsFixed());
  int64_t before = system.NowTicks();
  system.Advance(3600.0);
  EXPECT_LT(system.NowTicks() - before, 2 * kTicksPerSecond);  // a system clock ignores the loop
}

TEST(ClockTest, RealtimeSinceStartupRunsForward) {
  double first = Clock::RealtimeSinceStartup();
  double second = Clock::RealtimeSinceStartup();
  EXPECT_GE(first, 0.0);
  // Equal readings are allowed, since the two calls may fall within one step of the timer.
  EXPECT_GE(second, first);
  EXPECT_EQ(&Clock::Shared(), &Clock::Shared());
}

}  // namespace
}  // namespace velkora
