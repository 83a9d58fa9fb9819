#include "pelvane/platform/time64.h"

#include <limits>

__time64_t _time64(__time64_t* destination) {
  const __time64_t now = static_cast<__time64_t>(std::time(nullptr));
  if (destination != nullptr) *destination = now;
  return now;
}

std::tm* _localtime64(const __time64_t* time) {
  // One buffer per thread, never the process-wide one of `localtime`, so a
  // conversion on one thread cannot change a `tm` another thread is reading.
  thread_local std::tm local{};
  if (time == nullptr || *time < 0 || *time > kMaxLocalTime64) return nullptr;
  if constexpr (sizeof(std::time_t) < sizeof(__time64_t)) {
    if (*time > std::numeric_limits<std::time_t>::max()) return nullptr;
  }
  const std::time_t seconds = static_cast<std::time_t>(*time);
  return localtime_r(&seconds, &local);
}
