/*
 * Checks _time64 and _localtime64 under the Central European time zone that the fixture sets up.
 * It covers the clock reading and a field-by-field conversion across the spring change to summer
 * time. It also covers the refusal of times outside the supported range and a result buffer kept
 * per thread.
 */
#include "pelvane/platform/time64.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <thread>

#include "gtest/gtest.h"
#include "tests/support/central_european_time.h"

namespace {

using Time64Test = pelvane_test::CentralEuropeanTimeTest;

TEST_F(Time64Test, ReadsTheClock) {
  const std::time_t before = std::time(nullptr);
  // -7 is only a marker that the call must overwrite through its pointer.
  __time64_t stored = -7;
  const __time64_t now = _time64(&stored);
  const std::time_t after = std::time(nullptr);
  // The result must lie between two std::time readings taken around the call.
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  EXPECT_EQ(stored, now);
  EXPECT_GE(_time64(nullptr), now);
}

// Expected fields from python3's zoneinfo, Europe/Berlin.
TEST_F(Time64Test, ConvertsToLocalTime) {
  // Fields follow struct tm: tm_year counts from 1900 and tm_mon from 0, so year 124 and mon 2 is
  // March 2024. The two spring cases one second apart jump from 1:59:59 to 3:00:00.
  const struct {
    __time64_t seconds;
    int year, mon, mday, hour, min, sec, wday, yday, isdst;
  } cases[] = {
      {0, 70, 0, 1, 1, 0, 0, 4, 0, 0},
      {1700000000, 123, 10, 14, 23, 13, 20, 2, 317, 0},
      {1720000000, 124, 6, 3, 11, 46, 40, 3, 184, 1},
      {1711846799, 124, 2, 31, 1, 59, 59, 0, 90, 0},  // the last second of winter time
      {1711846800, 124, 2, 31, 3, 0, 0, 0, 90, 1},    // the first of summer time
      {kMaxLocalTime64, 1101, 0, 1, 0, 59, 59, 4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::tm* local = _localtime64(&c.seconds);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->tm_year, c.year);
    EXPECT_EQ(local->tm_mon, c.mon);
    EXPECT_EQ(local->tm_mday, c.mday);
    EXPECT_EQ(local->tm_hour, c.hour);
    EXPECT_EQ(local->tm_min, c.min);
    EXPECT_EQ(local->tm_sec, c.sec);
    EXPECT_EQ(local->tm_wday, c.wday);
    EXPECT_EQ(local->tm_yday, c.yday);
    EXPECT_EQ(local->tm_isdst, c.isdst);
  }
}

TEST_F(Time64Test, GivesNoTimeOutsideItsRange) {
  // A null pointer gives null, as does any time before the epoch or after kMaxLocalTime64.
  EXPECT_EQ(_localtime64(nullptr), nullptr);
  for (__time64_t seconds :
       {__time64_t{-1}, kMaxLocalTime64 + 1, std::numeric_limits<__time64_t>::min(),
        std::numeric_limits<__time64_t>::max()}) {
    EXPECT_EQ(_localtime64(&seconds), nullptr) << seconds;
  }
}

TEST_F(Time64Test, EachThreadHasItsOwnResult) {
  const __time64_t epoch = 0;
  const std::tm* mine = _localtime64(&epoch);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(_localtime64(&epoch), mine);  // the same buffer, overwritten

  const std::tm* theirs = nullptr;
  int their_year = 0;
  std::thread([&] {
    const __time64_t later = 1720000000;
    theirs = _localtime64(&later);
    their_year = theirs->tm_year;
  }).join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(their_year, 124);
  // The other thread wrote its own buffer, so the first result still reads 1970 afterwards.
  EXPECT_EQ(mine->tm_year, 70);
}

}  // namespace
