#include "pelvane/platform/dotnet/date_time.h"

#include <chrono>

#include "pelvane/platform/dotnet/exception.h"

namespace System {
namespace {

namespace chrono = std::chrono;

constexpr Int64 kTicksPerMillisecond = 10'000;
constexpr Int64 kMillisecondsPerDay = 86'400'000;
constexpr Int64 kTicksPerDay = kMillisecondsPerDay * kTicksPerMillisecond;

// Day numbers counted from 0001-01-01.
constexpr chrono::sys_days kDayZero = chrono::year{1} / chrono::January / 1;
constexpr Int64 DayNumber(chrono::year_month_day date) {
  return (chrono::sys_days(date) - kDayZero).count();
}
// 1899-12-30, day 0 of OLE Automation dates.
constexpr Int64 kOleDayZero = DayNumber(chrono::year{1899} / chrono::December / 30);
// 0100-01-01, the first day an OLE Automation date stands for.
constexpr Int64 kOleFirstDay = DayNumber(chrono::year{100} / chrono::January / 1);
// 10000-01-01, the day after the last one a DateTime holds.
constexpr Int64 kDayAfterLast = DayNumber(chrono::year{10000} / chrono::January / 1);

static_assert(kOleDayZero == 693'593 && kOleFirstDay == 36'159 && kDayAfterLast == 3'652'059);

// The open bounds of the doubles FromOADate accepts: 0100-01-01 and
// 10000-01-01 in days from 1899-12-30, each one day further out.
constexpr double kOleMinExclusive = -657'435.0;
constexpr double kOleMaxExclusive = 2'958'466.0;

constexpr char kNotALegalOleDate[] = "Not a legal OleAut date.";

chrono::year_month_day CalendarDate(Int64 ticks) {
  return chrono::year_month_day(kDayZero + chrono::days(ticks / kTicksPerDay));
}

Int64 TicksOfDay(Int64 ticks) { return ticks % kTicksPerDay; }

}  // namespace

DateTime::DateTime(Int64 ticks) : ticks_(ticks) {
  if (ticks < 0 || ticks > kMaxTicks) {
    throw ArgumentOutOfRangeException(
        "ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
  // Checked as ints first: chrono's year, month and day wrap what they do
  // not hold.
  const bool in_range = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                        day <= 31;
  const chrono::year_month_day date{chrono::year{in_range ? year : 1},
                                    chrono::month{static_cast<unsigned>(in_range ? month : 1)},
                                    chrono::day{static_cast<unsigned>(in_range ? day : 1)}};
  if (!in_range || !date.ok()) {
    throw ArgumentOutOfRangeException(
        "", "Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw ArgumentOutOfRangeException(
        "", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  }
  if (millisecond < 0 || millisecond > 999) {
    throw ArgumentOutOfRangeException("millisecond",
                                      "Valid values are between 0 and 999, inclusive.");
  }
  const Int64 milliseconds = ((Int64{hour} * 60 + minute) * 60 + second) * 1000 + millisecond;
  ticks_ = DayNumber(date) * kTicksPerDay + milliseconds * kTicksPerMillisecond;
}

DateTime DateTime::FromOADate(double d) {
  // Written so that a NaN fails the test.
  if (!(d > kOleMinExclusive && d < kOleMaxExclusive)) throw ArgumentException(kNotALegalOleDate);
  // Round to the millisecond, halves away from zero; within the bounds
  // above the product is far inside Int64.
  Int64 ms = static_cast<Int64>(d * static_cast<double>(kMillisecondsPerDay) + (d >= 0 ? 0.5 : -0.5));
  // Before 1899-12-30 the integral part counts days back while the
  // fraction still counts forward into the day: -1.25 is one day back,
  // then 6 hours forward. Mirror the fraction to get a plain count.
  if (ms < 0) ms -= (ms % kMillisecondsPerDay) * 2;
  ms += kOleDayZero * kMillisecondsPerDay;
  // Rounding can carry a date just inside the bounds past the last day.
  if (ms < 0 || ms >= kDayAfterLast * kMillisecondsPerDay) {
    throw ArgumentException("OleAut date did not convert to a DateTime correctly.");
  }
  return DateTime(ms * kTicksPerMillisecond, Unchecked{});
}

double DateTime::ToOADate() const {
  Int64 ticks = ticks_;
  if (ticks == 0) return 0.0;
  if (ticks < kTicksPerDay) ticks += kOleDayZero * kTicksPerDay;
  if (ticks < kOleFirstDay * kTicksPerDay) throw OverflowException(kNotALegalOleDate);
  Int64 ms = (ticks - kOleDayZero * kTicksPerDay) / kTicksPerMillisecond;
  if (ms < 0) {
    // Back to days counted back with the time of day counted forward.
    const Int64 into_day = ms % kMillisecondsPerDay;
    if (into_day != 0) ms -= (kMillisecondsPerDay + into_day) * 2;
  }
  return static_cast<double>(ms) / static_cast<double>(kMillisecondsPerDay);
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(ticks_).year()); }
int DateTime::Month() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).day()));
}
int DateTime::Hour() const noexcept {
  return static_cast<int>(TicksOfDay(ticks_) / (3'600'000 * kTicksPerMillisecond));
}
int DateTime::Minute() const noexcept {
  return static_cast<int>(TicksOfDay(ticks_) / (60'000 * kTicksPerMillisecond) % 60);
}
int DateTime::Second() const noexcept {
  return static_cast<int>(TicksOfDay(ticks_) / (1'000 * kTicksPerMillisecond) % 60);
}
int DateTime::Millisecond() const noexcept {
  return static_cast<int>(TicksOfDay(ticks_) / kTicksPerMillisecond % 1'000);
}

}  // namespace System
