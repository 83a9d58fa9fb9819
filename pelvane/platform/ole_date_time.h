// ATL's OLE Automation date, COleDateTime, with only what the system uses.
//
// The date is the double of an OLE Automation date: days since 30 December
// 1899, midnight, with the time of day as the fraction. The status is a
// separate field saying whether the date is to be trusted (error -1, valid 0,
// invalid 1, null 2); a COleDateTime whose status is not valid still holds a
// number, and code that only moves dates around moves that number whatever
// the status.
// The status is an int underneath, so any value put in by a cast or read from
// stored fields is well defined.
#pragma once

using DATE = double;

class COleDateTime {
 public:
  enum DateTimeStatus : int { error = -1, valid = 0, invalid = 1, null = 2 };

  constexpr COleDateTime() noexcept = default;
  // Implicit, as on the original platform: `COleDateTime when = 45000.5;`.
  constexpr COleDateTime(DATE date) noexcept : m_dt(date) {}

  constexpr DateTimeStatus GetStatus() const noexcept { return m_status; }
  constexpr void SetStatus(DateTimeStatus status) noexcept { m_status = status; }
  constexpr operator DATE() const noexcept { return m_dt; }

  // Public, as on the original platform, where code reads and writes the
  // two fields directly.
  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;
};
