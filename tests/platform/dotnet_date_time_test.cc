/*
 * Checks DateTime against tables of cases from the included data file: OLE date conversion in both
 * directions, calendar fields against tick counts, and the range checks of both constructors. A
 * FromOADate case with ticks of -1 must throw ArgumentException instead of converting. ToOADate
 * results are compared bit for bit through Bits, so a wrong sign of zero or a difference in the
 * last bit fails the test.
 */
#include "pelvane/platform/dotnet/date_time.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gtest/gtest.h"
#include "pelvane/platform/dotnet/exception.h"

namespace {

using System::DateTime;
using System::Int64;

struct OaCase {
  double input;
  Int64 ticks;  // -1: ArgumentException
};
struct ToOaCase {
  Int64 ticks;
  double result;
  // When set, ToOADate must throw OverflowException and result is not read.
  bool overflows;
};
struct CalendarCase {
  int year, month, day, hour, minute, second, millisecond;
  Int64 ticks;
};

#include "tests/platform/data/date_time_cases.inc"

// Bit for bit: -0.0 and 0.0 differ, and results must not drift by an ulp.
std::uint64_t Bits(double d) { return std::bit_cast<std::uint64_t>(d); }

TEST(DateTimeTest, FromOADateMatchesTheCalendar) {
  for (const OaCase& c : kFromOaCases) {
    if (c.ticks < 0) {
      EXPECT_THROW(DateTime::FromOADate(c.input), System::ArgumentException) << c.input;
    } else {
      // std::hexfloat prints the input exactly, so a failing case shows the double's exact value
      // rather than a rounded decimal.
      EXPECT_EQ(DateTime::FromOADate(c.input).Ticks(), c.ticks) << std::hexfloat << c.input;
    }
  }
}

TEST(DateTimeTest, FromOADateCountsTheFractionForwardBefore1899) {
  // -1.25: one day back from 1899-12-30, then 6 hours into that day.
  const DateTime d = DateTime::FromOADate(-1.25);
  EXPECT_EQ(d.Year(), 1899);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 6);
  EXPECT_EQ(d.Minute(), 0);
}

TEST(DateTimeTest, ToOADateMatchesTheCalendar) {
  for (const ToOaCase& c : kToOaCases) {
    const DateTime d(c.ticks);
    if (c.overflows) {
      EXPECT_THROW(d.ToOADate(), System::OverflowException) << c.ticks;
    } else {
      EXPECT_EQ(Bits(d.ToOADate()), Bits(c.result)) << c.ticks << " " << d.ToOADate();
    }
  }
  // The last tick of MaxValue converts without overflow, and its fraction stays just short of a
  // whole day.
  EXPECT_EQ(DateTime::MaxValue.ToOADate(), 2958465.9999999884);
  // The whole part -1 picks 1899-12-29 and the fraction .75 adds 18 hours forward. This is the
  // same layout FromOADate reads in the -1.25 test.
  EXPECT_EQ(DateTime(1899, 12, 29, 18, 0, 0, 0).ToOADate(), -1.75);
  // A value inside the first day after MinValue comes out as a bare time of day. Noon on
  // 0001-01-01 therefore gives 0.5, the same as noon on 1899-12-30.
  EXPECT_EQ(DateTime(1, 1, 1, 12, 0, 0, 0).ToOADate(), 0.5);
}

TEST(DateTimeTest, OADatesRoundTripToTheMillisecond) {
  // Parts of a millisecond are cut toward 1899-12-30, on either side of it.
  const Int64 ole_zero = DateTime(1899, 12, 30, 0, 0, 0, 0).Ticks();
  for (const ToOaCase& c : kToOaCases) {
    // 864'000'000'000 ticks is one day (86,400 s × 10,000,000). Cases inside that first day are
    // skipped because ToOADate reads them as a time of day alone, and that does not come back as
    // the same date.
    if (c.overflows || c.ticks < 864'000'000'000) continue;
    // The offset from ole_zero is truncated to whole milliseconds of 10'000 ticks, and integer
    // division truncates toward zero. So 15'000 ticks after ole_zero gives ole_zero + 10'000, and
    // 15'000 before gives ole_zero - 10'000.
    const Int64 whole_ms = ole_zero + (c.ticks - ole_zero) / 10'000 * 10'000;
    EXPECT_EQ(DateTime::FromOADate(DateTime(c.ticks).ToOADate()).Ticks(), whole_ms) << c.ticks;
  }
}

TEST(DateTimeTest, CalendarFieldsAndTicksAgree) {
  for (const CalendarCase& c : kCalendarCases) {
    const DateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(d.Ticks(), c.ticks) << c.year << "-" << c.month << "-" << c.day;
    // The reverse direction: the ticks alone must give back every field.
    const DateTime from_ticks(c.ticks);
    EXPECT_EQ(from_ticks.Year(), c.year);
    EXPECT_EQ(from_ticks.Month(), c.month);
    EXPECT_EQ(from_ticks.Day(), c.day);
    EXPECT_EQ(from_ticks.Hour(), c.hour);
    EXPECT_EQ(from_ticks.Minute(), c.minute);
    EXPECT_EQ(from_ticks.Second(), c.second);
    EXPECT_EQ(from_ticks.Millisecond(), c.millisecond);
  }
}

TEST(DateTimeTest, FieldsOutsideTheCalendarThrow) {
  struct Fields {
    int year, month, day, hour, minute, second, millisecond;
  };
  const Fields refused[] = {
      {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},  {-1, 1, 1, 0, 0, 0, 0},
      {2000, 0, 1, 0, 0, 0, 0},  {2000, 13, 1, 0, 0, 0, 0},  {2000, 1, 0, 0, 0, 0, 0},
      {2000, 1, 32, 0, 0, 0, 0}, {2000, 4, 31, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0},
      {2023, 2, 29, 0, 0, 0, 0}, {2000, 1, 1, 24, 0, 0, 0},  {2000, 1, 1, -1, 0, 0, 0},
      {2000, 1, 1, 0, 60, 0, 0}, {2000, 1, 1, 0, 0, 60, 0},  {2000, 1, 1, 0, 0, 0, 1000},
      {2000, 1, 1, 0, 0, 0, -1}, {65537, 1, 1, 0, 0, 0, 0},  {2000, 257, 1, 0, 0, 0, 0},
  };
  for (const Fields& f : refused) {
    EXPECT_THROW(DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond),
                 System::ArgumentOutOfRangeException)
        << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
        << f.second << "." << f.millisecond;
  }
}

TEST(DateTimeTest, TicksOutsideTheRangeThrowAndDatesCompareByTicks) {
  // Valid ticks run from 0 to MaxValue.Ticks() inclusive, and one step past either end throws.
  EXPECT_THROW(DateTime(Int64{-1}), System::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(DateTime::MaxValue.Ticks() + 1), System::ArgumentOutOfRangeException);
  // A default DateTime is tick 0, which is also MinValue.
  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime::MinValue, DateTime());
  EXPECT_EQ(DateTime::MaxValue.Ticks(), 3'155'378'975'999'999'999);
  // Ordering follows the tick count.
  EXPECT_LT(DateTime(Int64{5}), DateTime(Int64{6}));
  EXPECT_GT(DateTime::MaxValue, DateTime(2024, 1, 1, 0, 0, 0, 0));
}

}  // namespace
