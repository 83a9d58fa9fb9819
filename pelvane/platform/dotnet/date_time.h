// System::DateTime: a managed date and time of day, without a time zone.
//
// The value is a signed 64-bit count of 100-nanosecond ticks since
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar, from 0
// (MinValue) to 3155378975999999999 (MaxValue, 9999-12-31 23:59:59.9999999).
// A default DateTime is MinValue. Dates compare by their ticks.
//
// Conversions to and from OLE Automation dates (a double counting days from
// 1899-12-30 00:00, the fraction's magnitude being the time of day, so that
// -1.25 is 1899-12-29 06:00) round to the millisecond and throw the
// runtime's exceptions for what they cannot represent: FromOADate
// ArgumentException, ToOADate OverflowException. The constructors throw
// ArgumentOutOfRangeException for a field or tick count outside its range.
#pragma once

#include <compare>

#include "pelvane/platform/dotnet/types.h"

namespace System {

class DateTime {
 public:
  static const DateTime MinValue;
  static const DateTime MaxValue;

  constexpr DateTime() noexcept = default;

  // Throws ArgumentOutOfRangeException unless 0 <= ticks <= MaxValue.Ticks().
  explicit DateTime(Int64 ticks);

  // The given calendar date and time. Throws ArgumentOutOfRangeException
  // unless year is 1 to 9999, month 1 to 12, day a day of that month, hour
  // 0 to 23, minute and second 0 to 59 and millisecond 0 to 999.
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);

  // The date `d` days after 1899-12-30 00:00 as described above, rounded to
  // the nearest millisecond (halves away from zero). Throws
  // ArgumentException unless -657435 < d < 2958466 (NaN included), and when
  // the rounded date falls outside 0001-01-01 to 9999-12-31.
  static DateTime FromOADate(double d);

  // The OLE Automation date of this one, to the millisecond (sub-millisecond
  // ticks truncated toward 1899-12-30). MinValue gives 0.0, and a time on
  // 0001-01-01 is taken as that time on 1899-12-30, as the runtime does for
  // a bare time of day. Throws OverflowException for any other date before
  // 0100-01-01.
  double ToOADate() const;

  constexpr Int64 Ticks() const noexcept { return ticks_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const noexcept;
  int Minute() const noexcept;
  int Second() const noexcept;
  int Millisecond() const noexcept;

  friend constexpr bool operator==(DateTime, DateTime) noexcept = default;
  friend constexpr std::strong_ordering operator<=>(DateTime, DateTime) noexcept = default;

 private:
  static constexpr Int64 kMaxTicks = 3'155'378'975'999'999'999;

  struct Unchecked {};
  constexpr DateTime(Int64 ticks, Unchecked) noexcept : ticks_(ticks) {}

  Int64 ticks_ = 0;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{DateTime::kMaxTicks, DateTime::Unchecked{}};

}  // namespace System
