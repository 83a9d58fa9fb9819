/*
 * Drops the trailing decimal zeros of an Italian-format number; other text comes back unchanged.
 */
#include "pelvane/text/decimal_zeros.h"

#include "pelvane/text/trim.h"

namespace {

constexpr char kDecimalPoint = ',';
constexpr char kThousandsSeparator = '.';

bool IsItalianDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string trim_dec_zeros(const std::string& s) {
  bool has_decimal_point = false;
  for (const char c : s) {
    if (c == kDecimalPoint) {
      has_decimal_point = true;
    } else if (c != kThousandsSeparator && !IsItalianDigit(c)) {
      return s;
    }
  }
  std::string trimmed = s;
  // Without a comma every zero is an integer digit, so nothing goes.
  if (has_decimal_point) {
    rtrim(trimmed, '0');
    // "12,000" loses its zeros, then this drops the comma: "12".
    rtrim(trimmed, kDecimalPoint);
  }
  return trimmed;
}
