// Dropping the trailing decimal zeros of a number written the Italian way.
//
// The number punctuation is the Italian one, fixed here rather than read from
// the host's locales: ',' is the decimal point, '.' the thousands separator,
// and the digits are '0' to '9' alone (no other byte, 0x80-0xFF included,
// counts as a digit). A text holding anything else (a sign, a space) is not a
// number of this form and comes back unchanged.
#pragma once

#include <string>

// `s` without the zeros at the very end of its decimal part, and then without
// the run of decimal points that this leaves at the end: "12,500" gives
// "12,5", "12,000" gives "12", "1.000,00" gives "1.000", ",0" gives "".
// Thousands separators and zeros before the decimal point stay ("1,000.000"
// gives "1,000."); a text without a decimal point comes back unchanged.
std::string trim_dec_zeros(const std::string& s);
