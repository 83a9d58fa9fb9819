// Conversions between decimals and the parts of a scaled decimal: a binary
// integer coefficient, a number of decimal places (the scale) and a sign.
//
// `make_decimal128` builds a `decimal128` from a coefficient of up to 128
// bits, given as a high and a low 64-bit half, a decimal exponent and a
// sign. `_ToDECIMAL` splits a working number into a 96-bit coefficient (a
// high part of 32 bits and a low part of 64), a scale from 0 to 255 and a
// sign byte (0 or 0x80). Both convert the coefficient between base 2 and
// base 10 exactly, by integer steps.
//
// Failure behaviour: `make_decimal128` never throws or signals; a
// coefficient beyond 34 digits rounds half up, an exponent beyond the
// format gives the infinity or zero of the value. `_ToDECIMAL` throws
// `std::overflow_error` "bitset overflow" for a coefficient of 97 to 128
// bits (a positive exponent multiplied out) or an infinity, and
// `std::out_of_range` "invalid bitset position" for a coefficient beyond 128
// bits, a NaN, or an exponent below -255 (see its comment for what it has
// written by then); a signalling NaN first raises SIGFPE.
#pragma once

#include "pelvane/decimal/dec_number.h"
#include "pelvane/decimal/interchange.h"

namespace std::decimal {
inline namespace pelvane {

// The coefficient is the 128-bit unsigned number whose upper half is the
// two's complement pattern of `_High` (a negative `_High` counts by its
// bits) and whose lower half is `_Low`; the value is that coefficient times
// ten to the power `_Exponent`, negative when `_Sign`, also on a zero.
decimal128 make_decimal128(long long _High, unsigned long long _Low,
                           int _Exponent, bool _Sign);

// Writes the magnitude of the coefficient of `_Value` in binary (bits 64 to
// 95 into `_High`, bits 0 to 63 into `_Low`), the negated exponent into
// `_Scale` and 0x80 or 0 into `_Sign`. The coefficient is taken as it
// stands: 2.0 held as 20E-1 gives 20 with scale 1. A positive exponent is
// multiplied out into the coefficient (12E+2 gives 1200, scale 0), which
// then converts as that coefficient with exponent 0 would.
//
// When the coefficient needs 97 to 128 bits, `_Low` is written before the
// overflow error is thrown; in every other failure nothing is written.
void _ToDECIMAL(unsigned long& _High, unsigned long long& _Low,
                unsigned char& _Scale, unsigned char& _Sign,
                const _DecNumber& _Value);

// Sets the 15 units, `digits` and an exponent of 0 from the 128-bit
// coefficient described at `make_decimal128`; leaves `bits`.
void _SetCoefficient128(_DecNumber& _Number, long long _High,
                        unsigned long long _Low);

}  // namespace pelvane
}  // namespace std::decimal
