// The runtime library's 64-bit clock and local-time conversion.
//
// `_time64` reads the clock as seconds since 1 January 1970, 00:00:00 UTC.
// `_localtime64` converts such a count to local time under the process's time
// zone (TZ, or the system zone) into a `tm` that belongs to the calling thread:
// the next call on the same thread overwrites it, calls on other threads never
// do. It gives a null pointer for a count it does not convert: a null argument,
// a count before 1970, or one past 31 December 3000, 23:59:59 UTC, the range of
// the original runtime.
#pragma once

#include <cstdint>
#include <ctime>

using __time64_t = std::int64_t;

// The largest count `_localtime64` converts: 3000-12-31 23:59:59 UTC.
inline constexpr __time64_t kMaxLocalTime64 = 32535215999;

// Returns the current time, and stores it in `*destination` unless null.
// Returns -1 when the clock cannot be read.
__time64_t _time64(__time64_t* destination);

std::tm* _localtime64(const __time64_t* time);
