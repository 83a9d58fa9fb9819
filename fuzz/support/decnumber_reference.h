// decNumber's own interchange codec in densely packed decimal, the fuzz
// targets' reference for the decimal encodings. It comes from the same
// library the decimal layer links with, whose decimalNNFromNumber names give
// the binary-integer encoding; its encodings are bytes in machine order,
// least significant first on this host, as the layer's.
#pragma once

#include <cstdint>

#include <decContext.h>
#include <decNumber.h>

extern "C" {
struct RefDecimal32 { std::uint8_t bytes[4]; };
struct RefDecimal64 { std::uint8_t bytes[8]; };
struct RefDecimal128 { std::uint8_t bytes[16]; };
RefDecimal32* __dpd32FromNumber(RefDecimal32*, const decNumber*, decContext*);
decNumber* __dpd32ToNumber(const RefDecimal32*, decNumber*);
RefDecimal64* __dpd64FromNumber(RefDecimal64*, const decNumber*, decContext*);
decNumber* __dpd64ToNumber(const RefDecimal64*, decNumber*);
RefDecimal128* __dpd128FromNumber(RefDecimal128*, const decNumber*, decContext*);
decNumber* __dpd128ToNumber(const RefDecimal128*, decNumber*);
}

namespace pelvane_fuzz {

// The coefficient's digits, most significant first, read from its units
// alone. (decNumberGetBCD reads one unit past a coefficient whose digits
// fill its last unit: past the end of a 45-digit working number.)
inline void DigitsOf(const decNumber& n, std::uint8_t (&bcd)[DECNUMDIGITS]) {
  for (int i = 0; i < n.digits; ++i) {
    int unit = n.lsu[i / DECDPUN];
    for (int k = i % DECDPUN; k > 0; --k) unit /= 10;
    bcd[n.digits - 1 - i] = static_cast<std::uint8_t>(unit % 10);
  }
}

}  // namespace pelvane_fuzz
