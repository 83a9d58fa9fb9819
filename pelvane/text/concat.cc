/*
 * Joins a null-terminated list of texts into one string, in argument order.
 */
#include "pelvane/text/concat.h"

#include <cstdarg>

std::string concat(const char* first, ...) {
  std::string result;
  result.reserve(200);
  result.append(first);
  va_list args;
  va_start(args, first);
  while (const char* next = va_arg(args, const char*)) result.append(next);
  va_end(args);
  return result;
}
