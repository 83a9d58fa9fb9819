#include "pelvane/decimal/bitset128.h"

namespace std::decimal {
inline namespace pelvane {
namespace {

// The two 64-bit halves of a 128-bit number. Comparing and subtracting by
// halves gives the same results as walking the 128 bits one by one, in a
// few instructions.
struct Halves {
  unsigned long long high;
  unsigned long long low;
};

Halves Split(const bitset<128>& value) {
  constexpr unsigned long long kAllOnes = ~0ull;
  return {(value >> 64).to_ullong(), (value & bitset<128>(kAllOnes)).to_ullong()};
}

bitset<128> Join(Halves halves) {
  return (bitset<128>(halves.high) << 64) | bitset<128>(halves.low);
}

}  // namespace

void _DivMod128(const bitset<128>& _Dividend, const bitset<128>& _Divisor,
                bitset<128>& _Quotient, bitset<128>& _Remainder) {
  bitset<128> quotient;
  bitset<128> remainder;
  for (int bit = 127; bit >= 0; --bit) {
    remainder <<= 1;
    remainder[0] = _Dividend[bit];
    if (_GreaterEqual128(remainder, _Divisor)) {
      remainder = _Subtract128(remainder, _Divisor);
      quotient[bit] = true;
    }
  }
  // Written last, so that the outputs may alias the inputs.
  _Quotient = quotient;
  _Remainder = remainder;
}

bitset<128> _Quotient128(const bitset<128>& _Dividend,
                         const bitset<128>& _Divisor) {
  bitset<128> quotient;
  bitset<128> remainder;
  _DivMod128(_Dividend, _Divisor, quotient, remainder);
  return quotient;
}

bitset<128> _Remainder128(const bitset<128>& _Dividend,
                          const bitset<128>& _Divisor) {
  bitset<128> quotient;
  bitset<128> remainder;
  _DivMod128(_Dividend, _Divisor, quotient, remainder);
  return remainder;
}

bool _GreaterEqual128(const bitset<128>& _A, const bitset<128>& _B) {
  const Halves a = Split(_A);
  const Halves b = Split(_B);
  return a.high != b.high ? a.high > b.high : a.low >= b.low;
}

bitset<128> _Subtract128(const bitset<128>& _A, const bitset<128>& _B) {
  const Halves a = Split(_A);
  const Halves b = Split(_B);
  const unsigned long long borrow = a.low < b.low ? 1 : 0;
  return Join({a.high - b.high - borrow, a.low - b.low});
}

}  // namespace pelvane
}  // namespace std::decimal
