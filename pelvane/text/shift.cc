#include "pelvane/text/shift.h"

#include <cstring>

void shift(char* p, int pos, int n, int nshift) {
  if (nshift == 0 || n <= 0) return;
  const long long dest = static_cast<long long>(pos) + nshift;
  if (dest < 0) return;
  // memmove copies as if through a temporary, which is what the in-order
  // copy (backward for a positive shift, forward for a negative) achieves.
  std::memmove(p + dest, p + pos, static_cast<std::size_t>(n));
}

std::string& shift(std::string& s, int pos, int n, int nshift) {
  if (nshift == 0 || n < 0) return s;
  const long long dest = static_cast<long long>(pos) + nshift;
  if (dest < 0) return s;
  const auto count = static_cast<std::size_t>(n);
  const std::size_t end = static_cast<std::size_t>(dest) + count;
  if (s.size() < end) s.resize(end, ' ');
  // A negative `pos` becomes a huge unsigned index, beyond the end, and
  // substr reports it as std::out_of_range.
  const std::string run = s.substr(static_cast<std::size_t>(pos), count);
  s.replace(static_cast<std::size_t>(dest), count, run);
  return s;
}
