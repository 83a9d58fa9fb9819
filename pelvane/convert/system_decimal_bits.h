// ToSystemDecimalBits: a decimal as the four 32-bit words of the managed
// runtime's decimal (see platform/dotnet/decimal.h for their layout).
//
// The coefficient is taken as the value holds it, so 2.0 stored as 20E-1
// gives 20 with scale 1; a positive exponent is multiplied out. Each word
// is a 32-bit pattern held sign-extended in a 64-bit long: word 3 of a
// negative value is negative. Read a word back through std::uint32_t.
//
// Failure behaviour: std::overflow_error "bitset overflow" for a
// coefficient of 2^96 to 2^128 - 1 (after multiplying out a positive
// exponent) or an infinity; std::out_of_range "invalid bitset position" for
// a larger coefficient, a NaN or a scale above 255, a signalling NaN first
// raising SIGFPE. A scale from 29
// to 255 is returned as it is: the runtime's decimal refuses it.
#pragma once

#include <vector>

#include "pelvane/decimal/interchange.h"

namespace std::decimal {
inline namespace pelvane {

// Defined for decimal128 only.
template <class _Decimal>
std::vector<long> ToSystemDecimalBits(const _DecBase<_FmtTraits<_Decimal>>& dec);

extern template std::vector<long> ToSystemDecimalBits<decimal128>(
    const _DecBase<_FmtTraits<decimal128>>& dec);

}  // namespace pelvane
}  // namespace std::decimal
