// Unsigned 128-bit arithmetic on `std::bitset<128>` (bit 0 least
// significant), as far as the scaled-decimal conversions need it: restoring
// long division, comparison and subtraction modulo 2^128.
//
// Nothing here checks its arguments: `_DivMod128` needs a divisor that is
// not zero and below 2^127. Nothing throws or allocates.
#pragma once

#include <bitset>

namespace std::decimal {
inline namespace pelvane {

// Restoring binary long division, one dividend bit per step from bit 127
// down: `_Quotient` and `_Remainder` are set.
void _DivMod128(const bitset<128>& _Dividend, const bitset<128>& _Divisor,
                bitset<128>& _Quotient, bitset<128>& _Remainder);

bitset<128> _Quotient128(const bitset<128>& _Dividend,
                         const bitset<128>& _Divisor);
bitset<128> _Remainder128(const bitset<128>& _Dividend,
                          const bitset<128>& _Divisor);

// Whether `_A` >= `_B` as unsigned numbers.
bool _GreaterEqual128(const bitset<128>& _A, const bitset<128>& _B);

// `_A` - `_B` modulo 2^128.
bitset<128> _Subtract128(const bitset<128>& _A, const bitset<128>& _B);

}  // namespace pelvane
}  // namespace std::decimal
